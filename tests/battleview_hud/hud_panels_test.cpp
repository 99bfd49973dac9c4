/*
 * Tests the HUD's panels apart from the hand of cards: clock, energy bar, stars, health, chat,
 * replay controls, versus banner, centre banner, event counters and the layout at several screen
 * shapes. A test calls the HUD as the battle would, lets the fixture's clock run and then reads
 * labels, scales and visibility from the layout by widget name. The expected times follow from the
 * fixture's settings, chiefly a 180 s match, 60 s of overtime and 2.8 s for an energy segment.
 * Many waits stop just short of a change or just past it, so altering one of those settings shifts
 * the outcome of several tests.
 */
#include "battleview/hud/hud_format.h"
#include "hud_fixture.h"

#include <gtest/gtest.h>

#include "core/log.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/interface.h"
#include "engine/ui/label.h"
#include "engine/ui/layout_library.h"

#include <cmath>
#include <string>
#include <vector>

namespace ombrel::battleview::hud::testing {
namespace {

using protocol::E_GameMode;

std::string TextOf(HudFixture& game, std::string_view label) {
    return game.Hud().GetLayout().Get<ui::Label>(label).Text();
}

// Asks for the whole chain of parents, so a widget that is on inside a hidden panel counts as not
// shown.
bool Shown(HudFixture& game, std::string_view widget) {
    return game.Hud().GetLayout().Get<ui::Widget>(widget).ActiveInHierarchy();
}

TEST(HudFormat, AnArenaNumberIsReadOnlyFromTheNineArenaMaps) {
    // Arena10 guards against reading just the first digit, and arena3 against ignoring the case.
    // Arena0 is a real answer of 0, which is why a missing arena is an empty optional and not a
    // zero.
    const std::pair<std::string_view, std::optional<int>> cases[] = {{"Arena0", 0},
                                                                     {"Arena8", 8},
                                                                     {"Arena9", std::nullopt},
                                                                     {"Arena10", std::nullopt},
                                                                     {"arena3", std::nullopt},
                                                                     {"Arena", std::nullopt},
                                                                     {"", std::nullopt},
                                                                     {"Tutorial1", std::nullopt}};
    for (const auto& [map, arena] : cases)
        EXPECT_EQ(ArenaOfMap(map), arena) << map;
}

TEST(MatchClock, CountsDownFromTheMatchTimeAndGoesOnInOvertime) {
    // The minutes are not padded and the seconds are: 185 is three times 60 plus 5, so it reads
    // 3:05.
    EXPECT_EQ(ClockText(185), "3:05");
    EXPECT_EQ(ClockText(59), "0:59");
    EXPECT_EQ(ClockText(600), "10:00");
    HudFixture game;
    game.Hud().InitUI();
    EXPECT_EQ(TextOf(game, "TimerClockText"), "3:00");
    game.Hud().MatchStarted();
    // The wait comes to 61 frames, just past the first whole second.
    game.Play(1.02);
    EXPECT_EQ(TextOf(game, "TimerClockText"), "2:59");
    EXPECT_TRUE(game.Hud().TimerRunning());
    // Together with the first wait this makes about 179.5 s, half a second before the end. The
    // next 0.6 s carries the clock past 180.
    game.Play(178.5);
    EXPECT_EQ(TextOf(game, "TimerClockText"), "0:01");
    game.Play(0.6);
    EXPECT_EQ(TextOf(game, "TimerClockText"), "0:00");
    EXPECT_EQ(game.Hud().MatchSecondsLeft(), 0);
    // Overtime begins about 0.1 s after the tick to 0:00. The next tick is due one second after
    // that tick and not one second after this call, so it falls within the second wait below.
    game.Hud().Overtime();
    EXPECT_EQ(TextOf(game, "TimerClockText"), "1:00");
    game.Play(0.4);
    EXPECT_EQ(TextOf(game, "TimerClockText"), "1:00") << "the ticks keep their schedule";
    game.Play(0.6);
    EXPECT_EQ(TextOf(game, "TimerClockText"), "0:59");
    game.Hud().MatchEnded();
    // Three seconds would bring three more ticks if the clock were still running.
    game.Play(3);
    EXPECT_EQ(TextOf(game, "TimerClockText"), "0:59");
    EXPECT_FALSE(game.Hud().TimerRunning());
}

// The clock keeps its own pace unless it has fallen more than a second away from the battle, as it
// does when frames come slower than the engine's time can follow.
TEST(MatchClock, FollowsTheBattleOnceItIsMoreThanASecondAway) {
    HudFixture game;
    game.Hud().InitUI();
    // The clock is not running yet, so a battle time of 100 must leave the 3:00 alone.
    game.Hud().FollowMatchTimer(100);
    EXPECT_EQ(TextOf(game, "TimerClockText"), "3:00") << "a clock that does not run yet waits for the start";
    game.Hud().MatchStarted();
    // After 10.2 s there are 169.8 left and the clock reads 170, because a second that has begun
    // is shown whole.
    game.Play(10.2);
    EXPECT_EQ(game.Hud().MatchSecondsLeft(), 170);
    game.Hud().FollowMatchTimer(169.3);
    EXPECT_EQ(game.Hud().MatchSecondsLeft(), 170) << "a difference within a second is the frames' jitter";
    // Now the two are about 19 s apart and the clock takes over the battle's time: 150.4 left
    // reads as 151, or 2:31.
    game.Hud().FollowMatchTimer(150.4);
    EXPECT_EQ(TextOf(game, "TimerClockText"), "2:31");
    // From 150.4 this leaves 150.1, still shown as 151. The next 0.2 s goes below 150 and the
    // number changes there, not a full second after the correction.
    game.Play(0.3);
    EXPECT_EQ(game.Hud().MatchSecondsLeft(), 151);
    game.Play(0.2);
    EXPECT_EQ(game.Hud().MatchSecondsLeft(), 150) << "it ticks where the battle's seconds turn";
    game.Play(1);
    EXPECT_EQ(game.Hud().MatchSecondsLeft(), 149);
    // The clock stands near 148.9, so 149.2 lies within the allowed second and is ignored. Had it
    // been taken over, the clock would read 150 after the next 0.1 s.
    game.Hud().FollowMatchTimer(149.2);
    game.Play(0.1);
    EXPECT_EQ(game.Hud().MatchSecondsLeft(), 149) << "the ticks keep their schedule when the clock agrees";
    game.Hud().MatchEnded();
    game.Hud().FollowMatchTimer(20);
    EXPECT_EQ(game.Hud().MatchSecondsLeft(), 149) << "a stopped clock shows where the battle ended";
}

TEST(EnergyBar, PredictsTheGrowingSegmentBetweenTheBattlesEvents) {
    HudFixture game;
    auto& energy = game.Hud().EnergyManager();
    game.Hud().AddEnergyBars(5, false);
    game.Play(2);
    EXPECT_FLOAT_EQ(energy.FillAmount(), 0) << "nothing is predicted before the match starts";
    game.Hud().MatchStarted();
    // Half of the 2.8 s period, so the segment is half full. Five whole segments fill places 0 to
    // 4, and the growing one is number 5.
    game.Play(1.4);
    EXPECT_NEAR(energy.FillAmount(), 0.5f, 0.02f);
    EXPECT_NEAR(game.Hud().GetLayout().Get<ui::Image>("EnergyOff5").fillAmount, 0.5f, 0.02f);
    // That makes 4.4 s, well past one period. The prediction stops at a full segment, as the next
    // whole one comes from the battle alone.
    game.Play(3);
    EXPECT_NEAR(energy.FillAmount(), 1.0f, 0.01f) << "a full period waits for the battle";
    // The new segment starts the prediction from zero again. Double energy then makes the period
    // 1.4 s, of which 0.7 s is half.
    game.Hud().AddEnergyBars(1, false);
    game.Frames(1);
    energy.SetEnergyx2();
    game.Play(0.7);
    EXPECT_NEAR(energy.FillAmount(), 0.5f, 0.03f) << "double energy takes half the time";
    // The fixture sets no DoubleEnergyTimeSeconds, so nothing is taken off the match time of 180
    // s.
    EXPECT_EQ(TextOf(game, "ScreenText"), "180 seconds left!") << "double energy raises its banner";
}

TEST(EnergyBar, GainsAndSpendingsStayWithinTheBar) {
    struct Case {
        int start, change;
        int count;
        // A negative value skips the check of the prediction for that row.
        float fillAfter;  // the running prediction, in seconds of a 2.8 s period
    };
    // Spending from a full bar restarts the prediction; spending below it keeps it.
    const Case cases[] = {{10, -3, 7, 0.0f}, {8, -3, 5, 1.4f}, {8, 4, 10, -1}, {2, -5, 0, 1.4f}};
    for (const Case& c : cases) {
        HudFixture game;
        auto& energy = game.Hud().EnergyManager();
        game.Hud().AddEnergyBars(c.start, false);
        game.Hud().MatchStarted();
        game.Play(1.4);
        if (c.change > 0) {
            game.Hud().AddEnergyBars(c.change, true);
        } else {
            // RemoveEnergyBars takes a positive amount, so the sign of the change is turned round.
            game.Hud().RemoveEnergyBars(-c.change);
        }
        game.Frames(1);
        EXPECT_EQ(energy.Energy(), c.count) << c.start << " " << c.change;
        EXPECT_EQ(TextOf(game, "CurrentEnergyText"), std::to_string(c.count));
        if (c.fillAfter >= 0) {
            // The fill is a share of the period; times 2.8 it is in seconds again, so 0.5 is
            // compared as 1.4.
            EXPECT_NEAR(energy.FillAmount() * 2.8f, c.fillAfter, 0.05f) << c.start << " " << c.change;
        }
        // With seven segments left, numbers 7, 8 and 9 must be scaled to nothing.
        for (int i = c.count; i < 10; ++i) {
            EXPECT_FLOAT_EQ(
                game.Hud().GetLayout().Get<ui::Image>("EnergyOn" + std::to_string(i)).rect.scale.x, 0);
        }
    }
}

TEST(EnergyBar, OvertimeWithoutRegenerationFreezesThePredictionButNotTheBattle) {
    {
        HudFixture frozen({.overtimeRegenMultiplier = 0});
        auto& energy = frozen.Hud().EnergyManager();
        frozen.Hud().MatchStarted();
        frozen.Hud().AddEnergyBars(3, false);
        // One second of play leaves a partly grown segment, so there is a value above zero to
        // freeze.
        frozen.Play(1);
        energy.OvertimeEnergyRegen();
        const auto& label = frozen.Hud().GetLayout().Get<ui::Label>("Energyx2Text");
        EXPECT_EQ(label.Term(), "BattleTexts/NoEnergy");
        EXPECT_GT(label.color.r, 0.9f);
        // The held value is taken one frame after the change to overtime, and two more seconds
        // must not move it.
        frozen.Frames(1);
        const float held = energy.FillAmount();
        frozen.Play(2);
        EXPECT_FLOAT_EQ(energy.FillAmount(), held);
        // The prediction keeps its value, but the growing segment is drawn empty, since it will
        // not fill by itself.
        EXPECT_FLOAT_EQ(frozen.Hud().GetLayout().Get<ui::Image>("EnergyOff3").fillAmount, 0);
        frozen.Hud().AddEnergyBars(1, false);
        frozen.Frames(1);
        EXPECT_EQ(energy.Energy(), 4) << "the battle still adds whole segments";
    }
    HudFixture slower({.overtimeRegenMultiplier = 1.5f});
    slower.Hud().EnergyManager().OvertimeEnergyRegen();
    EXPECT_EQ(slower.Hud().GetLayout().Get<ui::Label>("Energyx2Text").Text(), "x1.5");
}

TEST(EnergyBar, SuperSpeedShortensThePeriod) {
    // The fixture's period of 2.8 s divided by its super speed multiplier of 2.
    HudFixture game({.subMode = protocol::E_GameSubMode::SUPER_SPEED});
    EXPECT_FLOAT_EQ(game.Hud().EnergyManager().RegenPeriod(), 1.4f);
}

TEST(Stars, ThreeFlightsPerSideAndTheFourthChangesNothing) {
    HudFixture game;
    // The fourth point comes on top of a full set of three and must not count.
    for (int i = 0; i < 4; ++i)
        game.Hud().AddScorePoint(true);
    EXPECT_EQ(game.Hud().StarsManager().LocalStars(), 3);
    EXPECT_EQ(game.Hud().StarsManager().RivalStars(), 0);
    // After one second the third star is up on its board side; after three in all the stars have
    // landed, are hidden and have been counted.
    game.Play(1);
    EXPECT_TRUE(Shown(game, "Side0Star2")) << "the local player is board side 0";
    EXPECT_FALSE(Shown(game, "Side1Star0"));
    game.Play(2);
    EXPECT_EQ(TextOf(game, "LocalStarsCount"), "3");
    EXPECT_EQ(TextOf(game, "RivalStarsCount"), "0");
    EXPECT_FALSE(Shown(game, "Side0Star0")) << "a landed star is hidden";
}

TEST(Stars, ASecondStarKeepsTheCentreDisplayUpAndAGuestReplayFliesTheOtherBoardSide) {
    {
        HudFixture game;
        const auto& centre = game.Hud().GetLayout().Get<ui::Widget>("LocalCenterStars");
        game.Hud().AddScorePoint(true);
        game.Play(1);
        // The second star comes one second after the first. Two seconds later the display has been
        // up for three and is still whole, so its time to fade runs from the latest star.
        game.Hud().AddScorePoint(true);
        game.Play(2.0);
        EXPECT_FLOAT_EQ(centre.alpha, 1.0f) << "2 s after the second star";
        game.Play(0.5);
        EXPECT_LT(centre.alpha, 0.01f);
    }

    // A replay recorded by the guest swaps the board sides, but not the corner where the star is
    // counted.
    HudFixture replay({.mode = E_GameMode::REPLAY, .imHost = false});
    replay.Hud().AddScorePoint(true);
    replay.Play(0.5);
    EXPECT_TRUE(Shown(replay, "Side1Star0")) << "the guest recorded it: its own side is board side 1";
    replay.Play(2);
    EXPECT_EQ(TextOf(replay, "LocalStarsCount"), "1") << "the flight still ends at the local corner";
}

TEST(Health, HitsDrainTheShieldFirstAndNeverGoBelowZero) {
    HudFixture game;
    auto& health = game.Hud().HealthManager();
    game.Hud().InitUI();
    // Four hits on a base with 3 health: 2, 1, 0, and 0 again for the hit too many.
    for (int hit = 1; hit <= 4; ++hit) {
        game.Hud().UpdateClientHealth(true, 1);
        game.Play(0.4);
        EXPECT_FLOAT_EQ(health.CurrentHealth(true), static_cast<float>(std::max(0, 3 - hit)));
    }
    EXPECT_EQ(TextOf(game, "LocalHealthBarText"), "0");
    EXPECT_NEAR(game.Hud().GetLayout().Get<ui::Image>("LocalHealthBarImage").fillAmount, 0, 1e-4f);
    EXPECT_EQ(TextOf(game, "RivalHealthBarText"), "3");

    // The local base now has 3 health behind a shield of 2. The first hit leaves the shield at 1;
    // the second, of 3, uses up that 1 and takes the other 2 from the health, which ends at 1.
    health.InitHealth(3, 3, 2, 0);
    health.RemoveHealth(true, 1);
    EXPECT_FLOAT_EQ(health.CurrentShield(true), 1);
    EXPECT_FLOAT_EQ(health.CurrentHealth(true), 3) << "the shield took the whole hit";
    health.RemoveHealth(true, 3);
    EXPECT_FLOAT_EQ(health.CurrentShield(true), 0);
    EXPECT_FLOAT_EQ(health.CurrentHealth(true), 1) << "the rest went to the base";
}

TEST(QuickChat, MessagesGoToTheSendersBubbleAndUnknownIdsAreDropped) {
    struct Case {
        int player, id;
        bool muted;
        const char* bubble;  // the container that shows, or none
        const char* text;
    };
    // The last two rows share the id and the mute and differ in the player: muting drops the
    // rival's messages but not the local player's own. A picture message has no text to compare,
    // so its text is null.
    const Case cases[] = {
        {0, 0, false, "Player1ChatTextContainer", "Hello!"},
        {1, 5, false, "Player2ChatTextContainer", "Good game!"},
        {1, -2, false, "Player2ChatTextContainer", "What?"},
        {0, 7, false, "Player1ChatImageContainer", nullptr},
        {1, 10, false, nullptr, nullptr},  // past the pictures the game has
        {1, 2, true, nullptr, nullptr},
        {0, 2, true, "Player1ChatTextContainer", "Thanks!"},
    };
    for (const Case& c : cases) {
        HudFixture game;
        game.Hud().ChatManager().MuteEnemy(c.muted);
        game.Hud().ShowChatMessage(c.player, c.id);
        game.Play(0.5);
        int showing = 0;
        for (const char* name : {"Player1ChatTextContainer", "Player1ChatImageContainer",
                                 "Player2ChatTextContainer", "Player2ChatImageContainer"}) {
            const auto& w = game.Hud().GetLayout().Get<ui::Widget>(name);
            // A container can be active while it is scaled down to nothing, so the scale has to be
            // looked at as well.
            const bool up = w.ActiveInHierarchy() && w.rect.scale.x > 0.5f;
            showing += up ? 1 : 0;
            if (c.bubble && std::string(name) == c.bubble) {
                EXPECT_TRUE(up) << c.id;
            }
        }
        // Counts across all four containers, so a message that opens a second bubble fails even
        // when the right one is up.
        EXPECT_EQ(showing, c.bubble ? 1 : 0) << c.id;
        if (c.text) {
            EXPECT_EQ(TextOf(game, c.player == 0 ? "Player1ChatText" : "Player2ChatText"), c.text);
        }
        // Four seconds after the message its bubble must have shrunk away. Rows without a bubble
        // look at the first container, which had nothing to show.
        game.Play(3.5);
        EXPECT_LT(game.Hud()
                      .GetLayout()
                      .Get<ui::Widget>(c.bubble ? c.bubble : "Player1ChatTextContainer")
                      .rect.scale.x,
                  0.01f);
    }
}

TEST(QuickChat, TheOpenPanelBlocksTurretButtonsAndAMessageClosesIt) {
    HudFixture game;
    game.Hud().InitUI();
    game.Hud().ShowGameplayGUIPanels(true, false);
    game.Hud().EnableTurretButton(sim::E_TurretLoc::LOCAL_TOP, true);
    game.Frames(2);
    game.Drive("tap LocalTurretTop");
    // The number at the end is the turret place as the fixture writes it into the log, converted
    // from the enum.
    EXPECT_EQ(game.calls.back(), "turret:T1:3");
    game.calls.clear();
    game.Drive("tap ChatButton");
    EXPECT_TRUE(game.Hud().ChatManager().opened);
    // The button is pressed directly and not by a tap on the screen, so the empty log shows that
    // the button itself refuses while the panel is open, not merely that something covers it.
    game.Hud().CardsManager().TurretButton(sim::E_TurretLoc::LOCAL_TOP).Press();
    EXPECT_TRUE(game.calls.empty());
    game.Drive("tap ChatMessage4");
    // The whole log is compared, so a message sent twice or a turret call beside it would fail.
    EXPECT_EQ(game.calls, (std::vector<std::string>{"chat:4"}));
    EXPECT_FALSE(game.Hud().ChatManager().opened);
}

TEST(ReplayControls, SpeedAndPauseDriveTheTimeScale) {
    HudFixture game({.mode = E_GameMode::REPLAY});
    auto& replay = game.Hud().ReplayManager();
    auto& world = game.Runtime().GetWorld();
    // The speeds go round in the order x1, x2, x3, x0.5 and back to x1. While the replay runs, a
    // change reaches the time scale at once.
    replay.ChangeSpeed();
    EXPECT_EQ(TextOf(game, "SpeedText"), "x2");
    EXPECT_FLOAT_EQ(world.Time().scale, 2);
    replay.PlayPause();
    game.Frames(1);
    EXPECT_FLOAT_EQ(world.Time().scale, 0);
    // A change made during the pause moves the label on to x3 but leaves the scale at 0; resuming
    // then picks up the 3 and not the 2 from before.
    replay.ChangeSpeed();
    game.Frames(1);
    EXPECT_EQ(TextOf(game, "SpeedText"), "x3");
    EXPECT_FLOAT_EQ(world.Time().scale, 0) << "a paused replay waits for the resume";
    replay.PlayPause();
    game.Frames(1);
    EXPECT_FLOAT_EQ(world.Time().scale, 3);
    replay.ChangeSpeed();
    EXPECT_EQ(TextOf(game, "SpeedText"), "x0.5");
    replay.ChangeSpeed();
    EXPECT_EQ(TextOf(game, "SpeedText"), "x1");
}

TEST(ReplayControls, AnswerWhileTheVersusBannerPlays) {
    HudFixture game({.mode = E_GameMode::REPLAY});
    int finished = 0;
    // As the battle starts: the panels wait off screen until the banner has gone.
    game.Hud().ShowGameplayGUIPanels(false, false);
    // The callback counts how often the banner ended, so a tap that landed on its skip button
    // would show up as 1.
    game.Hud().VersusManager().ShowVersus("Rusty", 1, 2, "Nova", 3, 4, [&] { ++finished; });
    game.Frames(2);
    game.Drive("tap ReplaySpeedButton");
    EXPECT_EQ(TextOf(game, "SpeedText"), "x2") << "the tap reached the speed button, not the banner's skip";
    EXPECT_EQ(finished, 0) << "the banner goes on";
}

TEST(HudSetUp, EachModeShowsItsPanels) {
    struct Case {
        E_GameMode mode;
        bool exit, cards, replay, chat;
    };
    // The energy panel has no column of its own, because it comes and goes with the cards. The
    // panels are right as soon as the fixture is built; InitUI is not called in this loop.
    const Case cases[] = {{E_GameMode::REPLAY, true, false, true, false},
                          {E_GameMode::ONLINE, false, true, false, true},
                          {E_GameMode::TEST_DECK, true, true, false, true},
                          {E_GameMode::HORDE, false, true, false, false}};
    for (const Case& c : cases) {
        HudFixture game({.mode = c.mode});
        SCOPED_TRACE(static_cast<int>(c.mode));
        EXPECT_EQ(Shown(game, "ExitBattleButton"), c.exit);
        EXPECT_EQ(Shown(game, "CardsPanelContainer"), c.cards);
        EXPECT_EQ(Shown(game, "EnergyPanelContainer"), c.cards);
        EXPECT_EQ(Shown(game, "ReplayPanelContainer"), c.replay);
        EXPECT_EQ(Shown(game, "ChatButton"), c.chat);
    }
    // Bot training deals no hand, but the health and the clock must still be set up by InitUI.
    HudFixture training({.mode = E_GameMode::BOT_TRAINING});
    training.Hud().InitUI();
    EXPECT_TRUE(training.Hud().CardsManager().SelectableUnitButtons().empty());
    EXPECT_EQ(TextOf(training, "LocalHealthBarText"), "3");
    EXPECT_EQ(TextOf(training, "TimerClockText"), "3:00");
}

TEST(HudSetUp, TheNamesLeaveWithTheTopPanelOnlyFromTheSecondHiding) {
    HudFixture game;
    const auto& names = game.Hud().GetLayout().Get<ui::Widget>("PlayersData");
    // A copy of the position, so the later comparisons are made with the place before the first
    // move.
    const glm::vec2 start = names.rect.position;
    game.Hud().ShowGameplayGUIPanels(false, false);
    EXPECT_EQ(names.rect.position, start);
    game.Hud().ShowGameplayGUIPanels(true, true);
    game.Play(1);
    game.Hud().ShowGameplayGUIPanels(false, true);
    // Gives the names time to move away; only the difference from the start is checked, not where
    // they end up.
    game.Play(1);
    EXPECT_NE(names.rect.position, start);
}

TEST(HudSetUp, LeavingThePausedReplayLoadsTheMenusHalfASecondLater) {
    HudFixture game({.mode = E_GameMode::REPLAY});
    // Set on purpose, so that the check after the tap proves that leaving the battle clears it.
    game.Session().LastBattleResult.LoadPending = true;
    // The pause holds the time scale at 0. Leaving has to put it back to 1.
    game.Hud().ReplayManager().PlayPause();
    game.Frames(1);
    game.calls.clear();
    game.Drive("tap ExitBattleButton");
    EXPECT_EQ(game.calls.front(), "left-battle");
    EXPECT_FALSE(game.Session().LastBattleResult.LoadPending);
    EXPECT_FLOAT_EQ(game.Runtime().GetWorld().Time().scale, 1);
    // 0.4 s is short of the half second and 0.6 s is past it. The count must be exactly 1, so a
    // scene requested twice fails too.
    game.Play(0.4);
    EXPECT_EQ(std::count(game.calls.begin(), game.calls.end(), "scene:Menus"), 0);
    game.Play(0.2);
    EXPECT_EQ(std::count(game.calls.begin(), game.calls.end(), "scene:Menus"), 1);
}

TEST(HudSetUp, AFacadeMadeWhereTheSceneHasNoneOnlyTellsTheClock) {
    HudFixture game;
    engine::World& world = game.Runtime().GetWorld();
    EXPECT_EQ(&GameplayGUIManager::Instance(world), &game.Hud());
    // The fixture still holds a pointer to the HUD that goes away here, so Hud() must not be used
    // in the rest of this test.
    world.Find("HUD")->Destroy();
    game.Frames(1);
    GameplayGUIManager& empty = GameplayGUIManager::Instance(world);
    EXPECT_FALSE(empty.HasPanels());
    EXPECT_FALSE(empty.TimerRunning());
    EXPECT_EQ(empty.MatchSecondsLeft(), 0);
    // The frames after the checks make sure that a facade without panels also gets through its
    // updates.
    game.Frames(2);
}

TEST(VersusBanner, PlaysInAndSettlesTheNamesInTheCornersAndASkipEndsItAtOnce) {
    {
        HudFixture game;
        int finished = 0;
        game.Hud().VersusManager().ShowVersus("<b>Rusty</b>", 1480, 9, "Nova", 1512, 10, [&] { ++finished; });
        game.Frames(2);
        // The tags have to come out as typed: a player's name is shown literally and not read as
        // markup.
        EXPECT_EQ(TextOf(game, "VersusLocalName"), "<b>Rusty</b>");
        EXPECT_TRUE(game.Hud().GetLayout().Get<ui::Label>("VersusLocalName").Literal());
        EXPECT_EQ(TextOf(game, "VersusRivalTrophies"), "1512");
        EXPECT_TRUE(Shown(game, "VersusArenaShield2"));
        EXPECT_FALSE(Shown(game, "VersusArenaShield3"));
        // Six steps of 0.6 s take 3.6 s. Two frames and 3.5 s stay just below that, and the next
        // 0.2 s goes past it.
        game.Play(3.5);
        EXPECT_EQ(finished, 0);
        game.Play(0.2);
        EXPECT_EQ(finished, 1) << "six steps of 0.6 s";
        EXPECT_FALSE(Shown(game, "VersusSkipButton"));
    }
    HudFixture skipped({.mode = E_GameMode::ONLINE_EVENT_BOT});
    int done = 0;
    skipped.Hud().VersusManager().ShowVersus("Rusty", 1, 2, "Nova", 3, 4, [&] { ++done; });
    skipped.Frames(2);
    EXPECT_FALSE(Shown(skipped, "VersusLocalCups")) << "event battles show no trophies";
    skipped.Drive("tap VersusSkipButton");
    // The callback comes with the skip itself, without waiting for the steps that are left.
    EXPECT_EQ(done, 1);
    const auto& block = skipped.Hud().GetLayout().Get<ui::Widget>("VersusLocalContainer");
    skipped.Play(1);
    // An invisible goal for the eye is not needed here: the block is compared in width with the
    // widget that marks its final place, to within half a canvas unit.
    const auto& corner = skipped.Hud().GetLayout().Get<ui::Widget>("VersusLocalPlayerDataFinalPos");
    EXPECT_NEAR(block.CanvasBounds().Size().x, corner.CanvasBounds().Size().x, 0.5f)
        << "the move into the corner still plays";
}

TEST(HudSetUp, TheHandGivesWayOnWiderScreens) {
    struct Case {
        glm::ivec2 screen;
        int shapeClass;
    };
    // Starts above any scale the hand should have, so the first shape passes. The shapes have to
    // stay in order from narrow to wide, since each is compared with the one before.
    float previous = 2;
    for (const Case& c : {Case{{1024, 768}, 0}, Case{{1280, 720}, 1}, Case{{1680, 720}, 4}}) {
        SCOPED_TRACE(c.shapeClass);
        HudFixture game({.screen = c.screen});
        const auto& layout = game.Hud().GetLayout();
        const float hand = layout.Get<ui::Widget>("CardsPanelContainer").rect.scale.x;
        EXPECT_LT(hand, previous) << "each wider shape leaves the board more room";
        EXPECT_FLOAT_EQ(layout.Get<ui::Widget>("EnergyPanelContainer").rect.scale.x, hand);
        // Exactly one of the five places may be active, the one whose number is the class of the
        // shape.
        for (int k = 0; k < 5; ++k) {
            EXPECT_EQ(layout.Get<ui::Widget>("CardsContainerPos" + std::to_string(k)).Active(),
                      k == c.shapeClass);
        }
        previous = hand;
    }
}

// A label's text size on the canvas, after every scale above it.
float CanvasTextSize(const ui::Label& label) {
    // The root of the determinant is the scale in both directions together, whatever the rotation.
    // Halved both ways, the determinant is 0.25 and its root 0.5, so a size of 48 counts as 24.
    const auto& a = label.ToCanvas();
    return label.Laid().size * std::sqrt(std::abs(a.x.x * a.y.y - a.y.x * a.x.y));
}

// Whether two canvas rectangles share more than an edge.
bool Overlap(const ui::Rect& a, const ui::Rect& b) {
    constexpr float kTouch = 0.5f;
    // They must reach into each other by more than half a unit on both axes. A box ending at 10
    // and one starting at 9.8 merely touch.
    return a.min.x + kTouch < b.max.x && b.min.x + kTouch < a.max.x && a.min.y + kTouch < b.max.y &&
           b.min.y + kTouch < a.max.y;
}

// In battle at every screen shape, with the names settled in the corners: every control the player
// can touch lies wholly on the screen and clear of the corners' blocks, and their names, trophies
// and levels are no smaller than the game's smallest text. A practice battle shows the exit, a
// horde battle its special units down the left edge.
TEST(HudSetUp, AtEveryShapeTheControlsStayOnScreenAndTheCornersTextStaysReadable) {
    struct Case {
        const char* name;
        E_GameMode mode;
        protocol::E_GameSubMode subMode;
        std::vector<std::string> specials;
    };
    const Case cases[] = {
        {"practice", E_GameMode::TEST_DECK, protocol::E_GameSubMode::NONE, {}},
        {"horde", E_GameMode::HORDE, protocol::E_GameSubMode::HORDE_ZOMBIE, {"G", "S", "F"}}};
    for (const glm::ivec2 screen : {glm::ivec2(1024, 768), glm::ivec2(1280, 720), glm::ivec2(1680, 720)}) {
        for (const Case& c : cases) {
            const std::string what =
                std::string(c.name) + " " + std::to_string(screen.x) + "x" + std::to_string(screen.y);
            SCOPED_TRACE(what);
            HudFixture game(
                {.mode = c.mode, .subMode = c.subMode, .screen = screen, .equippedSpecialUnits = c.specials});
            game.Hud().InitUI();
            game.Hud().ShowGameplayGUIPanels(true, false);
            for (const auto turret : {sim::E_TurretLoc::LOCAL_TOP, sim::E_TurretLoc::LOCAL_BOT})
                game.Hud().EnableTurretButton(turret, true);
            // A long name and a five-digit trophy count put the most strain on the local corner,
            // where nothing may be cut off or shrink too far.
            game.Hud().VersusManager().ShowVersus("Rusty_Bolt_007", 99999, 13, "Nova", 1512, 10, [] {});
            // Longer than the banner's 3.6 s, so the names have settled in their corners before
            // anything is measured.
            game.Play(5);
            game.Hud().MatchStarted();
            game.Play(1);
            game.Screenshot("hud_corners_" + std::string(c.name) + "_" + std::to_string(screen.x) + "x" +
                            std::to_string(screen.y));
            const ui::Canvas& canvas = game.Hud().GetLayout().Root();
            const ui::Rect seen{{0, 0}, canvas.Extent()};
            auto onScreen = [&](const ui::Rect& r) {
                constexpr float kSlack = 0.5f;
                return r.min.x >= seen.min.x - kSlack && r.min.y >= seen.min.y - kSlack &&
                       r.max.x <= seen.max.x + kSlack && r.max.y <= seen.max.y + kSlack;
            };
            // Filled before the controls are visited, because each control is compared with both
            // corners.
            std::vector<ui::Rect> plates;
            for (const char* block : {"VersusLocalContainer", "VersusRivalContainer"}) {
                const auto& plate = game.Hud().GetLayout().Get<ui::Widget>(block);
                plates.push_back(plate.CanvasBounds());
                EXPECT_TRUE(onScreen(plates.back())) << block;
                int texts = 0;
                for (const ui::Label* label : plate.FindAll<ui::Label>()) {
                    // Hidden and empty labels are left out, so the count below stands for the
                    // texts a player can read.
                    if (!label->ActiveInHierarchy() || label->Text().empty()) continue;
                    ++texts;
                    EXPECT_GE(CanvasTextSize(*label), 24.0f)
                        << label->Name() << " \"" << label->Text() << "\"";
                    EXPECT_FALSE(label->Laid().truncated) << label->Name();
                }
                EXPECT_EQ(texts, 3) << block << ": the name, the trophies and the level";
            }
            int controls = 0;
            canvas.Visit([&](ui::Widget& w) {
                // A control is whatever is shown, catches the pointer and is not fully
                // transparent; a faded-out widget is passed over.
                if (!w.ActiveInHierarchy() || !w.CatchesPointer() || w.EffectiveAlpha() <= 0.001f) return;
                ++controls;
                const ui::Rect r = w.CanvasBounds();
                EXPECT_TRUE(onScreen(r)) << w.Name() << " runs off the screen: (" << r.min.x << ", "
                                         << r.min.y << ") to (" << r.max.x << ", " << r.max.y << ")";
                for (const ui::Rect& plate : plates)
                    EXPECT_FALSE(Overlap(r, plate)) << w.Name() << " lies under a corner's block";
            });
            // Without a minimum the test would also pass on a screen where no control was found.
            EXPECT_GT(controls, 8) << "the hand, the turrets and the chat or the special units at least";
        }
    }
}

// The centre banner's alpha after `seconds` more of play.
float BannerAlphaAfter(HudFixture& game, double seconds) {
    game.Play(seconds);
    return game.Hud().GetLayout().Get<ui::Widget>("ScreenText").alpha;
}

TEST(CentreBanner, FadesInAndOutOnUnscaledTimeAndAnOlderTimerFadesANewerBanner) {
    HudFixture game;
    game.Runtime().GetWorld().SetTimeScale(0);  // a paused replay still reads its banners
    game.Hud().MatchStarted();
    EXPECT_EQ(TextOf(game, "ScreenText"), HudContext::Text("BattleTexts/Start"));
    // The start banner is shown at double size, and the next one has to go back to 1.
    EXPECT_FLOAT_EQ(game.Hud().GetLayout().Get<ui::Widget>("ScreenText").rect.scale.x, 2);
    EXPECT_NEAR(BannerAlphaAfter(game, 0.3), 1, 1e-3f);
    // The banner is now 2.3 s old and still whole. The newer one below is 0.8 s old when it fades,
    // so the fading comes from the first banner's time and not from its own.
    EXPECT_NEAR(BannerAlphaAfter(game, 2.0), 1, 1e-3f);
    game.Hud().ShowScreenText("Over");
    EXPECT_FLOAT_EQ(game.Hud().GetLayout().Get<ui::Widget>("ScreenText").rect.scale.x, 1);
    EXPECT_LT(BannerAlphaAfter(game, 0.8), 0.1f) << "the start banner's timer fades the newer one";
    // The trailing space makes this an unknown name, just like the one after it, so the text of
    // the last known banner has to stay.
    game.Hud().ShowScreenText("Overtime ");
    game.Hud().ShowScreenText("None");
    EXPECT_EQ(TextOf(game, "ScreenText"), HudContext::Text("BattleTexts/Over"))
        << "unknown names show nothing";
}

// The trainer's box opens while the training's opening banner is still up: the banner stands
// above the box and below the top panel at every shape, and the banners after it are back in the
// middle.
TEST(CentreBanner, TheTrainingsOpeningBannerStandsClearOfTheTrainersBoxAtEveryShape) {
    for (const glm::ivec2 screen : {glm::ivec2(1024, 768), glm::ivec2(1280, 720), glm::ivec2(1680, 720)}) {
        SCOPED_TRACE(std::to_string(screen.x) + "x" + std::to_string(screen.y));
        HudFixture game({.screen = screen});
        const ui::Layout& hud = game.Hud().GetLayout();
        const auto& banner = hud.Get<ui::Widget>("ScreenText");
        // Copied before the training's banner moves it, for the comparison at the end.
        const glm::vec2 middle = banner.rect.position;
        game.Hud().ShowScreenText("Start_Tutorial");
        game.Frames(1);
        auto library =
            ui::LayoutLibrary::Create(std::filesystem::path(OMBREL_ASSET_DIR) / "ui", hud.Root().services);
        // The trainer's box is loaded as a layout of its own, beside the HUD. It gets the same
        // screen size and is laid out by hand, so that the two canvases can be compared.
        ui::Layout trainer = library->Load("match/TutorialMessage.xml");
        trainer.Root().SetScreenSize(screen);
        trainer.Root().LayoutTree();
        const ui::Rect shown = banner.CanvasBounds();
        const ui::Rect box = trainer.Get<ui::Widget>("TutorialMessageBox").CanvasBounds();
        EXPECT_TRUE(shown.Intersect(box).Empty())
            << shown.min.y << " " << shown.max.y << " box " << box.min.y << " " << box.max.y;
        EXPECT_TRUE(shown.Intersect(hud.Get<ui::Widget>("TopPanel").CanvasBounds()).Empty());
        // Clear of the box and the panel is not enough: the banner could also have been pushed out
        // over the top edge.
        EXPECT_LE(shown.max.y, hud.Root().Extent().y);

        game.Hud().ShowScreenText("Over");
        EXPECT_EQ(banner.rect.position, middle);
    }
}

TEST(CentreBanner, DoubleEnergyAndOvertimeBringTheirFollowUps) {
    struct Case {
        float overtimeMultiplier;
        const char* followUp;
    };
    for (const Case& c : {Case{0, "No more energy!"}, Case{3, "Energy x3!"}, Case{1.5f, "Energy x1.5!"}}) {
        SCOPED_TRACE(c.followUp);
        HudFixture game({.overtimeRegenMultiplier = c.overtimeMultiplier});
        // Changed after the HUD was built, so the value has to be read when double energy begins:
        // 180 less 120 gives the 60 seconds of the banner.
        game.Meta().GeneralGameConfig->DoubleEnergyTimeSeconds = 120;
        game.Hud().EnergyManager().SetEnergyx2();
        EXPECT_EQ(TextOf(game, "ScreenText"), "60 seconds left!");
        // The two waits stand on either side of 3 s, when the first banner gives way to its
        // follow-up.
        game.Play(2.9);
        EXPECT_EQ(TextOf(game, "ScreenText"), "60 seconds left!");
        game.Play(0.2);
        EXPECT_EQ(TextOf(game, "ScreenText"), "Energy x2!");
        // Lets the double energy banner run out, so that it cannot mix with the overtime banners.
        game.Play(4);
        game.Hud().ShowScreenText("Overtime");
        EXPECT_EQ(TextOf(game, "ScreenText"), "Overtime: 60 s");
        const auto& label = game.Hud().GetLayout().Get<ui::Label>("ScreenText");
        EXPECT_NE(label.color, glm::vec4(1)) << "overtime has a look of its own";
        game.Play(4.1);
        // The multiplier is written without needless decimals, 3 as x3 and 1.5 as x1.5, and a
        // multiplier of 0 has a text of its own.
        EXPECT_EQ(TextOf(game, "ScreenText"), c.followUp);
        EXPECT_EQ(label.color, glm::vec4(1)) << "and the follow-up the normal one";
    }
}

TEST(EventCounters, ShowInTheMegabotEventAndSwapInAGuestsReplay) {
    {
        HudFixture plain;
        EXPECT_FALSE(plain.Hud().EventsManager().CountersShown());
        plain.Hud().EventsManager().MegabotSpawned();
        EXPECT_EQ(TextOf(plain, "ScreenText"), HudContext::Text("BattleTexts/Megabot"))
            << "also without counters";
    }
    {
        HudFixture event(
            {.mode = E_GameMode::ONLINE_EVENT_BOT, .subMode = protocol::E_GameSubMode::MEGA_BOT});
        EXPECT_TRUE(event.Hud().EventsManager().CountersShown());
        EXPECT_EQ(TextOf(event, "LocalCounter"), "0/5");
        // In the host's own battle player 1 is the rival, so the local counter has to stay at 0.
        event.Hud().EventsManager().SetCollectableCounter(1, 3);
        EXPECT_EQ(TextOf(event, "RivalCounter"), "3/5");
        EXPECT_EQ(TextOf(event, "LocalCounter"), "0/5");
    }

    HudFixture replay({.mode = E_GameMode::REPLAY, .imHost = false});
    // The mode of the recorded battle is set after the HUD was built, so the counter has to look
    // at it when it is updated.
    replay.Session().REPLAY_GAME_MODE = E_GameMode::ONLINE_EVENT;
    replay.Hud().EventsManager().SetCollectableCounter(1, 2);
    EXPECT_EQ(TextOf(replay, "LocalCounter"), "2/5") << "the guest who recorded it was player 1";
}

TEST(DragThreshold, GrowsWithTheScreensDensityAndHoldsForTheWholeBattle) {
    struct Case {
        float dpi;
        float threshold;
        const char* logged;
    };
    // The threshold is 10 at 160 dots per inch and grows in proportion: 320 gives 20 and 440 gives
    // 27.5. At 96 the same rule would give 6, but it does not go below 10.
    for (const Case& c : {Case{96, 10, "Drag Threshold:10\n"}, Case{160, 10, "Drag Threshold:10\n"},
                          Case{320, 20, "Drag Threshold:20\n"}, Case{440, 27.5f, "Drag Threshold:27.5\n"}}) {
        HudFixture game;
        game.Runtime().Input().SetDpi(c.dpi);
        // Capturing starts before the set-up, because that is when the line is written.
        log::Capture log;
        game.Hud().InitUI();
        game.Hud().InitUI();  // a second set-up in the same run does not grow it again
        game.Frames(2);
        EXPECT_FLOAT_EQ(game.Runtime().Input().DragThreshold(), c.threshold) << c.dpi;
        EXPECT_FLOAT_EQ(ui::Interface::Instance().Events().dragThreshold, c.threshold)
            << c.dpi << ": the interface drags with it";
        // The line break is part of the expected text, so a threshold of 100 could not pass for
        // one of 10.
        EXPECT_NE(log.Text().find(c.logged), std::string::npos) << log.Text();
    }
}

}  // namespace
}  // namespace ombrel::battleview::hud::testing
