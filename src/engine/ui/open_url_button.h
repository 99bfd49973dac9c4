#pragma once
// A button that opens a web address in the player's browser (the community page, the store).
// Only web addresses open; the address is the designer's, the check the interface's.

#include "engine/ui/click_behaviour.h"

#include <string>

namespace ombrel::ui {

class OpenURLButton : public ClickBehaviour {
public:
    explicit OpenURLButton(std::string url) : URL(std::move(url)) {}
    std::string URL;

protected:
    void Clicked() override;
};

}  // namespace ombrel::ui
