/*
 * Draws the HUD in situations a player meets, at three screen shapes, and saves a picture of each
 * one. A scene builds its own HudFixture, calls the HUD's managers, lets time pass with Play or
 * Frames, and then takes the Screenshot. Nothing in the fixture carries over between scenes,
 * because each one lives only in its own block or loop pass. All scenes but the versus banner go
 * through StartBattle first, so they begin from the same point of a match. The shape name ends the
 * picture's file name, which keeps the shapes from overwriting one another.
 */
#include "hud_fixture.h"

#include <gtest/gtest.h>

namespace ombrel::battleview::hud::testing {
namespace {

using engine::input::PointerPhase;
using protocol::E_ChestType;
using protocol::E_GameMode;
using protocol::E_GameResults;

struct Shape {
    const char* name;
    glm::ivec2 screen;
};
// The sizes give the ratio in the name: 1680 by 720 reduces to 7 by 3, which is 21 by 9.
constexpr Shape kShapes[] = {{"4x3", {1024, 768}}, {"16x9", {1280, 720}}, {"21x9", {1680, 720}}};

// A battle under way: dealt, panels in, some energy, a star each.
void StartBattle(HudFixture& game) {
    game.Hud().InitUI();
    game.Hud().ShowGameplayGUIPanels(true, false);
    game.Hud().EnableTurretButton(sim::E_TurretLoc::LOCAL_TOP, true);
    game.Hud().EnableTurretButton(sim::E_TurretLoc::LOCAL_BOT, true);
    game.Hud().MatchStarted();
    game.Hud().AddEnergyBars(7, false);
    // These 1.5 seconds count towards whatever the match start set going, such as the horde
    // cool-down.
    game.Play(1.5);
}

// Each picture is also checked for being drawn at all; a person looks at them for the rest.
TEST(HudScreenshots, TheVersusBannerAndABattleAtEveryShape) {
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        {
            HudFixture game({.screen = shape.screen});
            game.Hud().InitUI();
            game.Hud().ShowGameplayGUIPanels(false, false);
            // The tags in the first name let the picture show how the banner treats markup in a
            // player's name. The callback can be empty because no step here waits for the banner
            // to end.
            game.Hud().VersusManager().ShowVersus("Rusty <b>Bolt</b>", 1480, 9, "Nova", 1512, 10, [] {});
            game.Play(2.4);
            EXPECT_GT(game.Screenshot(std::string("hud_versus_") + shape.name), 0.1f);
        }
        {
            HudFixture game({.screen = shape.screen});
            StartBattle(game);
            game.Hud().AddScorePoint(true);
            game.Play(3);
            game.Hud().ShowChatMessage(1, 5);
            game.Play(0.4);
            // Looked up by widget name, so the press lands on the card whatever the screen shape.
            const glm::vec2 from = game.PixelOf("UnitButton0");
            game.Pointer(PointerPhase::Down, from);
            game.Pointer(PointerPhase::Move, from + glm::vec2(0, 60));
            // Both offsets count from the press point and do not add up, so the drag stands at
            // (60, 140) from it, not (60, 200).
            game.Pointer(PointerPhase::Move, from + glm::vec2(60, 140));
            game.Frames(3);
            EXPECT_GT(game.Screenshot(std::string("hud_drag_") + shape.name), 0.1f);
            EXPECT_LE(game.lastDrawCalls, 2) << "the whole HUD is drawn in one batch";
            // A share of the screen keeps the point in the same place on each shape: (640, 540) at
            // 1280 by 720, (512, 576) at 1024 by 768.
            game.Pointer(PointerPhase::Move, glm::vec2(shape.screen) * glm::vec2(0.5f, 0.75f));
            game.Play(0.3);
            // This picture has no threshold; it is saved only to be looked at.
            game.Screenshot(std::string("hud_drag_over_drop_area_") + shape.name);
            game.Pointer(PointerPhase::Up, glm::vec2(shape.screen) * glm::vec2(0.5f, 0.75f));
        }
        {
            HudFixture game({.screen = shape.screen});
            StartBattle(game);
            game.Hud().EnergyManager().SetEnergyx2();
            game.Play(1);
            // Regular time runs out, then overtime begins.
            game.Hud().StartMatchTimer(2);
            // Runs 0.1 s past the two-second timer, so the overtime calls below come after regular
            // time is over.
            game.Play(2.1);
            game.Hud().EnergyManager().OvertimeEnergyRegen();
            game.Hud().CardsManager().DisableAllTurretButtons();
            game.Hud().Overtime();
            game.Hud().AddEnergyBars(3, false);
            game.Play(1.2);
            EXPECT_GT(game.Screenshot(std::string("hud_overtime_") + shape.name), 0.1f);
        }
        {
            HudFixture game({.mode = E_GameMode::REPLAY, .screen = shape.screen});
            StartBattle(game);
            game.Hud().ReplayManager().ChangeSpeed();
            game.Play(0.5);
            // The bar is 0.03 here against 0.1 in the other checked scenes, so a replay frame with
            // less drawn on it still passes.
            EXPECT_GT(game.Screenshot(std::string("hud_replay_") + shape.name), 0.03f);
        }
    }
}

TEST(HudScreenshots, TheMegabotCountersAndTheHordeCardsAtEveryShape) {
    using protocol::E_GameSubMode;
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        {
            HudFixture game({.mode = E_GameMode::ONLINE_EVENT,
                             .subMode = E_GameSubMode::MEGA_BOT,
                             .screen = shape.screen});
            StartBattle(game);
            game.Hud().EventsManager().SetCollectableCounter(0, 3);
            game.Hud().EventsManager().SetCollectableCounter(1, 4);
            game.Play(1);
            game.Hud().EventsManager().MegabotSpawned();
            game.Play(0.8);
            // Asked directly, because a picture without the counters could still pass the
            // threshold below.
            EXPECT_TRUE(game.Hud().EventsManager().CountersShown());
            EXPECT_GT(game.Screenshot(std::string("hud_event_megabot_") + shape.name), 0.1f);
        }
        {
            HudFixture game({.mode = E_GameMode::HORDE,
                             .subMode = E_GameSubMode::HORDE_ZOMBIE,
                             .screen = shape.screen,
                             .equippedSpecialUnits = {"G", "S", "F"}});
            StartBattle(game);
            // With the 1.5 s of StartBattle this is 21.5 s into a cool-down of about 30 s, so the
            // cards are still waiting. The 11 s below bring it to 32.5 s, when they are ready.
            game.Play(20);
            EXPECT_GT(game.Screenshot(std::string("hud_horde_cooling_") + shape.name), 0.1f);
            game.Play(11);
            EXPECT_GT(game.Screenshot(std::string("hud_horde_ready_") + shape.name), 0.1f);
        }
    }
}

