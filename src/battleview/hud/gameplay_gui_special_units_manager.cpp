/*
 * Builds a card for each equipped special unit in horde mode and drives them all from one shared
 * clock. Between StartMatch and EndMatch, Step advances time_ and hands it to the cards together
 * with enableTime_. A play arrives through a card's onSpecialUsed callback or through Launched,
 * and both end in UseUp, which restarts the clock, reports the slot and takes the card out of the
 * row. Once no card is left, Step hides the container and stops.
 */
#include "battleview/hud/gameplay_gui_special_units_manager.h"

#include "data/game_meta_data_db.h"
#include "data/player_db.h"

#include <algorithm>

namespace ombrel::battleview::hud {

GameplayGUISpecialUnitsManager::GameplayGUISpecialUnitsManager(const HudContext& hud, ui::Widget& dragParent)
    : hud_(hud),
      container_(&hud.Get<ui::Widget>("SpecialUnitsContainer")),
      enableTime_(hud.Number("specialUnitsEnableTime")) {
    const auto* meta = hud.services.meta;
    const auto* horde = meta ? meta->HordeConfig.get() : nullptr;
    // The layout's number is only a fallback for a missing horde configuration. The first wait
    // uses UnitEnableTime; after a play, ResetTimer switches to UnitReenableTime.
    if (horde) enableTime_ = horde->UnitEnableTime;
    container_->SetActive(false);
    if (hud.Mode() != protocol::E_GameMode::HORDE || !horde) return;
    // Holds all configured special units, equipped or not, so ContainsId can be true for a unit
    // that has no card here.
    for (const auto& special : horde->SpecialUnits)
        specialUnitIds_.push_back(special.SpecialUnitID);
    const auto* player = hud.services.player;
    if (!player || !player->playerHorde) return;
    for (const std::string& id : player->playerHorde->EquipedSpecialUnits) {
        if (id == "NONE") continue;
        ui::Widget& root = container_->Add(hud.layout.Instantiate("HudCard"));
        root.SetName("SpecialUnit" + std::to_string(specialUnits_.size()));
        auto card = std::make_unique<UnitButton>(hud, root);
        card->SetUnitPortrait(id);
        card->SetSpecialHordeUnit();
        card->SetParents(*container_, dragParent);
        card->onSpecialUsed = [this](UnitButton& used) { UseUp(used); };
        specialUnits_.push_back(std::move(card));
    }
}

void GameplayGUISpecialUnitsManager::StartMatch() {
    container_->SetActive(true);
    container_->RebuildLayout();
    matchStarted_ = true;
}

void GameplayGUISpecialUnitsManager::EndMatch() {
    container_->SetActive(false);
    matchStarted_ = false;
}

void GameplayGUISpecialUnitsManager::Step() {
    if (!matchStarted_) return;
    time_ += hud_.Time().delta;
    for (const auto& card : specialUnits_)
        card->UpdateUIButtonTime(time_, enableTime_, true);
    if (specialUnits_.empty()) {
        container_->SetActive(false);
        matchStarted_ = false;
    }
}

bool GameplayGUISpecialUnitsManager::ContainsId(const std::string& id) const {
    return std::find(specialUnitIds_.begin(), specialUnitIds_.end(), id) != specialUnitIds_.end();
}

void GameplayGUISpecialUnitsManager::ResetTimer() {
    time_ = 0;
    const auto* meta = hud_.services.meta;
    if (meta && meta->HordeConfig) enableTime_ = meta->HordeConfig->UnitReenableTime;
}

void GameplayGUISpecialUnitsManager::Launched(const std::string& id) {
    for (const auto& card : specialUnits_) {
        // A troop is already used up at its tap, so only a spell whose drag was released counts
        // here. The return matters: UseUp erases from the vector this loop walks, and one launch
        // uses up one card.
        if (card->UnitId() == id && card->IsSpell() && card->ReleasedFromDrag()) {
            card->ClearReleasedFromDrag();
            UseUp(*card);
            return;
        }
    }
}

void GameplayGUISpecialUnitsManager::UseUp(UnitButton& card) {
    ResetTimer();
    const auto* player = hud_.services.player;
    if (player && player->playerHorde && hud_.Links().useSpecialUnit) {
        const auto& slots = player->playerHorde->EquipedSpecialUnits;
        // The slot is searched by id because a card's position need not match it: with NONE in
        // slot 0 and a unit in slot 1, that unit's card is the first in the row but slot 1 is
        // reported.
        const auto slot = std::find(slots.begin(), slots.end(), card.UnitId());
        if (slot != slots.end()) hud_.Links().useSpecialUnit(static_cast<int>(slot - slots.begin()));
    }
    card.SetCardInteractable(false, false);
    card.Root().Destroy();
    const auto found = std::find_if(specialUnits_.begin(), specialUnits_.end(),
                                    [&](const auto& c) { return c.get() == &card; });
    // The card's own tap is still running: it is freed at the end of the frame with its widget.
    if (found != specialUnits_.end()) {
        used_.push_back(std::move(*found));
        specialUnits_.erase(found);
    }
}

}  // namespace ombrel::battleview::hud
