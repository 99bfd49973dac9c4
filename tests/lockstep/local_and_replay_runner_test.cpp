/*
 * Plays a toy battle through the local runner and the replay runner and compares the checksums of
 * their verified frames. The helpers build the start parameters, create a runner and feed it a
 * fixed schedule of commands, so that separate runs get the same input. An exported match is then
 * replayed, damaged as text, or given a wrong checksum to see what is reported. Other tests cover
 * the command queue, the clock and start parameters that must be refused.
 */
#include <gtest/gtest.h>

#include "core/log.h"
#include "lockstep/local_runner.h"
#include "lockstep/replay_runner.h"
#include "toy_battle.h"

namespace ombrel::lockstep {
namespace {

using namespace toy;
using namespace std::chrono_literals;

StartParameters Start(Config config = {}) {
    StartParameters start;
    start.Config = config.Bytes();
    start.PlayerData = {{1, 2}, {3}};
    return start;
}

std::unique_ptr<LocalRunner> MakeLocal(RunnerOptions options = {}, Config config = {}) {
    auto runner = LocalRunner::Create(Battle::Factory(), Start(config), options);
    EXPECT_TRUE(runner) << runner.Error();
    return std::move(*runner);
}

// Both players send spawns on a fixed schedule, one of them sometimes with a lane the battle refuses.
void PlayScripted(LocalRunner& runner, std::int32_t ticks) {
    for (std::int32_t t = 0; t < ticks; ++t) {
        // The schedule follows the tick about to be simulated, not the loop counter, so runners at
        // the same tick get the same commands.
        const std::int32_t tick = runner.VerifiedTick() + 1;
        if (tick % 37 == 0) {
            SpawnCommand spawn;
            // Lanes cycle through 0, 1 and -1: tick 37 gives 1 % 3 - 1 = 0, tick 74 gives 1 and
            // tick 111 gives -1.
            spawn.Lane = (tick / 37) % 3 - 1;
            runner.SendCommand(0, spawn);
        }
        if (tick % 53 == 0) {
            SpawnCommand spawn;
            // Tick 53 sends lane 1 and tick 106 sends lane 5, alternating from there. The two
            // schedules first meet at tick 37 * 53 = 1961, past the longest run here, so no tick
            // carries commands from both players.
            spawn.Lane = tick % 106 == 0 ? 5 : 1;
            runner.SendCommand(1, spawn);
        }
        // This is just over a sixtieth of a second. The surplus of a third of a microsecond per
        // call comes to about 633 us over 1900 calls, far less than one more tick.
        runner.Update(16667us);
    }
}

// Collects the winner of each MatchEnd while it lives, whichever runner raised it, because
// OnRaised belongs to the event class. The callback captures this, so the object must stay where
// it was constructed.
struct MatchEnds {
    std::vector<std::int32_t> Winners;
    Lifetime life;
    MatchEnds() {
        MatchEnd::OnRaised().Add(life, [this](const MatchEnd& e) { Winners.push_back(e.Winner); });
    }
};

TEST(LocalRunner, StraightRolledBackRestoredAndReplayedMatchesAgree) {
    MatchEnds ends;
    auto straight = MakeLocal();
    PlayScripted(*straight, 1900);
    const std::uint64_t expected = straight->VerifiedFrame().Checksum();
    EXPECT_EQ(ends.Winners.size(), 1u);

    RunnerOptions rollback;
    rollback.RollbackAlways = true;
    auto checked = MakeLocal(rollback);
    PlayScripted(*checked, 1900);
    // Rolling back on the way must not change the outcome: the final checksum equals that of the
    // straight run, and no tick is reported as diverged.
    EXPECT_EQ(checked->VerifiedFrame().Checksum(), expected);
    EXPECT_TRUE(checked->Desyncs().empty());

    // Restored from its byte form in mid-match, a frame goes on exactly as the original.
    auto halfway = MakeLocal();
    PlayScripted(*halfway, 950);
    const std::vector<std::uint8_t> snapshot = halfway->VerifiedFrame().Serialize();
    auto restored = std::make_unique<BattleFrame>();
    ASSERT_TRUE(restored->Deserialize(snapshot));
    EXPECT_EQ(restored->Checksum(), halfway->VerifiedFrame().Checksum());

    auto replay = ReplayFile::FromJson(straight->ExportReplay());
    ASSERT_TRUE(replay) << replay.Error();
    // The tick rate is read before the replay is moved into the runner below.
    EXPECT_EQ(replay->Start.TickRate, 60);
    auto playback = ReplayRunner::Create(Battle::Factory(), std::move(*replay));
    ASSERT_TRUE(playback) << playback.Error();
    (*playback)->SetPlaybackSpeed(8.0);
    while (!(*playback)->Finished())
        (*playback)->Update(16667us);
    EXPECT_EQ((*playback)->VerifiedFrame().Checksum(), expected);
    EXPECT_TRUE((*playback)->Desyncs().empty());
    EXPECT_EQ(ends.Winners.size(), 4u);  // straight, rolled back, replayed; the halfway match has not ended
}

TEST(LocalRunner, OneCommandPerTickFromABoundedQueue) {
    RunnerOptions options;
    options.CommandQueueLimit = 4;
    auto runner = MakeLocal(options);
    int accepted = 0;
    for (int i = 0; i < 6; ++i) {
        SpawnCommand spawn;
        accepted += runner->SendCommand(spawn) ? 1 : 0;
    }
    // Nothing runs between the sends, so the queue fills at 4 and the last two sends return false.
    EXPECT_EQ(accepted, 4);
    runner->RunTicks(6);
    // The four queued commands are spread over ticks 1 to 4 of slot 0; ticks 5 and 6 have none,
    // which shows as a null Decoded.
    for (std::int32_t tick = 1; tick <= 6; ++tick) {
        EXPECT_EQ(runner->History().Tick(tick)[0].Decoded != nullptr, tick <= 4) << tick;
    }
    // The rival slot is driven here too; an unknown type is refused.
    SpawnCommand spawn;
    // Slots 0 and 1 exist in this two-player match, so slot 2 is refused.
    EXPECT_TRUE(runner->SendCommand(1, spawn));
    EXPECT_FALSE(runner->SendCommand(2, spawn));
    struct Stranger final : Command {
        void Serialize(BitStream&) override {}
    } stranger;
    EXPECT_FALSE(runner->SendCommand(stranger));
}

TEST(LocalRunner, TheClockGivesSixtyTicksASecondWithoutDrift) {
    auto runner = MakeLocal();
    // 200 frames of 16666 us and 400 of 16667 us add up to exactly 10 seconds, which is 600 ticks.
    for (int frame = 0; frame < 600; ++frame)
        runner->Update(std::chrono::microseconds(frame % 3 == 0 ? 16666 : 16667));
    EXPECT_EQ(runner->VerifiedTick(), 600);
    // 65536 / 60 = 1092.27, truncated to 1092 raw units.
    EXPECT_EQ(runner->Settings().TickDuration.Raw(), 1092);
}

TEST(LocalRunner, RollingBackAllTheTimeCatchesStateOutsideTheFrame) {
    log::Capture capture;
    Config leaky;
    // With this set, simulating a tick a second time gives a different checksum, and the runner
    // that always rolls back reports it.
    leaky.LeakState = true;
    RunnerOptions rollback;
    rollback.RollbackAlways = true;
    auto runner = MakeLocal(rollback, leaky);
    std::vector<std::int32_t> reported;
    Lifetime token;
    // The subscription has to be in place before RunTicks, since the report is raised while ticks
    // run.
    runner->OnDesync().Add(token, [&](const DesyncReport& r) { reported.push_back(r.Tick); });
    SpawnCommand spawn;
    runner->SendCommand(spawn);
    runner->RunTicks(20);
    // One report is expected for the whole run of 20 ticks, not one per tick.
    ASSERT_EQ(runner->Desyncs().size(), 1u);
    const DesyncReport& report = runner->Desyncs().front();
    EXPECT_EQ(report.Source, "rollback");
    EXPECT_NE(report.LocalChecksum, report.OtherChecksum);
    EXPECT_NE(report.LocalDump.find("unit 0"), std::string::npos);
    EXPECT_NE(report.OtherDump.find("unit 0"), std::string::npos);
    EXPECT_NE(report.LocalDump, report.OtherDump);
    EXPECT_EQ(reported, std::vector<std::int32_t>{report.Tick});
    EXPECT_TRUE(capture.Contains("diverged"));
}

TEST(LocalRunner, AConfigurationTheGameCannotReadIsAClearError) {
    StartParameters start;
    // Two bytes are too few for the battle's configuration, so reading it ends in a truncation
    // error that Create passes on.
    start.Config = {1, 2};
    auto runner = LocalRunner::Create(Battle::Factory(), start);
    ASSERT_FALSE(runner);
    EXPECT_NE(runner.Error().find("truncated"), std::string::npos) << runner.Error();
    // Starting again from valid parameters leaves the player count as the only thing wrong.
    start = Start();
    start.PlayerCount = 9;
    EXPECT_FALSE(LocalRunner::Create(Battle::Factory(), start));
}

// 300 ticks are enough for commands from both players, the first at ticks 37 and 53. The damaged
// cases below search for player 1 and for a last tick of 300, so they depend on this length.
std::string ExportedMatch() {
    auto runner = MakeLocal();
    PlayScripted(*runner, 300);
    return runner->ExportReplay();
}

TEST(ReplayFile, RefusesDamagedTextWithTheReason) {
    const std::string good = ExportedMatch();
    ASSERT_TRUE(ReplayFile::FromJson(good));
    // Works on a fresh copy and changes the first match only. A pattern that is missing is
    // recorded by EXPECT, and replace then throws std::out_of_range.
    const auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return text.replace(at, from.size(), to);
    };
    struct Case {
        std::string text;
        const char* says;
    };
    // Most cases change one value and leave the JSON well formed, so the reader of the fields has
    // to notice. A last tick of 3 lies before the first command at tick 37, and "2" is the right
    // count in the wrong type. The long run of brackets must be stopped by the depth limit.
    const Case cases[] = {
        {good.substr(0, good.size() / 2), "JSON"},
        {"[]", "not an object"},
        {"{\"format\":\"other\"}", "not a replay"},
        {replaced("\"tickRate\":60", "\"tickRate\":0"), "tickRate"},
        {replaced("\"playerCount\":2", "\"playerCount\":\"2\""), "playerCount"},
        {replaced("\"lastTick\":300", "\"lastTick\":3"), "tick"},
        {replaced("\"startConfig\":\"", "\"startConfig\":\"#AAA"), "foreign character"},
        {replaced("\"player\":1", "\"player\":7"), "player"},
        {std::string(100000, '['), "deep"},
    };
    for (const Case& c : cases) {
        const auto replay = ReplayFile::FromJson(c.text);
        ASSERT_FALSE(replay) << c.says;
        SCOPED_TRACE(c.says);
        EXPECT_NE(replay.Error().find(c.says), std::string::npos) << replay.Error();
    }
}

TEST(ReplayRunner, APlaybackThatDisagreesWithTheRecordingIsReported) {
    std::string text = ExportedMatch();
    auto replay = ReplayFile::FromJson(text);
    ASSERT_TRUE(replay);
    // Calling front on an empty list would be undefined, so the test stops here if no checksum was
    // recorded.
    ASSERT_FALSE(replay->Checksums.empty());
    // Flipping the lowest bit always gives a different value, and only this one entry is changed,
    // which is why a single desync is expected.
    replay->Checksums.front().Value ^= 1;
    log::Capture capture;
    auto playback = ReplayRunner::Create(Battle::Factory(), std::move(*replay));
    ASSERT_TRUE(playback);
    (*playback)->SetPlaybackSpeed(1e9);  // clamped
    EXPECT_EQ((*playback)->PlaybackSpeed(), ReplayRunner::kMaxPlaybackSpeed);
    (*playback)->RunTicks(1000);
    // The 1000 ticks requested exceed the 300 recorded, so playback has reached its end.
    EXPECT_TRUE((*playback)->Finished());
    ASSERT_EQ((*playback)->Desyncs().size(), 1u);
    EXPECT_EQ((*playback)->Desyncs().front().Source, "replay");
    EXPECT_EQ((*playback)->LocalPlayer(), 0) << "a replay is watched from player 0's seat";
    EXPECT_FALSE((*playback)->IsLocalSlot(0)) << "and takes no commands";
}

}  // namespace
}  // namespace ombrel::lockstep
