// The fourth tutorial battle faces the bot: a player who does nothing loses it, and the same
// battle is offered again, since only a win moves the tutorial on.

#include <string>

#include <gtest/gtest.h>

#include "battle_game.h"
#include "match/battle_runner.h"
#include "match/client_controller_bot.h"
#include "match/game_play_manager.h"
#include "match/match_launcher.h"
#include "match/player_client.h"
#include "match/tutorial_manager.h"

namespace ombrel::match::testing {
namespace {

TEST(TutorialRetry, AnIdlePlayerLosesTheFourthTutorialAndMeetsItAgain) {
    BattleGame game(3);
    game.Launcher().BattleButtonPressed();
    ASSERT_TRUE(game.RunUntil([] { return BattleRunner::Instance().Running(); }, 5));
    EXPECT_EQ(game.Session().GAME_MODE, protocol::E_GameMode::TUTORIAL4);
    game.Play("wait-for TutorialMsgButton 12\ntap TutorialMsgButton\n", "retry.txt");

    const auto* bot =
        dynamic_cast<const ClientControllerBot*>(GamePlayManager::Find()->RivalClient()->GetController());
    ASSERT_NE(bot, nullptr) << "the fourth tutorial's rival is the bot";
    EXPECT_TRUE(bot->AvoidBuildTop()) << "and it never builds its top turret";
    ASSERT_TRUE(game.RunUntil([&] { return game.Hud().results.has_value(); }, 260)) << "the battle ended";
    EXPECT_NE(game.Hud().results->result, protocol::E_GameResults::VICTORY);
    EXPECT_GT(game.Hud().results->rivalStars, 0) << "the bot reached the idle player's base";
    EXPECT_EQ(game.Player().playerInfo->TutorialStep, 3) << "a lost tutorial battle records nothing";

    game.Launcher().ResetLaunchState();
    game.Launcher().BattleButtonPressed();
    EXPECT_EQ(game.Session().GAME_MODE, protocol::E_GameMode::TUTORIAL4) << "the same battle comes again";
}

// A message left unread holds the battle, clock and all: a player who reads slowly cannot lose
// the tutorial to a draw at time-out.
TEST(TutorialRetry, AnUnreadMessageHoldsTheBattleUntilItIsTapped) {
    BattleGame game(0);
    game.Launcher().BattleButtonPressed();
    ASSERT_TRUE(game.RunUntil([] { return BattleRunner::Instance().Running(); }, 5));
    game.Play("wait-for TutorialMsgButton 12\ntap TutorialMsgButton\nwait-for TutorialMsgButton 12\n",
              "reader.txt");
    ASSERT_TRUE(GamePlayManager::Find()->MatchRunning());

    const std::int32_t held = BattleRunner::Instance().Current()->VerifiedTick();
    // Longer than a whole match with its overtime.
    EXPECT_FALSE(game.RunUntil([&] { return game.Hud().results.has_value(); }, 200));
    EXPECT_EQ(BattleRunner::Instance().Current()->VerifiedTick(), held);

    game.Play("tap TutorialMsgButton\n", "reader.txt");
    game.Frames(30);
    EXPECT_GT(BattleRunner::Instance().Current()->VerifiedTick(), held) << "the tap lets the battle go on";
}

}  // namespace
}  // namespace ombrel::match::testing
