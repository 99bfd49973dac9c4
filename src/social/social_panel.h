#pragma once
// A panel of the social page. The page shows one at a time: the own squad, the squad search, the
// friends and the leaderboards; opening one closes the others, and the page's tabs open them.

namespace ombrel::social {

class SocialPanel {
public:
    virtual ~SocialPanel() = default;
    virtual void OpenAnimation(bool open) = 0;
    virtual bool IsOpen() const = 0;
};

}  // namespace ombrel::social
