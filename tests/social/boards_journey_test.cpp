// Journeys through the rankings, the battle lists and the news with a real pointer, against the
// game server's own rules and other players on it.

#include "board_game.h"

#include "platform/mail_test_server.h"

#include "data/game_meta_data_db.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"
#include "meta/cards/menu_services.h"
#include "meta/progression/seasons_gui.h"
#include "social/board_kit.h"
#include "social/boards_tab_gui.h"
#include "social/community_gui.h"
#include "social/history_gui.h"
#include "social/leaderboard_gui.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <thread>

namespace ombrel::social::testing {
namespace {

// Boots a fresh game for each test but leaves OpenMenus to the test, so that players, battles and
// stored data can be put in place before the screens wake.
struct Boards : ::testing::Test {
    BoardGame game;
    std::vector<std::string> toasts;
    std::vector<std::string> profiles;

    void SetUp() override {
        game.Boot();
        // PlayBattle stamps stored replays with this version, and a row offers its replay only
        // while the two match.
        game.Data().session.SimVersion = "7";
        // Both kinds of message end in one list, in the order shown. A keyed one is kept with its
        // first parameter, as in "MINCHARS:20"; free text is kept as it is.
        cards::Services().showMessage = [this](std::string_view kind, std::vector<std::string> parameters) {
            toasts.push_back(std::string(kind) + (parameters.empty() ? "" : ":" + parameters[0]));
        };
        ShowTextHook() = [this](const std::string& text) { toasts.push_back(text); };
        OpenProfile() = [this](const protocol::OtherPlayerProfileData& profile) {
            profiles.push_back(profile.NickName);
        };
    }
    void TearDown() override {
        // These hooks are reached through free functions and hold a pointer to this fixture, so
        // left set they would call into a destroyed object.
        ShowTextHook() = {};
        OpenProfile() = {};
    }
    const std::string& Me() { return game.Server().UserId(); }
    // The label must exist in the row, since the result of Find is used unchecked.
    std::string Text(ui::Widget& row, std::string_view name) { return row.Find<ui::Label>(name)->Text(); }
};

TEST_F(Boards, TheLeaderboardRanksEveryPlayerKeepsEachScopeAMinuteAndTapsOpenProfiles) {
    const std::string rival = game.OtherPlayer("boards-rival-0123456789", "Rival-1");
    game.PlayBattle(rival, "", 3, 0);  // the rival climbs above us
    game.OpenMenus();
    auto& board = game.Leaderboard();
    EXPECT_EQ(game.Play("tap LeaderboardButton\nframes 20"), "");
    ASSERT_TRUE(board.IsOpen());
    auto rows = board.ShownPlayers();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->PlayerID(), rival);
    EXPECT_FALSE(rows[0]->Root().Find("IsPlayerImage")->Active());
    EXPECT_TRUE(rows[1]->Root().Find("IsPlayerImage")->Active()) << "the player's own row is marked";
    EXPECT_EQ(Text(rows[0]->Root(), "PlayerNameText"), "Rival-1");
    EXPECT_FALSE(rows[0]->Root().Find("BadgeContainer")->Active()) << "no squad, no badge";
    // The season's clock runs under the lists.
    auto& seasonsData = game.Data().meta.SeasonsData;
    // The downloads may have left no season data, and the expiry below needs an object to be
    // written to.
    if (!seasonsData) seasonsData = std::make_shared<protocol::SeasonsDynamicData>();
    // Three days and five hours are 277,200,000 ms, counted from the game's manual clock, so the
    // text does not depend on when the test runs.
    seasonsData->CurrentSeasonExpireTimestamp =
        game.Clock().UtcMilliseconds() + 3 * 86'400'000LL + 5 * 3'600'000LL;
    auto& seasons = game.AddSeasons();
    game.Frames(2);
    EXPECT_EQ(seasons.TimeText(), "3d 5h ");
    EXPECT_EQ(board.Get<ui::Label>("LeaderboardSeasonEndText").Text(),
              "Season ends in " + seasons.TimeText());
    game.Screenshot("leaderboard_players");

