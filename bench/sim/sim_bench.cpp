// How fast the battle runs: a tick with 60 units fighting and with every unit slot taken, a whole
// ordinary match against the clock, a rollback of 12 ticks, and the allocations of a warm tick.
// Prints "name value" lines.

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "core/log.h"
#include "sim/battle_driver.h"
#include "sim/battle_simulation.h"
#include "sim/frame.h"
#include "sim/signals.h"

namespace {

// Counts calls to the operator new below, whichever code makes them, so an allocation figure is
// the difference between two reads taken around the code being measured.
std::atomic<long long> gAllocations{0};

}  // namespace

// Replaces the global allocator for the whole program; the standard array form ends up here too.
// malloc may return null for zero bytes, which would look like exhausted memory, so an empty
// request asks for one byte.
void* operator new(std::size_t size) {
    ++gAllocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using namespace ombrel;
using Clock = std::chrono::steady_clock;
using lockstep::FP;

// One battle, its present state and the number of the last tick simulated. Members are destroyed
// in reverse order, so the frame goes before the simulation that created it.
struct Bench {
    std::unique_ptr<sim::BattleSimulation> simulation;
    std::unique_ptr<lockstep::SimulationFrame> frame;
    std::int32_t tick = 0;
    std::vector<lockstep::PlayerTickInput> inputs = std::vector<lockstep::PlayerTickInput>(2);

    // The assets are loaded on the first call and shared by every later battle. A battle that
    // cannot be built ends the program with status 1.
    static Bench Start(const sim::RuntimeConfig& config) {
        static const auto assets = sim::fixtures::BattleAssets();
        lockstep::StartParameters start;
        start.Config = config.ToByteArray();
        Bench b;
        auto built = sim::BattleSimulation::Create(start, assets);
        if (!built) {
            std::fprintf(stderr, "%s\n", built.Error().c_str());
            std::exit(1);
        }
        b.simulation = std::move(*built);
        b.frame = b.simulation->CreateFrame(start.Settings());
        return b;
    }
    sim::Frame& F() { return static_cast<sim::Frame&>(*frame); }
    // The tick is raised before use, so a new battle's first step is tick 1. The command pointers
    // stay in inputs after the return, but the next call overwrites both before they are read
    // again. Events are cleared first, so they do not pile up from tick to tick.
    void Step(const lockstep::Command* c0 = nullptr, const lockstep::Command* c1 = nullptr) {
        inputs[0].Command = c0;
        inputs[1].Command = c1;
        frame->Events().Reset();
        simulation->Step(*frame, lockstep::TickInput{++tick, true, inputs});
    }
    int LiveUnits() {
        int n = 0;
        for (const sim::Unit& u : F().Entities().Units)
            n += u.header.IsActive();
        return n;
    }
    // Drops fresh troops near the middle of the three lanes until `count` units stand.
    void TopUp(int count) {
        static const std::int32_t codes[] = {1, 2, 4, 5, 6, 1};
        int live = LiveUnits();
        // Each request counts as a live unit without a recount, and 300 requests is the limit, so
        // the loop ends even if the pool takes no more.
        for (int i = 0; live < count && i < 300; ++i, ++live) {
            sim::CreateUnitArgs a;
            a.playerID = i % 2;
            a.unitID = codes[i % 6];
            a.unitLevel = 1 + i % 5;
            a.droping = true;
            // Halving i puts a pair of opposing troops in the same lane. For i = 9: player 1, code
            // 5, level 5, lane 6, x = 1.8, y = 6.6.
            const double lane = (i / 2) % 3 == 0 ? 0.0 : ((i / 2) % 3 == 1 ? 6.0 : -6.0);
            a.positionX = FP::FromDouble((a.playerID == 0 ? -1.0 : 1.0) * (1.0 + (i % 7) * 0.4));
            a.positionY = FP::FromDouble(lane + (i % 5) * 0.3 - 0.6);
            a.spawnSound = false;
            F().Signals().CreateUnit(a);
        }
    }
};

sim::RuntimeConfig Ordinary(std::int32_t seed) {
    sim::RuntimeConfig c = sim::driving::BattleConfig({"ONLINE_BOT", nullptr}, seed, 180);
    c.doubleElixirTime = 120;
    c.overTimeTime = 60;
    return c;
}

Bench Fighting(int units) {
    sim::RuntimeConfig c = Ordinary(3);
    c.matchTime = 100000;  // the fight, not the clock, is measured
    Bench b = Bench::Start(c);
    // Troops are added only once the match has started; the 240 ticks after that bring the fight
    // up to strength before anything is timed.
    while (!b.F().Global().MatchStarted)
        b.Step();
    for (int i = 0; i < 240; ++i) {
        b.TopUp(units);
        b.Step();
    }
    return b;
}

// Only the step is inside the clock, not the top-up. Between top-ups, 30 ticks apart, losses are
// not replaced, so the mean includes somewhat thinner fights.
double MicrosPerTick(Bench& b, int units, int ticks) {
    double total = 0;
    for (int i = 0; i < ticks; ++i) {
        if (i % 30 == 0) b.TopUp(units);
        const auto start = Clock::now();
        b.Step();
        total += std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    }
    return total / ticks;
}

}  // namespace

