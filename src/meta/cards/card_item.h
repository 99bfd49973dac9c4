#pragma once
// A unit card as every menu shows it: the unit's portrait in its rarity's frame, greyed while the
// player has not found it, with an optional name, an optional level badge for profile views and
// an info button that opens the card information pop-up. The deck page's tile builds on it; the
// arena information, profiles and history rows use it as it is. A tile refers to its unit by its
// catalogue record and reads the player's record afresh whenever it is drawn.

#include "core/lifetime.h"
#include "protocol/unit_records.h"

#include <cstdint>
#include <string>

namespace ombrel::ui {
class Widget;
}

namespace ombrel::cards {

class CardItem {
public:
    // `root` holds the card face ("FrameImage", "CardImage", "CardInitial") and may hold
    // "InfoButton", "NameText" and the profile badge ("ProfileLevelContainer",
    // "ProfileLevelNumberText", "ProfileLevelText").
    CardItem(ui::Widget& root, const protocol::UnitData& unit);
    virtual ~CardItem() = default;
    CardItem(const CardItem&) = delete;
    CardItem& operator=(const CardItem&) = delete;

    // Wires the info button to this tile, for as long as `owner` lives.
    void InitialiseArenaCard(const Lifetime& owner);
    // Shows the unit; a profile card shows `level` on its badge and is never greyed.
    virtual void SetUnitData(bool setAsProfile, std::int32_t level);
    virtual void OpenUnitInfo();
    // A battle history row shows every card in full colour, whoever owns it.
    void SetSpritesForHistory();

    const std::string& Id() const { return unit_->ID; }
    const protocol::UnitData& Unit() const { return *unit_; }
    ui::Widget& Root() const { return *root_; }
    bool Owned() const;
    bool IsDeckCard() const { return isDeckCard_; }
    bool IsProfileCard() const { return isProfileCard_; }
    // Whether the face is drawn greyed: not owned, not a profile card, and either out of the
    // player's reach or on the deck page, where only found cards are in colour.
    bool ShownLocked() const;

protected:
    CardItem(ui::Widget& root, const protocol::UnitData& unit, bool deckCard);
    void SetSpritesByArena();
    void SetProfileLevel(std::int32_t level);
    std::int32_t PlayerArena() const { return playerArena_; }

    ui::Widget* root_;
    const protocol::UnitData* unit_;

private:
    // Horde special units wear the legendary frame wherever they are shown.
    void MarkHordeSpecial();

    std::int32_t playerArena_ = 0;
    std::int32_t profileLevel_ = -1;
    bool isDeckCard_ = false;
    bool isProfileCard_ = false;
};

// The local player's current arena, 0 before the player's record is there.
std::int32_t CurrentPlayerArena();

}  // namespace ombrel::cards