    // Later counts are compared with this one, so requests made while opening the board do not
    // matter.
    const int asked = game.Server().Count("GET_PLAYER_LEADERBOARD");
    // Closing and reopening a second later stays within the time a list is kept, so no request may
    // go out.
    board.OpenAnimation(false);
    game.Skip(1);
    board.OpenAnimation(true);
    game.Frames(5);
    EXPECT_EQ(game.Server().Count("GET_PLAYER_LEADERBOARD"), asked) << "kept for 59 seconds";
    // The scope switch asks for the other list; the first stays kept under its own scope.
    board.SwitchGlobalLocal();
    game.Frames(10);
    EXPECT_TRUE(board.IsLocal());
    EXPECT_EQ(game.Server().Count("GET_PLAYER_LEADERBOARD"), asked + 1);
    game.Skip(1);
    // Two switches in a row go to the world's list and back to the country's, so both kept lists
    // are used and the board ends on the local scope.
    board.SwitchGlobalLocal();
    board.SwitchGlobalLocal();
    game.Frames(10);
    EXPECT_EQ(game.Server().Count("GET_PLAYER_LEADERBOARD"), asked + 1) << "both scopes from the cache";
    // Outlives both kept lists, yet the count rises by one: reopening asks again for the scope on
    // show and leaves the other alone.
    game.Leap(60);
    board.OpenAnimation(false);
    board.OpenAnimation(true);
    game.Frames(10);
    EXPECT_EQ(game.Server().Count("GET_PLAYER_LEADERBOARD"), asked + 2) << "asked again after a minute";

    ASSERT_EQ(game.Play("tap PlayerNameText\nframes 20"), "");
    // Every row has a label of that name, so the test checks that one profile opened and not whose
    // it was.
    ASSERT_EQ(profiles.size(), 1u);
}

TEST_F(Boards, AReplyForTheScopeLeftBehindIsKeptForItAndNotShownUnderTheOther) {
    game.OpenMenus();
    auto& board = game.Leaderboard();
    board.OpenAnimation(true);  // asks for the world
    board.SwitchGlobalLocal();  // held back by the repeat guard: the country list is not asked yet
    game.Frames(10);
    // The world's reply has arrived by now. Had the board filed it under the scope on show instead
    // of the scope it was asked for, the player's row would appear here.
    EXPECT_TRUE(board.ShownPlayers().empty()) << "the world's list is not the country's";
    EXPECT_TRUE(board.SpinnerShown());
    const int asked = game.Server().Count("GET_PLAYER_LEADERBOARD");
    // Lets the repeat guard run out, so that the switch back is not held up.
    game.Skip(1);
    board.SwitchGlobalLocal();
    game.Frames(5);
    // The player is the only account on this server, so the world's list has one row.
    EXPECT_EQ(board.ShownPlayers().size(), 1u);
    EXPECT_EQ(game.Server().Count("GET_PLAYER_LEADERBOARD"), asked)
        << "the world's answer was kept under the world";
}

TEST_F(Boards, PlacesTakeTheirColoursAndSquadsComeBestFirstAndShownLiterally) {
    // The second number picks the place whose colour is expected: {57, 3} says that place 57 is
    // coloured like places[3], which is place 4.
    struct Place {
        int position;
        int colour;
    };
    for (Place p : std::initializer_list<Place>{{1, 0}, {2, 1}, {3, 2}, {4, 3}, {57, 3}}) {
        static const int places[] = {1, 2, 3, 4};
        EXPECT_EQ(PlayerLeaderboardItem::RankingColor(p.position),
                  PlayerLeaderboardItem::RankingColor(places[p.colour]))
            << p.position;
    }
    // Without this, one colour for every place would pass the loop above.
    EXPECT_NE(PlayerLeaderboardItem::RankingColor(1), PlayerLeaderboardItem::RankingColor(4));

    // The squads are given out of order, with rankings 10, 900 and 300, so the board has to sort
    // them itself. The first name carries markup and quotes to show whether it is drawn as plain
    // text.
    game.Server().StandIn("LIST_TOP_SQUADS", [](const protocol::EventRequest&) {
        return R"({"GetSquadsOutputData":{"SquadLists":[
            {"SquadID":"S-LOW","SquadName":"Low","SquadRanking":10,"MembersCount":3},
            {"SquadID":"S-HIGH","SquadName":"<b>High</b>' OR '1'='1","SquadRanking":900,"MembersCount":50,"SquadBackground":99},
            {"SquadID":"S-MID","SquadName":"Mid","SquadRanking":300,"MembersCount":12}]}})";
    });
    game.OpenMenus();
    auto& board = game.Leaderboard();
    board.OpenAnimation(true);
    game.Frames(5);
    // Opening the board has just sent a request; the second lets the repeat guard pass before the
    // tab sends its own.
    game.Skip(1);
    board.SwitchTab(1);
    game.Frames(10);
    EXPECT_EQ(board.ShownSquads(), (std::vector<std::string>{"S-HIGH", "S-MID", "S-LOW"}));
    EXPECT_TRUE(board.ShownPlayers().empty());
    // Stays false when no label carries the name, so the check fails both for a missing squad and
    // for one drawn with its markup applied.
    bool literal = false;
    board.GetLayout().Get<ui::Widget>("LeaderboardContainer").Visit([&](ui::Widget& w) {
        if (auto* label = dynamic_cast<ui::Label*>(&w); label && label->Text() == "<b>High</b>' OR '1'='1")
            literal = label->Literal();
    });
    EXPECT_TRUE(literal) << "a squad's name is drawn as typed";
    game.Screenshot("leaderboard_squads");

    // The hall of fame: the last season first, named by its index.
    auto& seasons = game.Data().meta.SeasonsData;
    // Missing season data counts as no blocks.
    EXPECT_EQ(board.SeasonBlocks(), seasons ? seasons->SeasonsTopPlayers.size() : 0u);
    board.SwitchTab(2);
    const bool wasLocal = board.IsLocal();
    // The switch is ignored on this tab, so the scope chosen for the other lists survives a visit
    // here.
    board.SwitchGlobalLocal();
    EXPECT_EQ(board.IsLocal(), wasLocal) << "the hall of fame has no scope";
    game.Frames(3);
    game.Screenshot("leaderboard_hall_of_fame_empty");
}

