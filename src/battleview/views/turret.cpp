/*
 * Shows a base turret by replacing the parts of the unit view that do not suit it. Set-up comes in
 * two steps: OnStart prepares the canvas without an owner, and the announcement later fixes side,
 * team colour and sound. After that a targeting event stores the target, the attacking state makes
 * each update aim the torso at it, and attack events fire the weapons. Being disabled clears
 * `active`, which ends the aiming.
 */
#include "battleview/views/turret.h"

#include <cmath>

#include "battleview/battle_context.h"
#include "battleview/fx/weapon.h"
#include "battleview/views/entity_view_updater.h"
#include "battleview/views/unit_canvas.h"
#include "battleview/views/unit_objects.h"
#include "engine/render/model_view.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace ombrel::battleview {

namespace {

// Fixed point with 16 fractional bits: a raw 98304 becomes 1.5.
float ToFloat(lockstep::FP value) {
    return static_cast<float>(value.Raw()) / 65536.0f;
}

}  // namespace

void Turret::OnEnable() {
    GatherParts(false);
}

void Turret::OnStart() {
    // Looked up here and in InitialiseTurret, so whichever runs first fills it in.
    if (_unitData == nullptr) _unitData = BattleContext::Current().FindUnit(unitID);
    if (unitObjects != nullptr && unitObjects->canvas() != nullptr && !canvasReady_ && !isDemo) {
        canvasReady_ = true;
        unitObjects->canvas()->Hide(true);
        unitObjects->canvas()->Init(E_Owner::NONE, 0, _unitData != nullptr ? _unitData->DeployTime : 2.0f);
    }
}

void Turret::OnTurretInit(const sim::EventTurretInit& e) {
    InitialiseTurret(e.PlayerOwner());
}

void Turret::InitialiseTurret(lockstep::PlayerRef owner) {
    if (initialised_) return;  // announced again after a rollback
    initialised_ = true;
    if (_unitData == nullptr) _unitData = BattleContext::Current().FindUnit(unitID);
    SetMaterialsAlpha(true);
    PlaySound(SoundFolder::Spawn, spawnSound, 0.5f);
    _owner = SideOf(owner);
    playerOwner = owner.Index();
    if (model_ != nullptr) {
        model_->SetTeam(_owner == E_Owner::LOCAL ? *render::Color::FromHex("#2F9BFF")
                                                 : *render::Color::FromHex("#FF4B4B"));
    }
    if (_owner == E_Owner::LOCAL && _unitData != nullptr && unitObjects != nullptr &&
        unitObjects->canvas() != nullptr) {
        unitObjects->canvas()->PlayEnergyAnimation(_unitData->EnergyCost);
    }
}

void Turret::OnChangeState(const sim::EventTurretChangeState& e) {
    if (IsOwnTurretEvent(e.TurretRef())) ApplyState(e.newState());
}

// Replaces the unit's version without calling it, so a turret gets no stun effect, freeze tint or
// walk animation from its state.
void Turret::ApplyState(E_UnitState state) {
    if (myState == E_UnitState::SPAWNING && state != E_UnitState::SPAWNING) SetMaterialsAlpha(false);
    myState = state;
    if (state == E_UnitState::WALKING) {
        ResetTorsoRotation();
        StopFire();
    }
    if (state == E_UnitState::ATTACKING) StopWalkAnimation();
    if (unitObjects != nullptr && unitObjects->canvas() != nullptr)
        unitObjects->canvas()->OnChangeState(state);
}

void Turret::OnUpdate() {
    // The unit's own update is not called, so buff timers do not run for a turret.
    if (isDemo) {
        StepDemoFiring();
        return;
    }
    if (active && myState == E_UnitState::ATTACKING && targetUnit)
        LookAtTarget(targetUnit->Object().Position());
}

void Turret::LookAtTarget(glm::vec3 point) {
    if (!HasTorso()) return;
    const glm::vec3 local = Object().InverseTransformPoint(point);
    // A point straight above or below the turret gives no direction to turn to.
    if (local.x == 0 && local.z == 0) return;
    torsoTween_.Kill();
    SetTorsoEuler({torsoEuler_.x, glm::degrees(std::atan2(local.x, local.z)), torsoEuler_.z});
}

void Turret::OnUnitTargeted(const sim::EventTurretTargeted& e) {
    if (!IsOwnTurretEvent(e.TurretRef())) return;
    if (auto* updater = EntityViewUpdater::Find(GetWorld())) {
        // When the target has no view, the previous target is kept.
        if (auto* target = updater->GetViewAs<Unit>(e.TargetUnitRef())) targetUnit = target;
    }
}

void Turret::OnUnitAttack(const sim::EventTurretAttack& e) {
    if (!IsOwnTurretEvent(e.TurretRef())) return;
    if (BattleContext::Current().BotTraining()) return;
    PlaySound(SoundFolder::Attack, fireSound, 0.3f);
    // The simulation's flat Y is the scene's Z; height is 0.
    const glm::vec3 point(ToFloat(e.targetPosition().X), 0, ToFloat(e.targetPosition().Y));
    for (Weapon* weapon : PrimaryWeapons())
        weapon->Fire(targetUnit.Get(), point, false);
}

void Turret::OnTurretDisabled(const sim::EventTurretDisabled& e) {
    if (!IsOwnTurretEvent(e.TurretRef())) return;
    if (BattleContext::Current().BotTraining()) return;
    // Tips the torso 45 degrees forward at its present yaw. With `active` cleared, OnUpdate no
    // longer calls LookAtTarget, which would kill this tween.
    TweenTorso({45, torsoEuler_.y, 0}, 1, engine::Ease::OutBounce);
    active = false;
    StopFire();
    if (unitObjects != nullptr && unitObjects->canvas() != nullptr)
        unitObjects->canvas()->OnChangeState(E_UnitState::DISABLED);
}

void Turret_drone::OnSkillExecuted() {
    if (!HasTorso()) return;
    // Counts from the present yaw, so a torso at 30 degrees ends at 150, with pitch and roll
    // brought to 0.
    TweenTorso({0, torsoEuler_.y + 120, 0}, 0.75f, engine::Ease::OutBounce);
}

}  // namespace ombrel::battleview
