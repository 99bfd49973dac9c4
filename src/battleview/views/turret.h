#pragma once
// The view of a base turret: a unit view that never walks, has no buffs and no health display,
// aims its whole torso at its target and tilts down for good when a hit on its base disables it.
// A drone turret turns its torso a third of a circle each time its skill executes.

#include "battleview/views/unit.h"

namespace ombrel::battleview {

class Turret : public Unit {
public:
    void StartWalkAnimation() override {}
    void StopWalkAnimation() override {}
    void LookAtTarget(glm::vec3 point) override;

    void OnTurretInit(const sim::EventTurretInit& e);
    void InitialiseTurret(lockstep::PlayerRef owner);
    void ApplyState(E_UnitState state) override;
    void OnChangeState(const sim::EventTurretChangeState& e);
    void OnUnitTargeted(const sim::EventTurretTargeted& e);
    void OnUnitAttack(const sim::EventTurretAttack& e);
    void OnTurretDisabled(const sim::EventTurretDisabled& e);

    bool Active() const { return active; }

protected:
    void OnEnable() override;
    void OnStart() override;
    void OnUpdate() override;
    bool IsOwnTurretEvent(sim::EntityRefTurret ref) const { return sim::EntityRef(ref) == Entity(); }

    bool active = true;
    bool canvasReady_ = false;
};

class Turret_drone : public Turret {
public:
    void OnSkillExecuted() override;
};

}  // namespace ombrel::battleview
