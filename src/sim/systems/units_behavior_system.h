#pragma once
// The behaviour of every unit and turret on the board.
//
// Each tick the system walks the units (newest first), then the turrets, then the pending delayed
// hits. A unit or turret changes state in two phases: an operation requests a state together with
// its side effects, and the request is committed later in the same tick, which raises the
// state-change event only when the state really changed. Every hit, heal, shield and altered state
// that reaches a unit passes through one damage pipeline here; other systems reach it through the
// UnitDamaged and UnitBuffed signals.
//
// The system holds no battle data of its own: all it reads and writes lives in the frame, so
// rollback and re-simulation need nothing from it. The class is long, so its definition is split by
// topic: the tick and its hooks, states and movement, targeting, attacks and delayed hits, damage
// and altered states.

#include <cstdint>
#include <span>
#include <string_view>

#include "lockstep/fixed_point.h"
#include "sim/assets/unit_data_asset.h"
#include "sim/entity.h"
#include "sim/globals.h"
#include "sim/signals.h"
#include "sim/system_base.h"

namespace ombrel::sim {

class UnitsBehaviorSystem final : public SystemBase,
                                  public ISignalOnMatchOver,
                                  public ISignalEnableUnits,
                                  public ISignalOnTurretDisabled,
                                  public ISignalOnTriggerStatic,
                                  public ISignalUnitDamaged,
                                  public ISignalUnitBuffed {
public:
    // Hits a laser attacker deals at each step of its damage ramp.
    static constexpr std::int32_t kLaserIncreasingTicks = 4;

    std::string_view Name() const override { return "UnitsBehaviorSystem"; }
    void OnInit(Frame& f) override;
    void Update(Frame& f) override;

    // Signal handlers.
    void OnMatchOver(Frame& f) override;
    void EnableUnits(Frame& f, bool enable) override;
    void OnTurretDisabled(Frame& f, EntityRef turret) override;
    // A unit touching a static trigger of the board: reaching a base.
    void OnTriggerStatic(Frame& f, StaticContact contact) override;
    // The damage pipeline. A negative damage heals.
    void UnitDamaged(Frame& f, Unit* target, FP damage, EntityRef attackingEntity, bool isUnit,
                     std::int32_t instigatorCode, AlteredStateInfo states) override;
    void UnitBuffed(Frame& f, Unit* unit, E_AlteredState state, FP buffTime, FP value) override;

    // Two-phase state changes: a request with its side effects, then the commit.
    static void ChangeUnitToState(E_UnitState newState, Frame& f, Unit& unit);
    static void ChangeTurretToState(E_UnitState newState, Frame& f, Turret& turret);
    static void ProcessUnitChangeState(Frame& f, Unit& unit);
    static void ProcessTurretChangeState(Frame& f, Turret& turret);
    static void DisableUnits(Frame& f, bool disable);
    static void DisableTurrets(Frame& f, bool disable);

    // Level scaling of a stat: 1.1 per level above the first, truncated at every step; a stat
    // below 1 scales to 0.
    static FP GetRealStat(FP value, FP level);
    // Time a projectile of this apex height and gravity spends in the air: 2 * sqrt(-2h / g).
    static FP GetProjectileFlighDuration(FP height, FP gravity);

    // Targeting.
    bool UnitTargeting(Frame& f, Unit& unit);
    void TurretTargeting(Frame& f, Turret& turret);
    static bool SkipShieldTarget(const UnitDataAsset& attackerData, const Unit& target);
    // The first buff slot that names this shield, running or not; -1 when none does.
    static std::int32_t CheckUnitShieldIndex(const Unit& unit, E_AlteredState shieldType);

    // Attacks.
    void ProcessUnitAttacking(Frame& f, Unit& unit, const UnitDataAsset& data);
    void ProcessTurretAttacking(Frame& f, Turret& turret, const UnitDataAsset& data);
    static void ResetLaserUnit(Frame& f, Unit& unit);
    static void CreateDamageDelayStruct(Frame& f, const UnitDataAsset& unitData,
                                        const DynamicData& dynamicData, EntityRefUnit damagedUnit,
                                        EntityRef attackingEntity, const AlteredStateInfo& states);
    void CheckDamageDelayStructs(Frame& f);

private:
    // The tick.
    void UpdateUnit(Frame& f, Unit& unit);
    void UpdateTurret(Frame& f, Turret& turret);

    // States and movement.
    static void ProcessUnitSpawning(Frame& f, Unit& unit, const UnitDataAsset& data);
    static void ProcessTurretSpawning(Frame& f, Turret& turret, const UnitDataAsset& data);
    static void UnitMovement(Frame& f, Unit& unit, const UnitDataAsset& data);
    void ProcessUnitLifeTime(Frame& f, Unit& unit, const UnitDataAsset& data);

    // Targeting.
    static bool TriggerTargeting(Frame& f, Unit& trigger, const UnitDataAsset& data,
                                 std::span<const lockstep::OverlapHit> hits);
    static bool IsCandidate(const Frame& f, EntityRef searcher, FPVector2 searcherPosition,
                            PlayerRef searcherOwner, const UnitDataAsset& searcherData,
                            const Unit& candidate);

    // Attacks.
    static AlteredStateInfo BuildAttackStates(const UnitDataAsset& data, std::int32_t level);
    static void LaserStep(Frame& f, DynamicData& dynamicData);
    static void LaunchProjectile(Frame& f, const UnitDataAsset& data, FPVector2 origin, FPVector2 target,
                                 PlayerRef owner, std::int32_t damage, std::int32_t level, bool fromUnit,
                                 const AlteredStateInfo& states);
    void LandDelayedHit(Frame& f, const DamageDelayStruct& slot, const UnitDataAsset* data);

    // Damage and altered states.
    FP AttackUnitShield(Frame& f, Unit& unit, FP damage, std::int32_t code, EntityRef attackingEntity);
    FP DamageUnitShield(Frame& f, Unit& unit, std::int32_t slot, FP damage, std::int32_t code,
                        EntityRef attackingEntity);
    static void AuxSetShield(Frame& f, Unit& unit, FP value, std::int32_t slot);
    void ProcessUnitBuffs(Frame& f, Unit& unit);
    void BoostUnitStats(Frame& f, Unit& unit, std::int32_t percent);
    void UnitDead(Frame& f, Unit& target, EntityRef attackingEntity);
    enum class Reward { OnHit, OnKill };
    void GiveRewards(Frame& f, EntityRef attackingEntity, bool isUnit, FP damage, std::int32_t instigatorCode,
                     Reward when);
};

}  // namespace ombrel::sim
