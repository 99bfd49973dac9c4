#pragma once
// The consent notice of the start scene. It waits for the player unless the saved "Privacy" says
// consent was given before; accepting saves it, shows the start screen and starts the launcher's
// chain; declining quits without saving anything.

#include "engine/ui/screen.h"

namespace ombrel::shell {

class PrivacyPopUp : public ui::Screen {
public:
    void AcceptPrivacy(bool accept);
    bool Waiting() const { return waiting_; }

protected:
    void OnWake() override;
    void OnEnable() override;
    void OnStart() override;

private:
    bool waiting_ = false;
};

// The test-version notice, which can take the consent notice's place: it saves nothing, and
// continues by itself once more than 90 s have passed.
class AlphaPopUp : public ui::Screen {
public:
    static constexpr double kSelfCloseSeconds = 90.0;
    // Its look is its own; a scene may still name another layout.
    AlphaPopUp() : ui::Screen("shell/alpha_pop_up.xml") {}
    void Close();
    bool Closed() const { return closed_; }

protected:
    void OnWake() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    double startTimer_ = 0;
    bool closed_ = false;
};

}  // namespace ombrel::shell
