#pragma once
// The horde's special-unit cards, outside the hand: one per special unit the player has equipped.
// Each can be played once the shared cool-down has run out; playing one restarts the cool-down of
// all of them and uses the unit up on the backend, and the card leaves the row. A special troop is
// played by a tap, a special spell by a drag that the battle launched.

#include "battleview/hud/hud_context.h"
#include "battleview/hud/unit_button.h"

#include <memory>
#include <string>
#include <vector>

namespace ombrel::battleview::hud {

class GameplayGUISpecialUnitsManager {
public:
    GameplayGUISpecialUnitsManager(const HudContext& hud, ui::Widget& dragParent);

    void StartMatch();
    void EndMatch();
    void Step();
    bool ContainsId(const std::string& id) const;
    void ResetTimer();
    // The battle manager sent a play of a special unit: a special spell released from a drag is
    // used up now, as a tapped troop is at its tap.
    void Launched(const std::string& id);

    const std::vector<std::unique_ptr<UnitButton>>& SpecialUnits() const { return specialUnits_; }
    float Time() const { return time_; }
    float EnableTime() const { return enableTime_; }

private:
    void UseUp(UnitButton& card);

    HudContext hud_;
    ui::Widget* container_;
    std::vector<std::string> specialUnitIds_;
    std::vector<std::unique_ptr<UnitButton>> specialUnits_;
    std::vector<std::unique_ptr<UnitButton>> used_;  // played cards, kept until the scene ends
    bool matchStarted_ = false;
    float time_ = 0;
    float enableTime_;
};

}  // namespace ombrel::battleview::hud
