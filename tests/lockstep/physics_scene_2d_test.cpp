/*
 * Runs the physics scene over a small hand-filled pool and checks how bodies separate, when static
 * colliders report contacts and what overlap queries find. Tests place bodies in chosen slots,
 * step the scene and read the positions back from the pool, because the scene works on the
 * components where they lie. Settled distances are compared with a tolerance, while values that
 * must be reproducible are compared exactly. Slot order matters throughout: contacts and hits are
 * expected in ascending slot order, whatever order the bodies were placed in.
 */
#include "lockstep/physics_scene_2d.h"

#include <gtest/gtest.h>

#include <array>

namespace ombrel::lockstep {
namespace {

// A pool laid out like the battle's: fixed slots with the components inline.
struct Slot {
    bool Live = false;
    bool DestroyPending = false;
    Transform2D Transform;
    DynamicBody2D Body;
};

struct Pool {
    std::array<Slot, 16> Slots{};
    std::uint32_t BodySlotCount() const { return Slots.size(); }
    // An empty result stands for a slot without a usable body. It is decided at each lookup, so a
    // slot marked for destruction drops out at once. The const_cast is needed because the scene
    // moves bodies through these pointers while it sees the pool as const.
    BodySlot BodySlotAt(std::uint32_t i) const {
        auto& slot = const_cast<Slot&>(Slots[i]);
        if (!slot.Live || slot.DestroyPending) return {};
        return {&slot.Transform, &slot.Body};
    }
    // Returns the slot so that a test can change one property in the same statement.
    // DestroyPending is left as it was.
    Slot& Place(std::uint32_t i, double x, double y, double radius = 0.5) {
        Slots[i].Live = true;
        Slots[i].Transform.Position = {FP::FromDouble(x), FP::FromDouble(y)};
        Slots[i].Body = DynamicBody2D::Circle(FP::FromDouble(radius), FP::FromInt(3), 0);
        return Slots[i];
    }
};
// Makes a mismatch with what the scene asks of a pool fail here, at compile time.
static_assert(BodySet<Pool>);

struct Recorder : ContactListener {
    std::vector<std::pair<std::uint32_t, std::string>> Contacts;
    std::function<void(const StaticContact&)> Also;
    void OnStaticContact(const StaticContact& contact) override {
        // Recorded before the callback runs, so a contact still counts when the callback removes
        // its body. The tag is copied into a string.
        Contacts.emplace_back(contact.Slot, contact.Collider->Tag);
        if (Also) Also(contact);
    }
};

// Builds the scene the tests share. The layer numbers are checked because tests write Body.Layer =
// 1 directly for "Ghost". The base covers x from -13 to -11 and y from -3 to 3.
PhysicsScene2D MakeScene() {
    PhysicsScene2D scene;
    EXPECT_EQ(*scene.AddLayer("Unit"), 0);
    EXPECT_EQ(*scene.AddLayer("Ghost"), 1);
    StaticCollider blue;
    blue.Kind = StaticCollider::Shape::Box;
    blue.Center = {FP::FromInt(-12), fp::Zero};
    blue.HalfExtents = {fp::One, FP::FromInt(3)};
    blue.Tag = "BlueBase";
    EXPECT_TRUE(scene.AddStaticCollider(blue));
    StaticCollider pad;
    pad.Center = {FP::FromInt(5), fp::Zero};
    pad.Radius = fp::One;
    pad.Tag = "Pad";
    // Needs the layer to be registered already. Bodies on "Ghost" do not trigger the pad.
    pad.ContactLayers = scene.Mask("Unit");
    EXPECT_TRUE(scene.AddStaticCollider(pad));
    return scene;
}

const FP kTick = FP::FromRaw(1092);

TEST(PhysicsScene2D, EqualCirclesPushEachOtherApartSymmetrically) {
    PhysicsScene2D scene = MakeScene();
    Pool pool;
    pool.Place(3, 0.0, 0.0);
    pool.Place(7, 0.6, 0.0);
    for (int tick = 0; tick < 60; ++tick)
        scene.Step(pool, PhysicsSettings{}, kTick, nullptr);
    const FPVector2 a = pool.Slots[3].Transform.Position;
    const FPVector2 b = pool.Slots[7].Transform.Position;
    // Two radii of 0.5 touch at distance 1.0. From 0.6 apart, each body gives way by about 0.2,
    // ending near -0.2 and 0.8.
    EXPECT_NEAR(Distance(a, b).AsDouble(), 1.0, 0.02);
    // Equal masses share the push: the midpoint stays where it was.
    EXPECT_NEAR((a.X + b.X).AsDouble() / 2, 0.3, 0.001);
    // The push runs along x alone, so y must stay exactly zero, and separating must leave no
    // velocity behind.
    EXPECT_EQ(a.Y, fp::Zero);
    EXPECT_EQ(pool.Slots[3].Body.Velocity, FPVector2::Zero());
}

TEST(PhysicsScene2D, ACrowdSettlesWhicheverWayItSpreads) {
    // A column in one lane spreads along x, three lanes side by side along y; both must settle.
    for (const bool column : {true, false}) {
        PhysicsScene2D scene = MakeScene();
        Pool pool;
        for (std::uint32_t i = 0; i < 9; ++i) {
            const double along = 0.3 * i;
            // The lanes lie at -6, 0 and 6, too far apart to touch. Body 4, for example, gets lane
            // 0 and starts at (0.4, 0.4).
            const double lane = column ? 0.0 : 6.0 * (i % 3) - 6.0;
            pool.Place(i, column ? along : 0.1 * i, column ? 0.05 * i : lane + 0.1 * i);
        }
        for (int tick = 0; tick < 120; ++tick)
            scene.Step(pool, PhysicsSettings{}, kTick, nullptr);
        for (std::uint32_t i = 0; i < 9; ++i) {
            for (std::uint32_t j = i + 1; j < 9; ++j) {
                const double apart =
                    Distance(pool.Slots[i].Transform.Position, pool.Slots[j].Transform.Position).AsDouble();
                // Full separation is 1.0, so a pair may still overlap by a little under 0.03.
                EXPECT_GT(apart, 0.97) << (column ? "column " : "lanes ") << i << "," << j;
            }
        }
    }
}

// Coinciding centres give no direction to push in, so a fixed rule has to choose one: the lower
// slot goes towards smaller x.
TEST(PhysicsScene2D, BodiesOnOneSpotPartTheSameWayEveryTime) {
    PhysicsScene2D scene = MakeScene();
    Pool first;
    first.Place(1, 2.0, 2.0);
    first.Place(2, 2.0, 2.0);
    // Copied before any step. Both pools go through the same scene, so its work on the first must
    // not influence the second.
    Pool second = first;
    scene.Step(first, PhysicsSettings{}, kTick, nullptr);
    scene.Step(second, PhysicsSettings{}, kTick, nullptr);
    EXPECT_LT(first.Slots[1].Transform.Position.X, first.Slots[2].Transform.Position.X);
    EXPECT_EQ(first.Slots[1].Transform, second.Slots[1].Transform);
}

TEST(PhysicsScene2D, ImmovableAndGhostBodiesAreNotPushed) {
    PhysicsScene2D scene = MakeScene();
    Pool pool;
    pool.Place(0, 0.0, 0.0).Body.Mass = fp::Zero;  // pushes, never moves
    pool.Place(1, 0.5, 0.0);
    Slot& ghost = pool.Place(2, 0.0, 0.2);
    // It overlaps both other bodies but takes no part in pushing.
    ghost.Body.Solid = false;
    for (int tick = 0; tick < 30; ++tick)
        scene.Step(pool, PhysicsSettings{}, kTick, nullptr);
    EXPECT_EQ(pool.Slots[0].Transform.Position, FPVector2::Zero());
    EXPECT_EQ(pool.Slots[2].Transform.Position.X, fp::Zero);
    // The movable body takes the whole overlap and goes from 0.5 to 1.0; between equal masses it
    // would have taken half.
    EXPECT_NEAR(pool.Slots[1].Transform.Position.X.AsDouble(), 1.0, 0.02);
}

TEST(PhysicsScene2D, StaticTriggersReportOnEntryOnlyAndRespectLayers) {
    PhysicsScene2D scene = MakeScene();
    Pool pool;
    pool.Place(4, -11.2, 0.0);                // inside the blue base's edge
    // The centre is 1.4 from the pad's, less than the 1.5 of both radii together.
    pool.Place(2, 5.0, 1.4);                  // touching the pad's edge
    pool.Place(9, 5.0, -0.5).Body.Layer = 1;  // inside the pad, but on a layer it ignores
    Recorder recorder;
    scene.Step(pool, PhysicsSettings{}, kTick, &recorder);
    using Contacts = std::vector<std::pair<std::uint32_t, std::string>>;
    EXPECT_EQ(recorder.Contacts, (Contacts{{2, "Pad"}, {4, "BlueBase"}}));
    // Staying inside reports nothing more; leaving and coming back reports again.
    scene.Step(pool, PhysicsSettings{}, kTick, &recorder);
    EXPECT_EQ(recorder.Contacts.size(), 2u);
    // The step at -5 is what lets the scene notice that the body has left; without it the return
    // would not count as a new entry.
    pool.Slots[4].Transform.Position.X = FP::FromInt(-5);
    scene.Step(pool, PhysicsSettings{}, kTick, &recorder);
    pool.Slots[4].Transform.Position.X = FP::FromInt(-12);
    scene.Step(pool, PhysicsSettings{}, kTick, &recorder);
    EXPECT_EQ(recorder.Contacts.back(), (std::pair<std::uint32_t, std::string>{4, "BlueBase"}));
    EXPECT_EQ(recorder.Contacts.size(), 3u);
}

TEST(PhysicsScene2D, AListenerMayRemoveTheBodyItIsTold) {
    PhysicsScene2D scene = MakeScene();
    Pool pool;
    pool.Place(0, -12.0, 0.0);
    pool.Place(1, -12.0, 2.5);
    Recorder recorder;
    // Marks the slot and leaves its storage in place, so the scene's pointers stay valid. Both
    // bodies are inside the base, and removing the first must not swallow the second's report.
    recorder.Also = [&](const StaticContact& contact) { pool.Slots[contact.Slot].DestroyPending = true; };
    scene.Step(pool, PhysicsSettings{}, kTick, &recorder);
    EXPECT_EQ(recorder.Contacts.size(), 2u);
}

TEST(PhysicsScene2D, OverlapQueriesTouchEdgesSkipPendingAndNest) {
    PhysicsScene2D scene = MakeScene();
    Pool pool;
    pool.Place(5, 2.0, 0.0);  // edge exactly at distance 1.5 from the centre
    pool.Place(1, 0.0, 0.0);
    // The reach is the query radius plus the body's, 1.5 + 0.5 = 2.0.
    pool.Place(3, 0.0, 2.01);  // just out of reach
    pool.Place(8, -1.0, 0.0).DestroyPending = true;
    pool.Place(12, 0.5, 0.5).Body.Layer = 1;
    OverlapHits hits;
    scene.OverlapCircle(pool, FPVector2::Zero(), FP::FromDouble(1.5), scene.Mask("Unit"), hits);
    std::vector<std::uint32_t> slots;
    for (const OverlapHit& hit : hits)
        slots.push_back(hit.Slot);
    EXPECT_EQ(slots, (std::vector<std::uint32_t>{1, 5}));

    // A query inside another query's loop keeps both lists intact.
    std::vector<std::size_t> inner;
    for (const OverlapHit& hit : hits) {
        OverlapHits around;
        scene.OverlapCircle(pool, pool.Slots[hit.Slot].Transform.Position, fp::One, kAllLayers, around);
        inner.push_back(around.Size());
    }
    // Around slot 1 the reach is 1.5: it finds itself and slot 12, about 0.71 away. Around slot 5
    // it finds just itself, as slot 12 is about 1.58 away. The query counts the body it is centred
    // on.
    EXPECT_EQ(inner, (std::vector<std::size_t>{2, 1}));
    EXPECT_EQ(hits.Size(), 2u);
}

}  // namespace
}  // namespace ombrel::lockstep
