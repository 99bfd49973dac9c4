#pragma once
// Panels that the designers keep shown while they lay the menus out, and that the player must not
// see when the menus open. The hub hides them first thing, before any screen sets itself up, so a
// screen that wants one shown shows it itself.

#include "engine/scene/component.h"

#include <string>
#include <vector>

namespace ombrel::shell {

class DeactivatedOnStart : public engine::Component {
public:
    void Configure(const engine::Fields& fields) override;
    // Hides each listed scene object below this one, or else each widget of that name in the
    // screen on this object; a name that is neither is reported, since it is a designer's slip.
    void MyAwake();

    const std::vector<std::string>& Names() const { return deactivatedGameobjects_; }

private:
    std::vector<std::string> deactivatedGameobjects_;
};

}  // namespace ombrel::shell
