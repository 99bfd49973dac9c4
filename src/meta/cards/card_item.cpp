/*
 * Draws one unit's tile on a widget tree and opens the information pop-up for it. SetUnitData
 * stores the player's arena, then draws the face through ShowCardFace, and the horde marking goes
 * on top. Ownership is looked up on each call, while the arena stays as last stored, so
 * SetUnitData must run again after the player moves on. Child widgets are optional and skipped
 * when absent.
 */
#include "meta/cards/card_item.h"

#include "data/game_meta_data_db.h"
#include "data/player_db.h"
#include "data/unit_db.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "meta/cards/card_look.h"
#include "meta/cards/menu_services.h"
#include "meta/cards/unit_info_gui.h"

#include <algorithm>
#include <vector>

namespace ombrel::cards {

namespace {

// A card read from a plain list is read as one of its arena's cards: the pop-up's arrows step
// through the collectable cards of that arena, in catalogue order.
std::vector<std::string> ArenaCards(std::int32_t arena) {
    // Without a catalogue the list stays empty.
    std::vector<std::string> ids;
    if (Services().units == nullptr) return ids;
    for (const protocol::UnitData& unit : Services().units->UnitsData())
        if (unit.Collectable && unit.Arena == arena) ids.push_back(unit.ID);
    return ids;
}

}  // namespace

std::int32_t CurrentPlayerArena() {
    const data::PlayerDB* player = Services().player;
    return player != nullptr && player->playerInfo ? player->playerInfo->CurrentArena : 0;
}

CardItem::CardItem(ui::Widget& root, const protocol::UnitData& unit) : CardItem(root, unit, false) {}

// Only the addresses of the widget and the record are kept, so both must outlive the tile.
CardItem::CardItem(ui::Widget& root, const protocol::UnitData& unit, bool deckCard)
    : root_(&root), unit_(&unit), isDeckCard_(deckCard) {}

void CardItem::InitialiseArenaCard(const Lifetime& owner) {
    // The handler holds this tile's address, so the tile must not go before the owner does. The
    // call is virtual, so a derived tile's own OpenUnitInfo gets the tap.
    if (auto* info = root_->Find<ui::Button>("InfoButton"))
        info->onClick.Add(owner, [this] { OpenUnitInfo(); });
}

bool CardItem::Owned() const {
    return Services().player != nullptr && Services().player->GetPlayerUnitData(unit_->ID) != nullptr;
}

// For a player in arena 2, an unowned arena 3 card is greyed everywhere, an unowned arena 1 card
// only as a deck card.
bool CardItem::ShownLocked() const {
    return !isProfileCard_ && !Owned() && (unit_->Arena > playerArena_ || isDeckCard_);
}

void CardItem::SetUnitData(bool setAsProfile, std::int32_t level) {
    // Has to come before the sprites are set, because ShownLocked compares the unit's arena with
    // this value.
    playerArena_ = CurrentPlayerArena();
    // A profile card stays one for the tile's life, and is so before its face is first drawn.
    if (setAsProfile) isProfileCard_ = true;
    SetSpritesByArena();
    if (setAsProfile) SetProfileLevel(level);
    if (auto* name = root_->Find<ui::Label>("NameText")) name->SetText(CardName(*unit_));
}

void CardItem::SetSpritesByArena() {
    ShowCardFace(*root_, *unit_, ShownLocked());
    // ShowCardFace writes the frame sprite too, so the horde frame must be set after it.
    MarkHordeSpecial();
}

void CardItem::SetSpritesForHistory() {
    ShowCardFace(*root_, *unit_, false);
    MarkHordeSpecial();
}

void CardItem::MarkHordeSpecial() {
    const MenuServices& s = Services();
    // The marking needs both the player's horde and the horde settings; without either the normal
    // frame stays.
    if (s.player == nullptr || !s.player->playerHorde || s.meta == nullptr || !s.meta->HordeConfig) return;
    const auto& special = s.meta->HordeConfig->SpecialUnits;
    const bool listed = std::any_of(special.begin(), special.end(), [&](const protocol::SpecialUnitData& u) {
        return u.SpecialUnitID == unit_->ID;
    });
    if (!listed) return;
    // Only the sprite changes, so a locked card keeps its grey.
    if (auto* frame = root_->Find<ui::Image>("FrameImage"))
        frame->sprite =
            FrameSprite(protocol::E_CardRarity::LEGENDARY, unit_->TypeEnum == protocol::E_UnitType::TURRET);
}

void CardItem::SetProfileLevel(std::int32_t level) {
    isProfileCard_ = true;
    profileLevel_ = level;
    if (auto* badge = root_->Find("ProfileLevelContainer")) badge->SetActive(true);
    auto* number = root_->Find<ui::Label>("ProfileLevelNumberText");
    if (number != nullptr) number->SetText(std::to_string(level));
    // A unit without a rarity keeps the label colours of the layout.
    if (unit_->RarityEnum == protocol::E_CardRarity::NONE) return;
    const glm::vec4 colour = RarityColour(unit_->RarityEnum);
    if (number != nullptr) number->color = colour;
    if (auto* label = root_->Find<ui::Label>("ProfileLevelText")) label->color = colour;
}

void CardItem::OpenUnitInfo() {
    PlayUISound(protocol::E_UISound::BUTTON_PRESSED);
    // An unowned card within the player's arena still opens; only one from a later arena gets the
    // message.
    if (!Owned() && unit_->Arena > playerArena_ && !isProfileCard_) {
        ShowMessage("LOCKED_UNIT", {std::to_string(unit_->Arena)});
        return;
    }
    // A level of -1 tells the pop-up that this is not a profile card.
    if (auto* screen = Screens().unitInfo)
        screen->OpenPopUp(UnitInfoGUI::E_UnitInfoFrom::ARENA, unit_->ID, ArenaCards(unit_->Arena), nullptr,
                          isProfileCard_ ? profileLevel_ : -1);
}

}  // namespace ombrel::cards
