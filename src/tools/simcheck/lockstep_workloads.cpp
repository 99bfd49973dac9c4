// Workloads of the lock-step layer: the fixed-point maths, the generator, the bit stream and the
// physics, each folded into a CRC-64 of everything it produced.

#include <array>

#include "lockstep/bit_stream.h"
#include "lockstep/crc64.h"
#include "lockstep/fp_math.h"
#include "lockstep/physics_scene_2d.h"
#include "lockstep/rng_session.h"
#include "workload.h"

namespace ombrel::simcheck {
namespace {

using namespace lockstep;

// Each result is widened to 64 bits and chained on the checksum so far, so the order of the folds
// counts as much as the values.
std::uint64_t Fold(std::uint64_t crc, std::int64_t value) {
    return Crc64OfObject(value, crc);
}

std::uint64_t Maths() {
    std::uint64_t crc = 0;
    RngSession rng = RngSession::FromSeed(2024);
    for (int i = 0; i < 20000; ++i) {
        // A braced list is evaluated left to right, so X takes the first draw with every compiler.
        // Dividing by 16 keeps the raw values within about 134 million either side of zero.
        const FPVector2 v{FP::FromRaw(static_cast<std::int32_t>(rng.NextUInt32()) / 16),
                          FP::FromRaw(static_cast<std::int32_t>(rng.NextUInt32()) / 16)};
        const FPVector2 n = Normalize(v);
        crc = Fold(crc, n.X.Raw());
        crc = Fold(crc, n.Y.Raw());
        crc = Fold(crc, Magnitude(v).Raw());
        crc = Fold(crc, Sqrt(Abs(v.X)).Raw());
        crc = Fold(crc, Atan2(v.Y, v.X).Raw());
        crc = Fold(crc, SignedAngleDegrees(FPVector2::Up(), v).Raw());
        crc = Fold(crc, (v.X * v.Y / (v.X + fp::One)).Raw());
    }
    return crc;
}

std::uint64_t Generator() {
    std::uint64_t crc = 0;
    // Each seed starts a fresh generator while the checksum runs on, so the order of the seeds is
    // part of the result.
    for (const std::int32_t seed : {0, 1, -7, 123456789}) {
        RngSession rng = RngSession::FromSeed(seed);
        for (int i = 0; i < 50000; ++i) {
            crc = Fold(crc, rng.Next(-11, -1));
            crc = Fold(crc, rng.Next(0, 5));
            crc = Fold(crc, rng.NextFraction().Raw());
        }
    }
    return crc;
}

std::uint64_t Stream() {
    BitStream writer = BitStream::Writer();
    RngSession rng = RngSession::FromSeed(9);
    for (int i = 0; i < 5000; ++i) {
        // Separate statements: the order in which a call's arguments are evaluated differs between
        // compilers and processors.
        const std::uint32_t bits = rng.NextUInt32();
        // Widths run from 1 to 32: a draw of 64 leaves 0 and gives 1, a draw of 63 leaves 31 and
        // gives 32.
        const int width = 1 + static_cast<int>(rng.NextUInt32() % 32);
        writer.WriteBits(bits, width);
        // The factor turns the draws negative and, for large ones, wider than 32 bits: down to
        // about -4.2 million million.
        writer.WriteFP(FP::FromRaw(static_cast<std::int64_t>(rng.NextUInt32()) * -977));
        writer.WriteText(i % 3 == 0 ? std::nullopt : std::optional<std::string>("robot"));
    }
    return Crc64(writer.Bytes());
}

// The adapter through which the scene reaches the bodies. BodySlotAt is const but Step has to move
// what it returns, hence the casts; writing through them is defined only while the Bodies object
// itself is not const.
struct Bodies {
    std::array<Transform2D, 256> Transforms{};
    std::array<DynamicBody2D, 256> Circles{};
    std::uint32_t BodySlotCount() const { return 256; }
    BodySlot BodySlotAt(std::uint32_t slot) const {
        return {const_cast<Transform2D*>(&Transforms[slot]), const_cast<DynamicBody2D*>(&Circles[slot])};
    }
};

struct CountContacts final : ContactListener {
    std::uint64_t Crc = 0;
    void OnStaticContact(const StaticContact& contact) override {
        Crc = Fold(Crc, contact.Slot);
        Crc = Fold(Crc, contact.Penetration.Raw());
        Crc = Fold(Crc, contact.Normal.X.Raw());
    }
};

std::uint64_t Physics() {
    PhysicsScene2D scene;
    (void)scene.AddLayer("Unit");
    StaticCollider base;
    base.Kind = StaticCollider::Shape::Box;
    base.Center = {FP::FromInt(11), fp::Zero};
    base.HalfExtents = {fp::One, FP::FromInt(9)};
    base.Tag = "RedBase";
    (void)scene.AddStaticCollider(base);
    Bodies bodies;
    RngSession rng = RngSession::FromSeed(31);
    for (std::size_t i = 0; i < 256; ++i) {
        // Bodies start at most 6 units from the origin sideways and get no leftward velocity
        // below, so they drift towards the box, which spans x from 10 to 12.
        bodies.Transforms[i].Position = {FP::FromInt(rng.Next(-12, 12)) / 2,
                                         FP::FromInt(rng.Next(-8, 8)) / 2};
        bodies.Circles[i] =
            DynamicBody2D::Circle(fp::_0_25 + FP::FromRaw(rng.Next(0, 20000)), FP::FromInt(3), 0);
        bodies.Circles[i].Velocity = {FP::FromRaw(rng.Next(0, 200000)), FP::FromRaw(rng.Next(-30000, 30000))};
    }
    CountContacts contacts;
    const FP tick = FP::FromRaw(1092);
    std::uint64_t crc = 0;
    for (int step = 0; step < 240; ++step) {
        scene.Step(bodies, PhysicsSettings{}, tick, &contacts);
        OverlapHits hits;
        // The step number picks the body to query around, so there may be no more steps than the
        // 256 bodies.
        scene.OverlapCircle(bodies, bodies.Transforms[static_cast<std::size_t>(step)].Position, fp::One,
                            kAllLayers, hits);
        for (const OverlapHit& hit : hits)
            crc = Fold(crc, hit.Slot);
    }
    crc = Crc64OfObject(bodies.Transforms, crc);
    // The contacts' own checksum goes in last, so a difference in a contact shows even where the
    // final transforms agree.
    return Fold(crc, static_cast<std::int64_t>(contacts.Crc));
}

const Registration kMaths{"lockstep/maths", Maths};
const Registration kGenerator{"lockstep/generator", Generator};
const Registration kStream{"lockstep/bit-stream", Stream};
const Registration kPhysics{"lockstep/physics", Physics};

}  // namespace
}  // namespace ombrel::simcheck
