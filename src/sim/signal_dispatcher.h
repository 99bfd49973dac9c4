/*
 * Turns a plain method call from battle code into a call on the systems that implement the
 * matching interface in signals.h. Each public method has its own interface there, and the private
 * Raise template is the shared path, fed by the frame handed to handlers and the system list.
 * Calls are synchronous and nothing is queued, so the raiser sees whatever its handlers changed as
 * soon as the method returns.
 */
#pragma once
// The frame's signal dispatcher: one method per signal. Each calls, in system-list order, every
// implementer of the signal whose enable bit is set at the moment of the call, before returning
// to the raiser. Records such as altered states and contacts reach each handler as a copy.

#include <cstdint>

#include "lockstep/fixed_point.h"
#include "sim/combat_records.h"
#include "sim/contacts.h"
#include "sim/signals.h"

namespace ombrel::sim {

class Frame;
class SystemList;
struct DropCommandStruct;

class SignalDispatcher {
public:
    // Both arguments are kept as bare pointers and neither is owned, so the frame and the system
    // list must outlive the dispatcher.
    SignalDispatcher(Frame& frame, const SystemList* systems) : frame_(&frame), systems_(systems) {}

    void OnPlayerGetDamage(PlayerRef player);
    void OnMatchOver();
    void OnMatchSetup();
    void RemoteMatchStart();
    void OnTurretDisabled(EntityRef turret);
    void OnTriggerEnergy(PlayerRef player);
    void OnTriggerCollectable(PlayerRef triggerOwner, PlayerRef taker, std::int32_t triggerPosition);
    void EnableUnits(bool enable);
    void CreateUnit(const CreateUnitArgs& args);
    void OnDropEventUnit(std::int32_t unitCode, std::int32_t unitLevel, std::int32_t playerID, FP positionX,
                         FP positionY, FP delay);
    void OnUnitSpawned(EntityRef spawnedUnit);
    void OnUnitDeath(EntityRef deadUnit);
    void OnUnitReachedAllyBase(EntityRef unit);
    void OnUnitReachedEnemyBase(EntityRef unit);
    void UnitStunned(Unit* unit);
    void UnitRestored(Unit* unit);
    void UnitShielded(Unit* unit);
    void UnitUnshielded(Unit* unit);
    void UnitBuffed(Unit* unit, E_AlteredState state, FP buffTime, FP multiplier);
    // The states come in by reference, but the interface declares them by value, so a handler that
    // edits its AlteredStateInfo affects neither the raiser nor the next handler. The target unit
    // is a pointer, so changes to it are shared.
    void UnitDamaged(Unit* targetUnit, FP damage, EntityRef attackingEntity, bool isUnit,
                     std::int32_t instigatorCode, const AlteredStateInfo& alteredStateInfo);
    void OnUnitDamagedCalculated(Unit* targetUnit);
    void OnCreateSkill(EntityRef skillOwner, std::int32_t skillLevel, std::int32_t ownerInitLevel,
                       E_SkillOwnerType ownerType);
    void OnCreateSkillFromSpell(const DropCommandStruct& drop);
    void OnTriggerEnabled(EntityRef skillOwner);
    void OnUnitAttack(Unit* unit);
    void OnEntityCreated(Entity* entity);
    void OnEntityDestroy(Entity* entity);
    void OnUnitCreated(Unit* unit);
    void OnUnitDestroy(Unit* unit);
    void OnTurretCreated(Turret* turret);
    void OnTurretDestroy(Turret* turret);
    void OnProjectileCreated(Projectile* projectile);
    void OnProjectileDestroy(Projectile* projectile);
    void OnUnitSkillCreated(UnitSkill* skill);
    void OnUnitSkillDestroy(UnitSkill* skill);
    void OnPlayerDataSet(PlayerRef player);
    void OnTriggerStatic(const StaticContact& contact);

private:
    template <class Interface, class Call>
    void Raise(Call&& call);

    Frame* frame_;
    // A const list is enough to call systems that change state, because its signal entries hold
    // non-const handler pointers.
    const SystemList* systems_;
};

}  // namespace ombrel::sim
