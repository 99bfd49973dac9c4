#pragma once
// One travelling segment of a shot-effect weapon: a bright streak that leaves from its resting
// place on the weapon, runs to the target and comes home, or removes itself when its weapon has
// gone meanwhile.

#include <glm/vec3.hpp>

#include "engine/render/color.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace ombrel::battleview {

class Weapon;

class WeaponBeam : public engine::Component {
public:
    // A segment within this distance of its destination has arrived.
    static constexpr float kArrival = 0.3f;

    void TriggerFireBeam(Weapon* weaponOwner, glm::vec3 destPost, glm::vec3 beamOrigPos, float speed);
    bool Active() const { return active; }

    render::Color color{1, 0.85f, 0.4f, 1};

protected:
    void OnUpdate() override;
    void OnLateUpdate() override;

private:
    engine::Handle<Weapon> instigatorWeapon;
    engine::Handle<engine::SceneObject> home_;
    glm::vec3 destPosition{0};
    glm::vec3 origPosition{0};
    float beamSpeed = 50;
    bool active = false;
};

}  // namespace ombrel::battleview
