/*
 * Checks the rules for entities in a frame's pools: how slots are handed out, hidden, freed and
 * reused, and what handles and walks see meanwhile. Destruction has two steps: the request makes
 * the handle stale at once, and PostSimulateCleanup later zeroes the slot and frees it. The tests
 * call the frame directly without running ticks, so those that need the cleanup call it
 * themselves.
 */
#include <gtest/gtest.h>

#include "core/log.h"
#include "sim_fixture.h"

namespace ombrel::sim {
namespace {

using testing::Battle;

// Counts the end-of-tick destruction of units, to see each one destroyed exactly once.
class DestroyCounter final : public SystemBase, public ISignalOnUnitDestroy {
public:
    std::string_view Name() const override { return "DestroyCounter"; }
    void Update(Frame&) override { ++updates; }
    void OnUnitDestroy(Frame&, Unit*) override { ++destroyed; }
    int destroyed = 0;
    int updates = 0;
};

// The list owns the counter; out is a borrowed pointer that is good only while the list lives. It
// is taken before the move, which leaves the unique_ptr null.
std::shared_ptr<SystemList> CounterOnly(DestroyCounter*& out) {
    std::vector<std::unique_ptr<SystemBase>> systems;
    auto counter = std::make_unique<DestroyCounter>();
    out = counter.get();
    systems.push_back(std::move(counter));
    return std::make_shared<SystemList>(std::move(systems));
}

TEST(FramePools, FullPoolRefusesAndAReleasedSlotIsReusedWithANewVersion) {
    Battle b = Battle::Start();
    Frame& f = *b.frame;
    std::vector<Unit*> units;
    for (int i = 0; i < Unit::kMaxCount; ++i)
        units.push_back(f.CreateUnit());
    for (Unit* u : units)
        ASSERT_NE(u, nullptr);
    EXPECT_EQ(f.CreateUnit(), nullptr);

    Unit* victim = units[17];
    const EntityRefUnit before = victim->Handle();
    f.DestroyUnit(victim);
    EXPECT_EQ(f.CreateUnit(), nullptr) << "a pending slot is freed only at the end of the tick";
    f.PostSimulateCleanup();
    Unit* again = f.CreateUnit();
    ASSERT_EQ(again, victim);
    // One destruction and one creation raise the version by two in all. The slot index is the
    // same, so the version is what keeps the old handle from naming the new unit.
    EXPECT_EQ(again->Handle()._version, before._version + 2);
    EXPECT_EQ(f.GetUnit(before), nullptr);
    EXPECT_EQ(f.GetUnit(again->Handle()), again);
}

TEST(FramePools, DestroyRequestHidesAtOnceAndQueuesOnce) {
    DestroyCounter* counter = nullptr;
    Battle b = Battle::Start(testing::OrdinaryConfig(), CounterOnly(counter));
    Frame& f = *b.frame;
    Unit* u = f.CreateUnit();
    u->fields.Level = 4;
    // Taken before the destruction, because the reference read from the unit afterwards is already
    // stale.
    const EntityRefUnit handle = u->Handle();
    f.DestroyUnit(u);
    f.DestroyEntity(u->GetEntityRef());  // already stale: logs, changes nothing
    f.DestroyUnit(u);
    EXPECT_EQ(f.GetUnit(handle), nullptr);
    EXPECT_EQ(u->fields.Level, 4) << "data stays readable until the end of the tick";
    int seen = 0;
    // The unit is still pending here and its data is intact, yet a walk must pass it over.
    for (Unit* any : f.GetAllUnits())
        seen += any != nullptr;
    EXPECT_EQ(seen, 0);
    // The pointer can still be read after this, since slots are part of the frame's entity block
    // and are cleared, not deallocated.
    f.PostSimulateCleanup();
    EXPECT_EQ(counter->destroyed, 1);
    EXPECT_EQ(u->fields.Level, 0) << "a freed slot is zero";
}

TEST(FramePools, IterationIsNewestFirstAndSkipsWhatIsDestroyedMeanwhile) {
    Battle b = Battle::Start();
    Frame& f = *b.frame;
    Unit* a = f.CreateUnit();
    Unit* bb = f.CreateUnit();
    Unit* c = f.CreateUnit();
    std::vector<Unit*> order;
    // Left alone, the walk would give c, bb, a. bb is destroyed while the walk stands on c, ahead
    // of its turn, so it drops out.
    for (Unit* u : f.GetAllUnits()) {
        order.push_back(u);
        if (u == c) {
            f.DestroyUnit(bb);
            f.CreateUnit();  // joins at the head: not visited by this walk
        }
    }
    EXPECT_EQ(order, (std::vector<Unit*>{c, a}));
}

TEST(FramePools, HandlesConvertByKind) {
    EXPECT_EQ(EntityRefTurret::From(EntityRef::None()), EntityRefTurret::None());
    const EntityRef turret{3, 2, EntityTypes::Turret};
    EXPECT_EQ(EntityRef(EntityRefTurret::From(turret)), turret);
    // Caught by hand and not with EXPECT_THROW, since the message is checked as well.
    try {
        static_cast<void>(EntityRefUnit::From(turret));
        FAIL() << "a turret handle is no unit handle";
    } catch (const InvalidEntityCast& e) {
        EXPECT_STREQ(e.what(), "entity_ref can't be converted to EntityRefUnit, it has type Turret");
    }
}

TEST(FramePools, GenericAccessCoversEveryPool) {
    Battle b = Battle::Start();
    Frame& f = *b.frame;
    const auto all = f.GetAllEntitiesUnsafe();
    // 544 is the slot count of all pools together. The battle is fresh, so the list holds free
    // slots too, and a caller has to check an entry before using it as a live entity.
    EXPECT_EQ(all.size(), 544u);
    for (Entity* e : all)
        ASSERT_NE(e, nullptr);
    Turret* t = f.CreateTurret();
    Entity* e = f.GetEntity(t->GetEntityRef());
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->CastToTurret(), t);
    EXPECT_EQ(e->CastToUnit(), nullptr);
    EXPECT_EQ(e->GetTransform2D(), &t->transform);
    // A turret has a transform but no dynamic body, so the generic accessor answers null and
    // callers must test for it.
    EXPECT_EQ(e->GetDynamicBody(), nullptr);
    EXPECT_EQ(f.GetEntity(EntityRef::None()), nullptr);
    EXPECT_EQ(f.GetUnit(EntityRefUnit{9999, 2}), nullptr) << "a handle outside the pool names nothing";
    log::Capture log;
    // The cast selects the overload that takes a pointer, not the one that takes a handle.
    f.DestroyEntity(static_cast<Entity*>(nullptr));
    EXPECT_TRUE(log.Contains("can't destroy null pointer"));
}

TEST(FramePools, CopyIsIndependent) {
    Battle b = Battle::Start();
    Frame& f = *b.frame;
    Unit* u = f.CreateUnit();
    u->dynamic.CurrentHealth = 80;
    Frame copy;
    copy.CopyFrom(f);
    u->dynamic.CurrentHealth = 10;
    // u points into f, so the copy's own unit is reached through the same slot index.
    EXPECT_EQ(copy.Entities().Units[static_cast<std::size_t>(u->header._ref._index)].dynamic.CurrentHealth,
              80);
    EXPECT_EQ(copy.CalculateChecksum() == f.CalculateChecksum(), false);
}

}  // namespace
}  // namespace ombrel::sim
