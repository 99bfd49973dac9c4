/*
 * Delivers game signals to the systems that implement them. Each public method names one signal
 * interface and passes its arguments to Raise, which walks that interface's implementers and calls
 * those whose system is enabled in the frame. Calls are direct: a method returns after its last
 * handler has returned, and a signal raised inside a handler finishes before the outer one moves
 * on. Nothing is queued, and no result comes back to the caller.
 */
#include "sim/signal_dispatcher.h"

#include "sim/frame.h"
#include "sim/system_list.h"

namespace ombrel::sim {

// Being a template defined in this source file, it is instantiated by the methods below; a new
// signal needs its own method here, not a call to Raise from elsewhere.
template <class Interface, class Call>
void SignalDispatcher::Raise(Call&& call) {
    // Without a system list a signal does nothing, and frame_ is not touched. Once the list is
    // set, frame_ must be set too, as it is used without a test.
    if (systems_ == nullptr) return;
    for (const SignalEntry<Interface>& entry : systems_->Implementers<Interface>()) {
        // Asked again before each call, not once for the whole signal. With implementers at system
        // indexes 2, 5 and 9 and 5 disabled, the handlers of 2 and 9 run, in the order the list
        // gives them.
        if (frame_->IsSystemEnabled(entry.systemIndex)) call(*entry.handler);
    }
}

void SignalDispatcher::OnPlayerGetDamage(PlayerRef player) {
    Raise<ISignalOnPlayerGetDamage>(
        [&](ISignalOnPlayerGetDamage& h) { h.OnPlayerGetDamage(*frame_, player); });
}

void SignalDispatcher::OnMatchOver() {
    Raise<ISignalOnMatchOver>([&](ISignalOnMatchOver& h) { h.OnMatchOver(*frame_); });
}

void SignalDispatcher::OnMatchSetup() {
    Raise<ISignalOnMatchSetup>([&](ISignalOnMatchSetup& h) { h.OnMatchSetup(*frame_); });
}

// Carries nothing but the frame, so a handler has to find whatever else it needs there.
void SignalDispatcher::RemoteMatchStart() {
    Raise<ISignalRemoteMatchStart>([&](ISignalRemoteMatchStart& h) { h.RemoteMatchStart(*frame_); });
}

void SignalDispatcher::OnTurretDisabled(EntityRef turret) {
    Raise<ISignalOnTurretDisabled>([&](ISignalOnTurretDisabled& h) { h.OnTurretDisabled(*frame_, turret); });
}

void SignalDispatcher::OnTriggerEnergy(PlayerRef player) {
    Raise<ISignalOnTriggerEnergy>([&](ISignalOnTriggerEnergy& h) { h.OnTriggerEnergy(*frame_, player); });
}

// Owner and taker have the same type, so the compiler will not notice if a caller swaps them.
void SignalDispatcher::OnTriggerCollectable(PlayerRef triggerOwner, PlayerRef taker,
                                            std::int32_t triggerPosition) {
    Raise<ISignalOnTriggerCollectable>([&](ISignalOnTriggerCollectable& h) {
        h.OnTriggerCollectable(*frame_, triggerOwner, taker, triggerPosition);
    });
}

// One signal serves both directions; the flag tells handlers which is meant and plays no part in
// choosing which systems are called.
void SignalDispatcher::EnableUnits(bool enable) {
    Raise<ISignalEnableUnits>([&](ISignalEnableUnits& h) { h.EnableUnits(*frame_, enable); });
}

// Creates nothing itself: the work is left to the handlers, and if no enabled system implements
// the signal, the caller is not told.
void SignalDispatcher::CreateUnit(const CreateUnitArgs& args) {
    Raise<ISignalCreateUnit>([&](ISignalCreateUnit& h) { h.CreateUnit(*frame_, args); });
}

// The three integers and the three fixed-point numbers are told apart by position alone: code,
// level, player, then X, Y, delay.
void SignalDispatcher::OnDropEventUnit(std::int32_t unitCode, std::int32_t unitLevel, std::int32_t playerID,
                                       FP positionX, FP positionY, FP delay) {
    Raise<ISignalOnDropEventUnit>([&](ISignalOnDropEventUnit& h) {
        h.OnDropEventUnit(*frame_, unitCode, unitLevel, playerID, positionX, positionY, delay);
    });
}

void SignalDispatcher::OnUnitSpawned(EntityRef spawnedUnit) {
    Raise<ISignalOnUnitSpawned>([&](ISignalOnUnitSpawned& h) { h.OnUnitSpawned(*frame_, spawnedUnit); });
}

// The unit is passed as a handle, while UnitStunned and the signals like it pass a pointer to the
// unit itself.
void SignalDispatcher::OnUnitDeath(EntityRef deadUnit) {
    Raise<ISignalOnUnitDeath>([&](ISignalOnUnitDeath& h) { h.OnUnitDeath(*frame_, deadUnit); });
}

void SignalDispatcher::OnUnitReachedAllyBase(EntityRef unit) {
    Raise<ISignalOnUnitReachedAllyBase>(
        [&](ISignalOnUnitReachedAllyBase& h) { h.OnUnitReachedAllyBase(*frame_, unit); });
}

void SignalDispatcher::OnUnitReachedEnemyBase(EntityRef unit) {
    Raise<ISignalOnUnitReachedEnemyBase>(
        [&](ISignalOnUnitReachedEnemyBase& h) { h.OnUnitReachedEnemyBase(*frame_, unit); });
}

// The pointer goes to each handler as it came, with no null test, so the caller must pass one its
// handlers can use.
void SignalDispatcher::UnitStunned(Unit* unit) {
    Raise<ISignalUnitStunned>([&](ISignalUnitStunned& h) { h.UnitStunned(*frame_, unit); });
}

void SignalDispatcher::UnitRestored(Unit* unit) {
    Raise<ISignalUnitRestored>([&](ISignalUnitRestored& h) { h.UnitRestored(*frame_, unit); });
}

void SignalDispatcher::UnitShielded(Unit* unit) {
    Raise<ISignalUnitShielded>([&](ISignalUnitShielded& h) { h.UnitShielded(*frame_, unit); });
}

void SignalDispatcher::UnitUnshielded(Unit* unit) {
    Raise<ISignalUnitUnshielded>([&](ISignalUnitUnshielded& h) { h.UnitUnshielded(*frame_, unit); });
}

void SignalDispatcher::UnitBuffed(Unit* unit, E_AlteredState state, FP buffTime, FP multiplier) {
    Raise<ISignalUnitBuffed>(
        [&](ISignalUnitBuffed& h) { h.UnitBuffed(*frame_, unit, state, buffTime, multiplier); });
}

// Damage is passed on by value from the same argument, so every handler is given the amount that
// was raised: for 5, a handler that lowers its own copy to 3 still leaves 5 for the next.
void SignalDispatcher::UnitDamaged(Unit* targetUnit, FP damage, EntityRef attackingEntity, bool isUnit,
                                   std::int32_t instigatorCode, const AlteredStateInfo& alteredStateInfo) {
    Raise<ISignalUnitDamaged>([&](ISignalUnitDamaged& h) {
        h.UnitDamaged(*frame_, targetUnit, damage, attackingEntity, isUnit, instigatorCode, alteredStateInfo);
    });
}

// Carries no amount, unlike UnitDamaged; handlers get only the unit and the frame to read from.
void SignalDispatcher::OnUnitDamagedCalculated(Unit* targetUnit) {
    Raise<ISignalOnUnitDamagedCalculated>(
        [&](ISignalOnUnitDamagedCalculated& h) { h.OnUnitDamagedCalculated(*frame_, targetUnit); });
}

// Skill level and owner level are neighbouring integers, so keep their order when calling.
void SignalDispatcher::OnCreateSkill(EntityRef skillOwner, std::int32_t skillLevel,
                                     std::int32_t ownerInitLevel, E_SkillOwnerType ownerType) {
    Raise<ISignalOnCreateSkill>([&](ISignalOnCreateSkill& h) {
        h.OnCreateSkill(*frame_, skillOwner, skillLevel, ownerInitLevel, ownerType);
    });
}

// Takes the whole drop command, where OnCreateSkill takes an owner entity with its levels.
void SignalDispatcher::OnCreateSkillFromSpell(const DropCommandStruct& drop) {
    Raise<ISignalOnCreateSkillFromSpell>(
        [&](ISignalOnCreateSkillFromSpell& h) { h.OnCreateSkillFromSpell(*frame_, drop); });
}

void SignalDispatcher::OnTriggerEnabled(EntityRef skillOwner) {
    Raise<ISignalOnTriggerEnabled>(
        [&](ISignalOnTriggerEnabled& h) { h.OnTriggerEnabled(*frame_, skillOwner); });
}

void SignalDispatcher::OnUnitAttack(Unit* unit) {
    Raise<ISignalOnUnitAttack>([&](ISignalOnUnitAttack& h) { h.OnUnitAttack(*frame_, unit); });
}

void SignalDispatcher::OnEntityCreated(Entity* entity) {
    Raise<ISignalOnEntityCreated>([&](ISignalOnEntityCreated& h) { h.OnEntityCreated(*frame_, entity); });
}

// The same pointer is handed to one handler after another, so the entity must stay valid until
// this call returns.
void SignalDispatcher::OnEntityDestroy(Entity* entity) {
    Raise<ISignalOnEntityDestroy>([&](ISignalOnEntityDestroy& h) { h.OnEntityDestroy(*frame_, entity); });
}

void SignalDispatcher::OnUnitCreated(Unit* unit) {
    Raise<ISignalOnUnitCreated>([&](ISignalOnUnitCreated& h) { h.OnUnitCreated(*frame_, unit); });
}

// Reaches the implementers of this one interface only. It does not raise OnEntityDestroy as well;
// code that wants both signals has to raise both, and the same holds for turrets, projectiles and
// skills.
void SignalDispatcher::OnUnitDestroy(Unit* unit) {
    Raise<ISignalOnUnitDestroy>([&](ISignalOnUnitDestroy& h) { h.OnUnitDestroy(*frame_, unit); });
}

void SignalDispatcher::OnTurretCreated(Turret* turret) {
    Raise<ISignalOnTurretCreated>([&](ISignalOnTurretCreated& h) { h.OnTurretCreated(*frame_, turret); });
}

void SignalDispatcher::OnTurretDestroy(Turret* turret) {
    Raise<ISignalOnTurretDestroy>([&](ISignalOnTurretDestroy& h) { h.OnTurretDestroy(*frame_, turret); });
}

void SignalDispatcher::OnProjectileCreated(Projectile* projectile) {
    Raise<ISignalOnProjectileCreated>(
        [&](ISignalOnProjectileCreated& h) { h.OnProjectileCreated(*frame_, projectile); });
}

void SignalDispatcher::OnProjectileDestroy(Projectile* projectile) {
    Raise<ISignalOnProjectileDestroy>(
        [&](ISignalOnProjectileDestroy& h) { h.OnProjectileDestroy(*frame_, projectile); });
}

void SignalDispatcher::OnUnitSkillCreated(UnitSkill* skill) {
    Raise<ISignalOnUnitSkillCreated>(
        [&](ISignalOnUnitSkillCreated& h) { h.OnUnitSkillCreated(*frame_, skill); });
}

void SignalDispatcher::OnUnitSkillDestroy(UnitSkill* skill) {
    Raise<ISignalOnUnitSkillDestroy>(
        [&](ISignalOnUnitSkillDestroy& h) { h.OnUnitSkillDestroy(*frame_, skill); });
}

void SignalDispatcher::OnPlayerDataSet(PlayerRef player) {
    Raise<ISignalOnPlayerDataSet>([&](ISignalOnPlayerDataSet& h) { h.OnPlayerDataSet(*frame_, player); });
}

// The contact is passed by reference and need only live until the call returns; a handler that
// wants it later must copy it.
void SignalDispatcher::OnTriggerStatic(const StaticContact& contact) {
    Raise<ISignalOnTriggerStatic>([&](ISignalOnTriggerStatic& h) { h.OnTriggerStatic(*frame_, contact); });
}
}  // namespace ombrel::sim