TEST_F(Boards, TheHallOfFameShowsTheLastSeasonFirstUnderItsOwnName) {
    auto& seasons = game.Data().meta.SeasonsData;
    if (!seasons) seasons = std::make_shared<protocol::SeasonsDynamicData>();
    // Season 2 had nobody with trophies and left no block: names go by number, not by place.
    seasons->SeasonsTopPlayers = {
        {"2026-10-01", {{"", "Ann-7", 5, 1200, "P-ANN"}, {"", "Bobby", 4, 1100, "P-BOB"}}, 1},
        {"2026-12-01", {{"", "Cyd", 6, 1500, "P-CYD"}}, 3}};
    // The blocks are built as the screens wake, before the board is opened, so the seasons have to
    // be stored first.
    game.OpenMenus();
    auto& board = game.Leaderboard();
    ASSERT_EQ(board.SeasonBlocks(), 2u);
    board.OpenAnimation(true);
    board.SwitchTab(2);
    game.Frames(5);
    auto& hall = board.GetLayout().Get<ui::Widget>("HallOfFameContainer");
    ASSERT_EQ(hall.ChildCount(), 2u);
    // The stored list runs from oldest to newest and the hall turns it round, so child 0 is the
    // last entry.
    EXPECT_EQ(Text(*hall.Child(0), "SeasonName"), cards::Text("SeasonsTexts/name3"));
    EXPECT_EQ(Text(*hall.Child(0), "SeasonDate"), cards::Text("LeaderboardTexts/ended") + "2026-12-01");
    EXPECT_EQ(Text(*hall.Child(1), "SeasonName"), cards::Text("SeasonsTexts/name1"))
        << "the pass calls season 1 so too";
    game.Screenshot("leaderboard_hall_of_fame");
}

