/*
 * Flies a weapon's shell to its target and sets off the impact. A launch detaches the shell from
 * its parent, works out arc and flight time, and starts either fixed-step motion along the arc or
 * a straight tween. In both cases a fixed-step clock, not the position, decides when it lands. The
 * impact then returns the shell to its weapon for the next shot, or destroys it if there is
 * nowhere to return to.
 */
#include "battleview/fx/missile.h"

#include <cmath>

#include "battleview/battle_context.h"
#include "battleview/enum_field.h"
#include "battleview/fx/game_fx_manager.h"
#include "battleview/fx/weapon.h"
#include "battleview/views/unit.h"
#include "data/game_meta_data_db.h"
#include "engine/render/graphics.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace ombrel::battleview {

namespace {

// Used when neither the unit nor the game's settings give an arc.
constexpr float kDefaultHeight = 3.5f;
constexpr float kDefaultGravity = -9.8f;

}  // namespace

// Only the horizontal distance counts. With height 3.5 and gravity -9.8 the upward speed is about
// 8.28 and the flight lasts about 1.69 seconds, so a target 10 units away needs about 5.92 units a
// second across.
glm::vec3 Arc::InitialVelocity(glm::vec3 from, glm::vec3 to, float height, float gravity) {
    const float time = FlightDuration(height, gravity);
    const glm::vec3 flat{to.x - from.x, 0, to.z - from.z};
    return {flat.x / time, std::sqrt(-2 * gravity * height), flat.z / time};
}

// Twice the time to the top. Gravity must be negative and height above zero, or the root or the
// divisions by this time break down.
float Arc::FlightDuration(float height, float gravity) {
    return 2 * std::sqrt(-2 * gravity * height) / -gravity;
}

glm::vec3 Arc::NextPosition(glm::vec3 position, glm::vec3 velocity, float gravity, float seconds) {
    return position + velocity * seconds + glm::vec3(0, 0.5f * gravity * seconds * seconds, 0);
}

void Missile::Configure(const engine::Fields& fields) {
    ExplosionFXType = EnumField(fields, "ExplosionFXType", ExplosionFXType);
    impactSFX = EnumField(fields, "impactSFX", impactSFX);
}

void Missile::TriggerProjectile(Weapon* weaponOwner, glm::vec3 destPost, bool directTrajectory) {
    const BattleContext& context = BattleContext::Current();
    Unit* owner = weaponOwner != nullptr ? weaponOwner->OwnerUnit() : nullptr;
    const protocol::UnitData* data = owner != nullptr ? owner->Data() : nullptr;
    const auto* general = context.meta != nullptr ? context.meta->GeneralGameConfig.get() : nullptr;
    // Zero in the data means not set: the unit's value wins, then the game's, then the default.
    // Height below is chosen the same way.
    gravity = data != nullptr && data->ProjectileGravity != 0         ? data->ProjectileGravity
              : general != nullptr && general->ProjectileGravity != 0 ? general->ProjectileGravity
                                                                      : kDefaultGravity;
    height = data != nullptr && data->ProjectileHeight != 0         ? data->ProjectileHeight
             : general != nullptr && general->ProjectileHeight != 0 ? general->ProjectileHeight
                                                                    : kDefaultHeight;
    // Gravity pulls down whatever sign the data gives it; a flat arc still rises a little.
    gravity = -std::abs(gravity);
    height = std::max(std::abs(height), 0.05f);
    isDirect = directTrajectory;
    // The parent is remembered once. A second shot in mid-flight finds the shell detached, and
    // reading the parent again would lose the way home.
    if (!home_) home_ = Object().Parent();
    Object().SetParent(nullptr);
    Object().SetActive(true);
    instigatorWeapon = weaponOwner;
    elapsedTime = 0;
    dest = destPost;
    position = weaponOwner != nullptr ? weaponOwner->FirePosition() : Object().Position();
    Object().SetPosition(position);
    velocity = Arc::InitialVelocity(position, dest, height, gravity);
    flightTime = Arc::FlightDuration(height, gravity);
    // Added after the velocity is worked out, so the shell's speed is unchanged and only the
    // impact can come later.
    if (data != nullptr && data->TypeEnum == protocol::E_UnitType::TURRET && !isDirect) flightTime += 0.01f;
    Object().LookAt(Arc::NextPosition(position, velocity, gravity, Time().fixedDelta));
    parableActive = true;
    // Without this the trail would stretch from the last impact back to the weapon.
    trail_.Clear();
    straight_.Kill();
    if (isDirect) {
        Object().LookAt(dest);
        // The flight time comes from height and gravity, not distance, so a longer straight shot
        // flies faster.
        straight_ = GetWorld().Tweening().MoveWorld(Object(), dest, flightTime);
    }
}

void Missile::OnFixedStep() {
    if (!parableActive) return;
    const float step = Time().fixedDelta;
    if (!isDirect) {
        position = Arc::NextPosition(position, velocity, gravity, step);
        Object().SetPosition(position);
        // Velocity changes after the move, because NextPosition expects the speed at the start of
        // the step and adds the half-gravity term itself.
        velocity.y += step * gravity;
        Object().LookAt(Arc::NextPosition(position, velocity, gravity, step));
    }
    // Tested before time is added: with a flight of 0.05 and steps of 0.02, the impact comes on
    // the fourth step, when elapsed time has reached 0.06.
    if (elapsedTime >= flightTime) {
        TriggerProjectileImpactFX(true);
    } else {
        elapsedTime += step;
    }
}

void Missile::TriggerProjectileImpactFX(bool withSound) {
    ++impacts_;
    // The effect must come before the shell is moved back, since it is shown at the shell's
    // present position.
    GameFXManager::Instance(GetWorld()).ActiveOneShotFX(ExplosionFXType, Object().Position(), 1);
    if (withSound) PlaySound(SoundFolder::Impact, impactSFX, 1);
    parableActive = false;
    straight_.Kill();
    Weapon* weapon = instigatorWeapon.Get();
    engine::SceneObject* home = home_.Get();
    // Also the end for a shell launched without a weapon or without a parent.
    if (weapon == nullptr || home == nullptr) {
        Object().Destroy();
        return;
    }
    Object().SetParent(home);
    Object().SetPosition(weapon->FirePosition());
    Object().SetActive(false);
}

void Missile::OnLateUpdate() {
    render::Graphics* graphics = BattleContext::Current().graphics;
    if (graphics == nullptr) return;
    trail_.emitting = parableActive;
    trail_.sprite = graphics->EffectSprite("fx/smoke");
    trail_.color = {1, 0.85f, 0.6f, 0.8f};
    trail_.width = 0.3f;
    trail_.Update(Time().delta, Object().Position());
    trail_.AppendTo(graphics->FrameEffects(0));
    if (parableActive) {
        graphics->FrameEffects(0).Billboard(Object().Position(), {0.45f, 0.45f}, 0,
                                            graphics->EffectSprite("fx/glow"), {1, 0.75f, 0.35f, 1},
                                            render::Blend::Additive);
    }
}

}  // namespace ombrel::battleview
