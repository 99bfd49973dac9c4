#pragma once
// The match's start configuration: everything about a match that is not in the assets. The
// client fills one; its byte form goes to every device and into replays, and every device plays
// from the instance rebuilt from those bytes, so the byte form is an interchange format.
//
// The configuration never changes during a match. Overtime's faster pace is derived from the
// frame (Frame::MovementSpeedMultiplier and Frame::AttackSpeedMultiplier), so a re-simulated tick
// and a replay see exactly what the first run saw.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <boost/describe.hpp>

#include "lockstep/bit_stream.h"
#include "lockstep/fixed_point.h"
#include "lockstep/result.h"

namespace ombrel::sim {

using lockstep::FP;

enum class RecordingFlags : std::int32_t { None = 0, Input = 1, Checksums = 2, Default = 3, All = 255 };
BOOST_DESCRIBE_ENUM(RecordingFlags, None, Input, Checksums, Default, All)

class RuntimeConfig {
public:
    // The framework part.
    std::int32_t Seed = 0;
    std::optional<std::string> Map;               // identifier of the map asset
    std::optional<std::string> SimulationConfig;  // identifier of the simulation settings
    sim::RecordingFlags RecordingFlags = sim::RecordingFlags::None;

    // The game's part.
    std::int32_t initialEnergy = 0;
    bool holdMatchStart = false;
    std::int32_t matchTime = 0;         // whole seconds
    std::int32_t doubleElixirTime = 0;  // whole seconds after the start
    std::int32_t overTimeTime = 0;      // whole seconds
    FP poisonTickTimer;
    FP k_energyRegenTime;     // seconds per energy point
    FP k_energyRegenTimeBot;  // player 1's, when not 0
    FP MovementSpeedMultiplier;
    FP AttackSpeedMultiplier;
    FP OvertimeMovementSpeedMultiplier;
    FP OvertimeAttackSpeedMultiplier;
    FP OvertimeEnergyRegenMultiplier;
    bool OvertimeDisableTurrets = false;
    std::int32_t maxUnitLevel = 0;
    std::optional<std::string> gameMode;
    std::optional<std::string> gameSubMode;
    std::int32_t triggerSpawnTime = 0;
    std::int32_t triggersRequired = 0;
    std::int32_t megabotLevel = 0;
    FP RandomNodesTime;
    FP NuclearTime;
    std::int32_t NuclearLevel = 0;
    FP HordeEnergyRegenMultiplier;
    FP HordeBalanceHPPercent;
    FP HordeBalanceDamagePercent;
    FP HordeBalanceSpeedPercent;
    FP HordeBalanceEnergyPercent;
    // Local games pass the instance itself; it is not in the byte form, so a rebuilt instance has 0.
    FP HordeMegabotDecreaseSpeedPercentage;
    bool HordePathLocked = false;

    bool IsGameMode(std::string_view name) const { return gameMode.has_value() && *gameMode == name; }
    bool IsSubMode(std::string_view name) const { return gameSubMode.has_value() && *gameSubMode == name; }
    // The modes with a human on each side, where peers' commands are checked most strictly.
    bool IsTwoHumanMode() const;
    bool IsEventMode() const { return IsGameMode("ONLINE_EVENT") || IsGameMode("ONLINE_EVENT_BOT"); }

    // The byte form, in its fixed order; reading refuses truncated or trailing bytes.
    std::vector<std::uint8_t> ToByteArray() const;
    static lockstep::Result<RuntimeConfig> FromByteArray(std::span<const std::uint8_t> bytes);

    // Writes or reads every field of the byte form through one routine, by the stream's mode.
    void Serialize(lockstep::BitStream& stream);

    std::string Dump() const;
};

// The per-player counterpart of the configuration; it carries nothing.
class RuntimePlayer {
public:
    static std::vector<std::uint8_t> ToByteArray(const RuntimePlayer&) { return {}; }
    static RuntimePlayer FromByteArray(std::span<const std::uint8_t>) { return {}; }
    std::string Dump() const { return {}; }
};

inline void RuntimeConfig::Serialize(lockstep::BitStream& s) {
    s.Serialize(Seed);
    s.Serialize(Map);
    s.Serialize(SimulationConfig);
    s.Serialize(RecordingFlags);
    s.Serialize(initialEnergy);
    s.Serialize(holdMatchStart);
    s.Serialize(matchTime);
    s.Serialize(doubleElixirTime);
    s.Serialize(overTimeTime);
    s.Serialize(poisonTickTimer);
    s.Serialize(k_energyRegenTime);
    s.Serialize(k_energyRegenTimeBot);
    s.Serialize(maxUnitLevel);
    s.Serialize(gameMode);
    s.Serialize(gameSubMode);
    s.Serialize(MovementSpeedMultiplier);
    s.Serialize(AttackSpeedMultiplier);
    s.Serialize(OvertimeMovementSpeedMultiplier);
    s.Serialize(OvertimeAttackSpeedMultiplier);
    s.Serialize(OvertimeEnergyRegenMultiplier);
    // The flag occupies two bits: written twice, and the second one read wins.
    s.Serialize(OvertimeDisableTurrets);
    s.Serialize(OvertimeDisableTurrets);
    s.Serialize(triggerSpawnTime);
    s.Serialize(triggersRequired);
    s.Serialize(megabotLevel);
    s.Serialize(RandomNodesTime);
    s.Serialize(NuclearTime);
    s.Serialize(NuclearLevel);
    s.Serialize(HordeEnergyRegenMultiplier);
    s.Serialize(HordeBalanceHPPercent);
    s.Serialize(HordeBalanceDamagePercent);
    s.Serialize(HordeBalanceSpeedPercent);
    s.Serialize(HordeBalanceEnergyPercent);
    s.Serialize(HordePathLocked);
}

}  // namespace ombrel::sim
