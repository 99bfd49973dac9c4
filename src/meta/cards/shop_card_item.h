#pragma once
// A unit card as the shop sells it: the shared card tile in full colour, with the amount on
// sale, a "new" mark for a card the player has never found, and, where the shop shows it, the
// card's level and its bar towards the next level. After a purchase the bar counts the bought
// cards in beat by beat, and the card greys once they are all in, as a bought card does.
//
// The tile reads the player's record afresh at every step, so it is drawn right whether the
// purchase reply has already raised the count or not.

#include "meta/cards/card_item.h"

#include <cstdint>

namespace ombrel::engine {
class Tweens;
}  // namespace ombrel::engine
namespace ombrel::ui {
class Image;
class Label;
}  // namespace ombrel::ui

namespace ombrel::cards {

class ShopCardItem : public CardItem {
public:
    // `root` holds the card face and may hold "ShopAmountText", "DeckCardNewImage", "InfoButton"
    // and the level area "LevelContainer" with "LevelBar", "LevelBarProgressText" and "LevelText".
    ShopCardItem(ui::Widget& root, const protocol::UnitData& unit);

    // Draws the card for sale: call after SetUnitData. `withLevel` shows the level area;
    // `showAmount` writes "x" and the amount on the card.
    void SetInfoForShop(std::int32_t amount, bool withLevel, bool showAmount);
    // The bar counts `addingCards` in: the player's record already holds them. The beats run on
    // `tweens` and die with the tile, so a card drawn afresh meanwhile is never touched.
    void PlayAnimationForShop(std::int32_t addingCards, engine::Tweens& tweens);
    // The shop's reading of the card: no deck actions, the player's level or the first.
    void OpenUnitInfo() override;

    // The card count the bar shows, for the shown amount `shown`; with the text it writes.
    void DrawBar(std::int32_t shown);
    bool Filling() const { return filling_; }

private:
    std::int32_t OwnedAmount() const;
    std::int32_t OwnedLevel() const;

    ui::Label* amountText_ = nullptr;
    ui::Image* levelBar_ = nullptr;
    ui::Label* barText_ = nullptr;
    bool filling_ = false;
    Lifetime life_;
};

}  // namespace ombrel::cards
