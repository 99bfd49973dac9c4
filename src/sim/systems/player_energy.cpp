/*
 * Keeps each player's energy and the clock that refills it. CheckEnergyTicks runs both clocks once
 * per tick, and a clock that reaches its threshold adds a point through ChangeEnergy, the same
 * method that card costs go through.
 */
#include "sim/systems/player_energy.h"

#include <algorithm>
#include <cstdint>

namespace ombrel::sim {

namespace {
namespace fp = lockstep::fp;
using lockstep::FP;
}  // namespace

bool PlayerEnergy::ChangeEnergy(Frame& f, int player, std::int32_t changeEnergy, bool keepProgress) {
    if (player != 0 && player != 1) return false;
    Globals& g = f.Global();
    std::int32_t& energy = g.Energy(player);
    if (changeEnergy < 0) {
        // Widened to 64 bits because negating the lowest 32-bit value would overflow.
        if (std::int64_t{energy} < -std::int64_t{changeEnergy}) return false;
        if (energy >= k_maxEnergy) g.IncreasingTime(player) = fp::Zero;
    } else if (changeEnergy > 0 && energy >= k_maxEnergy) {
        return false;
    }
    energy =
        static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{energy} + changeEnergy, INT32_MAX));
    // keepProgress is only passed on in the event; it does not affect the clock here.
    f.Events().PlayerEnergyChanged(PlayerRef::FromIndex(player), changeEnergy, keepProgress);
    return true;
}

void PlayerEnergy::CheckEnergyTicks(Frame& f) {
    if (f.Global().EnergyRegenMultiplier == fp::Zero) return;
    EnergyRegenClock(f, 0);
    EnergyRegenClock(f, 1);
}

FP PlayerEnergy::RegenStep(const Frame& f, int player) {
    const RuntimeConfig& config = f.Config();
    const FP base = f.DeltaTime() * f.Global().EnergyRegenMultiplier;
    if (player != 1 || !config.IsGameMode("HORDE")) return base;
    FP step = base * config.HordeEnergyRegenMultiplier;
    // The percentage comes on top of the horde multiplier: with 2 and 50 the step is base × 2 ×
    // 1.5, three times the normal pace.
    if (config.HordeBalanceEnergyPercent != fp::Zero)
        step = step + (config.HordeBalanceEnergyPercent / 100) * step;
    return step;
}

FP PlayerEnergy::RegenThreshold(const RuntimeConfig& config, int player) {
    // A bot time of zero counts as not set, and player 1 then uses the common time.
    const bool botClock = player == 1 && config.k_energyRegenTimeBot != fp::Zero &&
                          config.k_energyRegenTimeBot != config.k_energyRegenTime;
    return botClock ? config.k_energyRegenTimeBot : config.k_energyRegenTime;
}

void PlayerEnergy::EnergyRegenClock(Frame& f, int player) {
    Globals& g = f.Global();
    FP& progress = g.IncreasingTime(player);
    if (g.Energy(player) >= k_maxEnergy) {
        // Holding the clock at zero means no progress builds up while the bar is full.
        progress = fp::Zero;
        return;
    }
    progress += RegenStep(f, player);
    if (progress < RegenThreshold(f.Config(), player)) return;
    progress = fp::Zero;
    ChangeEnergy(f, player, +1, false);
}

}  // namespace ombrel::sim
