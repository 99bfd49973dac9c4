#pragma once
// Unit skills: auras, bursts, spawns on death and the lasting areas spells leave behind.
//
// Every skill of a unit, turret, projectile or spell in play is an entity of its own that stands
// beside its owner, follows it, waits for its trigger and then fires once or every period. The
// system creates these entities when their owners appear, switches them on and off as triggers,
// stuns and shields arrive, and runs one pass over all of them each tick. A skill's clock starts
// full, so it fires in the first pass in which it is on; one-shot skills and area drops then die,
// except those woken by attacks or hits, which go back to sleep until the next one.
//
// What a firing skill does to the battle lives in SkillEffects; it acts only through signals.

#include <span>

#include "lockstep/fixed_point.h"
#include "sim/assets/unit_data_asset.h"
#include "sim/frame.h"

namespace ombrel::sim {

// What a skill entity copies at creation. Area drops build one from the dropping skill itself, so
// its altered states are a view rather than a list of their own.
struct SkillBlueprint : SkillParameters {
    std::span<const AlteredStateData> AlteredStates;

    static SkillBlueprint Of(const SkillData& data);
};

class UnitsSkillSystem final : public SystemBase,
                               public ISignalOnCreateSkill,
                               public ISignalOnCreateSkillFromSpell,
                               public ISignalOnUnitSpawned,
                               public ISignalOnUnitDamagedCalculated,
                               public ISignalOnUnitAttack,
                               public ISignalOnTriggerEnabled,
                               public ISignalOnUnitReachedAllyBase,
                               public ISignalOnUnitReachedEnemyBase,
                               public ISignalUnitStunned,
                               public ISignalUnitRestored,
                               public ISignalUnitShielded,
                               public ISignalUnitUnshielded {
public:
    std::string_view Name() const override { return "UnitsSkillSystem"; }
    void Update(Frame& f) override;

    void OnCreateSkill(Frame& f, EntityRef skillOwner, std::int32_t skillLevel, std::int32_t ownerInitLevel,
                       E_SkillOwnerType ownerType) override;
    void OnCreateSkillFromSpell(Frame& f, DropCommandStruct drop) override;
    void OnUnitSpawned(Frame& f, EntityRef spawnedUnit) override;
    void OnUnitDamagedCalculated(Frame& f, Unit* unit) override;
    void OnUnitAttack(Frame& f, Unit* unit) override;
    void OnTriggerEnabled(Frame& f, EntityRef skillOwner) override;
    void OnUnitReachedAllyBase(Frame& f, EntityRef unit) override;
    void OnUnitReachedEnemyBase(Frame& f, EntityRef unit) override;
    void UnitStunned(Frame& f, Unit* unit) override;
    void UnitRestored(Frame& f, Unit* unit) override;
    void UnitShielded(Frame& f, Unit* unit) override;
    void UnitUnshielded(Frame& f, Unit* unit) override;

    // The switch every other operation goes through; raises EventSkillEnabled on every call.
    static void ProcessSkillEnabling(Frame& f, bool on, UnitSkill& skill);

    // A skill entity for one SkillData, or none when the skill pool is full.
    static UnitSkill* CreateSkill(Frame& f, const SkillBlueprint& data, EntityRef unitOwner,
                                  PlayerRef playerOwner, std::int32_t ownerLevel, std::int32_t ownerInitLevel,
                                  E_SkillOwnerType ownerType, std::int32_t ownerCode);

    // How long a spell's skill lasts at a level: longer by a quarter-and-a-twentieth (a half for
    // buffs) of a second per level above 1.
    static FP GetRealSkillDuration(const SkillData& data, E_UnitSubType spellType, std::int32_t level);

private:
    static void ProcessSkillLaunch(Frame& f, UnitSkill& skill);
    static bool ProcessDestroySkills(Frame& f, UnitSkill& skill);
    static void ProcessSkillPosition(Frame& f, UnitSkill& skill);
    static void ProcessSkillEffect(Frame& f, UnitSkill& skill);
    static void SwitchOnIfHealthLow(Frame& f, UnitSkill& skill);
};

}  // namespace ombrel::sim
