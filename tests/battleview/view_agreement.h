/*
 * Compares what a stage shows with one simulation frame and returns each difference as text,
 * leaving it to the caller to assert on the list. Units, turrets and skills all pass through one
 * shared lambda, which finds the view, checks its place and counts how many views there should be.
 * The unit and turret loops then compare the component they find on that view. The totals come
 * after the loops because the expected count is complete only then.
 */
#pragma once
// Every way a device's views can disagree with its verified frame: one view per entity that has a
// template, in the entity's place, with its side, state and health, and nothing left over.

#include <cmath>
#include <string>
#include <vector>

#include "battle_stage.h"
#include "battleview/views/turret.h"
#include "battleview/views/unit.h"
#include "battleview/views/unit_canvas.h"
#include "battleview/views/unit_objects.h"
#include "sim/frame.h"

namespace ombrel::battleview::testing {

// The raw value counts 65536ths, so a raw 98304 becomes 1.5.
inline float ToFloat(lockstep::FP v) {
    return static_cast<float>(v.Raw()) / 65536.0f;
}

// The faults as readable lines; none when the views agree.
inline std::vector<std::string> Disagreements(Stage& stage, const sim::Frame& frame, int ownPlayer) {
    std::vector<std::string> faults;
    std::size_t expected = 0;
    // The entity is counted before its view is looked up, so a missing view still raises the
    // expected total. Callers get null in that case and must test for it.
    auto check = [&](sim::EntityRef ref, const lockstep::FPVector2& at, const char* kind) {
        ++expected;
        engine::SceneObject* view = stage.Updater().GetView(ref);
        const std::string name = std::string(kind) + " " + std::to_string(ref._index);
        if (view == nullptr) {
            faults.push_back(name + " has no view");
            return static_cast<engine::SceneObject*>(nullptr);
        }
        // The simulation's Y becomes the scene's Z and the height is taken as 0, so a view lifted
        // off the ground by more than 0.05 is reported too.
        const glm::vec3 want(ToFloat(at.X), 0, ToFloat(at.Y));
        if (glm::distance(view->Position(), want) > 0.05f)
            faults.push_back(name + " stands away from its entity");
        return view;
    };
    for (const sim::Unit& unit : frame.Entities().Units) {
        if (!unit.header.IsActive() || unit.view.Id == 0) continue;
        engine::SceneObject* object = check(unit.header._ref, unit.transform.Position, "unit");
        // A view object without a Unit component is passed over here without a line; the totals at
        // the end are what bring it to light.
        Unit* view = object != nullptr ? object->Get<Unit>() : nullptr;
        if (view == nullptr) continue;
        const std::string name = "unit " + view->UnitId();
        if (!view->Initialised()) {
            faults.push_back(name + " was never announced");
            continue;
        }
        const E_Owner side = unit.fields.PlayerOwner.Index() == ownPlayer ? E_Owner::LOCAL : E_Owner::RIVAL;
        if (view->GetOwner() != side) faults.push_back(name + " shows the wrong side");
        if (view->State() != unit.fields.UnitState) faults.push_back(name + " shows another state");
        const UnitCanvas* canvas = view->Objects() != nullptr ? view->Objects()->canvas() : nullptr;
        // A maximum of zero would divide by zero, and a unit whose object is switched off has no
        // bar to compare.
        if (canvas != nullptr && unit.dynamic.MaxRealHealth > 0 && view->Objects()->Object().ActiveSelf()) {
            const float fill = static_cast<float>(unit.dynamic.CurrentHealth) /
                               static_cast<float>(unit.dynamic.MaxRealHealth);
            if (std::abs(canvas->HealthFill() - fill) > 1e-3f)
                faults.push_back(name + " has a drifting health bar");
            // The bar belongs to damaged units: 50 of 100 gives 0.5 and must show it, 100 of 100
            // gives 1 and must not.
            if (canvas->HealthBarShown() != (fill < 1)) faults.push_back(name + " shows its bar wrongly");
        }
    }
    for (const sim::Turret& turret : frame.Entities().Turrets) {
        if (!turret.header.IsActive() || turret.view.Id == 0) continue;
        engine::SceneObject* object = check(turret.header._ref, turret.transform.Position, "turret");
        Turret* view = object != nullptr ? object->Get<Turret>() : nullptr;
        if (view == nullptr) continue;
        const E_Owner side = turret.fields.PlayerOwner.Index() == ownPlayer ? E_Owner::LOCAL : E_Owner::RIVAL;
        if (!view->Initialised() || view->GetOwner() != side) faults.push_back("turret shows the wrong side");
        if (view->Active() != turret.fields.Enabled && turret.fields.UnitState != E_UnitState::SPAWNING) {
            faults.push_back("turret shows another readiness");
        }
    }
    for (const sim::UnitSkill& skill : frame.Entities().UnitSkills) {
        if (skill.header.IsActive() && skill.view.Id != 0)
            check(skill.header._ref, skill.transform.Position, "skill");
    }
    // One missing view and one stray view would cancel out here, but the missing one has been
    // named above already.
    if (stage.Updater().ViewCount() != expected) faults.push_back("views are left over");
    // Hidden objects are searched as well. Turrets are added to the entity count below, so the
    // totals agree only if this search finds turret views too.
    std::size_t unitViews = stage.World().FindAll<Unit>(engine::Include::Hidden).size();
    std::size_t unitEntities = 0;
    for (const sim::Unit& unit : frame.Entities().Units)
        unitEntities += unit.header.IsActive() && unit.view.Id != 0;
    for (const sim::Turret& turret : frame.Entities().Turrets)
        unitEntities += turret.header.IsActive() && turret.view.Id != 0;
    if (unitViews != unitEntities) {
        faults.push_back(std::to_string(unitViews) + " unit views for " + std::to_string(unitEntities) +
                         " units");
    }
    if (stage.Units().PendingCount() != 0 || stage.Skills().PendingCount() != 0)
        faults.push_back("events still wait");
    return faults;
}

}  // namespace ombrel::battleview::testing
