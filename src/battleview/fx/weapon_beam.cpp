/*
 * Flies a beam segment from its weapon to a fixed target and draws it as an additive streak.
 * Firing places the object relative to its home parent, aims it and detaches it, so that OnUpdate
 * can move it in world space. The active flag gates both movement and drawing until arrival, when
 * the object is reattached or destroyed.
 */
#include "battleview/fx/weapon_beam.h"

#include "battleview/battle_context.h"
#include "battleview/fx/weapon.h"
#include "engine/render/graphics.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace ombrel::battleview {

void WeaponBeam::TriggerFireBeam(Weapon* weaponOwner, glm::vec3 destPost, glm::vec3 beamOrigPos,
                                 float speed) {
    instigatorWeapon = weaponOwner;
    destPosition = destPost;
    origPosition = beamOrigPos;
    beamSpeed = speed;
    // The first shot's parent becomes home, since the flight detaches the object and a later shot
    // must start from there.
    if (!home_) home_ = Object().Parent();
    if (engine::SceneObject* home = home_.Get(); home != nullptr && Object().Parent() != home) {
        Object().SetParent(home, false);
    }
    Object().SetLocalPosition(origPosition);
    Object().SetLocalRotation(glm::quat(1, 0, 0, 0));
    if (weaponOwner != nullptr && origPosition == glm::vec3(0))
        Object().SetPosition(weaponOwner->FirePosition());
    Object().LookAt(destPosition);
    Object().SetParent(nullptr);
    Object().SetActive(true);
    active = true;
}

void WeaponBeam::OnUpdate() {
    if (!active) return;
    const glm::vec3 at = Object().Position();
    const float distance = glm::distance(destPosition, at);
    if (distance > kArrival) {
        // Capping the step at the distance left prevents overshoot: 0.5 away with a step of 1, the
        // beam lands on the destination.
        const float step = std::min(distance, beamSpeed * Time().delta);
        Object().SetPosition(at + (destPosition - at) / distance * step);
        return;
    }
    active = false;
    engine::SceneObject* home = home_.Get();
    if (!instigatorWeapon || home == nullptr) {
        Object().Destroy();
        return;
    }
    Object().SetParent(home, false);
    Object().SetActive(false);
    Object().SetLocalPosition(origPosition);
    Object().SetLocalRotation(glm::quat(1, 0, 0, 0));
}

void WeaponBeam::OnLateUpdate() {
    render::Graphics* graphics = BattleContext::Current().graphics;
    if (!active || graphics == nullptr) return;
    const glm::vec3 head = Object().Position();
    // Firing aimed Forward at the destination, so the tail lies behind the head on the path.
    const glm::vec3 tail = head - Object().Forward() * 0.9f;
    const render::StripPoint points[2] = {{tail, 0.02f, color.WithAlpha(0)}, {head, 0.16f, color}};
    graphics->FrameEffects(0).Strip(points, graphics->EffectSprite("fx/glow"), render::Blend::Additive);
}

}  // namespace ombrel::battleview
