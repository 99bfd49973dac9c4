#pragma once
// The signals: how systems talk to each other inside a tick. A system implements a signal by
// deriving from its interface below (ISignal followed by the signal's name) and overriding the handler.
// Raising a signal calls, at once and in system-list order, every implementer whose enable bit is set at that
// moment; a disabled implementer is skipped, so a signal whose only implementer is off has no effect at all.

#include <cstdint>

#include "lockstep/fixed_point.h"
#include "lockstep/player_ref.h"
#include "sim/battle_enums.h"
#include "sim/combat_records.h"
#include "sim/contacts.h"
#include "sim/entity_ref.h"

namespace ombrel::sim {

using lockstep::PlayerRef;

class Frame;
struct Entity;
struct Unit;
struct Turret;
struct Projectile;
struct UnitSkill;
struct DropCommandStruct;

// Arguments of the unit-creation signal, as raised by trigger spawns and spawn skills.
struct CreateUnitArgs {
    std::int32_t playerID = 0;
    std::int32_t unitID = 0;  // the unit's code
    std::int32_t unitLevel = 0;
    bool droping = false;
    FP positionX;
    FP positionY;
    EntityRef InstigatorUnit;
    bool spawnSound = false;
    bool fromSkill = false;
    std::int32_t triggerSpawnPos = -1;
};

// Each line declares the interface ISignal<Name> with the one handler <Name>(frame, arguments).
#define OMBREL_SIGNAL(Name, ...)                          \
    class ISignal##Name {                                 \
    public:                                               \
        virtual void Name(Frame& frame, __VA_ARGS__) = 0; \
                                                          \
    protected:                                            \
        ~ISignal##Name() = default;                       \
    };
#define OMBREL_SIGNAL0(Name)                 \
    class ISignal##Name {                    \
    public:                                  \
        virtual void Name(Frame& frame) = 0; \
                                             \
    protected:                               \
        ~ISignal##Name() = default;          \
    };

// Match flow.
OMBREL_SIGNAL(OnPlayerGetDamage, PlayerRef player)
OMBREL_SIGNAL0(OnMatchOver)
OMBREL_SIGNAL0(OnMatchSetup)
OMBREL_SIGNAL0(RemoteMatchStart)
OMBREL_SIGNAL(OnTurretDisabled, EntityRef turret)
// Player actions.
OMBREL_SIGNAL(OnTriggerEnergy, PlayerRef player)
OMBREL_SIGNAL(OnTriggerCollectable, PlayerRef triggerOwner, PlayerRef taker, std::int32_t triggerPosition)
OMBREL_SIGNAL(EnableUnits, bool enable)
OMBREL_SIGNAL(CreateUnit, const CreateUnitArgs& args)
OMBREL_SIGNAL(OnDropEventUnit, std::int32_t unitCode, std::int32_t unitLevel, std::int32_t playerID,
              FP positionX, FP positionY, FP delay)
// Units and skills.
OMBREL_SIGNAL(OnUnitSpawned, EntityRef spawnedUnit)
OMBREL_SIGNAL(OnUnitDeath, EntityRef deadUnit)
OMBREL_SIGNAL(OnUnitReachedAllyBase, EntityRef unit)
OMBREL_SIGNAL(OnUnitReachedEnemyBase, EntityRef unit)
OMBREL_SIGNAL(UnitStunned, Unit* unit)
OMBREL_SIGNAL(UnitRestored, Unit* unit)
OMBREL_SIGNAL(UnitShielded, Unit* unit)
OMBREL_SIGNAL(UnitUnshielded, Unit* unit)
OMBREL_SIGNAL(UnitBuffed, Unit* unit, E_AlteredState state, FP buffTime, FP multiplier)
OMBREL_SIGNAL(UnitDamaged, Unit* targetUnit, FP damage, EntityRef attackingEntity, bool isUnit,
              std::int32_t instigatorCode, AlteredStateInfo alteredStateInfo)
OMBREL_SIGNAL(OnUnitDamagedCalculated, Unit* targetUnit)
OMBREL_SIGNAL(OnCreateSkill, EntityRef skillOwner, std::int32_t skillLevel, std::int32_t ownerInitLevel,
              E_SkillOwnerType ownerType)
OMBREL_SIGNAL(OnCreateSkillFromSpell, DropCommandStruct drop)
OMBREL_SIGNAL(OnTriggerEnabled, EntityRef skillOwner)
OMBREL_SIGNAL(OnUnitAttack, Unit* unit)
// Entity life.
OMBREL_SIGNAL(OnEntityCreated, Entity* entity)
OMBREL_SIGNAL(OnEntityDestroy, Entity* entity)
OMBREL_SIGNAL(OnUnitCreated, Unit* unit)
OMBREL_SIGNAL(OnUnitDestroy, Unit* unit)
OMBREL_SIGNAL(OnTurretCreated, Turret* turret)
OMBREL_SIGNAL(OnTurretDestroy, Turret* turret)
OMBREL_SIGNAL(OnProjectileCreated, Projectile* projectile)
OMBREL_SIGNAL(OnProjectileDestroy, Projectile* projectile)
OMBREL_SIGNAL(OnUnitSkillCreated, UnitSkill* skill)
OMBREL_SIGNAL(OnUnitSkillDestroy, UnitSkill* skill)
OMBREL_SIGNAL(OnPlayerDataSet, PlayerRef player)
// Physics contacts, raised by the physics step.
OMBREL_SIGNAL(OnTriggerStatic, StaticContact contact)

#undef OMBREL_SIGNAL
#undef OMBREL_SIGNAL0

}  // namespace ombrel::sim
