/*
 * Opens and closes one panel with its optional backdrop. `BindPanel` must come first, then the
 * button lists are filled, then `MyAwake` hooks those buttons to `OpenMenu`; buttons added to the
 * lists later get no handler.
 */
#include "shell/menus_item_gui.h"

#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "shell/audio_manager.h"

namespace ombrel::shell {

MenusItemGUI::MenusItemGUI(ui::Widget& panel, ui::Widget* background, engine::Tweens& tweens,
                           const Lifetime& owner) {
    BindPanel(panel, background, tweens, owner);
}

void MenusItemGUI::BindPanel(ui::Widget& panel, ui::Widget* background, engine::Tweens& tweens,
                             const Lifetime& owner) {
    // Only addresses are kept, so the panel, backdrop, tweens and owner must outlive their use
    // here.
    panel_ = &panel;
    background_ = background;
    tweens_ = &tweens;
    owner_ = &owner;
}

void MenusItemGUI::MyAwake(MainMenuController* controller) {
    MenuController = controller;
    // A button that clicks by itself is not given a second click.
    const auto click = [](const ui::Button* button) {
        if (button->sound.empty())
            AudioManager::Instance().PlayOneShot(protocol::E_UISound::BUTTON_PRESSED, 0.4f);
    };
    for (ui::Button* button : OpenButtons) {
        // Through the virtual slot, so that a derived screen's opening runs.
        button->onClick.Add(*owner_, [this, click, button] {
            OpenMenu(true);
            click(button);
        });
    }
    for (ui::Button* button : CloseButtons) {
        button->onClick.Add(*owner_, [this, click, button] {
            OpenMenu(false);
            click(button);
        });
    }
}

bool MenusItemGUI::Shown() const {
    return panel_ != nullptr && panel_->Active();
}

void MenusItemGUI::OpenMenu(bool open) {
    if (panel_ == nullptr) return;
    ui::Widget& panel = *panel_;
    // Finishes a punch still running, so its later steps cannot disturb the scale set below.
    tweens_->Complete(&panel);
    // With `invertOpen`, an open request on a shown panel gives false and closes it; on a hidden
    // panel it gives true. Without it, the request on a shown panel plays the punch again.
    const bool shown = open && !(Shown() && invertOpen);
    if (shown) {
        panel.rect.scale = glm::vec2(1.0f);
        tweens_->PunchScale(engine::TweenOwner(*owner_), panel, glm::vec2(0.12f), kOpenSeconds, 10, 1)
            .SetUnscaled();
    }
    panel.SetActive(shown);
    if (background_ != nullptr) {
        ui::Widget* backdrop = background_;
        // A hidden backdrop fades in from nothing, and once faded out it stops catching taps.
        if (shown && !backdrop->Active()) {
            backdrop->alpha = 0.0f;
            backdrop->SetActive(true);
        }
        tweens_->Fade(engine::TweenOwner(*owner_), *backdrop, shown ? kBackdropAlpha : 0.0f, kOpenSeconds)
            .SetUnscaled()
            .OnComplete([this, backdrop] {
                // Asked when the fade ends, not when it starts: a panel reopened within those 0.15
                // seconds keeps its backdrop.
                if (!Shown()) backdrop->SetActive(false);
            });
    }
    // The layout is rebuilt on the first showing only, after the panel has become active.
    if (shown && !layoutRebuilt_) {
        if (panel.layout.kind != ui::LayoutKind::None) panel.RebuildLayout();
        layoutRebuilt_ = true;
    }
}

}  // namespace ombrel::shell
