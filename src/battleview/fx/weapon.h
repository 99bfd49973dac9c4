#pragma once
// The weapons of unit and turret views. They show an attack the battle has already decided:
// muzzle flashes, a shell on its arc, a shock bolt, travelling beam segments, a laser held on its
// target, the impact and its sound. Damage and timing are the battle's; nothing here feeds back.
//
// A weapon is a component on a child of its view. Its flying pieces (the shell, the beam
// segments) are its own children, reused shot after shot: while flying they are detached into
// the scene, and on arrival they return, or remove themselves when their weapon has gone.

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/render/color.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "protocol/sound_enums.h"

namespace ombrel::engine {
class SceneObject;
}

namespace ombrel::render {
class ModelView;
}

namespace ombrel::battleview {

class Unit;
class Missile;
class WeaponBeam;

class Weapon : public engine::Component {
public:
    void Configure(const engine::Fields& fields) override;

    virtual void Fire(Unit* enemyUnit, glm::vec3 enemyUnitPosition, bool fastFire);
    virtual void StopFire();
    virtual void OnUnitDied() {}

    Unit* OwnerUnit() const { return owner_.Get(); }
    bool Secondary() const { return secondary_; }
    // Where the weapon's shots leave from.
    glm::vec3 FirePosition() const;
    int Shots() const { return shots_; }
    bool FlashShown() const { return flashShown_; }

protected:
    void OnWake() override;
    void OnLateUpdate() override;

    void ShowMuzzleFlash(float seconds);
    render::ModelView* Animated() const { return animated_; }

    std::vector<engine::Handle<engine::SceneObject>> MuzzleFlash;
    int fastFireIndex = 0;

private:
    engine::Handle<Unit> owner_;
    render::ModelView* animated_ = nullptr;
    bool secondary_ = false;
    bool flashShown_ = false;
    int shots_ = 0;
};

class ProjectileWeapon : public Weapon {
public:
    void Configure(const engine::Fields& fields) override;
    void Fire(Unit* enemyUnit, glm::vec3 enemyUnitPosition, bool fastFire) override;
    Missile* Shell() const;

    bool isDirectTrajectory = false;
    float muzzleFlashDuration = 0.25f;

protected:
    void OnWake() override;

private:
    engine::Handle<Missile> missile_;
};

class ShockWeapon : public Weapon {
public:
    void Configure(const engine::Fields& fields) override;
    void Fire(Unit* enemyUnit, glm::vec3 enemyUnitPosition, bool fastFire) override;
    bool BoltShown() const { return boltShown_; }
    glm::vec3 BoltEnd() const { return boltEnd_; }

    bool ReachEnemyTarget = true;
    float _fxDuration = 0.3f;
    glm::vec3 _shockDest{0, 0.6f, 3};

protected:
    void OnLateUpdate() override;

private:
    bool boltShown_ = false;
    glm::vec3 boltEnd_{0};
    int boltGeneration_ = 0;
    float pulse_ = 0;
};

class ShotFXWeapon : public Weapon {
public:
    void Configure(const engine::Fields& fields) override;
    void Fire(Unit* enemyUnit, glm::vec3 enemyUnitPosition, bool fastFire) override;
    std::size_t SegmentCount() const { return beams_.size(); }
    WeaponBeam* Segment(std::size_t i) const;

    float fireBeamSpeed = 50;
    float _fxDuration = 0.25f;

protected:
    void OnWake() override;

private:
    void Launch(std::size_t i, glm::vec3 destination);

    std::vector<engine::Handle<WeaponBeam>> beams_;
    std::vector<glm::vec3> _fireBeamOrigin;
};

class LaserWeapon : public Weapon {
public:
    void Configure(const engine::Fields& fields) override;
    void Fire(Unit* enemyUnit, glm::vec3 enemyUnitPosition, bool fastFire) override;
    void StopFire() override;
    bool Firing() const { return firing_; }
    glm::vec3 EndPoint() const { return endPoint_; }

    render::Color laserColor{1, 0.3f, 0.3f, 1};
    float laserScale = 0.25f;

protected:
    void OnLateUpdate() override;

private:
    bool firing_ = false;
    glm::vec3 _targetGO{0};
    glm::vec3 endPoint_{0};
    float pulse_ = 0;
};

// A blow: only the animator shows it.
class MeleeWeapon : public Weapon {};

}  // namespace ombrel::battleview
