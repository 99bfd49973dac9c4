// A new player's first battle, played as a player plays it: the trainer's messages tapped, cards
// tapped and one dragged onto the board through real pointer events, to a win.

#include <string>

#include <gtest/gtest.h>

#include "battle_game.h"
#include "battleview/fx/ground_zone.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "match/battle_runner.h"
#include "match/game_play_manager.h"
#include "match/match_launcher.h"
#include "match/tutorial_manager.h"

namespace ombrel::match::testing {
namespace {

std::string Point(glm::vec2 p) {
    return std::to_string(static_cast<int>(p.x)) + " " + std::to_string(static_cast<int>(p.y));
}

TEST(TutorialJourney, ANewPlayerWinsTheFirstTutorialThroughPointerInput) {
    BattleGame game(0);
    game.Launcher().BattleButtonPressed();
    ASSERT_TRUE(game.RunUntil([] { return BattleRunner::Instance().Running(); }, 5))
        << "the first tutorial started";
    EXPECT_EQ(game.Session().GAME_MODE, protocol::E_GameMode::TUTORIAL1);
    EXPECT_EQ(game.World().ActiveScene().Name(), "Arena0");

    game.Play(R"(
        wait-for TutorialMsgButton 12
        tap TutorialMsgButton
        wait-for TutorialMsgButton 6
        tap TutorialMsgButton
        skip 1
        tap UnitButton0
        skip 6
        tap UnitButton1
        wait-for TutorialMsgButton 6
        tap TutorialMsgButton
        skip 1
    )",
              "tutorial.txt");
    const TutorialManager* tutorial = TutorialManager::Find();
    ASSERT_NE(tutorial, nullptr);
    EXPECT_EQ(tutorial->CurrentTutorialStep(), 6) << "the drag lesson is due";
    // The rival base is ringed on the board while the lesson runs.
    engine::SceneObject* ring = game.World().Find("MarkerRing", engine::Include::Hidden);
    ASSERT_NE(ring, nullptr);
    EXPECT_TRUE(ring->ActiveInHierarchy());
    EXPECT_NE(ring->Get<battleview::GroundZone>(), nullptr) << "the marker draws its ring";
    const std::size_t played = game.Hud().played.size();
    game.Play("drag UnitButton3 to " + Point(game.ScreenPointOf({-6, 0, -3})) + "\n", "tutorial.txt");
    ASSERT_EQ(game.Hud().played.size(), played + 1) << "the dropped card left the hand";
    game.Play(R"(
        wait-for TutorialMsgButton 6
        tap TutorialMsgButton
    )",
              "tutorial.txt");
    EXPECT_EQ(tutorial->CurrentTutorialStep(), 8);

    // Free play: a card every few seconds until the battle is decided.
    const GamePlayManager* manager = GamePlayManager::Find();
    for (int round = 0; round < 120 && !game.Hud().results; ++round) {
        game.Play("tap UnitButton" + std::to_string(round % 4) + "\nskip 2\n", "tutorial.txt");
    }
    ASSERT_TRUE(game.Hud().results.has_value()) << "the result screen came";
    EXPECT_EQ(game.Hud().results->result, protocol::E_GameResults::VICTORY);
    EXPECT_EQ(game.Hud().results->localStars, 3);
    EXPECT_TRUE(manager->MatchEnded());
    EXPECT_FALSE(BattleRunner::Instance().Running()) << "the result screen shut the battle down";
    EXPECT_FALSE(ring->ActiveInHierarchy()) << "the ring goes with the lesson";
}

// The start-up chain's way into the first battle plays the first tutorial on its own board even
// for a player far past it, as a development build set to replay it asks.
TEST(TutorialJourney, TheFirstTutorialStartsOnItsOwnBoardWhateverThePlayersProgress) {
    BattleGame game(6);
    game.Player().playerInfo->CurrentArena = 4;
    game.Launcher().StartFirstTutorial("Trainer");
    ASSERT_TRUE(game.RunUntil([] { return BattleRunner::Instance().Running(); }, 5)) << "a battle started";
    EXPECT_EQ(game.Session().GAME_MODE, protocol::E_GameMode::TUTORIAL1);
    EXPECT_EQ(game.World().ActiveScene().Name(), "Arena0");
}

}  // namespace
}  // namespace ombrel::match::testing
