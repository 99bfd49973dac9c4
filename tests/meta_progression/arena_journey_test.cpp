// The arenas as a league player meets them: the home corner's banner opens the browser on the
// player's league, the arenas ahead are grey, the label follows the pages, a league page foretells
// the trophies the season's end leaves; and a promotion's reveal ends with the browser open.

#include "progression_game.h"

#include "data/game_meta_data_db.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/pager.h"
#include "meta/progression/arena_info_gui.h"
#include "meta/progression/arena_info_item.h"
#include "meta/progression/arena_shield_item.h"
#include "meta/progression/arena_shields_gui.h"

#include <gtest/gtest.h>

namespace ombrel::progression::testing {
namespace {

TEST(ArenaReset, TheLeagueKeepsItsFloorAndHalvesWhatLiesAbove) {
    struct Case {
        std::int32_t trophies, floor, percent, after;
    };
    const Case cases[] = {{3500, 3000, 50, 3250},
                          {3000, 3000, 50, 3000},
                          {3001, 3000, 50, 3001},
                          {2999, 3000, 50, 2999},
                          {2'000'000'000, 0, 100, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(TrophiesAfterReset(c.trophies, c.floor, c.percent), c.after)
            << c.trophies << " over " << c.floor;
}

struct ArenaGame {
    explicit ArenaGame(int arenaAboveLeague, bool promoted) {
        game.Boot();
        const auto& meta = game.Menu().Data().meta;
        league = meta.SeasonsConfig->ArenaLeagueStart;
        floor = meta.ArenaRankings->ArenaRankings.at(static_cast<std::size_t>(league)).RequiredRanking;
        arena = league + arenaAboveLeague;
        game.EditPlayer([&](nlohmann::json& doc) {
            doc["info"]["CurrentArena"] = arena;
            doc["info"]["Ranking"] = floor + 301;
        });
        game.Redownload();
        game.Menu().Data().session.LastBattleResult.ArenaPromotion = promoted;
        game.Menu().OpenMenus();
        auto& world = game.Menu().Runtime().GetWorld();
        shields = &world.Create("ArenaShields").Add<ArenaShieldsGUI>();
        browser = &world.Create("ArenaInfo").Add<ArenaInfoGUI>();
        game.Frames(2);
    }
    ProgressionGame game;
    int league = 0, floor = 0, arena = 0;
    ArenaShieldsGUI* shields = nullptr;
    ArenaInfoGUI* browser = nullptr;
};

TEST(ArenaBrowser, OpensOnThePlayersLeagueAndFollowsThePages) {
    ArenaGame a(1, false);
    ASSERT_EQ(a.browser->PageCount(), 9u);
    ASSERT_NE(a.shields->ActiveShield(), nullptr);
    EXPECT_EQ(a.shields->ActiveShield()->Id(), ArenaShieldsGUI::ShieldFor(a.arena, a.league));
    // The bar stands just before the first league's shield in the strip.
    EXPECT_EQ(a.browser->LeaguesSeparatorIndex() + 1,
              a.browser->FilterImage(a.league).Parent()->SiblingIndex());
    a.game.Screenshot("arena_home_corner");

    // Without the hub's pages the corner lies under the chest bar, so it is opened as its banner does.
    a.browser->OpenArenaInfo();
    a.game.Frames(20);
    ASSERT_TRUE(a.browser->IsOpen());
    EXPECT_EQ(a.browser->Pages().CurrentPage(), a.arena);
    EXPECT_EQ(a.browser->HighlightedArena(), a.arena);
    EXPECT_EQ(a.browser->Indicator().Term(), "ArenasTexts/Leagues");
    for (int page = 0; page < 9; ++page)
        EXPECT_EQ(a.browser->Page(page).Picture().grey, page > a.arena) << "arena " << page;
    // The page in view is whole and bright; its neighbours shrink toward the border scale.
    EXPECT_FLOAT_EQ(a.browser->Page(a.arena).PanelWidget().rect.scale.x, 1.0f);
    EXPECT_LT(a.browser->Page(a.arena + 1).PanelWidget().rect.scale.x, 0.8f);
    // League pages foretell the reset; arena pages have no league block.
    const auto& preview = a.browser->Page(a.league).RestartCupsLabel();
    EXPECT_EQ(preview.Text(), std::to_string(TrophiesAfterReset(a.floor + 301, a.floor, 50)));
    EXPECT_TRUE(a.browser->Page(a.league).RestartPreview().Active());
    EXPECT_FALSE(a.browser->Page(a.league - 1).IsLeague());
    a.game.Screenshot("arena_browser_league");

    a.browser->Pages().GoToPage(1);
    a.game.Frames(40);
    EXPECT_EQ(a.browser->Indicator().Term(), "ArenasTexts/Arenas");
    EXPECT_EQ(a.browser->HighlightedArena(), a.arena) << "the highlight stays on the player's own arena";
    a.game.Screenshot("arena_browser_arena");
    ASSERT_EQ(a.game.Play("tap ArenaCloseButton\nframes 2"), "");
    EXPECT_FALSE(a.browser->IsOpen());
}

TEST(ArenaBrowser, APlayerBelowTheLeagueFloorSeesNoResetPreview) {
    ArenaGame a(-1, false);
    a.game.EditPlayer([&](nlohmann::json& doc) { doc["info"]["Ranking"] = a.floor - 1; });
    a.game.Redownload();
    auto& world = a.game.Menu().Runtime().GetWorld();
    auto& fresh = world.Create("ArenaInfoAgain").Add<ArenaInfoGUI>();
    a.game.Frames(2);
    EXPECT_FALSE(fresh.Page(a.league).RestartPreview().Active());
}

TEST(ArenaBrowser, APromotionRevealsTheShieldAndThenOpensTheBrowser) {
    ArenaGame a(0, true);
    ASSERT_TRUE(a.shields->Revealing());
    EXPECT_FALSE(a.shields->ActiveShield()->Shown()) << "the shield waits for the rewards to play";
    a.game.Menu().Skip(ArenaShieldsGUI::kPromotionRevealDelay + 0.1);
    EXPECT_TRUE(a.shields->ActiveShield()->Shown());
    EXPECT_FALSE(a.browser->IsOpen());
    a.game.Menu().Skip(ArenaShieldItem::kRevealHoldSeconds + 0.1);
    EXPECT_FALSE(a.shields->Revealing());
    EXPECT_TRUE(a.browser->IsOpen());
    EXPECT_EQ(a.browser->Pages().CurrentPage(), a.arena);
    EXPECT_FALSE(a.game.Menu().Data().session.LastBattleResult.ArenaPromotion);
}

// A shield shown again while it bobs keeps the place the layout gave it, and it bobs once: a search
// that sinks it leaves it sunk, with no second bobbing going on underneath.
TEST(ArenaBrowser, AShieldShownAgainKeepsItsRestingPlaceAndSinksWhenSearched) {
    ArenaGame a(1, false);
    ArenaShieldItem* shield = a.shields->ActiveShield();
    ASSERT_NE(shield, nullptr);
    const glm::vec2 rest = shield->RestingPosition();
    a.game.Menu().Skip(2.5);
    ASSERT_NE(shield->Root().rect.position, rest) << "the shield bobs";
    shield->SetActive("", "", false, {});
    EXPECT_EQ(shield->RestingPosition(), rest);

    shield->SetAnimationActive(true, false);
    a.game.Menu().Skip(1.0);
    shield->SetAnimationActive(false, false);
    a.game.Menu().Skip(1.0);
    const glm::vec2 sunk = shield->Root().rect.position;
    EXPECT_LT(sunk.y, rest.y);
    a.game.Menu().Skip(6.0);
    EXPECT_EQ(shield->Root().rect.position, sunk) << "nothing bobs a searching shield";
}

}  // namespace
}  // namespace ombrel::progression::testing
