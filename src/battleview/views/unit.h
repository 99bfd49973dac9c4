#pragma once
// The view of one unit of the battle: what the simulation decides, shown. It takes the unit's
// side, level and health at initialisation, follows its state (spawning, walking, attacking,
// stunned, disabled, frozen), turns its torso toward its target, fires its weapons when the
// battle reports an attack, flashes when hit or healed, keeps its speed buffs' timers for the
// boost effects, and explodes when the unit is gone.
//
// The view decides nothing. Health shown in its bar is the battle frame's own (the view updater
// hands it over each frame), so mispredicted hits and boosted maxima never make the bar drift.
//
// A unit view also runs without a battle, in demonstration mode, for the unit viewer and the card
// screens: it fires at a dummy target at random intervals. Movement variants (legs, wheels,
// tracks, thrusters) derive from it and decide what moving looks like.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/render/color.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "protocol/client_enums.h"
#include "protocol/sound_enums.h"
#include "protocol/unit_records.h"
#include "sim/battle_enums.h"
#include "sim/entity_ref.h"
#include "sim/events/frame_events.h"

namespace ombrel::render {
class ModelView;
class Material;
}  // namespace ombrel::render

namespace ombrel::battleview {

class UnitObjects;
class Weapon;

using protocol::E_Owner;
using sim::E_AlteredState;
using sim::E_UnitState;

class Unit : public engine::Component {
public:
    static constexpr int kBuffSlots = 10;
    static constexpr int kMaxStatsBoosts = 5;

    struct Buff {
        bool isActive = false;
        float Timer = 0;
        float Value = 1;
        float PoisongDmg = 0;
        E_AlteredState alteredState = E_AlteredState::NONE;
    };

    void Configure(const engine::Fields& fields) override;

    // Movement variants.
    virtual void StartWalkAnimation() = 0;
    virtual void StopWalkAnimation() = 0;

    virtual void EnableDemoMode();
    void OnUnitInit(const sim::EventUnitInit& e);
    // The announcement, from the event or from a copy that waited for the view.
    virtual void Initialise(lockstep::PlayerRef owner, int maxHealth, int level, bool withSpawnSound,
                            bool fromSkill, bool droping);
    virtual void ApplyState(E_UnitState state);
    virtual void PlayAttackSound();
    virtual void PlaySpawnSound();
    virtual int GetCurrentHealth() const { return CurrentHealth; }
    virtual void OnUnitCollectedEnergy(const sim::EventUnitCollectedEnergy& e);
    virtual glm::vec3 GetTargetAimPosition() const;
    virtual void LookAtTarget(glm::vec3 point);
    virtual void OnSkillExecuted() {}
    virtual void OnUnitBuffed(const sim::EventUnitBuffed& e);

    void OnChangeState(const sim::EventUnitChangeState& e);
    void OnUnitTargeted(const sim::EventUnitTargeted& e, Unit* target);
    void OnUnitAttack(const sim::EventUnitAttack& e);
    void OnUnitDamaged(const sim::EventUnitDamaged& e);
    void OnUnitShieldDamaged(const sim::EventUnitShieldDamaged& e);
    void OnUnitShieldReflexDamage(const sim::EventUnitShieldReflexDamage& e);
    void StopFire();
    void StatsBoosted();
    void AddFakeTarget(Unit* unit);
    void SetMaterialsAlpha(bool fade);
    void ResetTorsoRotation();
    void DoNormalColor();

    E_Owner GetOwner() const { return _owner; }
    // The owner's player index; -1 before the announcement.
    int PlayerOwner() const { return playerOwner; }
    void SetTarget(Unit* unit) { targetUnit = unit; }
    Unit* GetTargetUnit() const { return targetUnit.Get(); }

    // Binding to the battle (set by the view updater before any event reaches the view).
    void Bind(sim::EntityRef entity) { entity_ = entity; }
    sim::EntityRef Entity() const { return entity_; }
    bool Initialised() const { return initialised_; }
    // The battle frame's health of the unit; the bar shows it.
    void SetFrameHealth(int current, int maximum);
    // The unit is gone from the battle: its death explosion, then the weapons are told. Not run
    // when a scene is torn down, which destroys views without any battle reason.
    void OnEntityGone();

