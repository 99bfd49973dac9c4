#pragma once
// The menus' simple pop-up panel: any number of buttons open it and close it, an optional dark
// backdrop fades in behind it, and it punches into view with the menus' usual opening. A screen
// with a richer opening derives from it and replaces `OpenMenu`. Panels are set up by their
// owner, never by themselves.

#include "core/lifetime.h"

#include <vector>

namespace ombrel::engine {
class Tweens;
}
namespace ombrel::ui {
class Button;
class Widget;
}  // namespace ombrel::ui

namespace ombrel::shell {

class MainMenuController;

class MenusItemGUI {
public:
    static constexpr float kBackdropAlpha = 0.85f;
    static constexpr float kOpenSeconds = 0.15f;

    MenusItemGUI(ui::Widget& panel, ui::Widget* background, engine::Tweens& tweens, const Lifetime& owner);
    virtual ~MenusItemGUI() = default;
    MenusItemGUI(const MenusItemGUI&) = delete;
    MenusItemGUI& operator=(const MenusItemGUI&) = delete;

    // Binds the open and close buttons (each with the button click); `controller` may be none.
    virtual void MyAwake(MainMenuController* controller);
    virtual void OpenMenu(bool open);

    std::vector<ui::Button*> OpenButtons;
    std::vector<ui::Button*> CloseButtons;
    // An open request on a shown panel closes it: the open button is a toggle.
    bool invertOpen = false;
    MainMenuController* MenuController = nullptr;

    bool Shown() const;
    bool LayoutRebuilt() const { return layoutRebuilt_; }

protected:
    // A screen that is itself the panel finds its parts only once its layout is loaded: it binds
    // them then, before its owner sets it up.
    MenusItemGUI() = default;
    void BindPanel(ui::Widget& panel, ui::Widget* background, engine::Tweens& tweens, const Lifetime& owner);

    ui::Widget* panel_ = nullptr;
    ui::Widget* background_ = nullptr;
    engine::Tweens* tweens_ = nullptr;
    const Lifetime* owner_ = nullptr;

private:
    bool layoutRebuilt_ = false;
};

}  // namespace ombrel::shell