TEST_F(Boards, AnEmptyHordeBoardSaysSoAndThenShowsTheWavesReached) {
    game.OpenMenus();
    EXPECT_EQ(game.Play("tap HordeButton\nframes 20"), "");
    EXPECT_TRUE(game.Horde().ShownPlayers().empty());
    EXPECT_TRUE(game.Horde().Get<ui::Widget>("NoRankText").ActiveInHierarchy()) << "an empty board says so";
    // Closed so that the second tap on the button opens the board afresh.
    game.Horde().OpenAnimation(false);

    const std::string rival = game.OtherPlayer("boards-horde-0123456789", "Waver");
    // Each pass fetches a bot and then reports a 3 to 0 win over it, so three passes bring the
    // rival to wave 3, the number the row must show.
    for (int wave = 0; wave < 3; ++wave) {
        game.Ask(rival, protocol::EventRequest("GET_HORDE_BOT")
                            .Set("GAME_MODE", "HORDE")
                            .Set("GAME_SUBMODE", "MEGA_BOT"));
        game.Ask(rival, protocol::EventRequest("PLAYER_HORDEBATTLE_ENDED")
                            .Set("LOCAL_VICTORY_POINTS", 3)
                            .Set("RIVAL_VICTORY_POINTS", 0));
    }
    // Without the wait, the second opening would show the empty list kept from the first.
    game.Leap(120);  // past the board's minute in the cache
    EXPECT_EQ(game.Play("tap HordeButton\nframes 20"), "");
    auto rows = game.Horde().ShownPlayers();
    ASSERT_EQ(rows.size(), 1u) << "who never fought the horde is not ranked";
    // The row type is shared with the trophy board, so a horde row has to show its wave and hide
    // the cups.
    EXPECT_TRUE(rows[0]->Root().Find("WaveContainer")->Active());
    EXPECT_FALSE(rows[0]->Root().Find("CupsContainer")->Active());
    EXPECT_EQ(Text(rows[0]->Root(), "WaveText"), "3");
    EXPECT_FALSE(game.Horde().Get<ui::Widget>("NoRankText").ActiveInHierarchy());
    game.Screenshot("horde_leaderboard");
}

