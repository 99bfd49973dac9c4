#pragma once
// The card hand along the bottom of the battle HUD: four playable cards from the deck of eight,
// the next card waiting beside them, and the turret buttons. Each frame it recolours every card
// from the energy bar. When the battle manager has sent a play, the played card goes to the back
// of the queue at once and the next card slides into its slot a second later; the hand does not
// wait for the battle to accept the play.

#include "battleview/hud/base_turret_button.h"
#include "battleview/hud/hud_context.h"
#include "battleview/hud/unit_button.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace ombrel::battleview::hud {

class GameplayGUIEnergyManager;

class GameplayGUICardsManager {
public:
    GameplayGUICardsManager(const HudContext& hud, const GameplayGUIEnergyManager& energy,
                            std::function<bool()> chatOpen);

    // Deals the hand from the active deck, shuffled by the match seed when `randomize`.
    void SetupUnitsBottomBar(bool randomize);
    void UpdateUIButtons(int energy, float fillAmount, bool withAnim);
    // Once a frame after dealing, from the energy bar's published values.
    void Step();
    void ReplaceActiveDeckUnit(const std::string& unitId);
    void DisableTurretButton(sim::E_TurretLoc turret, bool enable);
    void DisableAllTurretButtons();
    void BlockUnitDragging(bool block);
    void BlockUnitTapping(bool block);

    bool IsInitialised() const { return isInitialised_; }
    // The hand by slot, and the queue in play order (the first is the next card).
    const std::vector<UnitButton*>& SelectableUnitButtons() const { return hand_; }
    const std::vector<UnitButton*>& HiddenUnitButtons() const { return queue_; }
    const std::vector<std::unique_ptr<UnitButton>>& AuxUnitButtons() const { return cards_; }
    BaseTurretButton& TurretButton(sim::E_TurretLoc location) const;

private:
    void CreateCards();
    void PlaceInHand(UnitButton& card, int slot);
    void PlaceInQueue(UnitButton& card, float scale);

    HudContext hud_;
    const GameplayGUIEnergyManager& energy_;
    ui::Widget* cardsParent_;
    ui::Widget* dragParent_;
    std::array<ui::Widget*, 4> unitPos_{};
    ui::Widget* nextUnitPos_;
    float nextCardScaleMultiplier_;
    float waitTimeForNextCard_;
    std::array<std::unique_ptr<BaseTurretButton>, 4> turrets_;  // by E_TurretLoc - 1

    std::vector<std::unique_ptr<UnitButton>> cards_;
    std::vector<UnitButton*> undealt_;
    std::vector<UnitButton*> hand_;
    std::vector<UnitButton*> queue_;
    bool isInitialised_ = false;
    bool blockingDrag_ = false;
    bool blockingTap_ = false;
};

}  // namespace ombrel::battleview::hud
