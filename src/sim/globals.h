#pragma once
// The match globals: every battle fact that belongs to no entity. One block per frame, zeroed when
// allocated and only ever copied whole; explicit padding members keep every byte defined.

#include <array>
#include <cstdint>
#include <stdexcept>

#include <boost/describe.hpp>

#include "lockstep/physics_components.h"
#include "lockstep/player_ref.h"
#include "lockstep/rng_session.h"
#include "lockstep/system_set.h"
#include "sim/asset_ref.h"
#include "sim/combat_records.h"
#include "sim/entity_ref.h"

namespace ombrel::sim {

using lockstep::PlayerRef;

// A troop drop or a spell on its way.
struct DropCommandStruct {
    static constexpr std::uint32_t kHashSeed = 71;
    AssetRefUnitDataAsset _UnitData;
    PlayerRef PlayerOwner;
    FP SpawnPositionX;
    FP SpawnPositionY;
    bool IsActive = false;
    std::uint8_t _pad0[7] = {};
    FP LaunchTime;   // launch to arrival
    FP LaunchTimer;  // since launch
    FP DelayTime;    // wait before the launch; 0 launches at once
    FP DelayTimer;
    std::int32_t quantity = 0;
    std::int32_t UnitLevel = 0;
    bool fromSkill = false;  // made by a skill or an event rather than a card
    bool NOspawnSound = false;
    std::uint8_t _pad1[6] = {};
};
BOOST_DESCRIBE_STRUCT(DropCommandStruct, (),
                      (_UnitData, PlayerOwner, SpawnPositionX, SpawnPositionY, IsActive, LaunchTime,
                       LaunchTimer, DelayTime, DelayTimer, quantity, UnitLevel, fromSkill, NOspawnSound))

// A hit waiting for its impact delay. It keeps the attacker's combat block, so the hit lands with
// the attacker's values even when the attacker is gone.
struct DamageDelayStruct {
    static constexpr std::uint32_t kHashSeed = 73;
    bool IsActive = false;
    std::uint8_t _pad0[7] = {};
    FP LaunchTimer;
    EntityRefUnit DamagedUnit;
    EntityRef attackingEntity;
    std::uint8_t _pad1[4] = {};
    sim::AlteredStateInfo AlteredStateInfo;
    AssetRefUnitDataAsset _UnitData;
    std::uint8_t _pad2[4] = {};
    DynamicData UnitDynamicData;
};
BOOST_DESCRIBE_STRUCT(DamageDelayStruct, (),
                      (IsActive, LaunchTimer, DamagedUnit, attackingEntity, AlteredStateInfo, _UnitData,
                       UnitDynamicData))

struct GameState {
    static constexpr std::uint32_t kHashSeed = 53;
    GamePhase Phase = GamePhase::GameStarting;  // no system changes it
};
BOOST_DESCRIBE_STRUCT(GameState, (), (Phase))

// A player's per-tick input. Every action travels as a command, so it carries nothing.
struct Input {
    static constexpr std::uint32_t kHashSeed = 89;
    static constexpr int kMaxCount = 6;
};
BOOST_DESCRIBE_STRUCT(Input, (), ())

struct Globals {
    static constexpr int kTriggerPositions = 5;
    static constexpr int kNodeIds = 3;
    static constexpr int kDirectableNodes = 6;
    static constexpr int kDropCommands = 50;
    static constexpr int kDamageDelays = 50;