TEST_F(Boards, TheOwnHistoryLoadsOnceNewestFirstWithTheLocalPlayerFirst) {
    const std::string rival = game.OtherPlayer("boards-hist-0123456789", "Hostie");
    // The nickname lets the checks below tell the two sides of a row apart.
    game.Ask(Me(), protocol::EventRequest("SET_USER_NICKNAME").Set("NICK_NAME", "Me-1"));
    game.PlayBattle(Me(), "", 2, 2, true);  // a draw against a bot, with a replay
    // Puts two minutes between the battles, which settles their order in the list and gives the
    // older one an age to show.
    game.Leap(120);
    game.PlayBattle(rival, Me(), 1, 3);  // we were the guest and won
    game.OpenMenus();
    auto& history = game.History();
    EXPECT_EQ(game.Play("tap HistoryButton\nframes 30"), "");
    // The list was loaded by the tap; closing and reopening must reuse it, which the request count
    // confirms.
    history.OpenAnimation(false);
    history.OpenAnimation(true);
    game.Frames(10);
    EXPECT_EQ(game.Server().Count("GET_PLAYER_BATTLES"), 1) << "once per visit to the menus";
    ASSERT_EQ(history.Rows().size(), 2u);

    const PlayerHistoryItem& won = *history.Rows()[0];
    // The rival hosted this battle, so the server holds the player as guest. The row swaps the
    // sides to put the player first, and names, stars and result have to swap together.
    EXPECT_TRUE(won.InvertData());
    ui::Widget& row = won.Root();
    EXPECT_EQ(Text(*row.Find("Side0"), "PlayerName"), "Me-1");
    EXPECT_EQ(Text(*row.Find("Side1"), "PlayerName"), "Hostie");
    EXPECT_EQ(row.Find<ui::Label>("BattleResultText")->Term(), "HistoryTexts/victory");
    // Counts the stars drawn in untinted white, which is how a lit star looks; an unlit one has
    // another colour.
    auto lit = [](ui::Widget& side) {
        int n = 0;
        for (const char* star : {"Star0", "Star1", "Star2"})
            n += side.Find<ui::Image>(star)->color == glm::vec4(1) ? 1 : 0;
        return n;
    };
    // The battle was stored as host 1, guest 3. After the swap Side0 must show 3 and Side1 must
    // show 1.
    EXPECT_EQ(lit(*row.Find("Side0")), 3) << "the guest's stars sit with the guest";
    EXPECT_EQ(lit(*row.Find("Side1")), 1);
    EXPECT_TRUE(row.Find("CupsBadge")->Active());
    // Checks the sign and not the amount, so the test does not depend on how many trophies a win
    // gives.
    EXPECT_EQ(Text(row, "EarnedCups").front(), '+');
    EXPECT_FALSE(row.Find("ReplayButton")->Active()) << "no replay was stored";
    EXPECT_TRUE(row.Find("NoReplayText")->Active());

    ui::Widget& draw = history.Rows()[1]->Root();
    EXPECT_EQ(draw.Find<ui::Label>("BattleResultText")->Term(), "HistoryTexts/draw");
    EXPECT_FALSE(draw.Find("CupsBadge")->Active()) << "a draw of no trophies shows none";
    EXPECT_TRUE(draw.Find("ReplayButton")->Active());
    // Seconds are dropped from the age, so the short time that passes after the two-minute wait
    // does not change the text.
    EXPECT_EQ(Text(draw, "TimeText"), "2min ");
    // Every word of a row, the decks' card levels among them, is no smaller than the game's
    // smallest text, after every scale above it.
    for (const ui::Label* label : row.FindAll<ui::Label>()) {
        // Hidden and empty labels are skipped, as they put no text on the screen.
        if (!label->ActiveInHierarchy() || label->Text().empty()) continue;
        const auto& a = label->ToCanvas();
        // The square root of the transform's determinant is its mean scale, and the absolute value
        // allows for a mirrored one. Text of size 32 scaled by 0.75 both ways gives 32 * 0.75 =
        // 24, which just passes.
        const float size = label->Laid().size * std::sqrt(std::abs(a.x.x * a.y.y - a.y.x * a.x.y));
        EXPECT_GE(size, 24.0f) << label->Name() << " \"" << label->Text() << "\"";
    }
    game.Screenshot("history_full");

    // Another version of the battle, or replays switched off, and the button goes.
    game.Data().session.SimVersion = "8";
    // The answer is worked out anew at each call, so the version and the setting can change under
    // a row that is already built.
    EXPECT_FALSE(history.Rows()[1]->ReplayOffered());
    game.Data().session.SimVersion = "7";
    game.Data().meta.GeneralGameConfig->HistoryReplaysEnabled = false;
    EXPECT_FALSE(history.Rows()[1]->ReplayOffered());
    // Version and setting are both back to allowing replays before the button is pressed below.
    game.Data().meta.GeneralGameConfig->HistoryReplaysEnabled = true;

    // A replay that cannot be fetched gives the button back with a word.
    draw.Find<ui::Button>("ReplayButton")->Press();
    // Checked before any frame runs: the press itself must disable the button, or a second tap
    // could start another download.
    EXPECT_FALSE(draw.Find<ui::Button>("ReplayButton")->interactable) << "one tap, one download";
    game.Frames(20);
    EXPECT_TRUE(draw.Find<ui::Button>("ReplayButton")->interactable);
    // Searches the list instead of comparing all of it, so other messages do not fail the test.
    EXPECT_NE(std::find(toasts.begin(), toasts.end(), "REPLAY_ERROR"), toasts.end());
}

TEST_F(Boards, AnEmptyHistorySaysSo) {
    game.OpenMenus();
    game.History().OpenAnimation(true);
    game.Frames(20);
    EXPECT_TRUE(game.History().NoHistoryShown());
    // An empty answer must also end the wait; a spinner left turning would look like a list still
    // loading.
    EXPECT_FALSE(game.History().SpinnerShown());
    game.Screenshot("history_empty");
}

TEST(BattleRow, AgesReadInDaysHoursOrMinutes) {
    struct Age {
        std::int64_t seconds;
        const char* text;
    };
    // An age shows at most its two largest units and leaves out a zero one. 98400 seconds are 1
    // day, 3 hours and 20 minutes and read "1d 3h ", while 3600 read "1h ". Less than a minute, or
    // a time in the future such as -30, gives an empty text. The function takes milliseconds,
    // hence the factor of 1000.
    for (Age a : std::initializer_list<Age>{{59, ""},
                                            {61, "1min "},
                                            {3600, "1h "},
                                            {3 * 3600 + 12 * 60, "3h 12min "},
                                            {86400 + 3 * 3600 + 20 * 60, "1d 3h "},
                                            {2 * 86400 + 5 * 3600, "2d 5h "},
                                            {-30, ""}})
        EXPECT_EQ(PlayerHistoryItem::AgeText(a.seconds * 1000), a.text) << a.seconds;
}

