// Whole seeded battles through the runners, in every game mode and event sub-mode: the same
// commands must give the same battle when run straight, rolled back and re-simulated after every
// tick, restored from bytes in mid-match, and replayed from the export.

#include <gtest/gtest.h>

#include <map>

#include "battle_driver.h"
#include "lockstep/local_runner.h"
#include "lockstep/replay_file.h"
#include "lockstep/replay_runner.h"
#include "sim/battle_simulation.h"
#include "sim/events/frame_events.h"
#include "sim/frame.h"

namespace ombrel::sim {
namespace {

using driving::Mode;

// A null second field means the mode has no sub-mode. Each entry becomes one test whose name comes
// from Name(), and gtest refuses duplicate names, so two entries must not share both fields.
constexpr Mode kModes[] = {
    {"ONLINE_BOT", nullptr},
    {"ONLINE", nullptr},
    {"FRIENDLY", nullptr},
    {"TUTORIAL", nullptr},
    {"HORDE", nullptr},
    {"ONLINE_EVENT_BOT", "MEGA_BOT"},
    {"ONLINE_EVENT", "ENERGY_SUPPLY"},
    {"ONLINE_EVENT_BOT", "RANDOM_NODES"},
    {"ONLINE_EVENT_BOT", "NUCLEAR_ATTACK"},
};

// Gives "HORDE" for a mode without a sub-mode and "ONLINE_EVENT_BOT/MEGA_BOT" for one with it. The
// text also feeds the seed, so renaming a mode changes which battle its test plays.
std::string Name(Mode m) {
    return std::string(m.gameMode) + (m.subMode ? std::string("/") + m.subMode : "");
}

// Built on the first call and then shared, so the runs being compared read the same assets.
const std::shared_ptr<lockstep::AssetDatabase>& Assets() {
    static const auto assets = fixtures::BattleAssets();
    return assets;
}

lockstep::StartParameters StartFor(Mode mode, std::int32_t seed) {
    lockstep::StartParameters start;
    start.Config = driving::BattleConfig(mode, seed).ToByteArray();
    start.PlayerCount = 2;
    return start;
}

// The cast is unchecked: it holds only for runners made from BattleSimulation::Factory.
const Frame& BattleOf(const lockstep::Runner& runner) {
    return static_cast<const Frame&>(runner.VerifiedFrame());
}

struct Played {
    std::uint64_t checksum = 0;
    std::int32_t ticks = 0;
    std::string replay;
    std::size_t desyncs = 0;
    int matchEnds = 0;
    int mostUnits = 0;
    bool ended = false;
    std::vector<std::uint8_t> midMatch;  // the frame's bytes at the snapshot tick
    std::int32_t midTick = 0;
};

int LiveUnits(const Frame& f) {
    int n = 0;
    for (const Unit& u : f.Entities().Units)
        n += u.header.IsActive();
    return n;
}

// Plays a match to its end (and a second past it) on a local runner driving both sides.
Played PlayLocal(Mode mode, std::int32_t seed, lockstep::RunnerOptions options, std::int32_t snapshotAt = 0) {
    int ends = 0;
    Lifetime token;
    // The subscription goes through the event's type, not through a runner, so it can be in place
    // before the first tick runs.
    EventMatchEnd::OnRaised().Add(token, [&](const EventMatchEnd&) { ++ends; });
    auto runner =
        lockstep::LocalRunner::Create(BattleSimulation::Factory(Assets()), StartFor(mode, seed), options, 0);
    EXPECT_TRUE(runner.Ok()) << runner.Error();
    Played out;
    // The stream depends on the seed alone, so two calls with one seed draw the same commands. The
    // product is taken unsigned and wraps: seed 1000 gives 145972072.
    driving::CommandStream commands(static_cast<std::uint32_t>(seed) * 2654435761u);
    std::int32_t afterEnd = 0;
    // Stops after 61 ticks seen with MatchEnded set, or at tick 12200, so that a match that does
    // not end cannot hang the test.
    while (afterEnd < 61 && (*runner)->VerifiedTick() < 61 * 200) {
        for (int player = 0; player < 2; ++player) {
            // Both players are asked before every tick, in the same order, which keeps the stream
            // repeatable. An empty answer sends nothing, and the result of sending is ignored.
            if (auto c = commands.Next(player)) static_cast<void>((*runner)->SendCommand(player, *c));
        }
        (*runner)->RunTicks(1);
        const Frame& f = BattleOf(**runner);
        out.mostUnits = std::max(out.mostUnits, LiveUnits(f));
        if (f.Global().MatchEnded) ++afterEnd;
        // Needs an exact hit on the tick, which is why the loop runs one tick at a time.
        if ((*runner)->VerifiedTick() == snapshotAt) {
            out.midMatch = f.Serialize();
            out.midTick = snapshotAt;
        }
    }
    out.ended = BattleOf(**runner).Global().MatchEnded;
    out.checksum = (*runner)->VerifiedFrame().Checksum();
    out.ticks = (*runner)->VerifiedTick();
    out.replay = (*runner)->ExportReplay();
    out.desyncs = (*runner)->Desyncs().size();
    out.matchEnds = ends;
    // Reported without stopping, with each dump cut to 2000 characters, so the caller still gets
    // the result to compare.
    for (const auto& d : (*runner)->Desyncs())
        ADD_FAILURE() << "divergence at tick " << d.Tick << "\n" << d.LocalDump.substr(0, 2000);
    return out;
}

class WholeBattle : public ::testing::TestWithParam<Mode> {};

TEST_P(WholeBattle, StraightRolledBackRestoredAndReplayedAgree) {
    const Mode mode = GetParam();
    // Lies between 1000 and 1999. std::hash may differ between standard libraries, so the battle
    // may too; the test compares runs within one process and holds no recorded checksum.
    const std::int32_t seed = 1000 + static_cast<std::int32_t>(std::hash<std::string>{}(Name(mode)) % 1000);
    const Played straight = PlayLocal(mode, seed, {}, 61 * 15);
    ASSERT_TRUE(straight.ended) << "the match reached its end";
    ASSERT_GT(straight.ticks, 61 * 10) << "and was played, not decided at the start";
    EXPECT_EQ(straight.matchEnds, 1);
    EXPECT_GT(straight.mostUnits, 4) << "units fought";

    lockstep::RunnerOptions rollback;
    rollback.RollbackAlways = true;
    rollback.RollbackDepth = 3;
    const Played rolled = PlayLocal(mode, seed, rollback);
    EXPECT_EQ(rolled.desyncs, 0u);
    EXPECT_EQ(rolled.checksum, straight.checksum);
    // Both runs stop by the same rule, so equal tick counts also mean the match ended on the same
    // tick.
    EXPECT_EQ(rolled.ticks, straight.ticks);

    // Restore the mid-match bytes into a fresh simulation and play the recorded rest.
    auto replay = lockstep::ReplayFile::FromJson(straight.replay);
    ASSERT_TRUE(replay.Ok()) << replay.Error();
    {
        // Built from the start parameters in the export, not from StartFor, so a start lost in the
        // export would show up here.
        auto built = BattleSimulation::Create(replay->Start, Assets());
        ASSERT_TRUE(built.Ok());
        BattleSimulation& sim = **built;
        auto frame = sim.CreateFrame(replay->Start.Settings());
        ASSERT_TRUE(frame->Deserialize(straight.midMatch).Ok());
        lockstep::ReplayInputProvider inputs(*replay);
        std::vector<lockstep::PlayerTickInput> step(2);
        while (!inputs.Finished()) {
            const std::int32_t tick = inputs.NextTick();
            std::vector<lockstep::PlayerInput> given = inputs.Next(sim.Commands());
            // Inputs must still be drawn for the skipped ticks to move the provider on. The
            // snapshot was taken after tick 915 had run, so the first tick stepped is 916.
            if (tick <= straight.midTick) continue;
            // Makes both indexes valid when fewer inputs come back. The step borrows raw pointers
            // from this vector, which has to outlive the call to Step.
            given.resize(2);
            for (std::size_t p = 0; p < 2; ++p)
                step[p] = {given[p].Decoded.get(), given[p].Flags, {}};
            frame->Events().Reset();
            sim.Step(*frame, lockstep::TickInput{tick, true, step});
        }
        // No runner drives this frame, so the loop clears its events before each step and once
        // more here, ahead of the checksum.
        frame->Events().Reset();
        EXPECT_EQ(frame->Checksum(), straight.checksum) << "restored in mid-match";
    }

    int ends = 0;
    Lifetime token;
    EventMatchEnd::OnRaised().Add(token, [&](const EventMatchEnd&) { ++ends; });
    // The replay is moved into the runner, so the restore above, which reads it, has to come
    // first.
    auto player = lockstep::ReplayRunner::Create(BattleSimulation::Factory(Assets()), std::move(*replay));
    ASSERT_TRUE(player.Ok()) << player.Error();
    while (!(*player)->Finished())
        (*player)->RunTicks(61);
    EXPECT_EQ((*player)->VerifiedFrame().Checksum(), straight.checksum) << "replayed from the export";
    EXPECT_TRUE((*player)->Desyncs().empty());
    EXPECT_EQ(ends, 1);
}

INSTANTIATE_TEST_SUITE_P(EveryMode, WholeBattle, ::testing::ValuesIn(kModes),
                         [](const ::testing::TestParamInfo<Mode>& param) {
                             // gtest takes no slash in a parameter name and advises against
                             // underscores, so "ONLINE_EVENT_BOT/MEGA_BOT" becomes
                             // "ONLINExEVENTxBOTxMEGAxBOT".
                             std::string n = Name(param.param);
                             for (char& ch : n) {
                                 if (ch == '/' || ch == '_') ch = 'x';
                             }
                             return n;
                         });

}  // namespace
}  // namespace ombrel::sim
