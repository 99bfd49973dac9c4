// Battles against the server's bot: the launcher's road from the bot reply on, the bot beating a
// player who does nothing, the replay of that battle ending as it did, and the replies that must
// not start a battle.

#include <gtest/gtest.h>

#include "battle_game.h"
#include "match/battle_runner.h"
#include "match/client_controller_bot.h"
#include "match/game_play_manager.h"
#include "match/match_launcher.h"
#include "match/player_client.h"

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
    for (const char* id : {"rush_u", "automagun_u", "rustyb_u", "minir_u", "mammoth_u", "walker_u", "healbot_u", "evac_u"}) {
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
    ASSERT_TRUE(game.RunUntil([] { return GamePlayManager::Find() != nullptr && GamePlayManager::Find()->MatchRunning(); }, 8));
}

TEST(BotBattle, TheBotBeatsAnIdlePlayerAndTheReplayEndsAsTheBattleDid) {
    std::string replay;
    ResultScreenData played;
    {
        BattleGame game(5);
        StartBotBattle(game);
        EXPECT_EQ(game.Session().GAME_MODE, E_GameMode::ONLINE_BOT);
        EXPECT_TRUE(game.Session().IM_HOST);
        EXPECT_EQ(game.Session().RIVAL_PLAYER_NICKNAME, "Velka") << "the bot passes for a player";
        const auto* bot = dynamic_cast<const ClientControllerBot*>(GamePlayManager::Find()->RivalClient()->GetController());
        ASSERT_NE(bot, nullptr);
        EXPECT_EQ(bot->Hand().size(), 4u);
        for (const auto& card : bot->Hand()) EXPECT_NE(card.DeckIUnitID, "thunder_s") << "a hand holds no spell";
        ASSERT_TRUE(game.RunUntil([&] { return game.Hud().results.has_value(); }, 200)) << "the battle ended";
        played = *game.Hud().results;
        EXPECT_EQ(played.result, E_GameResults::DEFEAT);
        EXPECT_GT(played.rivalStars, 0);
        replay = GamePlayManager::Find()->ReplayText();
        ASSERT_FALSE(replay.empty()) << "a battle against the bot is recorded";
    }
    BattleGame viewer(5);
    protocol::BattleHistoryData entry;
    entry.MatchID = "1-2-3-4-p1a2";
    entry.GameModeEnum = E_GameMode::ONLINE_BOT;
    entry.HostNickName = "Rook";
    entry.GuestNickName = "Velka";
    ASSERT_TRUE(viewer.Launcher().LaunchReplayGame(replay, entry, false, false));
    ASSERT_TRUE(viewer.RunUntil([&] { return viewer.Hud().results.has_value(); }, 200)) << "the replay played to its end";
    EXPECT_EQ(viewer.Session().GAME_MODE, E_GameMode::REPLAY);
    EXPECT_EQ(viewer.Hud().results->result, played.result);
    EXPECT_EQ(viewer.Hud().results->localStars, played.localStars);
    EXPECT_EQ(viewer.Hud().results->rivalStars, played.rivalStars);
}

TEST(BotBattle, RepliesThatCannotStartABattleStartNone) {
    BattleGame game(5);
    struct Case {
        const char* what;
        std::function<void(protocol::PlayerJoinedData&)> spoil;
    };
    const Case cases[] = {
        {"a short deck", [](protocol::PlayerJoinedData& bot) { bot.RivalBattleUnits.resize(5); }},
        {"an unknown card", [](protocol::PlayerJoinedData& bot) { bot.RivalBattleUnits[3].DeckIUnitID = "nosuch_u"; }},
        {"a turret in the hand", [](protocol::PlayerJoinedData& bot) { bot.RivalBattleUnits[0].DeckIUnitID = "blaster_t"; }},
        {"a troop as turret", [](protocol::PlayerJoinedData& bot) { bot.RivalTopTurret.DeckIUnitID = "rush_u"; }},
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
    EXPECT_EQ(game.Launcher().LauncherState(), MatchLauncher::State::Error) << "a failed reply carries no rival";
}

TEST(BotBattle, OnePressLaunchesOneBattle) {
    BattleGame game(5);
    game.Launcher().TestBattleBtnCallback();
    game.Launcher().TestBattleBtnCallback();
    game.Launcher().BattleBtnCallback();
    ASSERT_TRUE(game.RunUntil([] { return BattleRunner::Instance().Running(); }, 5));
    EXPECT_EQ(game.Session().GAME_MODE, E_GameMode::TEST_DECK) << "the presses after the first changed nothing";
    const lockstep::Runner* first = BattleRunner::Instance().Current();
    game.Launcher().TestBattleBtnCallback();
    game.Frames(60);
    EXPECT_EQ(BattleRunner::Instance().Current(), first);
}

}  // namespace
}  // namespace ombrel::match::testing