TEST_F(Boards, TheReplayTvGoesRoundTheArenasAndLeavesOutOtherVersions) {
    const std::string a = game.OtherPlayer("boards-tv-a-0123456789", "TvAnn");
    const std::string b = game.OtherPlayer("boards-tv-b-0123456789", "TvBob");
    game.PlayBattle(a, b, 3, 1, true);
    // PlayBattle stamps the replay with the session's version, so this battle is stored under 6.
    // It is set back to 7 before the screens wake, which leaves one battle the TV may show.
    game.Data().session.SimVersion = "6";
    game.PlayBattle(b, a, 2, 1, true);  // recorded with another version of the battle
    game.Data().session.SimVersion = "7";
    game.OpenMenus();
    auto& tv = game.ReplayTV();
    tv.OpenAnimation(true);
    game.Frames(30);
    ASSERT_TRUE(tv.BattlesLoaded());
    // Adds up every arena, so a battle of another version is caught wherever it was filed.
    std::size_t rows = 0;
    for (const auto& arena : tv.ArenaRows())
        rows += arena.size();
    EXPECT_EQ(rows, 1u);
    // Both played in arena 0, which the TV never shows; the ordinary arenas go round.
    EXPECT_EQ(tv.CurrentArena(), 1);
    EXPECT_TRUE(tv.NoHistoryShown());
    game.Screenshot("replay_tv_empty_arena");
    const int leagues = game.Data().meta.SeasonsConfig->ArenaLeagueStart;
    // A bool steps through the arenas, true forward and false back, and wraps at both ends: from 1
    // back to the last one before the leagues, then forward to 1 again.
    tv.SwitchArena(false);
    EXPECT_EQ(tv.CurrentArena(), leagues - 1) << "from the first arena back to the last before the leagues";
    tv.SwitchArena(true);
    EXPECT_EQ(tv.CurrentArena(), 1);
    // The int 0 goes straight to arena 0. It must stay an int, because false would step back
    // instead.
    tv.SwitchArena(0);
    game.Frames(3);
    EXPECT_FALSE(tv.NoHistoryShown());
    ASSERT_EQ(tv.Rows().size(), 1u);
    ui::Widget& row = tv.Rows()[0]->Root();
    EXPECT_TRUE(row.Active());
    EXPECT_EQ(Text(row, "BattleResultText"), "") << "the TV shows no result";
    EXPECT_EQ(Text(*row.Find("Side0"), "PlayerName"), "TvAnn") << "the host first";
    EXPECT_TRUE(row.Find("ReplayButton")->Active());
    game.Screenshot("replay_tv_full");
    tv.OpenAnimation(false);
    tv.OpenAnimation(true);
    game.Frames(10);
    // Switching arenas and reopening the panel both work from the battles already loaded.
    EXPECT_EQ(game.Server().Count("GET_TOP_BATTLES"), 1);
}

