// Whole battles watched through their views: two devices over a slow link, each predicting and
// rolling back, each with its own battle scene. After the match every view must agree with the
// verified frame: one view per entity that has a template, in the entity's place, with its side,
// state and health, and nothing left over.

#include <gtest/gtest.h>

#include <map>

#include "battle_stage.h"
#include "battleview/views/turret.h"
#include "battleview/views/unit.h"
#include "battleview/views/unit_canvas.h"
#include "battleview/views/unit_objects.h"
#include "lockstep/loopback_relay.h"
#include "lockstep/network_runner.h"
#include "lockstep/simulated_link.h"
#include "sim/battle_simulation.h"
#include "sim/frame.h"

namespace ombrel::battleview {
namespace {

using lockstep::testing::Micros;
using lockstep::testing::SimulatedLink;
using testing::Catalogue;
using testing::Stage;

float ToFloat(lockstep::FP v) { return static_cast<float>(v.Raw()) / 65536.0f; }

// Every way a device's views can disagree with its verified frame, as readable lines.
std::vector<std::string> Disagreements(Stage& stage, const sim::Frame& frame, int ownPlayer) {
    std::vector<std::string> faults;
    std::size_t expected = 0;
    auto check = [&](sim::EntityRef ref, const lockstep::FPVector2& at, const char* kind) {
        ++expected;
        engine::SceneObject* view = stage.Updater().GetView(ref);
        const std::string name = std::string(kind) + " " + std::to_string(ref._index);
        if (view == nullptr) {
            faults.push_back(name + " has no view");
            return static_cast<engine::SceneObject*>(nullptr);
        }
        const glm::vec3 want(ToFloat(at.X), 0, ToFloat(at.Y));
        if (glm::distance(view->Position(), want) > 0.05f) faults.push_back(name + " stands away from its entity");
        return view;
    };
    for (const sim::Unit& unit : frame.Entities().Units) {
        if (!unit.header.IsActive() || unit.view.Id == 0) continue;
        engine::SceneObject* object = check(unit.header._ref, unit.transform.Position, "unit");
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
        if (canvas != nullptr && unit.dynamic.MaxRealHealth > 0 && view->Objects()->Object().ActiveSelf()) {
            const float fill = static_cast<float>(unit.dynamic.CurrentHealth) / static_cast<float>(unit.dynamic.MaxRealHealth);
            if (std::abs(canvas->HealthFill() - fill) > 1e-3f) faults.push_back(name + " has a drifting health bar");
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
        if (skill.header.IsActive() && skill.view.Id != 0) check(skill.header._ref, skill.transform.Position, "skill");
    }
    if (stage.Updater().ViewCount() != expected) faults.push_back("views are left over");
    std::size_t unitViews = stage.World().FindAll<Unit>(engine::Include::Hidden).size();
    std::size_t unitEntities = 0;
    for (const sim::Unit& unit : frame.Entities().Units) unitEntities += unit.header.IsActive() && unit.view.Id != 0;
    for (const sim::Turret& turret : frame.Entities().Turrets) unitEntities += turret.header.IsActive() && turret.view.Id != 0;
    if (unitViews != unitEntities) {
        faults.push_back(std::to_string(unitViews) + " unit views for " + std::to_string(unitEntities) + " units");
    }
    if (stage.Units().PendingCount() != 0 || stage.Skills().PendingCount() != 0) faults.push_back("events still wait");
    return faults;
}

TEST(BattleViews, AfterABattleOfMispredictionsEveryViewAgreesWithTheVerifiedFrame) {
    Catalogue& cards = Catalogue::Shared();
    ASSERT_FALSE(cards.troops.empty());
    lockstep::StartParameters start;
    start.Config = testing::Config(21, 24).ToByteArray();
    Micros now{0};
    lockstep::LoopbackRelay relay(start, {});
    std::vector<std::unique_ptr<SimulatedLink>> links;
    std::vector<std::unique_ptr<lockstep::NetworkRunner>> devices;
    std::vector<std::unique_ptr<Stage>> stages;
    for (int p = 0; p < 2; ++p) {
        SimulatedLink::Shape shape;
        shape.OneWay = Micros(90'000);
        shape.Jitter = Micros(40'000);
        shape.Seed = static_cast<std::uint32_t>(p + 3);
        if (p == 1) shape.Stalls = {{Micros(9'000'000), Micros(10'200'000)}};
        links.push_back(std::make_unique<SimulatedLink>(now, shape));
        relay.Connect(p, links.back()->Relay());
        devices.push_back(std::make_unique<lockstep::NetworkRunner>(sim::BattleSimulation::Factory(cards.assets),
                                                                     links.back()->Device()));
        stages.push_back(std::make_unique<Stage>());
        stages.back()->Updater().Bind(devices.back().get());
    }
    relay.Begin(now);
    std::vector<testing::Play> play{testing::Play(5u, 14), testing::Play(6u, 14)};
    std::vector<std::int32_t> lastTick(2, -1);
    constexpr Micros kFrame{16'667};
    auto ended = [&](int p) {
        return devices[p]->Started() && static_cast<const sim::Frame&>(devices[p]->VerifiedFrame()).Global().MatchEnded;
    };
    int mostViews = 0;
    auto step = [&](bool commands) {
        now += kFrame;
        relay.Update(now);
        for (int p = 0; p < 2; ++p) {
            lockstep::NetworkRunner& device = *devices[static_cast<std::size_t>(p)];
            if (commands && device.Started() && device.PredictedTick() != lastTick[static_cast<std::size_t>(p)]) {
                lastTick[static_cast<std::size_t>(p)] = device.PredictedTick();
                if (auto c = play[static_cast<std::size_t>(p)].Next(p)) static_cast<void>(device.SendCommand(*c));
            }
            device.Update(kFrame);
            stages[static_cast<std::size_t>(p)]->Frame();
        }
        mostViews = std::max(mostViews, static_cast<int>(stages[0]->Updater().ViewCount()));
    };
    for (int frame = 0; frame < 60 * 90 && !(ended(0) && ended(1)); ++frame) step(true);
    ASSERT_TRUE(ended(0) && ended(1));
    for (int frame = 0; frame < 120; ++frame) step(false);
    EXPECT_GT(mostViews, 6) << "the battle was crowded enough to show something";
    for (int p = 0; p < 2; ++p) {
        for (const auto& d : devices[static_cast<std::size_t>(p)]->Desyncs()) ADD_FAILURE() << "divergence at tick " << d.Tick;
        const auto& frame = static_cast<const sim::Frame&>(devices[static_cast<std::size_t>(p)]->VerifiedFrame());
        for (const std::string& fault : Disagreements(*stages[static_cast<std::size_t>(p)], frame, p)) {
            ADD_FAILURE() << "device " << p << ": " << fault;
        }
    }
}

}  // namespace
}  // namespace ombrel::battleview
