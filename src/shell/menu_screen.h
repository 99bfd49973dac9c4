#pragma once
// A screen of the menus, as the main-menu hub knows it. Screens never set themselves up: the hub
// calls `MyAwake` once, in its fixed order, when the menus start; a screen that is open tells the
// hub so through its flag, and the back key closes it with `CloseFromBack`. Each folder's screens
// (cards, progression, social) implement this beside their own components, and the hub finds
// them in the menu scene by their hub names.

#include <string_view>

namespace ombrel::shell {

class MainMenuController;

class MenuScreen {
public:
    virtual ~MenuScreen() = default;
    // The name the hub orders and closes it by: "ChestSlotsGUI", "DeckMenuGUI", ...
    virtual std::string_view HubName() const = 0;
    virtual void MyAwake(MainMenuController& hub) = 0;
    // The back key's closing, for screens with an open flag.
    virtual void CloseFromBack() {}
    // Redraws from the player store after a backend reply changed it.
    virtual void Refresh() {}
};

}  // namespace ombrel::shell
