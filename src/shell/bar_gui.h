#pragma once
// The menus' two bars: the top bar (the player's header, currencies, settings) and the bottom
// navigation bar with one item per page. Both slide off screen while a battle is searched; the
// bottom bar raises the item of the page on show.

#include "core/lifetime.h"

#include <array>
#include <vector>

namespace ombrel::engine {
class Tweens;
}
namespace ombrel::ui {
class Image;
class Label;
class Layout;
class Widget;
}  // namespace ombrel::ui

namespace ombrel::shell {

class BarGUI {
public:
    static constexpr float defaultUIAnimationTransitionTime = 0.18f;

    BarGUI(ui::Widget& bar, float targetMov, bool bot, engine::Tweens& tweens, const Lifetime& owner);

    void ShowGUI(bool show);
    void SetCanvasSortOrder(int order);
    bool Showing() const { return showing_; }

protected:
    ui::Widget& bar_;
    engine::Tweens& tweens_;
    const Lifetime& owner_;

private:
    float targetMov_;
    bool bot_;
    bool showing_ = true;
};

class BotBarGUI : public BarGUI {
public:
    static constexpr int kPages = 5;
    static constexpr float kItemSeconds = 0.25f;

    BotBarGUI(const ui::Layout& layout, engine::Tweens& tweens, const Lifetime& owner);

    void GoToPage(int page);
    int SelectedPage() const { return selected_; }
    ui::Widget& PageButton(int page) const { return *buttons_[static_cast<std::size_t>(page)]; }

private:
    struct Item {
        ui::Widget* image = nullptr;
        ui::Label* text = nullptr;
        // The small arrows beside a raised item, shown with its label.
        std::vector<ui::Widget*> arrows;
    };
    void Deselect(Item& item);
    void KillTweens(const Item& item);
    // The label and arrows of an item appear and go together.
    void FadeWords(Item& item, float alpha);
    void Select(Item& item, int page);

    std::array<ui::Widget*, kPages> buttons_{};
    std::array<Item, kPages> items_{};
    ui::Image* highlight_ = nullptr;
    float topY_ = 0;
    float botY_ = 0;
    int selected_ = -1;
};

}  // namespace ombrel::shell