int main() {
    log::SetMinimumLevel(log::Level::Warning);
    {
        Bench b = Fighting(60);
        const double us = MicrosPerTick(b, 60, 3000);
        std::printf("sim_tick_us %.2f\n", us);
        std::printf("sim_units_fighting %d\n", b.LiveUnits());

        // Allocations of warm ticks: none may come from the battle itself.
        b.TopUp(60);
        // Read after the top-up, so creating those troops is not counted.
        const long long before = gAllocations.load();
        for (int i = 0; i < 600; ++i)
            b.Step();
        std::printf("sim_tick_allocations %.3f\n", static_cast<double>(gAllocations.load() - before) / 600.0);

        // Restore a frame from 12 ticks back and re-simulate to the present.
        auto back = b.simulation->CreateFrame({});
        // Keeps the state at tick T while the battle itself moves on to T + 12.
        back->CopyFrom(*b.frame);
        for (int i = 0; i < 12; ++i)
            b.Step();
        auto work = b.simulation->CreateFrame({});
        constexpr int kRounds = 200;
        const auto start = Clock::now();
        for (int r = 0; r < kRounds; ++r) {
            // The copy is part of the measured cost, and it gives every round the same starting
            // state.
            work->CopyFrom(*back);
            for (int i = 0; i < 12; ++i) {
                work->Events().Reset();
                // If the battle stands at tick 1012, i runs from 1001 to 1012, the same ticks
                // already played. The inputs still hold the null commands of those steps.
                b.simulation->Step(*work, lockstep::TickInput{b.tick - 11 + i, false, b.inputs});
            }
        }
        const double rollbackUs =
            std::chrono::duration<double, std::micro>(Clock::now() - start).count() / kRounds;
        std::printf("sim_rollback_us %.1f\n", rollbackUs);
        work->Events().Reset();
    }
    {
        Bench b = Fighting(256);
        std::printf("sim_tick_us_256_units %.2f\n", MicrosPerTick(b, 256, 600));
        std::printf("sim_units_at_full_pool %d\n", b.LiveUnits());
    }
    {
        // A whole ordinary match with both sides commanding, against the clock it represents.
        Bench b = Bench::Start(Ordinary(21));
        sim::driving::CommandStream commands(99u, 6, false);
        const auto start = Clock::now();
        // The tick limit, 24400, ends the loop should the match never finish.
        while (!b.F().Global().MatchEnded && b.tick < 61 * 400) {
            auto c0 = commands.Next(0);
            auto c1 = commands.Next(1);
            b.Step(c0.get(), c1.get());
        }
        const double wall = std::chrono::duration<double>(Clock::now() - start).count();
        // Battle seconds, from ticks times the length of one; 240 of them played in half a second
        // would print a factor of 480.
        const double played = b.tick * b.F().DeltaTime().AsDouble();
        std::printf("sim_match_ticks %d\n", b.tick);
        std::printf("sim_realtime_factor %.0f\n", played / wall);
        b.frame->Events().Reset();
    }
    return 0;
}
