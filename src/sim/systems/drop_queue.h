#pragma once
// Drops and spells on their way to the board.
//
// A troop pod or a spell takes one of fifty pending-drop slots of the globals. A player's drop is
// launched at once and lands after its launch time (one second for a pod, the spell's deploy time
// otherwise); event drops first wait out a delay and only then launch. A landed pod releases its
// troops in formation, a landed spell hurts the other side's units in its circle and leaves its
// skills behind. Everything lives in the globals, so it rolls back with the frame.

#include <optional>
#include <string_view>

#include "lockstep/fixed_point.h"
#include "sim/assets/unit_data_asset.h"
#include "sim/frame.h"

namespace ombrel::sim {

struct DropOrder {
    std::string_view unitID;
    std::int32_t unitLevel = 1;
    lockstep::FPVector2 position;
};

class DropQueue {
public:
    // Queues a drop. Player drops (no delay, players 0 and 1) are charged first; a drop that finds
    // no free slot is refused before anything is charged. Returns whether it was queued.
    static bool ProcessDropUnitCommand(Frame& f, int playerID, const DropOrder& order, lockstep::FP delay,
                                       bool fromSkill);

    // Advances every pending drop by one tick, landing those whose time has come.
    static void CheckDropStructs(Frame& f);

    // The area effect of a landed spell.
    static void PlaySpellEffect(Frame& f, const DropCommandStruct& slot);

    // An event drop by unit code; unknown codes are skipped.
    static void OnDropEventUnit(Frame& f, std::int32_t unitCode, std::int32_t unitLevel, int playerID,
                                lockstep::FPVector2 position, lockstep::FP delay);

    // Ten drops along the lanes for player 0, in three waves.
    static void CreateBombardment(Frame& f, std::int32_t code, std::int32_t level);

    // A pair of special turrets dropped on the middle lane for player 0.
    static void DropSpecialTurrets(Frame& f, std::int32_t code, std::int32_t level);

    // The first free pending-drop slot, if any.
    static std::optional<int> FreeSlot(const Globals& g);
};

}  // namespace ombrel::sim
