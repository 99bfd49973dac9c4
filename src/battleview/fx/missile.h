#pragma once
// The shell of a projectile weapon: launched from its weapon on an arc of the unit's (or the
// game's) height and gravity, or straight, and exploding where the flight ends. One shell per
// weapon, reused shot after shot; a second shot while it flies starts it again from the weapon,
// and the earlier flight shows no impact. A shell whose view has gone still lands, then removes
// itself.

#include <glm/vec3.hpp>

#include "engine/render/trail.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/tween/tween.h"
#include "protocol/sound_enums.h"

namespace ombrel::battleview {

class Weapon;

// The arc of a shell: up to `height` and down again over the horizontal distance.
struct Arc {
    static glm::vec3 InitialVelocity(glm::vec3 from, glm::vec3 to, float height, float gravity);
    static float FlightDuration(float height, float gravity);
    static glm::vec3 NextPosition(glm::vec3 position, glm::vec3 velocity, float gravity, float seconds);
};

class Missile : public engine::Component {
public:
    void Configure(const engine::Fields& fields) override;

    void TriggerProjectile(Weapon* weaponOwner, glm::vec3 destPost, bool directTrajectory);
    void TriggerProjectileImpactFX(bool withSound);

    bool Flying() const { return parableActive; }
    float FlightTime() const { return flightTime; }
    float ElapsedTime() const { return elapsedTime; }
    int Impacts() const { return impacts_; }

    protocol::E_OneShotFX ExplosionFXType = protocol::E_OneShotFX::Classic_Small_Explosion;
    protocol::E_ImpactSFX impactSFX = protocol::E_ImpactSFX::NONE;

protected:
    void OnFixedStep() override;
    void OnLateUpdate() override;

private:
    float height = 5;
    float gravity = -9.8f;
    glm::vec3 position{0};
    glm::vec3 velocity{0};
    glm::vec3 dest{0};
    float elapsedTime = 0;
    float flightTime = 0;
    bool isDirect = false;
    bool parableActive = false;
    engine::Handle<Weapon> instigatorWeapon;
    engine::Handle<engine::SceneObject> home_;
    engine::Tween straight_;
    render::Trail trail_;
    int impacts_ = 0;
};

}  // namespace ombrel::battleview