TEST_F(Boards, FriendlyBattlesAreFoundByIdAndABadIdFindsNothing) {
    const std::string friendId = game.OtherPlayer("boards-friend-0123456789", "Pal");
    // The second battle differs in its mode, so a search that ignored the mode would find two
    // rows.
    game.PlayBattle(friendId, "", 2, 1, false, "FRIENDLY");
    game.PlayBattle(friendId, "", 3, 1);  // not friendly: left out
    game.OpenMenus();
    auto& search = game.Friendly();
    EXPECT_EQ(game.Play("tap FriendlyButton\nframes 5"), "");
    const ui::Widget& hint = search.GetLayout().Get<ui::Widget>("SearchHint");
    EXPECT_TRUE(hint.ActiveInHierarchy()) << "the empty panel says what the field is for";
    EXPECT_EQ(game.Play("tap Input\ntype " + friendId + "\ntap SearchButton\nframes 20"), "");
    EXPECT_FALSE(hint.ActiveInHierarchy());
    ASSERT_EQ(search.Rows().size(), 1u);
    EXPECT_EQ(search.GetLayout().Get<ui::InputField>("Input").Text(), "") << "the field is emptied";
    // The battle was played without storing a replay, so its row has none to offer.
    EXPECT_TRUE(search.Rows()[0]->ReplayOffered() == false);
    game.Screenshot("friendly_battles");
    // Lets the repeat guard pass, since a search has just been made.
    game.Skip(1);
    search.GetLayout().Get<ui::InputField>("Input").SetText("x' OR '1'='1");
    search.SearchBattles();
    game.Frames(20);
    // The rows of the earlier search must go as well, or the friend's battle would seem to belong
    // to this id.
    EXPECT_TRUE(search.Rows().empty());
    EXPECT_TRUE(search.NoHistoryShown());
    game.Screenshot("friendly_battles_none");
}

TEST_F(Boards, NewsCountsWhatIsNewMarksItSeenOnceAndOpensByItselfAfterTheTutorial) {
    auto& comms = game.Data().meta.GameCommsData;
    comms = std::make_shared<protocol::GameCommunications>();
    comms->Communications = {{3, "Old", "An old note.", "2026-11-01"},
                             {6, "<i>Patch</i>", "Robots <b>fixed</b>; DROP TABLE players;", "2026-12-01"},
                             {7, "Event", "A new event.", "2026-12-20"}};
    // Of the notes 3, 6 and 7, the last two lie above 5, so the badge must count 2 and the highest
    // id is 7.
    game.Data().player.playerInfo->LastProcessedGameComm = 5;
    // Step 6 is past the tutorial, which lets the news open by itself; the next test uses 5, which
    // does not.
    game.Data().player.playerInfo->TutorialStep = 6;
    game.Server().StandIn("UPDATE_LAST_GAMECOMM",
                          [](const protocol::EventRequest&) { return std::string("{}"); });
    game.OpenMenus();
    auto& news = game.News();
    EXPECT_EQ(news.NewNews(), 2);
    EXPECT_EQ(news.HighestID(), 7);
    game.Frames(5);
    EXPECT_TRUE(game.Tab().GetLayout().Get<ui::Widget>("NewsBadge").Active());
    EXPECT_EQ(game.Tab().GetLayout().Get<ui::Label>("NewsCount").Text(), "2");
    // Gives the screen time to open without a tap.
    game.Skip(3);
    ASSERT_TRUE(news.IsOpen()) << "opened by itself";
    game.Frames(10);
    ASSERT_EQ(game.Server().Count("UPDATE_LAST_GAMECOMM"), 1);
    // One request marks everything up to the highest id as seen. It has to be the last event the
    // server received, so a new request sent after it would break this check.
    EXPECT_EQ(game.Server().events.back().Number("COMM_ID").value_or(0), 7);
    EXPECT_EQ(news.NewNews(), 0);
    // The local copy moves on too, which is why the reopening below finds nothing new to report.
    EXPECT_EQ(game.Data().player.playerInfo->LastProcessedGameComm, 7);
    bool literal = false;
    news.GetLayout().Get<ui::Widget>("NewsBox").Visit([&](ui::Widget& w) {
        if (auto* label = dynamic_cast<ui::Label*>(&w); label && label->Text() == "<i>Patch</i>")
            literal = label->Literal();
    });
    EXPECT_TRUE(literal);
    game.Screenshot("news_full");
    news.OpenGUI(false);
    game.Frames(2);
    news.OpenGUI(true);
    game.Frames(10);
    EXPECT_EQ(game.Server().Count("UPDATE_LAST_GAMECOMM"), 1) << "nothing new, nothing sent";
}

TEST_F(Boards, DuringTheTutorialTheNewsWaitsToBeOpened) {
    game.Data().meta.GameCommsData = std::make_shared<protocol::GameCommunications>();
    game.Data().meta.GameCommsData->Communications = {{1, "Welcome", "Hello.", "2026-12-01"}};
    game.Data().player.playerInfo->TutorialStep = 5;
    game.OpenMenus();
    EXPECT_EQ(game.News().NewNews(), 1);
    // Longer than the three seconds in which the news opened by itself after the tutorial, so a
    // late opening would be caught too.
    game.Skip(4);
    EXPECT_FALSE(game.News().IsOpen());
}

