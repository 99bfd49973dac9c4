// Whole battles watched through their views: two devices over a slow link, each predicting and
// rolling back, each with its own battle scene. After the match every view must agree with the
// verified frame: one view per entity that has a template, in the entity's place, with its side,
// state and health, and nothing left over.

#include <gtest/gtest.h>

#include <map>

#include "battle_stage.h"
#include "lockstep/local_runner.h"
#include "lockstep/loopback_relay.h"
#include "lockstep/network_runner.h"
#include "lockstep/simulated_link.h"
#include "sim/battle_simulation.h"
#include "sim/frame.h"
#include "view_agreement.h"

namespace ombrel::battleview {
namespace {

using lockstep::testing::Micros;
using lockstep::testing::SimulatedLink;
using testing::Catalogue;
using testing::Disagreements;
using testing::Stage;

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
        devices.push_back(std::make_unique<lockstep::NetworkRunner>(
            sim::BattleSimulation::Factory(cards.assets), links.back()->Device()));
        stages.push_back(std::make_unique<Stage>());
        stages.back()->Updater().Bind(devices.back().get());
    }
    relay.Begin(now);
    std::vector<testing::Play> play{testing::Play(5u, 14), testing::Play(6u, 14)};
    std::vector<std::int32_t> lastTick(2, -1);
    constexpr Micros kFrame{16'667};
    auto ended = [&](int p) {
        return devices[p]->Started() &&
               static_cast<const sim::Frame&>(devices[p]->VerifiedFrame()).Global().MatchEnded;
    };
    int mostViews = 0;
    auto step = [&](bool commands) {
        now += kFrame;
        relay.Update(now);
        for (int p = 0; p < 2; ++p) {
            lockstep::NetworkRunner& device = *devices[static_cast<std::size_t>(p)];
            if (commands && device.Started() &&
                device.PredictedTick() != lastTick[static_cast<std::size_t>(p)]) {
                lastTick[static_cast<std::size_t>(p)] = device.PredictedTick();
                if (auto c = play[static_cast<std::size_t>(p)].Next(p))
                    static_cast<void>(device.SendCommand(*c));
            }
            device.Update(kFrame);
            stages[static_cast<std::size_t>(p)]->Frame();
        }
        mostViews = std::max(mostViews, static_cast<int>(stages[0]->Updater().ViewCount()));
    };
    for (int frame = 0; frame < 60 * 90 && !(ended(0) && ended(1)); ++frame)
        step(true);
    ASSERT_TRUE(ended(0) && ended(1));
    for (int frame = 0; frame < 120; ++frame)
        step(false);
    EXPECT_GT(mostViews, 6) << "the battle was crowded enough to show something";
    for (int p = 0; p < 2; ++p) {
        for (const auto& d : devices[static_cast<std::size_t>(p)]->Desyncs())
            ADD_FAILURE() << "divergence at tick " << d.Tick;
        const auto& frame =
            static_cast<const sim::Frame&>(devices[static_cast<std::size_t>(p)]->VerifiedFrame());
        for (const std::string& fault : Disagreements(*stages[static_cast<std::size_t>(p)], frame, p)) {
            ADD_FAILURE() << "device " << p << ": " << fault;
        }
    }
}

// A training battle of two bots has no local player, so every view shows on the rival side; the
// rewards still follow the player who owns the unit: a loss costs its owner's agent and pays the
// other side's.
TEST(BattleViews, ATrainingBattleRewardsEachAgentForItsOwnLossesAndKills) {
    Stage stage;
    lockstep::StartParameters start;
    sim::RuntimeConfig config = testing::Config(17, 120, "BOT_TRAINING");
    config.k_energyRegenTime = lockstep::FP::FromDouble(0.05);
    start.Config = config.ToByteArray();
    auto runner = lockstep::LocalRunner::Create(sim::BattleSimulation::Factory(stage.Cards().assets), start,
                                                {}, std::nullopt);
    ASSERT_TRUE(runner);
    stage.Updater().Bind(runner->get());
    // Each kind of reward is worth a power of ten, so a sum tells what was given.
    const std::map<AgentReward, float> worth{
        {AgentReward::OWN_UNIT_DESTROY, 1}, {AgentReward::ENEMY_UNIT_DESTROY, 10},
        {AgentReward::MAKE_DAMAGE, 100},    {AgentReward::MAKE_BUFFED, 1000},
        {AgentReward::FAIL_SPELL, 10000},   {AgentReward::DAMAGE_SPELL, 100000}};
    int ownLosses[2] = {0, 0};
    int kills[2] = {0, 0};
    stage.Units().rewards.amount = [&](AgentReward kind) { return worth.at(kind); };
    stage.Units().rewards.give = [&](int client, float amount) {
        ASSERT_TRUE(client == 0 || client == 1);
        if (amount == 1) ++ownLosses[client];
        if (amount == 10 || amount == 100010) ++kills[client];
    };
    std::vector<testing::Play> play{testing::Play(3u, 4), testing::Play(4u, 4)};
    for (int frame = 0; frame < 60 * 40; ++frame) {
        for (int p = 0; p < 2; ++p) {
            if (auto c = play[static_cast<std::size_t>(p)].Next(p))
                static_cast<void>((*runner)->SendCommand(p, *c));
        }
        (*runner)->RunTicks(1);
        stage.Frame();
    }
    EXPECT_GT(ownLosses[0], 0) << "player index 0 lost no unit to reward";
    EXPECT_GT(ownLosses[1], 0) << "player index 1 lost no unit to reward";
    EXPECT_EQ(kills[1], ownLosses[0]);
    EXPECT_EQ(kills[0], ownLosses[1]);
}

}  // namespace
}  // namespace ombrel::battleview
