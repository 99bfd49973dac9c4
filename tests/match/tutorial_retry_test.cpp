// The fourth tutorial battle faces the bot: a player who does nothing loses it, and the same
// battle is offered again, since only a win moves the tutorial on.

#include <sstream>

#include <gtest/gtest.h>

#include "battle_game.h"
#include "driver.h"
#include "match/battle_runner.h"
#include "match/client_controller_bot.h"
#include "match/game_play_manager.h"
#include "match/match_launcher.h"
#include "match/player_client.h"
#include "match/tutorial_manager.h"
#include "script.h"

namespace ombrel::match::testing {
namespace {

TEST(TutorialRetry, AnIdlePlayerLosesTheFourthTutorialAndMeetsItAgain) {
    BattleGame game(3);
    game.Launcher().BattleButtonPressed();
    ASSERT_TRUE(game.RunUntil([] { return BattleRunner::Instance().Running(); }, 5));
    EXPECT_EQ(game.Session().GAME_MODE, protocol::E_GameMode::TUTORIAL4);
    std::istringstream script("wait-for TutorialMsgButton 12\ntap TutorialMsgButton\n");
    std::ostringstream out;
    // The driver feeds the runtime's input for as long as the game runs.
    drive::Driver driver(game.Driven(), out, "retry.txt");
    driver.Run(drive::ReadScript(script, "retry.txt"));

    const auto* bot = dynamic_cast<const ClientControllerBot*>(GamePlayManager::Find()->RivalClient()->GetController());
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

}  // namespace
}  // namespace ombrel::match::testing
