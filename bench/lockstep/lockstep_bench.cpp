// The lock-step layer's costs per tick: a physics step with a lane battle's worth of bodies and
// with a full pool, overlap queries, and what a rollback pays for a frame the size of the
// battle's: a copy, a serialisation through the bit stream, and a checksum of its memory image.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "common/reporter.h"
#include "lockstep/bit_stream.h"
#include "lockstep/crc64.h"
#include "lockstep/physics_scene_2d.h"
#include "lockstep/rng_session.h"

namespace {

using namespace ombrel;
using namespace ombrel::lockstep;

// With 65536 raw steps to one, 1092 is about 0.01666, a sixtieth rounded down.
const FP kTick = FP::FromRaw(1092);

// Unit slots as the battle lays them out: components inline, some slots free.
struct Slot {
    bool Live = false;
    // Named and zeroed, so these bytes have defined values in the memory image that main
    // checksums; unnamed padding would not.
    std::uint8_t Reserved[7] = {};
    Transform2D Transform;
    DynamicBody2D Body;
    std::array<FP, 12> Stats{};
    std::array<std::int32_t, 10> Fields{};
};

// Offers the two calls through which the physics scene walks the bodies, so the scene works
// directly on the slots without a copy.
struct Pool {
    std::vector<Slot> Slots = std::vector<Slot>(256);
    std::uint32_t BodySlotCount() const { return static_cast<std::uint32_t>(Slots.size()); }
    BodySlot BodySlotAt(std::uint32_t i) const {
        // The result points into Slots and holds only until the vector is resized or replaced. A
        // free slot gives an empty BodySlot instead.
        auto& slot = const_cast<Slot&>(Slots[i]);
        if (!slot.Live) return {};
        return {&slot.Transform, &slot.Body};
    }
};

// Two armies in three lanes walking into each other, so that bodies touch and push.
Pool Armies(int count) {
    Pool pool;
    RngSession rng = RngSession::FromSeed(17);
    for (int i = 0; i < count; ++i) {
        // Spreads the live slots over the whole pool with gaps between them: with 60 bodies, body
        // 1 takes slot 4 and body 59 slot 251. Up to 256 bodies get distinct slots; beyond that
        // two would share one.
        Slot& slot = pool.Slots[static_cast<std::size_t>(i * 256 / count)];
        const bool left = i % 2 == 0;
        const std::int32_t lane = rng.Next(-1, 2);
        slot.Live = true;
        // Lanes lie at y = -6, 0 and 6. The jitter is up to one unit along x and about 0.61 along
        // y, so a left body starts between -7 and -5.
        slot.Transform.Position = {FP::FromInt(left ? -6 : 6) + FP::FromRaw(rng.Next(-65536, 65536)),
                                   FP::FromInt(6 * lane) + FP::FromRaw(rng.Next(-40000, 40000))};
        slot.Body = DynamicBody2D::Circle(fp::_0_50, FP::FromInt(3), 0);
    }
    return pool;
}

PhysicsScene2D Board() {
    PhysicsScene2D scene;
    (void)scene.AddLayer("Unit");
    for (const auto& [tag, x] : {std::pair<const char*, int>{"BlueBase", -12}, {"RedBase", 12}}) {
        StaticCollider base;
        base.Kind = StaticCollider::Shape::Box;
        base.Center = {FP::FromInt(x), fp::Zero};
        // Half sizes: the left base spans x from -13 to -11 and y from -9 to 9.
        base.HalfExtents = {fp::One, FP::FromInt(9)};
        base.Tag = tag;
        (void)scene.AddStaticCollider(base);
    }
    return scene;
}

// Adds up slot numbers so that contact reports have a visible result, which the timed work
// returns.
struct Quiet final : ContactListener {
    std::uint64_t Seen = 0;
    void OnStaticContact(const StaticContact& contact) override { Seen += contact.Slot; }
};

double PhysicsStepMicros(int bodies) {
    PhysicsScene2D scene = Board();
    // The untouched starting position, copied back into the working pool at each restart.
    const Pool start = Armies(bodies);
    Pool pool = start;
    Quiet quiet;
    int steps = 0;
    const double seconds = bench::SecondsPerRun([&] {
        // The armies march on each other; restart before they have passed through.
        if (++steps % 240 == 0) pool = start;
        // Moves bodies by hand before the step, about 0.067 units towards x = 0. A body starting
        // at 6 gets there in some 90 steps, so the rest of the 240 are spent pushing in the
        // middle. This loop and the restart copy are part of the measured time.
        for (Slot& slot : pool.Slots) {
            if (slot.Live)
                slot.Transform.Position.X +=
                    slot.Transform.Position.X < fp::Zero ? FP::FromRaw(4369) : FP::FromRaw(-4369);
        }
        scene.Step(pool, PhysicsSettings{}, kTick, &quiet);
        return quiet.Seen;
    });
    return seconds * 1e6;
}

double OverlapQueryNanos() {
    PhysicsScene2D scene = Board();
    const Pool pool = Armies(256);
    std::uint32_t next = 0;
    const double seconds = bench::SecondsPerRun([&] {
        OverlapHits hits;
        std::uint64_t found = 0;
        for (int i = 0; i < 256; ++i) {
            // The counter carries on between runs, and 256 queries go once round the pool, so each
            // run asks from the same set of places.
            const Slot& from = pool.Slots[(next++) % 256];
            scene.OverlapCircle(pool, from.Transform.Position, FP::FromInt(3), kAllLayers, hits);
            found += hits.Size();
        }
        return found;
    });
    // One run makes 256 queries, so a run of 256 microseconds is reported as 1000 ns.
    return seconds * 1e9 / 256;
}

// A frame the size of the battle's: 544 entity slots and a block of globals.
struct Frame {
    std::array<Slot, 544> Entities{};
    std::array<std::int64_t, 600> Globals{};
};

// Serves both directions: the stream's mode decides whether the fields are written or filled in.
// The order of the calls is the format, so reader and writer must share it. Free slots go through
// in full, and Reserved is left out.
void SerializeFrame(Frame& frame, BitStream& stream) {
    for (std::int64_t& g : frame.Globals)
        stream.Serialize(g);
    for (Slot& slot : frame.Entities) {
        stream.Serialize(slot.Live);
        slot.Transform.Serialize(stream);
        slot.Body.Serialize(stream);
        for (FP& stat : slot.Stats)
            stream.Serialize(stat);
        for (std::int32_t& field : slot.Fields)
            stream.Serialize(field);
    }
}

}  // namespace

