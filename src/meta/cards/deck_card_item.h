#pragma once
// One unit card of the deck page: its portrait in its rarity's frame, energy cost, level and the
// bar of cards collected towards the next level, a mark for a card never looked at, and, while
// selected, the buttons that put it into the deck or exchange it with another deck card. A tile
// refers to its unit by id and reads the player's record afresh whenever it is drawn, since the
// store's lists grow and are replaced while the menus run.

#include "meta/cards/card_item.h"

#include <cstdint>
#include <string>

namespace ombrel::ui {
class Button;
class Image;
class Label;
class Widget;
class Viewport3D;
}  // namespace ombrel::ui

namespace ombrel::cards {

class DeckMenuGUI;

class DeckCardItem : public CardItem {
public:
    DeckCardItem(DeckMenuGUI& deck, ui::Widget& root, const protocol::UnitData& unit);

    // Draws the tile from the catalogue and the player's current record of the unit.
    void SetUnitData();
    // A deck tile is never a profile card: the profile arguments are ignored.
    void SetUnitData(bool setAsProfile, std::int32_t level) override;
    void SelectCard(bool selected);
    // A tap on the tile: the deck page decides what it means.
    void SelectEvent();
    void UseCard();
    void SwapButtonAction();
    void OpenUnitInfo() override;

    bool IsTurret() const { return unit_->TypeEnum == protocol::E_UnitType::TURRET; }
    bool Selected() const { return selected_; }

    bool isUpgradeable = false;
    bool justUpgraded = false;

private:
    // A gold price below zero means no upgrade is offered.
    void ShowUpgradePrice(std::int32_t gold, bool shortOfGold);

    DeckMenuGUI& deck_;
    ui::Button* button_ = nullptr;
    ui::Image *frame_ = nullptr, *levelBar_ = nullptr;
    ui::Viewport3D* portrait_ = nullptr;
    ui::Label *initial_ = nullptr, *cost_ = nullptr, *level_ = nullptr, *barText_ = nullptr,
              *locked_ = nullptr;
    ui::Widget *levelContainer_ = nullptr, *newMark_ = nullptr, *selectedGO_ = nullptr,
               *upgradeMark_ = nullptr;
    ui::Widget *useButton_ = nullptr, *swapButton_ = nullptr;
    // The info button: blue with an "i", or green with the next level's gold price when ready.
    ui::Button* infoButton_ = nullptr;
    ui::Widget *infoText_ = nullptr, *upgradeGold_ = nullptr;
    ui::Widget *shine_ = nullptr, *shineSelection_ = nullptr;
    ui::Label* upgradeCost_ = nullptr;
    bool selected_ = false;
};

}  // namespace ombrel::cards
