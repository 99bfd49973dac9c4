/*
 * Checks what the result screen shows after a match: the banner, stars and stinger of each
 * outcome, the rewards by game mode, and the effect of the skip button. A test hands the outcome
 * to ShowResults, then either plays the sequence out or taps skip, and only then reads the
 * widgets. Widgets are found in the HUD's layout by name, while sounds are read from the fixture's
 * calls log as text entries. Each case gets a fresh fixture, so its log and layout hold nothing
 * from the case before.
 */
#include "hud_fixture.h"

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/label.h"

namespace ombrel::battleview::hud::testing {
namespace {

using protocol::E_ChestType;
using protocol::E_GameMode;
using protocol::E_GameResults;

TEST(ResultScreen, EachOutcomeShowsItsBannerStingerAndStarsThenContinueLeaves) {
    // The stars passed in and the stars expected on screen are kept apart because the screen has
    // room for three: the victory case passes 4 and expects 3.
    struct Case {
        E_GameResults result;
        const char* banner;
        protocol::E_StingerMusic stinger;
        int localStars, rivalStars;
        int shownLocal, shownRival;
    };
    const Case cases[] = {
        {E_GameResults::VICTORY, "ResultVictoryText", protocol::E_StingerMusic::ST_RESULT_WIN, 4, 1, 3, 1},
        {E_GameResults::DEFEAT, "ResultDefeatText", protocol::E_StingerMusic::ST_RESULT_DEFEAT, 0, 2, 0, 2},
        {E_GameResults::DRAW, "ResultDrawText", protocol::E_StingerMusic::ST_RESULT_DRAW, 1, 1, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.banner);
        HudFixture game;
        int continued = 0;
        // Counts the calls, so that the check at the end catches a second call as well as a
        // missing one.
        game.Hud().SetButtonContinueCallback([&] { ++continued; });
        auto& result = game.Hud().ResultManager();
        result.ShowResults(c.result, "Rusty", c.localStars, "Nova", c.rivalStars, 20, 0, E_ChestType::NONE);
        // Read before any time is played, so the limit of three must already hold when ShowResults
        // returns, not once the stars have appeared.
        EXPECT_EQ(result.LocalStarsAchieved(), c.shownLocal);
        EXPECT_EQ(result.RivalStarsAchieved(), c.shownRival);
        game.Play(4);
        const auto& layout = game.Hud().GetLayout();
        EXPECT_FLOAT_EQ(layout.Get<ui::Widget>(c.banner).alpha, 1.0f);
        // The three banners are separate widgets, so showing the right one is not enough: the
        // other two must be fully transparent.
        for (const char* other : {"ResultVictoryText", "ResultDefeatText", "ResultDrawText"}) {
            if (std::string(other) != c.banner) {
                EXPECT_FLOAT_EQ(layout.Get<ui::Widget>(other).alpha, 0.0f);
            }
        }
        // The log holds the stinger as its enum number, hence the cast before the text is
        // compared.
        EXPECT_NE(std::find(game.calls.begin(), game.calls.end(),
                            "stinger:" + std::to_string(static_cast<int>(c.stinger))),
                  game.calls.end());
        int starsShown = 0;
        for (int i = 0; i < 3; ++i) {
            // A star counts once it has grown to nearly full size. The 0.99 leaves room for
            // rounding at the end of the growth.
            starsShown +=
                layout.Get<ui::Widget>("ResultLocalStar" + std::to_string(i)).rect.scale.x > 0.99f ? 1 : 0;
        }
        EXPECT_EQ(starsShown, c.shownLocal);
        EXPECT_FALSE(layout.Get<ui::Widget>("ResultSkipButton").Active())
            << "skip goes once everything is shown";
        game.Drive("tap ResultContinueButton");
        EXPECT_EQ(continued, 1);
    }
}

TEST(ResultScreen, RewardsShowOnlyWhereTheModePaysThem) {
    // The last field lists the expected tiles in order, cups before coins before chest. Cups carry
    // a sign and coins do not, so 28 and 40 read "+28" and "40".
    struct Case {
        E_GameMode mode;
        E_GameResults result;
        int cups, coins;
        E_ChestType chest;
        int freeSlots;
        std::vector<std::string> shown;
    };
    // Zero coins leave no tile, which is why the -30 defeat expects one entry. The two rows with
    // -999 cups differ only in the outcome: with no free slot, the win gets the chest notice and
    // the defeat gets nothing.
    const Case cases[] = {
        {E_GameMode::ONLINE,
         E_GameResults::VICTORY,
         28,
         40,
         E_ChestType::SILVER,
         2,
         {"+28", "40", "Silver Chest"}},
        {E_GameMode::ONLINE_BOT, E_GameResults::DEFEAT, -30, 0, E_ChestType::NONE, 2, {"-30"}},
        // A reward the backend did not send leaves no tile, except the full chest slots after a win.
        {E_GameMode::ONLINE, E_GameResults::VICTORY, -999, 0, E_ChestType::NONE, 0, {"Chest slots full"}},
        {E_GameMode::ONLINE, E_GameResults::DEFEAT, -999, 0, E_ChestType::NONE, 0, {}},
        {E_GameMode::FRIENDLY, E_GameResults::VICTORY, 28, 40, E_ChestType::GOLD, 2, {}},
        {E_GameMode::TEST_DECK, E_GameResults::VICTORY, 28, 40, E_ChestType::GOLD, 2, {}},
    };
    for (const Case& c : cases) {
        HudFixture game({.mode = c.mode, .freeChestSlots = c.freeSlots});
        auto& result = game.Hud().ResultManager();
        result.ShowResults(c.result, "Rusty", 2, "Nova", 1, c.cups, c.coins, c.chest);
        game.Play(4);
        EXPECT_EQ(result.ShownRewards(), c.shown) << static_cast<int>(c.mode) << " " << c.cups;
        // Checked for the empty lists too: a player without rewards must still be able to leave.
        EXPECT_TRUE(game.Hud().GetLayout().Get<ui::Button>("ResultContinueButton").Active());
    }
    // With no coins or chest, the cup loss is the first tile, so its text is in slot 0.
    HudFixture loss({.mode = E_GameMode::ONLINE});
    loss.Hud().ResultManager().ShowResults(E_GameResults::DEFEAT, "Rusty", 0, "Nova", 3, -30, 0,
                                           E_ChestType::NONE);
    loss.Play(4);
    EXPECT_GT(loss.Hud().GetLayout().Get<ui::Label>("RewardSlotText0").color.r, 0.9f);
    EXPECT_LT(loss.Hud().GetLayout().Get<ui::Label>("RewardSlotText0").color.g, 0.5f) << "a loss is red";
}

TEST(ResultScreen, SkipShowsEverythingAtOnceAndNamesStayLiteral) {
    HudFixture game({.mode = E_GameMode::ONLINE});
    auto& result = game.Hud().ResultManager();
    result.ShowResults(E_GameResults::VICTORY, "<color=#FF0000>Rusty</color>", 3, "Nova", 0, 10, 5,
                       E_ChestType::NONE);
    // Two frames are far short of the 4 s the other tests give the sequence, so the tap lands
    // while it is still running.
    game.Frames(2);
    game.Drive("tap ResultSkipButton");
    game.Frames(2);
    const auto& layout = game.Hud().GetLayout();
    EXPECT_EQ(std::count(game.calls.begin(), game.calls.end(), "music:result"), 1)
        << "the loop starts at the skip";
    // Accepts any alpha above zero, as the banner may still be fading in two frames after the
    // skip.
    EXPECT_FLOAT_EQ(layout.Get<ui::Widget>("ResultVictoryText").alpha > 0 ? 1.0f : 0.0f, 1.0f);
    EXPECT_EQ(result.ShownRewards(), (std::vector<std::string>{"+10", "5"}));
    const auto& name = layout.Get<ui::Label>("ResultLocalPlayerName");
    EXPECT_TRUE(name.Literal());
    // The tags must survive in the text and the label must be literal; otherwise a player could
    // colour their own name.
    EXPECT_EQ(name.Text(), "<color=#FF0000>Rusty</color>");
    // The completed sequence ran the result animations, which start the loop once more 3 s on.
    game.Play(3.5);
    EXPECT_EQ(std::count(game.calls.begin(), game.calls.end(), "music:result"), 2);
}

}  // namespace
}  // namespace ombrel::battleview::hud::testing
