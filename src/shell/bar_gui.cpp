/*
 * Slides the menu bars in and out and animates the bottom bar's items through tweens. The bottom
 * bar finds its widgets by name in the layout and keeps plain pointers to them, so the widgets
 * must outlive it. A page change lowers all the items and then raises the chosen one, which also
 * draws the highlight to its button.
 */
#include "shell/bar_gui.h"

#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/layout_library.h"

#include <string>

namespace ombrel::shell {
namespace {

constexpr const char* kPageNames[BotBarGUI::kPages] = {"Shop", "Deck", "Battle", "Clans", "Events"};
// The highlight's looks: amber under the shop, violet under the events, blue elsewhere. Each is
// a sprite of its own, as a tint over the blue one turns amber into olive.
constexpr const char* kHighlightSprites[3] = {"ui/tab_on_amber", "ui/tab_on", "ui/tab_on_violet"};

}  // namespace

BarGUI::BarGUI(ui::Widget& bar, float targetMov, bool bot, engine::Tweens& tweens, const Lifetime& owner)
    : bar_(bar), tweens_(tweens), owner_(owner), targetMov_(targetMov), bot_(bot) {}

void BarGUI::ShowGUI(bool show) {
    // Changes at once, so Showing gives the state asked for while the bar is still sliding.
    showing_ = show;
    // The bar slides by its own height; its offsets follow its position.
    const float offset = show ? 0.0f : (bot_ ? -targetMov_ : targetMov_);
    tweens_
        .Move(engine::TweenOwner(owner_), bar_, {bar_.rect.position.x, offset},
              defaultUIAnimationTransitionTime)
        .SetUnscaled();
}

void BarGUI::SetCanvasSortOrder(int order) {
    bar_.sortOrder = order;
}

// Each page name is the stem of its widgets' names: "Shop" leads to NavShop, ShopImage, ShopText
// and ShopArrows. No item is raised here; selected_ stays -1 until GoToPage.
BotBarGUI::BotBarGUI(const ui::Layout& layout, engine::Tweens& tweens, const Lifetime& owner)
    : BarGUI(layout.Get<ui::Widget>("BotBar"), layout.Number("BotBarSlide"), true, tweens, owner) {
    for (int page = 0; page < kPages; ++page) {
        const std::string name = kPageNames[page];
        buttons_[static_cast<std::size_t>(page)] = &layout.Get<ui::Widget>("Nav" + name);
        Item& item = items_[static_cast<std::size_t>(page)];
        item.image = &layout.Get<ui::Widget>(name + "Image");
        item.text = &layout.Get<ui::Label>(name + "Text");
        for (const auto& arrow : layout.Get<ui::Widget>(name + "Arrows").Children())
            item.arrows.push_back(arrow.get());
    }
    highlight_ = &layout.Get<ui::Image>("Highlight");
    topY_ = layout.Number("NavItemTop");
    botY_ = layout.Number("NavItemBottom");
}

void BotBarGUI::FadeWords(Item& item, float alpha) {
    tweens_.Fade(engine::TweenOwner(owner_), *item.text, alpha, kItemSeconds).SetUnscaled();
    for (ui::Widget* arrow : item.arrows)
        tweens_.Fade(engine::TweenOwner(owner_), *arrow, alpha, kItemSeconds).SetUnscaled();
}

// Clears the tweens of an item's widgets before new ones start, so that two do not pull the same
// widget to different ends.
void BotBarGUI::KillTweens(const Item& item) {
    tweens_.Kill(item.image);
    tweens_.Kill(item.text);
    for (ui::Widget* arrow : item.arrows)
        tweens_.Kill(arrow);
}

void BotBarGUI::Deselect(Item& item) {
    KillTweens(item);
    tweens_.Move(engine::TweenOwner(owner_), *item.image, {item.image->rect.position.x, botY_}, kItemSeconds)
        .SetUnscaled();
    FadeWords(item, 0.0f);
    tweens_.Scale(engine::TweenOwner(owner_), *item.image, glm::vec2(1.0f), kItemSeconds).SetUnscaled();
}

// Runs right after Deselect on the same item, so the kill here is what stops the lowering just
// begun from working against the raise.
void BotBarGUI::Select(Item& item, int page) {
    KillTweens(item);
    const engine::TweenOwner imageOwner(owner_);
    tweens_.Move(imageOwner, *item.image, {item.image->rect.position.x, topY_}, kItemSeconds).SetUnscaled();
    FadeWords(item, 1.0f);
    ui::Widget* image = item.image;
    const Lifetime& owner = owner_;
    engine::Tweens& tweens = tweens_;
    // Growing and punching take 0.125 seconds each, together the same 0.25 as the move. The
    // callback runs later and captures the tweens, lifetime and widget directly instead of the
    // item.
    tweens_.Scale(imageOwner, *item.image, glm::vec2(1.15f), kItemSeconds / 2)
        .SetUnscaled()
        .OnComplete([&tweens, &owner, image] {
            tweens.PunchScale(engine::TweenOwner(owner), *image, glm::vec2(0.15f), kItemSeconds / 2, 10, 1)
                .SetUnscaled();
        });
    // Only the horizontal position comes from the button; the highlight keeps its own height.
    const ui::Widget& button = *buttons_[static_cast<std::size_t>(page)];
    tweens_
        .Move(engine::TweenOwner(owner_), *highlight_, {button.rect.position.x, highlight_->rect.position.y},
              kItemSeconds)
        .SetUnscaled();
    highlight_->sprite = kHighlightSprites[page == 0 ? 0 : (page == 4 ? 2 : 1)];
}

// A page outside 0 to 4 lowers every item, leaves selected_ at -1 and does not move the highlight.
void BotBarGUI::GoToPage(int page) {
    for (auto& item : items_)
        Deselect(item);
    selected_ = page >= 0 && page < kPages ? page : -1;
    if (selected_ >= 0) Select(items_[static_cast<std::size_t>(page)], page);
}

}  // namespace ombrel::shell
