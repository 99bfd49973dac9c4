/*
 * Draws a unit card for sale and animates its level bar after a purchase. SetInfoForShop paints
 * the whole tile and then calls DrawBar, which turns a card count into fill, text and colour for
 * the player's present level. PlayAnimationForShop calls DrawBar again with changing counts, on
 * timed calls tied to life_. Amount and level are read from the player's store at each use, so
 * nothing here needs telling when the store changes.
 */
#include "meta/cards/shop_card_item.h"

#include "data/game_meta_data_db.h"
#include "data/player_db.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/viewport_3d.h"
#include "meta/cards/card_fill_steps.h"
#include "meta/cards/card_look.h"
#include "meta/cards/menu_services.h"
#include "meta/cards/unit_info_gui.h"

#include <algorithm>

namespace ombrel::cards {
namespace {

// The beat at which a bought card's bar counts its cards in.
constexpr float kFillBeatSeconds = 0.1f;
// A bought card's portrait fades like a card already collected.
constexpr float kBoughtPortraitAlpha = 0.45f;

}  // namespace

// A layout may lack any of these three parts; the pointer is then null and the code that writes to
// it skips it.
ShopCardItem::ShopCardItem(ui::Widget& root, const protocol::UnitData& unit)
    : CardItem(root, unit),
      amountText_(root.Find<ui::Label>("ShopAmountText")),
      levelBar_(root.Find<ui::Image>("LevelBar")),
      barText_(root.Find<ui::Label>("LevelBarProgressText")) {}

std::int32_t ShopCardItem::OwnedAmount() const {
    const auto* owned = Services().player ? Services().player->GetPlayerUnitData(Id()) : nullptr;
    return owned ? owned->UnitAmount : 0;
}

// A card without a record counts as level 1, so its bar is measured against the first upgrade.
std::int32_t ShopCardItem::OwnedLevel() const {
    const auto* owned = Services().player ? Services().player->GetPlayerUnitData(Id()) : nullptr;
    return owned ? owned->UnitLevel : 1;
}

void ShopCardItem::SetInfoForShop(std::int32_t amount, bool withLevel, bool showAmount) {
    filling_ = false;
    // On sale a card is always in full colour, in its rarity's frame, whoever owns it.
    ShowCardFace(*root_, *unit_, false);
    if (amountText_ != nullptr) {
        amountText_->SetActive(showAmount);
        amountText_->SetText("x" + std::to_string(amount));
    }
    if (auto* mark = root_->Find("DeckCardNewImage")) mark->SetActive(!Owned());
    if (auto* level = root_->Find("LevelContainer")) level->SetActive(withLevel);
    if (auto* levelText = root_->Find<ui::Label>("LevelText"))
        levelText->SetText(Text("MainMenusTexts/level") + " " + std::to_string(OwnedLevel()));
    DrawBar(OwnedAmount());
    // This must follow DrawBar, which has just written the count against the level's upgrade cost.
    if (!Owned() && barText_ != nullptr) barText_->SetText("0/1");
}

void ShopCardItem::DrawBar(std::int32_t shown) {
    if (levelBar_ == nullptr || barText_ == nullptr) return;
    const auto* meta = Services().meta;
    const std::int32_t level = OwnedLevel();
    std::int32_t needed = -1;
    if (meta != nullptr) {
        try {
            needed = meta->GetUpgradeCost(unit_->RarityEnum, level);
        } catch (const std::out_of_range&) {
            needed = -1;
        }
    }
    // A missing cost table, a level without a cost and the top level all end here: the bar is full
    // and the text is the bare count.
    const bool atMax = needed <= 0 || (meta != nullptr && level >= meta->MaxUnitLevel);
    if (atMax) {
        levelBar_->SetFillAmount(1);
        barText_->SetText(std::to_string(shown));
        levelBar_->color = BarColour(2);
        return;
    }
    // 12 cards towards 10 fill the bar just once, while the text still reads 12/10.
    levelBar_->SetFillAmount(std::clamp(static_cast<float>(shown) / static_cast<float>(needed), 0.0f, 1.0f));
    barText_->SetText(std::to_string(shown) + "/" + std::to_string(needed));
    levelBar_->color = BarColour(shown < needed ? 0 : 1);
}

void ShopCardItem::PlayAnimationForShop(std::int32_t addingCards, engine::Tweens& tweens) {
    // The bar starts from before the purchase and counts the bought cards in: each beat writes its
    // step at once, the bar glides to it, and the next beat follows a beat later.
    const std::int32_t target = OwnedAmount();
    // The store already holds the bought cards, so 25 owned after buying 5 starts the bar at 20.
    std::int32_t current = target - addingCards;
    filling_ = true;
    DrawBar(current);
    if (amountText_ != nullptr) amountText_->SetText("x" + std::to_string(addingCards));
    float at = 0;
    std::int32_t left = addingCards;
    for (const std::int32_t step : CardFillSteps(addingCards)) {
        current += step;
        left -= step;
        auto beat = [this, &tweens, shown = current, left] {
            const float from = levelBar_ != nullptr ? levelBar_->fillAmount : 0.0f;
            DrawBar(shown);
            // DrawBar has jumped the fill to its new value. It is put back and tweened there, so
            // the text changes at once and the bar follows.
            if (levelBar_ != nullptr && levelBar_->fillAmount != from) {
                const float to = levelBar_->fillAmount;
                levelBar_->SetFillAmount(from);
                tweens.Fill(life_, *levelBar_, to, kFillBeatSeconds);
            }
            if (amountText_ != nullptr) amountText_->SetText("x" + std::to_string(left));
            if (levelBar_ != nullptr && levelBar_->Parent() != nullptr) {
                ui::Widget& bar = *levelBar_->Parent();
                // An unfinished punch is completed and the scale reset first, or quick beats would
                // punch a bar that is already swollen.
                tweens.Complete(&bar);
                bar.rect.scale = {1, 1};
                tweens.PunchScale(life_, bar, glm::vec2(0.075f), 0.1f, 1, 1);
            }
            PlayUISound(protocol::E_UISound::UNIT_BAR_INCREASE);
        };
        // The first beat runs inside this call, so the bar starts moving without waiting for a
        // timer.
        if (at == 0) {
            beat();
        } else {
            tweens.Call(life_, at, std::move(beat));
        }
        at += kFillBeatSeconds;
    }
    tweens.Call(life_, at, [this] {
        filling_ = false;
        // Every bought card is in: the card greys as one already collected.
        if (auto* portrait = root_->Find<ui::Viewport3D>("CardImage")) portrait->alpha = kBoughtPortraitAlpha;
        if (auto* initial = root_->Find<ui::Label>("CardInitial"))
            initial->color = glm::vec4(0.6f, 0.6f, 0.65f, 1);
    });
}

void ShopCardItem::OpenUnitInfo() {
    auto* screen = Screens().unitInfo;
    if (screen == nullptr) return;
    PlayUISound(protocol::E_UISound::BUTTON_PRESSED);
    screen->OpenPopUp(UnitInfoGUI::E_UnitInfoFrom::SHOP, Id(), {}, nullptr, OwnedLevel());
}

}  // namespace ombrel::cards