TEST_F(Boards, TheSupportFormWantsTwentyCharactersAndSaysWhenNoMailCanGo) {
    game.OpenMenus();
    auto& mail = game.Email();
    // The path names a file that does not exist, which stands for a game set up without a mail
    // account.
    mail.SetAccountFile(std::filesystem::temp_directory_path() / "ombrel-no-such-mail-account.json");
    EXPECT_EQ(
        game.Play(
            "tap SupportButton\nframes 5\ntap EmailInput\ntype me@home.test\ntap TopicInput\ntype Lost chest"
            "\ntap MessageInput\ntype 1234567890123456789\ntap SendButton\nframes 5"),
        "");
    ASSERT_EQ(toasts.size(), 1u);
    // The message typed is 19 characters long, one short, so the form refuses it before it looks
    // for an account.
    EXPECT_EQ(toasts[0], "MINCHARS:20");
    game.Screenshot("support_form");
    // Typing adds to the text already there. The message now has exactly 20 characters, which is
    // enough, and the send gets as far as the missing account.
    EXPECT_EQ(game.Play("tap MessageInput\ntype 0\ntap SendButton\nframes 5"), "");
    ASSERT_EQ(toasts.size(), 2u);
    EXPECT_EQ(toasts[1], cards::Text("SupportTexts/send_failed")) << "no account: the player is told";
    EXPECT_EQ(mail.GetLayout().Get<ui::InputField>("MessageInput").Text(), "12345678901234567890")
        << "the form keeps it";
}

TEST_F(Boards, ASupportMailReachesARealMailServerOverStartTlsAndEmptiesTheForm) {
    namespace mail = ombrel::testing::mail;
    const auto folder = mail::Folder();
    // The certificate has to exist before the server starts, and the account file names the same
    // one as its caFile so that the client accepts it.
    mail::MakeCertificate(folder);
    mail::MailServer server(folder, true);
    // Zero would mean that the server is not listening; the port is written into the account file
    // below.
    ASSERT_NE(server.Port(), 0);
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the form is pointed at it.
    std::ofstream(folder / "account.json")
        << R"({"host":"127.0.0.1","port":)" << server.Port()
        << R"(,"username":"support-desk","password":"p4ss","from":"game@ombrel.test",)"
        << R"("to":"help@ombrel.test","caFile":")" << (folder / "cert.pem").string() << R"("})";
    game.OpenMenus();
    game.Email().SetAccountFile(folder / "account.json");
    ASSERT_EQ(
        game.Play(
            "tap SupportButton\nframes 5\ntap EmailInput\ntype me@home.test\ntap TopicInput\ntype Lost chest"
            "\ntap MessageInput\ntype My golden chest vanished after the battle.\ntap SendButton\nframes 2"),
        "");
    // The mail goes out in real time, which the game's manual clock does not move, so the loop
    // really sleeps and runs a frame each time to let the form take in the result. It gives up
    // after 600 rounds, about six seconds or more, and the check on the toasts then fails.
    for (int i = 0; i < 600 && game.Email().Sending(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        game.Frames(1);
    }
    game.Frames(2);
    // Compares the whole list, so an error shown before or after the success would fail too.
    ASSERT_EQ(toasts, (std::vector<std::string>{"EMAIL_SENT"}));
    const std::string got = server.Received();
    EXPECT_NE(got.find("Reply-To: <me@home.test>"), std::string::npos) << got;
    EXPECT_NE(got.find("My golden chest vanished after the battle."), std::string::npos);
    EXPECT_NE(got.find(Me()), std::string::npos) << "the player's id comes along";
    // Emptied once the mail is accepted, unlike after a failed send, where the player's words stay
    // in the form.
    for (const char* field : {"EmailInput", "TopicInput", "MessageInput"})
        EXPECT_EQ(game.Email().GetLayout().Get<ui::InputField>(field).Text(), "") << field;
}

}  // namespace
}  // namespace ombrel::social::testing
