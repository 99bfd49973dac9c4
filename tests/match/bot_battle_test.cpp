// Battles against the server's bot: the launcher's road from the bot reply on, the bot beating a
// player who does nothing and giving way to one who keeps playing cards, by either way it decides; the
// replay of a battle ending as it did, also after overtime and when watched from the other side;
// the replies that must not start a battle, and a launch given up while its map loads; the deck a
// practice rival deals itself; a fake chat that outlives its battle, and a chat number nobody
// knows; and the agent's view of the board (its turret spots among it) and its
// launches outside the side's points.

#include <algorithm>
#include <sstream>

#include <gtest/gtest.h>

#include "battle_game.h"
#include "core/log.h"
#include "driver.h"
#include "engine/random.h"
#include "lockstep/replay_file.h"
#include "match/agent_parameters.h"
#include "match/battle_runner.h"
#include "match/chat_event_handler.h"
#include "match/client_controller_bot.h"
#include "match/game_play_manager.h"
#include "match/match_launcher.h"
#include "match/player_client.h"
#include "platform/agents/agent.h"
#include "platform/services/analytics_gateway.h"
#include "script.h"
#include "shell/analytics_manager.h"
#include "sim/commands.h"
#include "sim/frame.h"
#include "sim/runtime_config.h"

namespace ombrel::match::testing {
namespace {

using protocol::E_GameMode;
using protocol::E_GameResults;

protocol::PlayerJoinedData ServerBot() {
    protocol::PlayerJoinedData bot;
    bot.RivalNickName = "Velka";
    bot.RivalRanking = 40;
    bot.RivalLevel = 2;
    bot.BotID = "bot-7";
    for (const char* id :
         {"rush_u", "automagun_u", "rustyb_u", "minir_u", "mammoth_u", "walker_u", "healbot_u", "evac_u"}) {
        bot.RivalBattleUnits.push_back({id, 1});
    }
    bot.RivalTopTurret = {"blaster_t", 1};
    bot.RivalBotTurret = {"rapidf_t", 1};
    return bot;
}

// A player past the tutorial whose search found nobody, facing the server's bot.
void StartBotBattle(BattleGame& game) {
    game.Session().GAME_MODE = E_GameMode::ONLINE;
    game.Launcher().OnLocalBotInfoReceived(true, ServerBot());
    ASSERT_TRUE(game.RunUntil(
        [] { return GamePlayManager::Find() != nullptr && GamePlayManager::Find()->MatchRunning(); }, 8));
}

// The game analytics the battle reports to, for the length of a test.
struct GameAnalytics : platform::services::AnalyticsGateway {
    GameAnalytics() { shell::AnalyticsManager::Install(this); }
    ~GameAnalytics() { shell::AnalyticsManager::Install(nullptr); }
    GameAnalytics(const GameAnalytics&) = delete;
    GameAnalytics& operator=(const GameAnalytics&) = delete;
};

// The stages the game analytics heard of one progression, in order.
std::vector<std::string> Stages(const GameAnalytics& analytics, const std::string& progression) {
    std::vector<std::string> stages;
    for (const auto& record : analytics.Find(platform::services::AnalyticsService::Game, progression)) {
        if (record.kind != "progression") continue;
        for (const auto& [key, value] : record.properties)
            if (key == "status") stages.push_back(value);
    }
    return stages;
}

TEST(BotBattle, TheBotBeatsAnIdlePlayerAndTheReplayEndsAsTheBattleDid) {
    std::string replay;
    ResultScreenData played;
    {
        BattleGame game(5);
        GameAnalytics analytics;
        StartBotBattle(game);
        EXPECT_EQ(game.Session().GAME_MODE, E_GameMode::ONLINE_BOT);
        EXPECT_TRUE(game.Session().IM_HOST);
        EXPECT_EQ(game.Session().RIVAL_PLAYER_NICKNAME, "Velka") << "the bot passes for a player";
        const auto* bot =
            dynamic_cast<const ClientControllerBot*>(GamePlayManager::Find()->RivalClient()->GetController());
        ASSERT_NE(bot, nullptr);
        EXPECT_EQ(bot->Hand().size(), 4u);
        for (const auto& card : bot->Hand())
            EXPECT_NE(card.DeckIUnitID, "thunder_s") << "a hand holds no spell";
        ASSERT_TRUE(game.RunUntil([&] { return game.Hud().results.has_value(); }, 200)) << "the battle ended";
        played = *game.Hud().results;
        EXPECT_EQ(played.result, E_GameResults::DEFEAT);
        EXPECT_GT(played.rivalStars, 0);
        EXPECT_TRUE(game.Analytics().Has("BATTLE_END"));
        EXPECT_TRUE(game.Analytics().Has("LostBattle")) << "the lost battle is named to the attribution";
        // The battle's progression is begun at the start and failed at the loss, under the map's name.
        EXPECT_EQ(Stages(analytics, "CompetitiveMatch" + game.Session().MAP_GUID),
                  (std::vector<std::string>{"start", "fail"}));
        replay = GamePlayManager::Find()->ReplayText();
        ASSERT_FALSE(replay.empty()) << "a battle against the bot is recorded";
    }
    BattleGame viewer(5);
    // A battle fought in a league arena plays back where the leagues play, as the player's own would.
    viewer.Meta().SeasonsConfig = std::make_shared<protocol::SeasonsConfig>();
    viewer.Meta().SeasonsConfig->ArenaLeagueStart = 6;
    viewer.Player().playerInfo->CurrentArena = 11;
    EXPECT_EQ(viewer.Launcher().GetCurrentMapGUID(), "Arena5");
    protocol::BattleHistoryData entry;
    entry.MatchID = "1-2-3-4-p1a2";
    entry.GameModeEnum = E_GameMode::ONLINE_BOT;
    entry.Arena = 12;
    entry.HostNickName = "Rook";
    entry.GuestNickName = "Velka";
    log::Capture logged;
    ASSERT_TRUE(viewer.Launcher().LaunchReplayGame(replay, entry, false, false));
    ASSERT_TRUE(viewer.RunUntil([&] { return viewer.Hud().results.has_value(); }, 200))
        << "the replay played to its end";
    EXPECT_EQ(viewer.Session().GAME_MODE, E_GameMode::REPLAY);
    // A replay asks the server for nothing, so no reward went missing.
    EXPECT_FALSE(viewer.Session().LastBattleResult.BackEndRewardsMissing);
    EXPECT_FALSE(logged.Contains("reward response")) << logged.Text();
    EXPECT_EQ(viewer.Session().MAP_GUID, "Arena5");
    EXPECT_EQ(viewer.World().ActiveScene().Name(), "Arena5");
    EXPECT_EQ(viewer.Hud().results->result, played.result);
    EXPECT_EQ(viewer.Hud().results->localStars, played.localStars);
    EXPECT_EQ(viewer.Hud().results->rivalStars, played.rivalStars);
}

// Plays the battle to its result: an idle player never touches the hand, a sensible one taps the
// next card of the hand every two seconds, as the energy allows.
ResultScreenData PlayToTheEnd(BattleGame& game, bool sensible) {
    std::ostringstream out;
    drive::Driver driver(game.Driven(), out, "player.txt");
    for (int round = 0; round < 200 && !game.Hud().results; ++round) {
        if (sensible) {
            std::istringstream tap("tap UnitButton" + std::to_string(round % 4) + "\n");
            driver.Run(drive::ReadScript(tap, "player.txt"));
        }
        game.RunUntil([&] { return game.Hud().results.has_value(); }, 2);
    }
    EXPECT_TRUE(game.Hud().results.has_value()) << "the battle ended";
    return game.Hud().results.value_or(ResultScreenData{});
}

TEST(BotBattle, TheBotBeatsAnIdlePlayerAndGivesWayToPlayByEitherWayItDecides) {
    struct Case {
        const char* what;
        bool agent;
        bool sensible;
    };
    const Case cases[] = {
        {"scripted bot, idle player", false, false},
        {"scripted bot, playing player", false, true},
        {"agent, idle player", true, false},
        {"agent, playing player", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BattleGame game(5);
        // The agent takes over once the player's trophies reach the trigger.
        game.Meta().GeneralGameConfig->RankingTriggerAI = c.agent ? 0 : 1000;
        StartBotBattle(game);
        EXPECT_EQ(game.Session().usingAdvancedIA, c.agent);
        const ResultScreenData result = PlayToTheEnd(game, c.sensible);
        if (c.sensible) {
            // The hand played at its usual spots breaks into the bot's base; whether it wins the
            // battle too depends on the draw.
            EXPECT_GT(result.localStars, 0);
            EXPECT_EQ(result.result, result.localStars > result.rivalStars   ? E_GameResults::VICTORY
                                     : result.localStars < result.rivalStars ? E_GameResults::DEFEAT
                                                                             : E_GameResults::DRAW)
                << "the result follows the stars";
        } else {
            EXPECT_EQ(result.result, E_GameResults::DEFEAT);
            EXPECT_EQ(result.localStars, 0);
            EXPECT_GT(result.rivalStars, 0);
        }
    }
}

// A sensible player keeps its energy for when it counts: it answers every rival unit that comes
// near the middle of the board with the dearest card it can pay for, so that its units meet the
// attack before its own base, and otherwise plays only as the energy nears its cap, so that none
// is wasted. Its units take the lanes as the junctions stand.
ResultScreenData PlaySensibly(BattleGame& game) {
    const auto cost = [&](int slot) {
        return game.Units().GetUnitData(game.Hud().CardInSlot(slot)).EnergyCost;
    };
    for (int step = 0; step < 1000 && !game.Hud().results; ++step) {
        const GamePlayManager* manager = GamePlayManager::Find();
        const PlayerClient* own = manager != nullptr ? manager->LocalClient() : nullptr;
        const lockstep::Runner* runner = BattleRunner::Instance().Current();
        // The battle's own units are read from its verified frame, as the player sees them.
        auto* frame = runner != nullptr
                          ? const_cast<sim::Frame*>(dynamic_cast<const sim::Frame*>(&runner->VerifiedFrame()))
                          : nullptr;
        if (own != nullptr && frame != nullptr) {
            // The rival's base stands at x 14, the middle at 0, the own base at -14.
            bool threatened = false;
            for (const sim::Unit* unit : frame->GetAllUnits())
                threatened = threatened || (unit->fields.PlayerOwner.Index() == 1 &&
                                            unit->transform.Position.X.AsFloat() < 4);
            int dearest = -1;
            for (int slot = 0; slot < 4; ++slot) {
                if (cost(slot) <= own->GetEnergy() && (dearest < 0 || cost(slot) > cost(dearest)))
                    dearest = slot;
            }
            if (dearest >= 0 && (threatened || own->GetEnergy() >= 9)) {
                game.Play("tap UnitButton" + std::to_string(dearest) + "\n", "player.txt");
            }
        }
        game.RunUntil([&] { return game.Hud().results.has_value(); }, 0.5);
    }
    EXPECT_TRUE(game.Hud().results.has_value()) << "the battle ended";
    return game.Hud().results.value_or(ResultScreenData{});
}

// The bot's choices follow the engine's generator, seeded here, and the battle draws nothing at
// random outside the events, so each seed plays the same battle every time. Each way the bot
// decides (the agent, or the scripted bot) is a test of its own, so that the two run side by side.
class SensiblePlay : public ::testing::TestWithParam<bool> {};

TEST_P(SensiblePlay, TheBotLosesToIt) {
    constexpr int kSeeds = 6;
    const bool agent = GetParam();
    int wins = 0;
    std::string record;
    for (std::uint64_t seed = 1; seed <= kSeeds; ++seed) {
        engine::Random::Seed(seed);
        BattleGame game(5);
        game.Meta().GeneralGameConfig->RankingTriggerAI = agent ? 0 : 1000;
        StartBotBattle(game);
        ASSERT_EQ(game.Session().usingAdvancedIA, agent);
        const ResultScreenData result = PlaySensibly(game);
        wins += result.result == E_GameResults::VICTORY;
        if (result.result == E_GameResults::VICTORY) {
            EXPECT_TRUE(game.Analytics().Has("WonBattle" + std::to_string(result.localStars) + "star"));
        }
        record += " " + std::to_string(result.localStars) + ":" + std::to_string(result.rivalStars);
    }
    EXPECT_GE(wins, kSeeds - 1) << "stars by seed:" << record;
}

INSTANTIATE_TEST_SUITE_P(BotBattle, SensiblePlay, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& way) {
                             return way.param ? "Agent" : "ScriptedBot";
                         });

// A battle too short for either side to reach a base goes into overtime, which speeds the units up
// and the energy: a replay that started with those speeds would not end as the battle did.
TEST(BotBattle, AReplayEndsAsItsBattleDidAfterOvertimeAndSeenFromTheOtherSide) {
    std::string replay;
    ResultScreenData played;
    {
        BattleGame game(5);
        game.Meta().GeneralGameConfig->MatchTimeSeconds = 4;
        game.Meta().GeneralGameConfig->DoubleEnergyTimeSeconds = 2;
        game.Meta().GeneralGameConfig->OvertimeSeconds = 120;
        StartBotBattle(game);
        played = PlayToTheEnd(game, false);
        ASSERT_TRUE(game.Hud().overtime) << "the battle went into overtime";
        ASSERT_NE(played.result, E_GameResults::DRAW) << "and was decided in it";
        replay = GamePlayManager::Find()->ReplayText();
        ASSERT_FALSE(replay.empty());
    }
    const auto mirror = [](E_GameResults result) {
        return result == E_GameResults::VICTORY  ? E_GameResults::DEFEAT
               : result == E_GameResults::DEFEAT ? E_GameResults::VICTORY
                                                 : result;
    };
    for (const bool guestSide : {false, true}) {
        SCOPED_TRACE(guestSide ? "watched by the rival" : "watched by the player");
        BattleGame viewer(5);
        protocol::BattleHistoryData entry;
        entry.MatchID = "5-6-7-8-p1a2";
        entry.GameModeEnum = E_GameMode::ONLINE_BOT;
        entry.HostNickName = "Rook";
        entry.GuestNickName = "Velka";
        entry.HostSimID = 0;
        entry.GuestSimID = 1;
        // As the battle history launches it for the player who was the host or the guest.
        const bool invertHost = guestSide ? entry.GuestSimID == 0 : entry.HostSimID == 1;
        ASSERT_TRUE(viewer.Launcher().LaunchReplayGame(replay, entry, guestSide, invertHost));
        EXPECT_EQ(viewer.Session().IM_HOST, !guestSide);
        ASSERT_TRUE(viewer.RunUntil([&] { return viewer.Hud().results.has_value(); }, 300));
        const ResultScreenData& seen = *viewer.Hud().results;
        EXPECT_TRUE(viewer.Hud().overtime);
        EXPECT_EQ(seen.result, guestSide ? mirror(played.result) : played.result);
        EXPECT_EQ(seen.localStars, guestSide ? played.rivalStars : played.localStars);
        EXPECT_EQ(seen.rivalStars, guestSide ? played.localStars : played.rivalStars);
        EXPECT_EQ(seen.localNickname, guestSide ? "Velka" : "Rook");
    }
}

// A training run has no player on this device: each bot's junction switches must reach the battle
// as its own side's, or neither bot ever turns a lane.
TEST(BotBattle, InATrainingRunBothBotsSwitchTheirOwnJunctions) {
    BattleGame game(5);
    game.Session().IS_BOT_TRAINING = true;
    game.Launcher().BattleButtonPressed();
    ASSERT_TRUE(game.RunUntil([] { return BattleRunner::Instance().Running(); }, 5));
    EXPECT_EQ(game.Session().GAME_MODE, E_GameMode::BOT_TRAINING);
    ASSERT_FALSE(BattleRunner::Instance().LocalPlayer().has_value());
    // Junctions 0, 1 and 4 are the left side's, 2, 3 and 5 the right side's.
    bool leftSwitched = false, rightSwitched = false;
    const bool both = game.RunUntil(
        [&] {
            const lockstep::Runner* runner = BattleRunner::Instance().Current();
            const auto* frame =
                runner != nullptr ? dynamic_cast<const sim::Frame*>(&runner->VerifiedFrame()) : nullptr;
            if (frame == nullptr) return false;
            const auto& state = frame->Global().DirectablePathNodesState;
            leftSwitched = leftSwitched || state[0] || state[1] || state[4];
            rightSwitched = rightSwitched || state[2] || state[3] || state[5];
            return leftSwitched && rightSwitched;
        },
        20);
    EXPECT_TRUE(both) << "left switched: " << leftSwitched << ", right switched: " << rightSwitched;
}

TEST(BotBattle, RepliesThatCannotStartABattleStartNone) {
    BattleGame game(5);
    struct Case {
        const char* what;
        std::function<void(protocol::PlayerJoinedData&)> spoil;
    };
    const Case cases[] = {
        {"a short deck", [](protocol::PlayerJoinedData& bot) { bot.RivalBattleUnits.resize(5); }},
        {"an unknown card",
         [](protocol::PlayerJoinedData& bot) { bot.RivalBattleUnits[3].DeckIUnitID = "nosuch_u"; }},
        {"a turret in the hand",
         [](protocol::PlayerJoinedData& bot) { bot.RivalBattleUnits[0].DeckIUnitID = "blaster_t"; }},
        {"a troop as turret",
         [](protocol::PlayerJoinedData& bot) { bot.RivalTopTurret.DeckIUnitID = "rush_u"; }},
    };
    for (const Case& c : cases) {
        game.Launcher().ResetLaunchState();
        game.Session().GAME_MODE = E_GameMode::ONLINE;
        protocol::PlayerJoinedData bot = ServerBot();
        c.spoil(bot);
        game.Launcher().OnLocalBotInfoReceived(true, bot);
        game.Frames(30);
        EXPECT_EQ(game.Launcher().LauncherState(), MatchLauncher::State::Error) << c.what;
        EXPECT_FALSE(BattleRunner::Instance().Running()) << c.what;
        EXPECT_EQ(game.World().ActiveScene().Name(), "Launcher") << c.what;
    }
    game.Launcher().ResetLaunchState();
    game.Launcher().OnLocalBotInfoReceived(false, std::nullopt);
    EXPECT_EQ(game.Launcher().LauncherState(), MatchLauncher::State::Error)
        << "a failed reply carries no rival";
}

TEST(BotBattle, ADamagedReplayStartsNothingAndTheNextOnePlays) {
    lockstep::ReplayFile sound;
    sound.Start.Config = sim::RuntimeConfig{}.ToByteArray();
    lockstep::ReplayFile threePlayers = sound;
    threePlayers.Start.PlayerCount = 3;
    lockstep::ReplayFile shortConfig = sound;
    shortConfig.Start.Config.resize(shortConfig.Start.Config.size() / 2);
    const std::string text = sound.ToJson();
    const std::pair<const char*, std::string> damaged[] = {
        {"empty", ""},
        {"cut short", text.substr(0, text.size() / 2)},
        {"three players", threePlayers.ToJson()},
        {"a cut configuration", shortConfig.ToJson()},
        {"too large", std::string(MatchLauncher::kMaxReplayTextBytes + 1, ' ')},
    };
    BattleGame viewer(5);
    protocol::BattleHistoryData entry;
    entry.MatchID = "1-2-3-4-p1a2";
    for (const auto& [what, replay] : damaged) {
        SCOPED_TRACE(what);
        EXPECT_FALSE(viewer.Launcher().LaunchReplayGame(replay, entry, false, false));
        viewer.Frames(10);
        EXPECT_FALSE(BattleRunner::Instance().Running());
        EXPECT_EQ(viewer.World().ActiveScene().Name(), "Launcher");
    }
    EXPECT_EQ(
        std::count(viewer.Analytics().names.begin(), viewer.Analytics().names.end(), "MAIN_BATTLE_ERROR"),
        std::ssize(damaged))
        << "each refusal is told";
    ASSERT_TRUE(viewer.Launcher().LaunchReplayGame(text, entry, false, false));
    EXPECT_TRUE(viewer.RunUntil([] { return BattleRunner::Instance().Running(); }, 8))
        << "the launcher was left free";
}

// The bot's fake chat is due seconds after it is drawn; by then the runner may have stopped for
// the result screen, or the battle scene may be gone. Either way the message goes nowhere.
TEST(BotBattle, AFakeChatDueAfterTheRunnerOrTheBattleSceneHasGoneSendsNothing) {
    enum class Ending { None, RunnerStops, SceneGoes };
    for (const Ending ending : {Ending::None, Ending::RunnerStops, Ending::SceneGoes}) {
        SCOPED_TRACE(static_cast<int>(ending));
        bool drawn = false;
        // Seeds before 14 draw no chat at the start as the battle stands today.
        for (std::uint64_t seed = 14; seed <= 60 && !drawn; ++seed) {
            engine::Random::Seed(seed);
            BattleGame game(5);
            StartBotBattle(game);
            const GamePlayManager* manager = GamePlayManager::Find();
            // Three bot battles in ten start with a fake chat on its way, the manager's only wait then.
            if (!manager->Tweening().IsTweening(&manager->Object())) continue;
            drawn = true;
            if (ending != Ending::None) BattleRunner::Instance().Shutdown();
            if (ending == Ending::SceneGoes) {
                const std::string arena = game.World().ActiveScene().Name();
                game.World().CreateScene("Elsewhere");
                game.World().UnloadScene(arena);
                game.Frames(1);
                EXPECT_EQ(GamePlayManager::Find(), nullptr);
            }
            game.Frames(60 * 8);
            EXPECT_EQ(game.Hud().chats.empty(), ending != Ending::None);
        }
        EXPECT_TRUE(drawn) << "no seed drew a fake chat at the start";
    }
}

// The agent sees the battle through a vector of one shape: a side's turret slots that are not
// built are empty slots; and a launch at a point outside the side's list is refused and costs
// the card nothing.
TEST(BotBattle, TheAgentsViewKeepsItsShapeAndALaunchOutsideItsPointsIsRefused) {
    BattleGame game(5);
    game.Meta().GeneralGameConfig->RankingTriggerAI = 0;
    StartBotBattle(game);
    const GamePlayManager* manager = GamePlayManager::Find();
    PlayerClient* rival = manager->RivalClient();
    auto* bot = dynamic_cast<ClientControllerBot*>(rival->GetController());
    ASSERT_NE(bot, nullptr);
    const auto observed = [&] {
        platform::ObservationSink sink;
        bot->CollectObservations(sink);
        return sink.Count();
    };
    const auto turrets = [](int side) {
        const auto* frame =
            dynamic_cast<const sim::Frame*>(&BattleRunner::Instance().Current()->VerifiedFrame());
        return std::count_if(frame->Entities().Turrets.begin(), frame->Entities().Turrets.end(),
                             [side](const sim::Turret& t) {
                                 return t.header.IsActive() && t.fields.PlayerOwner.Index() == side;
                             });
    };
    const std::size_t shape =
        3190 + 3 * manager->Junctions().size() + 2 * manager->RivalLaunchableNodes().size();
    ASSERT_EQ(turrets(0) + turrets(1), 0);
    EXPECT_EQ(observed(), shape) << "no turret on the board";
    ASSERT_TRUE(game.RunUntil([&] { return turrets(1) > 0; }, 30)) << "the bot builds its turrets";
    ASSERT_EQ(turrets(0), 0);
    EXPECT_EQ(observed(), shape) << "turrets on one side only";

    const std::int32_t points = static_cast<std::int32_t>(manager->RivalLaunchableNodes().size());
    ASSERT_GT(points, 0);
    for (const std::int32_t point : {-1, points}) {
        SCOPED_TRACE(point);
        const protocol::DeckUnit card = bot->Hand().at(0);
        const std::int32_t cost = game.Units().GetUnitData(card.DeckIUnitID).EnergyCost;
        // The side's mirror is lent the energy for the launch, so only the point can refuse it.
        const std::int32_t lent = std::max(0, cost + 1 - rival->GetEnergy());
        rival->AddEnergy(lent, false, false);
        const float before = rival->EpisodeReward();
        bot->LaunchCard(0, true, point);
        EXPECT_NEAR(rival->EpisodeReward() - before, AgentParameters::INVALID_LOCATION, 5e-6);
        EXPECT_EQ(bot->Hand().at(0).DeckIUnitID, card.DeckIUnitID) << "the card stays in the hand";
        rival->RemoveEnergy(-lent, false, false);
    }
}

// Each turret slot of the agent's view is one spot of the board: a top turret built alone fills
// the top slot, not the first one; and a turret that overtime has switched off is seen as gone,
// though it still stands on the board.
TEST(BotBattle, TheAgentSeesEachTurretSpotInItsOwnSlotAndASwitchedOffTurretAsGone) {
    BattleGame game(5);
    auto& config = *game.Meta().GeneralGameConfig;
    config.RankingTriggerAI = 0;
    config.MatchTimeSeconds = 8;
    config.DoubleEnergyTimeSeconds = 4;
    config.OvertimeSeconds = 60;
    config.OvertimeDisableTurrets = true;
    StartBotBattle(game);
    const GamePlayManager* manager = GamePlayManager::Find();
    auto* bot = dynamic_cast<ClientControllerBot*>(manager->RivalClient()->GetController());
    ASSERT_NE(bot, nullptr);
    // The bottom spot counts as taken, so the bot builds only its top turret.
    bot->UpdateTurretsFlags(false, true);
    const auto ownSlots = [&] {
        platform::ObservationSink sink;
        bot->CollectObservations(sink);
        const std::size_t at = 2 + 46 * (bot->Hand().size() + bot->Queue().size()) + 20 +
                               3 * manager->Junctions().size() + 2 * manager->RivalLaunchableNodes().size();
        const auto values = sink.Values();
        EXPECT_GE(values.size(), at + 40);
        // Each slot: taken or not, then the turret's card.
        return std::vector<float>(
            values.begin() + static_cast<std::ptrdiff_t>(at),
            values.begin() + static_cast<std::ptrdiff_t>(std::min(values.size(), at + 20)));
    };
    const auto standing = [] {
        const auto* frame =
            dynamic_cast<const sim::Frame*>(&BattleRunner::Instance().Current()->VerifiedFrame());
        return std::count_if(
            frame->Entities().Turrets.begin(), frame->Entities().Turrets.end(),
            [](const sim::Turret& t) { return t.header.IsActive() && t.fields.PlayerOwner.Index() == 1; });
    };
    ASSERT_TRUE(game.RunUntil([&] { return bot->AvoidBuildTop(); }, 6)) << "the top turret was built";
    ASSERT_FALSE(game.Hud().overtime);
    std::vector<float> slots = ownSlots();
    ASSERT_EQ(slots.size(), 20u);
    EXPECT_EQ(slots[0], 0.0f) << "the bottom slot stays empty";
    EXPECT_EQ(slots[10], 1.0f) << "the top slot holds the top turret";
    const int blaster = static_cast<int>(
        std::find(AgentParameters::TURRET_ID.begin(), AgentParameters::TURRET_ID.end(), "blaster_t") -
        AgentParameters::TURRET_ID.begin());
    EXPECT_EQ(slots[11 + blaster], 1.0f) << "and names it";

    ASSERT_TRUE(game.RunUntil([&] { return game.Hud().overtime; }, 10));
    game.Frames(10);
    ASSERT_EQ(standing(), 1) << "the switched-off turret still stands";
    slots = ownSlots();
    EXPECT_EQ(std::count(slots.begin(), slots.end(), 0.0f), 20) << "but no slot holds a working turret";
}

// The bot deals its hand and queue out of the rival deck itself, so a practice battle after a
// battle against a person plays that person's cards, and what the bot took is gone from the deck.
TEST(BotBattle, APracticeRivalDealsItselfTheLastRivalsDeck) {
    BattleGame game(5);
    data::BattleDeck& last = game.Session().RIVAL_DECK;
    last.Units.clear();
    for (const char* id :
         {"rush_u", "automagun_u", "rustyb_u", "minir_u", "mammoth_u", "walker_u", "healbot_u", "evac_u"})
        last.Units.push_back({id, 5});
    last.TopTurret = {"blaster_t", 5};
    last.BotTurret = {"rapidf_t", 5};
    game.Launcher().TestBattleBtnCallback();
    ASSERT_TRUE(game.RunUntil(
        [] { return BattleRunner::Instance().Running() && GamePlayManager::Find() != nullptr; }, 5));
    const auto* bot =
        dynamic_cast<const ClientControllerBot*>(GamePlayManager::Find()->RivalClient()->GetController());
    ASSERT_NE(bot, nullptr);
    ASSERT_EQ(bot->Hand().size(), 4u);
    for (const auto& card : bot->Hand())
        EXPECT_EQ(card.Level, 5) << card.DeckIUnitID << " is the last rival's card";
    EXPECT_TRUE(game.Session().RIVAL_DECK.Units.empty())
        << "the eight cards went to the bot's hand and queue";
}

// A chat message names its text or picture by a number that comes from the other device: one the
// game does not know shows nothing.
TEST(BotBattle, AChatMessageOfAnUnknownNumberShowsNothing) {
    BattleGame game(5);
    StartBotBattle(game);
    for (const std::int32_t id : {-1, ChatEventHandler::kMaxMessageId + 1, 1 << 30, 3}) {
        sim::CommandChatMessage chat;
        chat.messageID = id;
        ASSERT_TRUE(BattleRunner::Instance().Send(chat));
        game.Frames(6);
    }
    game.Frames(30);
    std::vector<int> own;
    for (const auto& [player, id] : game.Hud().chats)
        if (player == 0) own.push_back(id);
    EXPECT_EQ(own, std::vector<int>{3});
}

// The development keys take a base point from the rival (C) or from the own side (V); a
// player's build ignores them.
TEST(BotBattle, DevelopmentKeysTakeABasePointFromEitherSide) {
    for (const bool development : {false, true}) {
        BattleGame game(5);
        game.Session().DevelopmentBuild = development;
        StartBotBattle(game);
        const PlayerClient* local = GamePlayManager::Find()->LocalClient();
        const PlayerClient* rival = GamePlayManager::Find()->RivalClient();
        game.Play("key c\nskip 1\n", "keys.txt");
        EXPECT_EQ(rival->GetHealth(), development ? 2 : 3) << "development build: " << development;
        EXPECT_EQ(local->GetHealth(), 3);
        game.Play("key v\nskip 1\n", "keys.txt");
        EXPECT_EQ(local->GetHealth(), development ? 2 : 3) << "development build: " << development;
        EXPECT_EQ(rival->GetHealth(), development ? 2 : 3);
    }
}

TEST(BotBattle, OnePressLaunchesOneBattle) {
    BattleGame game(5);
    game.Launcher().TestBattleBtnCallback();
    game.Launcher().TestBattleBtnCallback();
    game.Launcher().BattleBtnCallback();
    ASSERT_TRUE(game.RunUntil([] { return BattleRunner::Instance().Running(); }, 5));
    EXPECT_EQ(game.Session().GAME_MODE, E_GameMode::TEST_DECK)
        << "the presses after the first changed nothing";
    const lockstep::Runner* first = BattleRunner::Instance().Current();
    game.Launcher().TestBattleBtnCallback();
    game.Frames(60);
    EXPECT_EQ(BattleRunner::Instance().Current(), first);
}

// A launch given up while its map still loads (the menus opened, a challenge withdrawn) leaves
// nothing behind: the load that finishes later starts no battle, and the next press starts its own.
TEST(BotBattle, AMapThatFinishesLoadingAfterItsLaunchWasGivenUpStartsNothing) {
    BattleGame game(5);
    game.Launcher().TestBattleBtnCallback();
    game.Frames(1);
    ASSERT_NE(game.World().ActiveScene().Name().rfind("Arena", 0), 0u) << "the map is still loading";
    game.Launcher().ResetLaunchState();
    game.Frames(240);
    EXPECT_FALSE(BattleRunner::Instance().Running());
    EXPECT_EQ(game.World().ActiveScene().Name(), "Launcher");
    EXPECT_EQ(game.Session().GAME_MODE, E_GameMode::NONE);
    EXPECT_EQ(game.Launcher().LauncherState(), MatchLauncher::State::None);
    game.Launcher().TestBattleBtnCallback();
    ASSERT_TRUE(game.RunUntil([] { return BattleRunner::Instance().Running(); }, 5));
    EXPECT_EQ(game.Session().GAME_MODE, E_GameMode::TEST_DECK);
}

}  // namespace
}  // namespace ombrel::match::testing