int main() {
    bench::Report("lockstep_physics_step_60_bodies_us", PhysicsStepMicros(60));
    bench::Report("lockstep_physics_step_256_bodies_us", PhysicsStepMicros(256));
    bench::Report("lockstep_overlap_query_256_bodies_ns", OverlapQueryNanos());

    // Allocated once, outside the timed work, so the copy figure holds no allocation.
    auto frame = std::make_unique<Frame>();
    auto copy = std::make_unique<Frame>();
    bench::Report("lockstep_frame_bytes", static_cast<double>(sizeof(Frame)));
    bench::Report("lockstep_frame_copy_us", 1e6 * bench::SecondsPerRun([&] {
                                                *copy = *frame;
                                                return copy->Globals[0];
                                            }));
    std::size_t serialized = 0;
    bench::Report("lockstep_frame_serialize_us", 1e6 * bench::SecondsPerRun([&] {
                                                     // A new writer for each run, so setting up its
                                                     // buffer counts towards the figure.
                                                     BitStream stream = BitStream::Writer(64 * 1024);
                                                     SerializeFrame(*frame, stream);
                                                     serialized = stream.Bytes().size();
                                                     return serialized;
                                                 }));
    // Must come after the measurement above, which sets the size.
    bench::Report("lockstep_frame_serialized_bytes", static_cast<double>(serialized));
    BitStream written = BitStream::Writer(64 * 1024);
    SerializeFrame(*frame, written);
    const std::vector<std::uint8_t> bytes = written.TakeBytes();
    bench::Report("lockstep_frame_deserialize_us", 1e6 * bench::SecondsPerRun([&] {
                                                       // Each run needs a new reader at the start of the
                                                       // bytes. It fills copy, so frame stays as it was for
                                                       // the checksum.
                                                       BitStream stream = BitStream::Reader(bytes);
                                                       SerializeFrame(*copy, stream);
                                                       return stream.Ok() ? 1 : 0;
                                                   }));
    bench::Report("lockstep_frame_checksum_us",
                  1e6 * bench::SecondsPerRun([&] { return Crc64OfObject(*frame); }));
    return 0;
}