TEST(HudScreenshots, VictoryDefeatAndDrawAtEveryShape) {
    struct Outcome {
        const char* name;
        E_GameResults result;
        int localStars, rivalStars, cups, coins;
        E_ChestType chest;
    };
    const Outcome outcomes[] = {{"victory", E_GameResults::VICTORY, 3, 1, 28, 40, E_ChestType::SILVER},
                                {"defeat", E_GameResults::DEFEAT, 1, 2, -30, 0, E_ChestType::NONE},
                                {"draw", E_GameResults::DRAW, 1, 1, 0, 12, E_ChestType::NONE}};
    for (const Shape& shape : kShapes) {
        for (const Outcome& o : outcomes) {
            SCOPED_TRACE(std::string(shape.name) + " " + o.name);
            HudFixture game({.screen = shape.screen});
            StartBattle(game);
            game.Hud().MatchEnded();
            game.Hud().ShowGameplayGUIPanels(false, true);
            game.Play(0.8);
            game.Hud().ResultManager().ShowResults(o.result, "Rusty Bolt", o.localStars, "Nova", o.rivalStars,
                                                   o.cups, o.coins, o.chest);
            // Long enough for the stars, banner and rewards to settle, so the picture shows the
            // finished screen and not a step of its animation.
            game.Play(4.5);
            EXPECT_GT(game.Screenshot(std::string("hud_result_") + o.name + "_" + shape.name), 0.1f);
        }
    }
}

}  // namespace
}  // namespace ombrel::battleview::hud::testing
