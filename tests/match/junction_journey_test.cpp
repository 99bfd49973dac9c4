// The second tutorial teaches the junctions: the player taps the plates of the own junctions on
// the board, through real pointer events, and only the own ones answer.

#include <string>

#include <gtest/gtest.h>

#include "battle_game.h"
#include "battleview/fx/path_marker_trail.h"
#include "engine/scene/scene_object.h"
#include "match/battle_runner.h"
#include "match/directable_path_node.h"
#include "match/game_play_manager.h"
#include "match/match_launcher.h"
#include "match/tutorial_manager.h"

namespace ombrel::match::testing {
namespace {

// Turns a junction's place in the 3D world into a scripted tap, then checks what the tap changed
// in the arrows, the path node and the tutorial step. TapOn aims 0.2 above the node's position,
// projects that point to the screen, cuts it to whole pixels and adds a skip so the game can
// react. The test keeps one battle running throughout, so every check builds on the taps before
// it.
std::string TapOn(BattleGame& game, const char* junction, const char* wait = "1") {
    const engine::SceneObject* node = game.World().Find(junction);
    const glm::vec2 p = game.ScreenPointOf(node->Position() + glm::vec3(0, 0.2f, 0));
    return "tap " + std::to_string(static_cast<int>(p.x)) + " " + std::to_string(static_cast<int>(p.y)) +
           "\nskip " + wait + "\n";
}

// Gives -1 when the arrow or its GlowArrow is missing, which fails the test's demand for a resting
// glow above 0. The junction itself must exist, as the result of Find is used unchecked.
float ArrowGlow(BattleGame& game, const char* junction, const char* arrow) {
    const engine::SceneObject* found = game.World().Find(junction)->FindDescendant(arrow);
    const auto* glow = found != nullptr ? found->Get<battleview::GlowArrow>() : nullptr;
    return glow != nullptr ? glow->Alpha() : -1.0f;
}

TEST(JunctionJourney, TheSecondTutorialSwitchesTheOwnJunctionsByTapsOnTheBoard) {
    BattleGame game(1);
    game.Launcher().BattleButtonPressed();
    ASSERT_TRUE(game.RunUntil([] { return BattleRunner::Instance().Running(); }, 5));
    EXPECT_EQ(game.Session().GAME_MODE, protocol::E_GameMode::TUTORIAL2);
    game.Play(R"(
        wait-for TutorialMsgButton 12
        tap TutorialMsgButton
        wait-for TutorialMsgButton 6
        tap TutorialMsgButton
        skip 1
    )",
              "junctions.txt");
    const GamePlayManager* manager = GamePlayManager::Find();
    DirectablePathNode* base = manager->Junction(E_PathNodeType::BASE_LOCAL);
    DirectablePathNode* bottom = manager->Junction(E_PathNodeType::BOT_LOCAL);
    DirectablePathNode* rival = manager->Junction(E_PathNodeType::BASE_RIVAL);
    ASSERT_TRUE(base && bottom && rival);
    EXPECT_TRUE(base->Platform()->ActiveSelf()) << "the own junctions offer their plate";
    EXPECT_FALSE(rival->Platform()->ActiveSelf()) << "the rival's do not";
    // Later steps are checked relative to this one, so the test does not depend on how many steps
    // the opening messages took.
    const int before = TutorialManager::Find()->CurrentTutorialStep();

    const float resting = ArrowGlow(game, "LocalDirectableNodeBase", "DirectableArrow1");
    ASSERT_GT(resting, 0.0f) << "a junction's arrows show its way at rest";
    // The short skip of 0.35 catches the arrows while still lit; after the further skip of 1 below
    // they are expected back at rest.
    game.Play(TapOn(game, "LocalDirectableNodeBase", "0.35"), "junctions.txt");
    EXPECT_GT(ArrowGlow(game, "LocalDirectableNodeBase", "DirectableArrow1"), resting + 0.2f)
        << "the switch lights its arrows";
    EXPECT_EQ(ArrowGlow(game, "LocalDirectableNodeBot", "DirectableArrow1"), resting)
        << "another junction's stay at rest";
    game.Play("skip 1\n", "junctions.txt");
    // Compared with a float tolerance, since this glow has risen and come back, unlike the
    // untouched junction's, which must match exactly.
    EXPECT_FLOAT_EQ(ArrowGlow(game, "LocalDirectableNodeBase", "DirectableArrow1"), resting)
        << "and they settle again";
    EXPECT_TRUE(base->isSwitched);
    EXPECT_EQ(base->CurrentPathIndex(), 1) << "the battle switched it and the arrows followed";
    EXPECT_EQ(TutorialManager::Find()->CurrentTutorialStep(), before + 1) << "the switch moved the lesson on";
    game.Play(TapOn(game, "LocalDirectableNodeBot"), "junctions.txt");
    EXPECT_TRUE(bottom->isSwitched);
    EXPECT_EQ(bottom->CurrentPathIndex(), 1);
    // At least two steps on, not exactly two: the lesson may move further by itself once both
    // junctions are switched.
    EXPECT_GE(TutorialManager::Find()->CurrentTutorialStep(), before + 2) << "and so did the second";

    // A tap off every plate switches nothing.
    game.Play("tap 20 700\nskip 1\n", "junctions.txt");
    // The index was already 1 after the first tap, so a stray switch of this junction would show
    // as a changed index.
    EXPECT_EQ(base->CurrentPathIndex(), 1);
}

}  // namespace
}  // namespace ombrel::match::testing
