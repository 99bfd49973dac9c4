#pragma once
// The energy economy: whole points up to a full bar of ten, earned by a regeneration clock whose
// pace the match phase sets (faster in double energy, the overtime factor later, none before the
// set-up), and spent on cards. Spending from a full bar restarts the clock; a clock that passes its
// threshold starts again at zero, dropping the excess.

#include "sim/frame.h"

namespace ombrel::sim {

class PlayerEnergy {
public:
    static constexpr std::int32_t k_maxEnergy = 10;

    // The only way energy changes. Refuses to spend what the player lacks and to add to a full bar;
    // raises EventPlayerEnergyChanged when applied. Only players 0 and 1 have energy.
    static bool ChangeEnergy(Frame& f, int player, std::int32_t changeEnergy, bool keepProgress);

    // One tick of regeneration for both players.
    static void CheckEnergyTicks(Frame& f);

    // One player's regeneration step.
    static void EnergyRegenClock(Frame& f, int player);

    // Seconds of clock one tick adds for a player: horde games speed up the bot's side.
    static lockstep::FP RegenStep(const Frame& f, int player);

    // Seconds of clock a point takes for a player.
    static lockstep::FP RegenThreshold(const RuntimeConfig& config, int player);
};

}  // namespace ombrel::sim
