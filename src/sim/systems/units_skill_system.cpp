/*
 * Turns signals about units, turrets, projectiles and spells into skill entities, then drives
 * those entities once per tick. Creation copies the asset's data into the entity's own fields,
 * adjusts them for kind and level, and fills the clock from the final period. Signal handlers then
 * only flip Enabled through ProcessSkillEnabling; the effect itself waits for Update, which checks
 * the owner, moves the skill, advances ExecutionTime and hands a due skill to SkillEffects.
 * Triggered and SkillDisablementInfo carry state between handlers, so that a stun and a shield can
 * overlap without either one's end waking a skill the other still holds.
 */
#include "sim/systems/units_skill_system.h"

#include <algorithm>
#include <optional>

#include "core/log.h"
#include "sim/level_scaling.h"
#include "sim/systems/skill_effects.h"
#include "sim/systems/unit_factory.h"

namespace ombrel::sim {

namespace {

using lockstep::FPVector2;
namespace fp = lockstep::fp;

bool IsShieldState(E_AlteredState state) {
    return state == E_AlteredState::SHIELD_IMMUNE || state == E_AlteredState::SHIELD_DAMAGE ||
           state == E_AlteredState::SHIELD_REFLEX;
}

// SHIELD_IMMUNE is left out, so its values are copied as they stand whatever the owner's level.
bool IsScaledShield(E_AlteredState state) {
    return state == E_AlteredState::SHIELD_DAMAGE || state == E_AlteredState::SHIELD_REFLEX;
}

// Calls `action` on every live skill entity whose owner is `owner`, newest first. Owner-less
// skills (spells, dropped areas) answer to no owner's signal.
template <class Action>
void ForSkillsOf(Frame& f, EntityRef owner, Action&& action) {
    if (owner.IsNone()) return;
    for (UnitSkill* skill : f.GetAllUnitSkills(false)) {
        if (skill->fields.UnitOwner == owner) action(*skill);
    }
}

// Where a skill's owner stands, whatever its kind; none once the owner is gone.
std::optional<FPVector2> OwnerPosition(Frame& f, const UnitSkillFields& skill) {
    Entity* owner = f.GetEntity(skill.UnitOwner);
    if (owner == nullptr) return std::nullopt;
    const Transform2D* transform = owner->GetTransform2D();
    if (transform == nullptr) return std::nullopt;
    return transform->Position;
}

// The unit data and player of a newly created owner of the given kind.
struct OwnerInfo {
    const UnitDataAsset* data = nullptr;
    PlayerRef player;
};

// An owner of another kind than ownerType says, or one that no longer exists, gives null data, and
// OnCreateSkill then creates nothing.
OwnerInfo FindOwner(Frame& f, EntityRef ref, E_SkillOwnerType ownerType) {
    Entity* owner = f.GetEntity(ref);
    if (owner == nullptr) return {};
    switch (ownerType) {
        case E_SkillOwnerType::UNIT:
            if (const Unit* unit = owner->CastToUnit())
                return {f.Resolve(unit->fields._UnitData), unit->fields.PlayerOwner};
            break;
        case E_SkillOwnerType::TOP_TURRET:
        case E_SkillOwnerType::BOT_TURRET:
            if (const Turret* turret = owner->CastToTurret()) {
                return {f.Resolve(turret->fields._UnitData), turret->fields.PlayerOwner};
            }
            break;
        case E_SkillOwnerType::PROJECTILE:
            if (const Projectile* projectile = owner->CastToProjectile()) {
                return {f.Resolve(projectile->fields._UnitData), projectile->fields.PlayerOwner};
            }
            break;
        case E_SkillOwnerType::NONE:
            break;
    }
    return {};
}

// The entity works on its own copy because later steps overwrite FloatParam1 and FloatParam3 per
// skill. Altered states are copied separately since they need the owner's level.
void CopySkillData(UnitSkillFields& skill, const SkillBlueprint& data) {
    skill.SkillID = data.SkillID;
    skill.SkillTrigger = data.SkillTrigger;
    skill.SkillType = data.SkillType;
    skill.SkillMode = data.SkillMode;
    skill.SkillBuffType = data.SkillBuffType;
    skill.HealthPercentage = data.HealthPercentage;
    skill.FloatParam1 = data.FloatParam1;
    skill.FloatParam2 = data.FloatParam2;
    skill.FloatParam3 = data.FloatParam3;
    skill.IntParam1 = data.IntParam1;
    skill.IntParam2 = data.IntParam2;
}

void CopyAlteredStates(UnitSkillFields& skill, const SkillBlueprint& data, std::int32_t ownerLevel) {
    // Clearing first leaves the slots beyond the asset's list at their defaults; entries beyond
    // kSize are dropped.
    skill.AlteredStateInfo = {};
    const std::size_t count = std::min<std::size_t>(data.AlteredStates.size(), AlteredStateInfo::kSize);
    for (std::size_t i = 0; i < count; ++i) {
        const AlteredStateData& source = data.AlteredStates[i];
        AlteredStateData& slot = skill.AlteredStateInfo.AlteredStates[i];
        slot.StateType = source.StateType;
        slot.Timer = source.Timer;
        slot.Multiplier = IsScaledShield(source.StateType) ? ScaleRuntimeStat(source.Multiplier, ownerLevel)
                                                           : source.Multiplier;
    }
}

// Lasting areas get a fixed period and a view; shield values follow the owner's level.
void ApplyCreationRules(Frame& f, UnitSkill& skill) {
    // Needs SkillLevel, the altered states and both owners to be set already, because the events
    // and the shield scaling read them.
    UnitSkillFields& s = skill.fields;
    const bool always = s.SkillType == E_SkillType::ALWAYS;
    if (s.SkillID == E_SkillID::SKILL_DAMAGE && always) {
        // Replaces the period from the asset, so FloatParam1 in the data has no effect on a
        // lasting damage area.
        s.FloatParam1 = fp::_0_50;
        skill.view = ViewTemplateOf("SkillDamageFX");
        f.Events().SkillInitDamage(skill.Handle(), s.UnitOwner, s.PlayerOwner,
                                   s.AlteredStateInfo.AlteredStates[0].StateType, s.FloatParam2,
                                   s.FloatParam3 > fp::Zero);
        return;
    }
    if (s.SkillID != E_SkillID::SKILL_BUFF) return;
    // Shield buffs keep the period from their data and get neither a view nor an init event here.
    if (always && !IsShieldState(s.SkillBuffType)) {
        s.FloatParam1 = fp::_0_10;
        skill.view = ViewTemplateOf("SkillBuffFX");
        f.Events().SkillInitBuff(skill.Handle(), s.UnitOwner, s.PlayerOwner, s.FloatParam2, s.SkillBuffType,
                                 s.FloatParam3);
    }
    if (IsScaledShield(s.SkillBuffType)) s.FloatParam3 = ScaleRuntimeStat(s.FloatParam3, s.SkillLevel);
}

}  // namespace

SkillBlueprint SkillBlueprint::Of(const SkillData& data) {
    SkillBlueprint blueprint;
    // Copies only the SkillParameters part. The altered states stay a view into data, so the
    // blueprint must not outlive it.
    static_cast<SkillParameters&>(blueprint) = data;
    blueprint.AlteredStates = data.AlteredStates;
    return blueprint;
}

void UnitsSkillSystem::ProcessSkillEnabling(Frame& f, bool on, UnitSkill& skill) {
    UnitSkillFields& s = skill.fields;
    if (on) {
        // Triggered stays set once a skill has been on. Stun and shield handlers use it to leave
        // alone the skills still waiting for their first trigger.
        s.Triggered = true;
    } else if (s.Triggered) {
        // Switching off empties the clock, so a skill that is switched on again waits a whole
        // FloatParam1: with a period of 3 it fires 3 clock units after a stun ends, not at once. A
        // skill that has not been on yet keeps its full clock.
        s.ExecutionTime = fp::Zero;
    }
    s.Enabled = on;
    f.Events().SkillEnabled(skill.Handle(), s.UnitOwner, on);
}

UnitSkill* UnitsSkillSystem::CreateSkill(Frame& f, const SkillBlueprint& data, EntityRef unitOwner,
                                         PlayerRef playerOwner, std::int32_t ownerLevel,
                                         std::int32_t ownerInitLevel, E_SkillOwnerType ownerType,
                                         std::int32_t ownerCode) {
    UnitSkill* skill = f.CreateUnitSkill();
    if (skill == nullptr) return nullptr;
    UnitSkillFields& s = skill->fields;
    s.Enabled = false;
    s.OwnerType = ownerType;
    CopySkillData(s, data);
    s.SkillLevel = ownerLevel;
    s.OwnerInitLevel = ownerInitLevel;
    s.OwnerCode = ownerCode;
    CopyAlteredStates(s, data, ownerLevel);
    s.UnitOwner = unitOwner;
    s.PlayerOwner = playerOwner;
    ApplyCreationRules(f, *skill);
    // Must follow ApplyCreationRules, which may replace FloatParam1. A lasting damage skill gets
    // 0.5 for both, so its first enabled pass already reaches the period.
    s.ExecutionTime = s.FloatParam1;
    // Skills without a trigger do not follow an owner, here or in ProcessSkillLaunch; their
    // creator has to place them.
    if (s.SkillTrigger != E_SkillTrigger::NONE) ProcessSkillPosition(f, *skill);
    return skill;
}

// With FloatParam1 at 2 and level 3, a buff lasts 2 + 0.5 * 2 = 3 and other spells about 2 + 0.3 *
// 2 = 2.6. Level 1 gives the plain value.
FP UnitsSkillSystem::GetRealSkillDuration(const SkillData& data, E_UnitSubType spellType,
                                          std::int32_t level) {
    const FP perLevel = spellType == E_UnitSubType::SPELL_BUFF ? fp::_0_50 : fp::_0_25 + fp::_0_05;
    return data.FloatParam1 + perLevel * FP::FromInt(std::int64_t{level} - 1);
}

void UnitsSkillSystem::OnCreateSkill(Frame& f, EntityRef skillOwner, std::int32_t skillLevel,
                                     std::int32_t ownerInitLevel, E_SkillOwnerType ownerType) {
    const auto [data, player] = FindOwner(f, skillOwner, ownerType);
    if (data == nullptr) return;
    const bool projectile = ownerType == E_SkillOwnerType::PROJECTILE;
    for (const SkillData& skillData : data->SkillData) {
        // One data asset lists the skills of both the shooter and its projectile. The projectile
        // takes only those with the PROJECTILE trigger, other owners only the rest.
        if ((skillData.SkillTrigger == E_SkillTrigger::PROJECTILE) != projectile) continue;
        UnitSkill* skill = CreateSkill(f, SkillBlueprint::Of(skillData), skillOwner, player, skillLevel,
                                       ownerInitLevel, ownerType, data->Code);
        // No signal handler here waits for the PROJECTILE trigger, so these skills are switched on
        // at creation.
        if (skill != nullptr && projectile) ProcessSkillEnabling(f, true, *skill);
    }
}

void UnitsSkillSystem::OnCreateSkillFromSpell(Frame& f, DropCommandStruct drop) {
    const UnitDataAsset* spell = f.Resolve(drop._UnitData);
    if (spell == nullptr) return;
    const bool timed =
        spell->UnitSubType == E_UnitSubType::SPELL_ICE || spell->UnitSubType == E_UnitSubType::SPELL_BUFF;
    for (const SkillData& skillData : spell->SkillData) {
        UnitSkill* skill = CreateSkill(f, SkillBlueprint::Of(skillData), EntityRef::None(), drop.PlayerOwner,
                                       drop.UnitLevel, spell->InitLevel, E_SkillOwnerType::NONE, -1);
        if (skill == nullptr) continue;
        // There is no owner to take a position from, so the drop point is set directly.
        skill->transform.Position = {drop.SpawnPositionX, drop.SpawnPositionY};
        if (timed) {
            // Computed from the asset's FloatParam1, not from the copy, which ApplyCreationRules
            // may have replaced.
            skill->fields.FloatParam1 = GetRealSkillDuration(skillData, spell->UnitSubType, drop.UnitLevel);
            // CreateSkill filled the clock from the old period. Left at 2 against a new period of
            // 3, it would delay the spell by one clock unit.
            skill->fields.ExecutionTime = skill->fields.FloatParam1;
        }
        ProcessSkillEnabling(f, true, *skill);
    }
}

void UnitsSkillSystem::OnUnitSpawned(Frame& f, EntityRef spawnedUnit) {
    ForSkillsOf(f, spawnedUnit, [&](UnitSkill& skill) {
        if (!skill.fields.Enabled && skill.fields.SkillTrigger == E_SkillTrigger::SPAWN) {
            ProcessSkillEnabling(f, true, skill);
        }
    });
}

void UnitsSkillSystem::OnUnitDamagedCalculated(Frame& f, Unit* unit) {
    if (unit == nullptr) return;
    ForSkillsOf(f, unit->GetEntityRef(), [&](UnitSkill& skill) {
        if (!skill.fields.Enabled && skill.fields.SkillTrigger == E_SkillTrigger::BEING_ATTACKED) {
            ProcessSkillEnabling(f, true, skill);
        }
    });
}

void UnitsSkillSystem::OnUnitAttack(Frame& f, Unit* unit) {
    if (unit == nullptr) return;
    ForSkillsOf(f, unit->GetEntityRef(), [&](UnitSkill& skill) {
        // An attack that arrives while the skill is still on is ignored, not queued. After firing,
        // the skill is switched off with an empty clock, so the next attack starts a wait of
        // FloatParam1.
        if (!skill.fields.Enabled && skill.fields.SkillTrigger == E_SkillTrigger::ATTACK) {
            ProcessSkillEnabling(f, true, skill);
        }
    });
}

// TriggerTargeting raises this signal just before it destroys the trigger, so the owner may be
// gone when Update reaches the skill; the skill then keeps its last position.
void UnitsSkillSystem::OnTriggerEnabled(Frame& f, EntityRef skillOwner) {
    ForSkillsOf(f, skillOwner, [&](UnitSkill& skill) {
        if (skill.fields.SkillTrigger == E_SkillTrigger::PROXIMITY) ProcessSkillEnabling(f, true, skill);
    });
}

void UnitsSkillSystem::OnUnitReachedAllyBase(Frame& f, EntityRef unit) {
    ForSkillsOf(f, unit, [&](UnitSkill& skill) {
        if (skill.fields.SkillTrigger != E_SkillTrigger::REACH_ALLY_BASE) return;
        // Leaves exactly one clock unit to go whatever the period: with FloatParam1 at 3 the clock
        // starts at 2, with 0.5 it starts at -0.5. A repeated signal restarts that delay.
        skill.fields.ExecutionTime = skill.fields.FloatParam1 - fp::One;
        ProcessSkillEnabling(f, true, skill);
    });
}

void UnitsSkillSystem::OnUnitReachedEnemyBase(Frame& f, EntityRef unit) {
    ForSkillsOf(f, unit, [&](UnitSkill& skill) {
        if (skill.fields.SkillTrigger == E_SkillTrigger::REACH_ENEMY_BASE) {
            ProcessSkillEnabling(f, true, skill);
        } else {
            // Skills with any other trigger end here, including DEATH ones, which therefore do not
            // fire when this unit is removed afterwards.
            f.DestroyUnitSkill(&skill);
        }
    });
}

void UnitsSkillSystem::UnitStunned(Frame& f, Unit* unit) {
    if (unit == nullptr) return;
    ForSkillsOf(f, unit->GetEntityRef(), [&](UnitSkill& skill) {
        if (!skill.fields.Triggered) return;
        skill.fields.SkillDisablementInfo.fromStun = true;
        ProcessSkillEnabling(f, false, skill);
    });
}

void UnitsSkillSystem::UnitRestored(Frame& f, Unit* unit) {
    if (unit == nullptr) return;
    ForSkillsOf(f, unit->GetEntityRef(), [&](UnitSkill& skill) {
        if (!skill.fields.Triggered) return;
        skill.fields.SkillDisablementInfo.fromStun = false;
        // A skill held by both a stun and a shield comes back only when the second of them ends,
        // in whichever order that happens.
        if (!skill.fields.SkillDisablementInfo.fromShield) ProcessSkillEnabling(f, true, skill);
    });
}

namespace {
// Picks out skills that themselves grant a shield; a shielded unit's other skills keep running.
bool IsShieldSkill(const UnitSkillFields& s) {
    return s.Triggered && s.SkillID == E_SkillID::SKILL_BUFF && IsShieldState(s.SkillBuffType);
}
}  // namespace

void UnitsSkillSystem::UnitShielded(Frame& f, Unit* unit) {
    if (unit == nullptr) return;
    ForSkillsOf(f, unit->GetEntityRef(), [&](UnitSkill& skill) {
        if (!IsShieldSkill(skill.fields)) return;
        log::Info("Unit shielded, disabling skill");
        skill.fields.SkillDisablementInfo.fromShield = true;
        // The clock is emptied here and stands still while the skill is off, so the wait for the
        // next shield begins when the current one ends.
        ProcessSkillEnabling(f, false, skill);
    });
}

void UnitsSkillSystem::UnitUnshielded(Frame& f, Unit* unit) {
    if (unit == nullptr) return;
    ForSkillsOf(f, unit->GetEntityRef(), [&](UnitSkill& skill) {
        if (!IsShieldSkill(skill.fields)) return;
        skill.fields.SkillDisablementInfo.fromShield = false;
        if (!skill.fields.SkillDisablementInfo.fromStun) ProcessSkillEnabling(f, true, skill);
    });
}

void UnitsSkillSystem::Update(Frame& f) {
    for (UnitSkill* skill : f.GetAllUnitSkills(false))
        ProcessSkillLaunch(f, *skill);
}

void UnitsSkillSystem::ProcessSkillLaunch(Frame& f, UnitSkill& skill) {
    UnitSkillFields& s = skill.fields;
    const bool hasTrigger = s.SkillTrigger != E_SkillTrigger::NONE;
    // Runs before the Enabled test so that a DEATH skill switched on by the loss of its owner
    // fires in this same pass. With the owner gone the position is left where it was.
    if (hasTrigger && ProcessDestroySkills(f, skill)) ProcessSkillPosition(f, skill);
    if (s.Enabled) {
        // The speed multiplier shortens the period but not AreaLifeTime below: at 2, a period of
        // 0.5 passes in 0.25 seconds, and an area pulses more often within the same lifetime.
        s.ExecutionTime += f.MovementSpeedMultiplier() * f.DeltaTime();
        ProcessSkillEffect(f, skill);
        if (!hasTrigger) {
            // The lifetime is reduced after the effect, so even an area with less than one tick
            // left gets its chance to fire.
            s.AreaLifeTime -= f.DeltaTime();
            if (s.AreaLifeTime <= fp::Zero) f.DestroyUnitSkill(&skill);
        }
        return;
    }
    if (s.SkillTrigger == E_SkillTrigger::HEALTH_PERCENTAGE) {
        SwitchOnIfHealthLow(f, skill);
    } else if (!hasTrigger) {
        // The Enabled branch has already been passed, so the skill first fires in the next pass.
        ProcessSkillEnabling(f, true, skill);
    }
}

// Returns whether the owner still exists.
bool UnitsSkillSystem::ProcessDestroySkills(Frame& f, UnitSkill& skill) {
    UnitSkillFields& s = skill.fields;
    if (f.EntityExists(s.UnitOwner)) {
        const bool turretOwner =
            s.OwnerType == E_SkillOwnerType::TOP_TURRET || s.OwnerType == E_SkillOwnerType::BOT_TURRET;
        const Turret* turret = turretOwner ? f.GetEntity(s.UnitOwner)->CastToTurret() : nullptr;
        // A disabled turret still exists as an entity, so its skills have to be ended explicitly.
        if (turret != nullptr && !turret->fields.Enabled) f.DestroyUnitSkill(&skill);
        return true;
    }
    if (s.SkillTrigger == E_SkillTrigger::DEATH) {
        ProcessSkillEnabling(f, true, skill);
    } else {
        f.DestroyUnitSkill(&skill);
    }
    return false;
}

void UnitsSkillSystem::ProcessSkillPosition(Frame& f, UnitSkill& skill) {
    // Without an owner position the old one stays, which is why a death skill acts where its owner
    // last stood.
    if (const auto position = OwnerPosition(f, skill.fields)) skill.transform.Position = *position;
}

void UnitsSkillSystem::SwitchOnIfHealthLow(Frame& f, UnitSkill& skill) {
    const UnitSkillFields& s = skill.fields;
    if (s.OwnerType != E_SkillOwnerType::UNIT) return;
    Entity* owner = f.GetEntity(s.UnitOwner);
    const Unit* unit = owner == nullptr ? nullptr : owner->CastToUnit();
    // A unit without maximum health has no percentage to fall below.
    if (unit == nullptr || unit->dynamic.MaxRealHealth == 0) return;
    // Health as parts of 65536, in integers: 250 of 1000 gives 16384. The 64-bit product matters
    // because 65536 times a health of 32768 no longer fits in 32 bits.
    const std::int64_t ratio =
        (std::int64_t{65536} * unit->dynamic.CurrentHealth) / unit->dynamic.MaxRealHealth;
    // Both sides are scaled by 100 to avoid a second division. At 25 percent, 25 * 65536 equals
    // 16384 * 100, so reaching the threshold exactly is enough.
    if (std::int64_t{s.HealthPercentage} * 65536 >= ratio * 100) ProcessSkillEnabling(f, true, skill);
}

void UnitsSkillSystem::ProcessSkillEffect(Frame& f, UnitSkill& skill) {
    UnitSkillFields& s = skill.fields;
    if (s.ExecutionTime < s.FloatParam1) return;
    // The overshoot is dropped, not carried over: with a period of 0.5 and steps of 0.2, the skill
    // fires every 0.6.
    s.ExecutionTime = fp::Zero;
    if (s.SkillMode == E_SkillMode::NEARBY) {
        switch (s.SkillID) {
            case E_SkillID::SKILL_SPAWN:
                SkillEffects::ProcessSpawnSkill(f, skill);
                break;
            case E_SkillID::SKILL_DAMAGE:
                SkillEffects::ProcessDamageSkill(f, skill);
                break;
            case E_SkillID::SKILL_BUFF:
                SkillEffects::ProcessBuffSkill(f, skill);
                break;
            case E_SkillID::NONE:
                break;
        }
    } else if (s.SkillMode == E_SkillMode::AREA_SPAWN) {
        SkillEffects::ProcessCreateAreaSpawn(f, skill);
    }
    // Lasting skills stay on for their next period. An area drop goes on to end even if its type
    // is not ONE_SHOT, so it leaves one area per trigger.
    if (s.SkillType != E_SkillType::ONE_SHOT && s.SkillMode != E_SkillMode::AREA_SPAWN) return;
    if (s.SkillTrigger == E_SkillTrigger::ATTACK || s.SkillTrigger == E_SkillTrigger::BEING_ATTACKED) {
        ProcessSkillEnabling(f, false, skill);
    } else {
        f.DestroyUnitSkill(&skill);
    }
}

}  // namespace ombrel::sim