    lockstep::PhysicsSettings PhysicsSettings;
    lockstep::RngSession RngSession;
    AssetRefMapNodesAsset Map;
    lockstep::SystemSet Systems;  // bit i: system i of the list is enabled
    FP DeltaTime;
    std::uint64_t NavMeshRegions = 0;
    FP TriggerTime;
    FP TriggerTimer;
    std::array<FPVector2, kTriggerPositions> TriggerPositions =
        {};  // player 1's side; player 0's are negated
    std::array<bool, kTriggerPositions> LocalTriggerPositionsSpawned = {};
    std::array<bool, kTriggerPositions> RivalTriggerPositionsSpawned = {};
    std::uint8_t _pad0[6] = {};
    FP RandomNodesTimer;
    FP NuclearTimer;
    bool NuclearSide = false;  // false: the next nuclear drop falls on positive x
    std::uint8_t _pad1[3] = {};
    std::array<std::int32_t, kNodeIds> LocalNodesID = {};
    std::array<std::int32_t, kNodeIds> RivalNodesID = {};
    std::array<bool, kDirectableNodes> DirectablePathNodesState = {};  // false: first child
    std::uint8_t _pad2[2] = {};
    GameState State;
    FP MatchTime;
    FP DoubleElixirTime;
    FP OvertimeTime;
    FP MatchTimer;
    FP InitStartTimer;
    bool HoldMatchStart = false;
    bool MatchStarted = false;
    bool MatchEnded = false;
    bool MatchSetUped = false;
    bool DoubleElixirSet = false;
    bool OvertimePlayed = false;
    std::uint8_t _pad3[2] = {};
    std::int32_t Player0Health = 0;
    std::int32_t Player1Health = 0;
    std::int32_t Player0Energy = 0;
    std::int32_t Player1Energy = 0;
    std::int32_t Player0EventItems = 0;
    std::int32_t Player1EventItems = 0;
    FP Player0IncreasingTime;
    FP Player1IncreasingTime;
    FP EnergyRegenMultiplier;  // 0 before set-up, 1, 2 in double energy, the overtime factor
    bool EnergyInited = false;
    std::uint8_t _pad4[3] = {};
    std::int32_t LaserIncreasingTicks = 0;
    std::array<DropCommandStruct, kDropCommands> DropCommandStructs = {};
    std::array<DamageDelayStruct, kDamageDelays> DamageDelayStructs = {};
    std::array<FPVector2, 2> TwoUnitPositions = {};
    std::array<FPVector2, 3> ThreeUnitPositions = {};
    std::array<FPVector2, 4> FourUnitPositions = {};
    std::array<FPVector2, 5> FiveUnitPositions = {};

    // Bounds-checked access: an index outside the array is a programming fault, not a quiet miss.
    FPVector2& TriggerPositionAt(int i) { return TriggerPositions.at(Index(i)); }
    DropCommandStruct& DropCommandAt(int i) { return DropCommandStructs.at(Index(i)); }
    DamageDelayStruct& DamageDelayAt(int i) { return DamageDelayStructs.at(Index(i)); }
    static const Input& input(int i) {
        static constexpr Input kEmpty{};
        if (i < 0 || i >= Input::kMaxCount) throw std::out_of_range("input index");
        return kEmpty;
    }

    // The health and energy of one side by player index 0 or 1.
    std::int32_t& Health(int player) { return player == 0 ? Player0Health : Player1Health; }
    std::int32_t& Energy(int player) { return player == 0 ? Player0Energy : Player1Energy; }
    FP& IncreasingTime(int player) { return player == 0 ? Player0IncreasingTime : Player1IncreasingTime; }
    std::int32_t& EventItems(int player) { return player == 0 ? Player0EventItems : Player1EventItems; }

private:
    static std::size_t Index(int i) { return i < 0 ? std::size_t{~0u} : static_cast<std::size_t>(i); }
};

}  // namespace ombrel::sim

namespace ombrel::sim {
BOOST_DESCRIBE_STRUCT(Globals, (),
                      (PhysicsSettings, RngSession, Map, Systems, DeltaTime, NavMeshRegions, TriggerTime,
                       TriggerTimer, TriggerPositions, LocalTriggerPositionsSpawned,
                       RivalTriggerPositionsSpawned, RandomNodesTimer, NuclearTimer, NuclearSide,
                       LocalNodesID, RivalNodesID, DirectablePathNodesState, State, MatchTime,
                       DoubleElixirTime, OvertimeTime, MatchTimer, InitStartTimer, HoldMatchStart,
                       MatchStarted, MatchEnded, MatchSetUped, DoubleElixirSet, OvertimePlayed, Player0Health,
                       Player1Health, Player0Energy, Player1Energy, Player0EventItems, Player1EventItems,
                       Player0IncreasingTime, Player1IncreasingTime, EnergyRegenMultiplier, EnergyInited,
                       LaserIncreasingTicks, DropCommandStructs, DamageDelayStructs, TwoUnitPositions,
                       ThreeUnitPositions, FourUnitPositions, FiveUnitPositions))
}  // namespace ombrel::sim
