// Whole recorded battles: seeded matches in each game mode and event sub-mode, both sides driven by
// the command stream the whole-battle tests use (ordinary play mixed with hostile values), on the
// shipped lane graph and the tests' card set, built in code. Each match reports its checksum every
// ten seconds of play, so a divergence shows where it began, and ends with the checksum of its last
// frame folded with the exported replay text.

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "lockstep/crc64.h"
#include "lockstep/local_runner.h"
#include "sim/battle_driver.h"
#include "sim/battle_simulation.h"
#include "sim/frame.h"
#include "sim/unit_fixtures.h"
#include "workload.h"

namespace ombrel::simcheck {
namespace {

using sim::driving::Mode;

constexpr std::int32_t kTicksPerSecond = 61;
constexpr std::int32_t kCheckpointTicks = 10 * kTicksPerSecond;

struct RecordedMatch {
    Mode mode;
    std::int32_t seed;
    std::int32_t matchSeconds;
    int commandEvery;  // ticks between one player's commands, on average
    bool rolledBack;   // restored and re-simulated after every tick
};

const std::shared_ptr<lockstep::AssetDatabase>& Assets() {
    static const auto assets = sim::fixtures::BattleAssets();
    return assets;
}

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "recorded match: %s\n", what.c_str());
    std::exit(1);
}

std::uint64_t Play(const RecordedMatch& match) {
    lockstep::StartParameters start;
    start.Config = sim::driving::BattleConfig(match.mode, match.seed, match.matchSeconds).ToByteArray();
    start.PlayerCount = 2;
    lockstep::RunnerOptions options;
    options.RollbackAlways = match.rolledBack;
    options.RollbackDepth = 3;
    auto runner = lockstep::LocalRunner::Create(sim::BattleSimulation::Factory(Assets()), start, options, 0);
    if (!runner.Ok()) Fail(runner.Error());

    sim::driving::CommandStream commands(static_cast<std::uint32_t>(match.seed) * 2654435761u,
                                         match.commandEvery);
    // Play on for a second past the result, so that what follows it is checked too; the limit only
    // stops a match that would never end.
    const std::int32_t lastTick = (match.matchSeconds * 3 + 30) * kTicksPerSecond;
    std::int32_t afterEnd = 0;
    while (afterEnd < kTicksPerSecond && (*runner)->VerifiedTick() < lastTick) {
        for (int player = 0; player < 2; ++player) {
            if (auto command = commands.Next(player))
                static_cast<void>((*runner)->SendCommand(player, *command));
        }
        (*runner)->RunTicks(1);
        const auto& frame = static_cast<const sim::Frame&>((*runner)->VerifiedFrame());
        if (frame.Global().MatchEnded) ++afterEnd;
        const std::int32_t tick = (*runner)->VerifiedTick();
        if (tick % kCheckpointTicks == 0) {
            char label[16];
            std::snprintf(label, sizeof label, "t%05d", static_cast<int>(tick));
            Checkpoint(label, frame.Checksum());
        }
    }
    if (afterEnd == 0) Fail("the match did not end");
    if (!(*runner)->Desyncs().empty())
        Fail("re-simulation diverged at tick " + std::to_string((*runner)->Desyncs().front().Tick));
    const std::string replay = (*runner)->ExportReplay();
    return lockstep::Crc64(std::as_bytes(std::span(replay)), (*runner)->VerifiedFrame().Checksum());
}

std::function<std::uint64_t()> Recorded(RecordedMatch match) {
    return [match] { return Play(match); };
}

const Registration kOnlineBot{"battle/online-bot", Recorded({{"ONLINE_BOT", nullptr}, 101, 24, 6, false})};
const Registration kOnline{"battle/online", Recorded({{"ONLINE", nullptr}, 102, 24, 6, false})};
const Registration kFriendly{"battle/friendly-rolled-back",
                             Recorded({{"FRIENDLY", nullptr}, 103, 24, 6, true})};
const Registration kTutorial{"battle/tutorial", Recorded({{"TUTORIAL", nullptr}, 104, 24, 6, false})};
const Registration kHorde{"battle/horde", Recorded({{"HORDE", nullptr}, 105, 24, 6, false})};
const Registration kMegaBot{"battle/event-mega-bot",
                            Recorded({{"ONLINE_EVENT_BOT", "MEGA_BOT"}, 106, 24, 6, false})};
const Registration kEnergySupply{"battle/event-energy-supply",
                                 Recorded({{"ONLINE_EVENT", "ENERGY_SUPPLY"}, 107, 24, 6, false})};
const Registration kRandomNodes{"battle/event-random-nodes",
                                Recorded({{"ONLINE_EVENT_BOT", "RANDOM_NODES"}, 108, 24, 6, false})};
const Registration kNuclearAttack{"battle/event-nuclear-attack",
                                  Recorded({{"ONLINE_EVENT_BOT", "NUCLEAR_ATTACK"}, 109, 24, 6, false})};
// A three-minute clock and one command a second: the lanes, not the clock, decide this one.
const Registration kSparse{"battle/online-sparse", Recorded({{"ONLINE", nullptr}, 110, 180, 60, false})};

}  // namespace
}  // namespace ombrel::simcheck