    // Finds the view's parts again, after its model or weapons were changed.
    void Refresh() { GatherParts(false); }
    const std::string& UnitId() const { return unitID; }
    void SetUnitId(std::string id) { unitID = std::move(id); }
    const protocol::UnitData* Data() const { return _unitData; }
    E_UnitState State() const { return myState; }
    bool IsDemo() const { return isDemo; }
    int DisplayedLevel() const { return Level; }
    int MaxHealthShown() const { return MaxHealth; }
    float MovementMultiplier() const { return combinedMovSpeedMultiplier; }
    float AttackMultiplier() const { return combinedAtkSpeedMultiplier; }
    bool IsFrozen() const { return isFrozen; }
    bool IsStunned() const { return isStuned; }
    int StatsBoostCount() const { return statsBoost; }
    int FastFireIndex() const { return fastFireIndex; }
    const std::array<Buff, kBuffSlots>& Buffs() const { return buffs_; }
    render::Color HitColor() const { return _hitColor; }
    UnitObjects* Objects() const { return unitObjects; }
    render::ModelView* Model() const { return model_; }
    std::vector<Weapon*> PrimaryWeapons() const;
    std::vector<Weapon*> SecondaryWeapons() const;
    // Where shells leave from: the model's muzzle when it has one, else the view's position.
    glm::vec3 MuzzlePosition() const;
    glm::vec3 TorsoEuler() const { return torsoEuler_; }
    void SetTorsoEuler(glm::vec3 degrees);
    bool HasTorso() const { return torsoNode_.has_value(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

    // The enable step: animator, unit objects, materials, weapons.
    void GatherParts(bool quietAnimator);
    void StepBuffs(float dt);
    void StepDemoFiring();
    bool IsOwnEvent(sim::EntityRefUnit ref) const { return sim::EntityRef(ref) == entity_; }
    E_Owner SideOf(lockstep::PlayerRef owner) const;
    void FlashColor(render::Color to);
    // Turns every tinted material to `to` over a tenth of a second, then runs `then` once.
    void TintTo(render::Color to, std::function<void()> then);
    void TweenTorso(glm::vec3 to, float seconds, engine::Ease ease, bool beyond360 = false);

    bool isDemo = false;
    std::string unitID;
    const protocol::UnitData* _unitData = nullptr;
    protocol::E_SpawnSFX spawnSound = protocol::E_SpawnSFX::NONE;
    protocol::E_AttackSFX fireSound = protocol::E_AttackSFX::NONE;
    // Further shots of the same gun, one of them drawn at random beside `fireSound` on every attack.
    std::vector<protocol::E_AttackSFX> AttackSounds;
    std::vector<render::Material*> unitMaterials;
    render::ModelView* model_ = nullptr;
    UnitObjects* unitObjects = nullptr;
    engine::Handle<Unit> targetUnit;
    E_Owner _owner = E_Owner::NONE;
    render::Color _hitColor{1, 1, 1, 1};
    render::Color _freezeColor{0, 1, 1, 1};
    E_UnitState myState = E_UnitState::SPAWNING;
    float minRandomDemoFiringTime = 3;
    float maxRandomDemoFiringTime = 7;
    double nextRandomDemoFiringTime = 0;
    int playerOwner = -1;
    int MaxHealth = 0;
    int CurrentHealth = 0;
    int Level = 0;
    std::array<Buff, kBuffSlots> buffs_{};
    float combinedMovSpeedMultiplier = 1;
    float combinedAtkSpeedMultiplier = 1;
    bool isFrozen = false;
    bool isStuned = false;
    bool fastFire = false;
    int fastFireIndex = 0;
    float spawnSoundVolume = 0.35f;
    int statsBoost = 0;
    std::optional<int> torsoNode_;
    glm::vec3 torsoEuler_{0};
    engine::Tween torsoTween_;
    sim::EntityRef entity_;
    bool initialised_ = false;
    bool gone_ = false;
    std::vector<engine::Handle<Weapon>> primary_;
    std::vector<engine::Handle<Weapon>> secondary_;
};

// Legs: the model's walk cycle runs while the flag "Moving" is set.
class Walker : public Unit {
public:
    void StartWalkAnimation() override;
    void StopWalkAnimation() override;
};

// A walker put together from one head, one body and one pair of legs picked at random (by the
// presentation's own generator, so the two devices may differ).
class Zombie : public Walker {
protected:
    void OnEnable() override;
};

// Wheels and tracks turn in the model's own motions; the flag starts and stops them.
class Wheeler : public Walker {};
class Roller : public Walker {};

// Thrusters: shown while moving, no walk cycle.
class Levitator : public Unit {
public:
    void StartWalkAnimation() override;
    void StopWalkAnimation() override;
};

}  // namespace ombrel::battleview
