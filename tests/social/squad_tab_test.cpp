// The own squad in the running menus: friendly-battle challenges posted, taken up, withdrawn and
// expired; the rows of battles the squad played, with their details; members' profiles; and the
// summary of cards given while the player was away.

#include "shell_world.h"

#include "core/clock.h"
#include "core/io/json_value.h"
#include "data/unit_db.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"
#include "engine/ui/rich_text_animation.h"
#include "engine/ui/rich_text_animation1.h"
#include "engine/ui/scroll_view.h"
#include "meta/cards/currencies_reward_gui.h"
#include "meta/cards/menu_services.h"
#include "meta/progression/medal_info_gui.h"
#include "meta/progression/season_pass_gui.h"
#include "protocol/meta_records.h"
#include "protocol/player_info.h"
#include "protocol/squad_chat.h"
#include "protocol/squad_records.h"
#include "shell/main_menu_controller.h"
#include "social/cards_received_gui.h"
#include "social/clans_gui.h"
#include "social/friends_gui.h"
#include "social/leaderboard_gui.h"
#include "social/player_name_gui.h"
#include "social/profile_gui.h"
#include "social/social_services.h"
#include "social/squad_info_gui.h"
#include "social/your_clan_gui.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace ombrel::social {
namespace {

using protocol::SquadLineKind;

// Fills just the fields these tests look at and leaves the rest of the record at its defaults. The
// ranks used are 0 to 3: the fixture's leader has 3, and a step up to 1 reads as "Veteran" in the
// rank notice.
protocol::PlayerInfo Member(std::string id, std::string nick, std::int32_t rank, std::int32_t cups) {
    protocol::PlayerInfo m;
    m.PlayerID = std::move(id);
    m.NickName = std::move(nick);
    m.SquadRank = rank;
    m.Ranking = cups;
    return m;
}

// Runs the menus in a ShellWorld, whose Line() records each outgoing call and lets a test answer
// it by its index. Live() plays the server's pushes in, Sent() reads back what went out, and the
// Friendly() hooks record room requests in place of opening rooms.
class SquadTab : public ::testing::Test {
protected:
    // Starts with the plain squad before the test body runs. Fixtures that need other data in
    // place at start-up override this with an empty body and call Start() themselves.
    void SetUp() override {
        Start([](protocol::PlayerSquad&) {});
    }
    // The hooks set in Start() capture this fixture, while Friendly() is reached through a free
    // function and outlasts it. Clearing them keeps a later test from calling into a destroyed
    // object.
    void TearDown() override { Friendly() = {}; }

    // Starts the menus with the squad as `shape` leaves it.
    void Start(const std::function<void(protocol::PlayerSquad&)>& shape) {
        // The player, the deck, the squad and the version are all in place before LoadScene, so
        // the screens find them when they start. Anything a test changes after Start() reaches a
        // screen when that screen next reads it.
        auto& player = world.Services().Player();
        auto info = std::make_shared<protocol::PlayerInfo>(Member("P1", "Rusty", 3, 300));
        // Counts the name as already chosen. With this false, each way into a squad leads to the
        // name pop-up instead.
        info->NickChanged = true;
        info->TutorialStep = 6;
        player.playerInfo = info;
        player.playerID = "P1";
        auto units = std::make_shared<protocol::PlayerUnits>();
        // All eight slots are filled, because a challenge can be taken up with a whole deck but
        // not with a gap in it.
        units->Decks.push_back({"0", "T1", "T2", {"A", "B", "C", "D", "E", "F", "G", "H"}});
        player.playerUnits = units;
        auto squad = std::make_shared<protocol::PlayerSquad>();
        squad->SquadID = "S1";
        squad->SquadName = "Bolts";
        squad->SquadLeaderID = "P1";
        squad->SquadRank = 3;
        // Tests reach members by position: 0 is the player, 1 is Ann, 2 is Bob. The player's entry
        // is a copy of *info, so a later change to playerInfo does not change this entry.
        squad->SquadMembers = {*info, Member("ann", "Ann", 0, 200), Member("bob", "Bob", 1, 100)};
        // Runs after the defaults and before the scene loads, so a test can overwrite any part of
        // the squad and the menus still start with the result.
        shape(*squad);
        player.playerSquad = squad;
        // The own challenge carries this version, and a challenge that names a different one gets
        // no row.
        world.Services().Session().SimVersion = "7";
        // The badge pictures, as the start-up loads them.
        world.Services().Resources().InitLoadResources(world.Services().Meta(),
                                                       [](std::string_view) { return true; });
        // Notes who asked for a room and whether the request came from the squad, so a squad
        // challenge by the player reads "P1:squad". No room comes of it; a test reports one itself
        // through FriendlyRoomCreated.
        Friendly().create = [this](const std::string& id, const std::string&, bool fromSquad) {
            created.push_back(id + (fromSquad ? ":squad" : ""));
        };
        Friendly().join = [this](const std::string& room) { joined.push_back(room); };
        Friendly().reset = [this] { ++resets; };
        // The screens exist only once the scene is loaded, so the lookup of the squad tab comes
        // after it and a few frames. When the lookup fails inside SetUp, the fatal assertion keeps
        // the test body from running on a null pointer.
        world.World().LoadScene("Menus");
        world.Frames(3);
        clan = YourClanGUI::Find();
        ASSERT_NE(clan, nullptr);
    }

    // A line as the server pushes it to the squad.
    void Live(const std::string& line, const std::string& fromId = "", const std::string& who = "") {
        // The sender may stay empty for lines that carry the member's id and name in their own
        // text; plain chat lines need it passed.
        clan->NewTeamMessage(line, fromId, who, {});
    }
    // The squad lines and profile asks sent, in order.
    std::vector<std::string> Sent(std::string_view key, std::string_view attribute) {
        // Reads the whole record since the world began, so counts add up over a test. An event
        // without the attribute still adds an empty string, which keeps the size equal to the
        // number of events with that key.
        std::vector<std::string> out;
        for (const auto& sent : world.Line().sent) {
            const auto* event = std::get_if<protocol::EventRequest>(&sent.call);
            if (event && event->Key() == key) out.push_back(event->Text(attribute).value_or(""));
        }
        return out;
    }
    // The index must belong to an existing row, since the pointer is dereferenced unchecked. Tests
    // therefore compare ChatTexts() first, which also fixes which row has which index.
    ui::Widget& ChatRow(std::size_t index) { return *clan->ChatRowWidget(index); }
    void ChallengeButton() { clan->Get<ui::Button>("FriendlyBattleButton").onClick.Invoke(); }

    shell::testing::ShellWorld world;
    // Not owned: it points at the screen inside the loaded scene and is null until Start() has
    // found it.
    YourClanGUI* clan = nullptr;
    std::vector<std::string> created, joined;
    int resets = 0;
};

TEST_F(SquadTab, TheOwnChallengeIsPostedWhenItsRoomExistsAndWithdrawnAfterTwoMinutes) {
    // The tap asks for a room and marks the player as looking for a battle. The line to the squad
    // needs the room's name, so it can go out only once the room is reported below.
    ChallengeButton();
    EXPECT_EQ(created, (std::vector<std::string>{"P1:squad"}));
    EXPECT_TRUE(clan->IsLookingForBattle());
    EXPECT_FALSE(clan->Get<ui::Button>("FriendlyBattleButton").interactable)
        << "the button rests two seconds after a tap";

    // Plays the room service's answer. The name given here must come back unchanged in the posted
    // line, since it is what another member joins by.
    FriendlyRoomCreated(true, "P1", protocol::E_GameMode::FRIENDLY, "FRIENDLYSQUAD-Rusty-4-9");
    const auto posted = Sent("SEND_TEAM_MESSAGE", "MESSAGE");
    ASSERT_EQ(posted.size(), 1u);
    // Parsing the line and checking it field by field leaves the order of its attributes free.
    const auto challenge = protocol::ParseSquadLine(posted[0]);
    EXPECT_EQ(challenge.Kind(), SquadLineKind::FriendlyMatchRequest);
    EXPECT_EQ(challenge.Text("PlayerID"), "P1");
    EXPECT_EQ(challenge.Text("RoomName"), "FRIENDLYSQUAD-Rusty-4-9");
    EXPECT_EQ(challenge.Text("SimVersion"), "7");

    // The server echoes it: the own row offers to cancel.
    Live(posted[0], "P1", "Rusty");
    // One row after the echo, so posting the challenge and receiving it back do not make two.
    EXPECT_EQ(clan->ChatTexts(), (std::vector<std::string>{"challenge:P1"}));
    EXPECT_TRUE(ChatRow(0).Find("SelfItem")->Active());

    world.Frames(396, 0.3f);  // 118.8 s
    EXPECT_TRUE(clan->IsLookingForBattle());
    // Eight more frames add 2.4 s, 121.2 s in all, which crosses the limit of 120 s. The two
    // checks thus pin the expiry to between 118.8 s and 121.2 s.
    world.Frames(8, 0.3f);
    EXPECT_FALSE(clan->IsLookingForBattle());
    // Expiry does two things: it gives up the room through the reset hook and tells the squad, so
    // the row can go from every member's chat.
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(Sent("SEND_TEAM_MESSAGE", "MESSAGE").back(), "SQUAD_FRIENDLY_MATCH_CANCEL-PlayerID:P1");
    // Another 6 s pass with the challenge already expired. The total stays at two lines, the
    // request and its one cancel.
    world.Frames(20, 0.3f);
    EXPECT_EQ(Sent("SEND_TEAM_MESSAGE", "MESSAGE").size(), 2u) << "an expired challenge is withdrawn once";

    // A room that comes after the withdrawal is announced to nobody.
    FriendlyRoomCreated(true, "P1", protocol::E_GameMode::FRIENDLY, "FRIENDLYSQUAD-Rusty-5-5");
    EXPECT_EQ(Sent("SEND_TEAM_MESSAGE", "MESSAGE").size(), 2u);
}

TEST_F(SquadTab, AMembersChallengeIsTakenUpByTheFirstWhoAcceptsWithAWholeDeck) {
    Live(
        "SQUAD_FRIENDLY_MATCH_REQUEST-PlayerID:bob-PlayerName:Bob-RoomName:FRIENDLYSQUAD-Bob-1-2-SimVersion:"
        "6");
    EXPECT_TRUE(clan->ChatTexts().empty()) << "another battle version cannot play this one";
    // Bob's second line names no version at all and is accepted. It takes a differing version to
    // drop a challenge, not a missing one.
    Live("SQUAD_FRIENDLY_MATCH_REQUEST-PlayerID:bob-PlayerName:Bob-RoomName:FRIENDLYSQUAD-Bob-1-3");
    Live(
        "SQUAD_FRIENDLY_MATCH_REQUEST-PlayerID:ann-PlayerName:Ann-RoomName:FRIENDLYSQUAD-Ann-8-8-SimVersion:"
        "7");
    ASSERT_EQ(clan->ChatTexts(), (std::vector<std::string>{"challenge:bob", "challenge:ann"}));
    EXPECT_FALSE(ChatRow(0).Find("SelfItem")->Active());

    // An incomplete deck joins nothing.
    world.Services().Player().playerUnits->Decks[0].DeckUnits[7] = "";
    // Row 1 is Ann's. The deck is checked at the moment of the tap, so emptying the last slot
    // after the row was built is enough to stop it.
    ChatRow(1).Find<ui::Button>("BattleButton")->onClick.Invoke();
    EXPECT_TRUE(joined.empty());
    world.Services().Player().playerUnits->Decks[0].DeckUnits[7] = "H";

    ChatRow(1).Find<ui::Button>("BattleButton")->onClick.Invoke();
    EXPECT_EQ(joined, (std::vector<std::string>{"FRIENDLYSQUAD-Ann-8-8"}));
    // The cancel names Ann, whose challenge it was, and not the player who took it up. Being the
    // full list of lines sent, it also shows that the refused tap before it told the squad
    // nothing.
    EXPECT_EQ(Sent("SEND_TEAM_MESSAGE", "MESSAGE"),
              (std::vector<std::string>{"SQUAD_FRIENDLY_MATCH_CANCEL-PlayerID:ann"}));
    Live("SQUAD_FRIENDLY_MATCH_CANCEL-PlayerID:ann");
    // Ann's line is gone and Bob's has become row 0, which the next tap relies on.
    EXPECT_EQ(clan->ChatTexts(), (std::vector<std::string>{"challenge:bob"}));

    // With an own challenge open, another's cannot be taken up.
    clan->InviteFriendlyBattle("P1", "Rusty");
    // The deck is whole again and Bob's challenge is still there, so the player's own open
    // challenge is the one thing left to refuse the tap. The count stays at the one room joined
    // before.
    ChatRow(0).Find<ui::Button>("BattleButton")->onClick.Invoke();
    EXPECT_EQ(joined.size(), 1u);
}

TEST_F(SquadTab, ABattleThePlayerFoughtAsGuestReadsFromTheirSideAndItsDetailsOpenOnce) {
    // Ann is the host in the line and the player is the guest, the case in which the two names
    // have to change sides.
    const std::string result =
        "SQUAD_FRIENDLY_BATTLE-MatchID:FRIENDLYSQUAD-Ann-3-3-HostName:Ann-GuestName:Rusty";
    // Five minutes back is 300,000 ms, which the row shows as an age of "5m".
    const std::string stamp = std::to_string(Clock::Current().UtcMilliseconds() - 5 * 60 * 1000);
    // These messages are stored in the squad's record and not pushed, so SetSquadData() has to
    // build the chat from them. Both name the same match and differ in their fifth field alone, so
    // folding them into one row must go by MatchID.
    world.Services().Player().playerSquad->SquadMessages = {{"", "", "S1", result, "1", stamp},
                                                            {"", "", "S1", result, "2", stamp}};
    clan->SetSquadData();
    ASSERT_EQ(clan->ChatTexts(), (std::vector<std::string>{"result:FRIENDLYSQUAD-Ann-3-3"}))
        << "one row a match";
    ui::Widget& row = ChatRow(0);
    // The player's own name stands in the host's place although Ann hosted: each member reads a
    // battle from their own side.
    EXPECT_EQ(row.Find<ui::Label>("HostName")->Text(), "Rusty");
    EXPECT_EQ(row.Find<ui::Label>("GuestName")->Text(), "Ann");
    EXPECT_NE(row.Find<ui::Label>("TimestampText")->Text().find("5m"), std::string::npos);

    // The details are fetched on the first tap; a battle of another version offers no replay.
    row.Find<ui::Button>("InfoButton")->onClick.Invoke();
    // A second tap while the first request is still unanswered must not send another.
    row.Find<ui::Button>("InfoButton")->onClick.Invoke();
    ASSERT_EQ(Sent("GET_BATTLE_DATA", "BATTLE_ID"), (std::vector<std::string>{"FRIENDLYSQUAD-Ann-3-3"}));
    // Answers the newest call, which is the battle request as nothing was sent after it. The
    // battle has a replay id, but its version 6 is not the session's 7, so the replay button stays
    // hidden and the note shows in its place.
    world.Line().Answer(
        world.Line().sent.size() - 1,
        R"({"GetBattleOutputData":{"BattleData":{"MatchID":"FRIENDLYSQUAD-Ann-3-3","GameMode":"FRIENDLY","GameModeEnum":"FRIENDLY","GameSubMode":"NONE","GameSubModeEnum":"NONE","HostID":"ann",
                            "GuestID":"P1","HostNickName":"Ann","GuestNickName":"Rusty","SimVersion":"6","ReplayUploadID":"up-1"}}})");
    world.Frames(3);
    EXPECT_FALSE(row.Find("ReplayButton")->Active());
    EXPECT_TRUE(row.Find("InfoButton")->Active());
    EXPECT_TRUE(row.Find("NoReplayText")->Active());
    EXPECT_TRUE(clan->FriendBattleInfoOpen());
    world.Back();
    world.Frames(2);
    EXPECT_FALSE(clan->FriendBattleInfoOpen()) << "the back key closes the details";

    // With the answer already held, this tap opens the details at once and needs no frames or
    // reply in between.
    row.Find<ui::Button>("InfoButton")->onClick.Invoke();
    EXPECT_TRUE(clan->FriendBattleInfoOpen());
    EXPECT_EQ(Sent("GET_BATTLE_DATA", "BATTLE_ID").size(), 1u) << "a battle is fetched once";
}

TEST_F(SquadTab, TheFormOffersEveryCountryInAListThatKeepsItsHeightAndScrolls) {
    // A record without a squad makes the tab show the form for founding one. It has to be swapped
    // in before OpenAnimation, which picks what to show.
    world.Services().Player().playerSquad = std::make_shared<protocol::PlayerSquad>();
    clan->OpenAnimation(true);
    world.Frames(2);
    auto& place = clan->Get<ui::Dropdown>("dropdrown");
    ASSERT_EQ(place.Options().size(), 197u);
    EXPECT_EQ(place.Options().front(), "Afghanistan");
    // An entry from the middle, along with the first and the last, catches a list that has the
    // right length but a wrong order.
    EXPECT_EQ(place.Options()[64], "Germany");
    EXPECT_EQ(place.Options().back(), "Zimbabwe");
    place.Open();
    world.Frames(2);
    const ui::Widget* list = place.Find("List");
    ASSERT_TRUE(list != nullptr && list->ActiveInHierarchy());
    EXPECT_EQ(place.Find("Content")->ChildCount(), 197u);
    // All 197 entries exist as children of the content, so the height must come from the visible
    // frame and not from their sum: at even 10 units each they would take 1970.
    EXPECT_LT(list->CanvasBounds().Size().y, 700.0f)
        << "the open list scrolls instead of running off the screen";
}

TEST_F(SquadTab, APromotionNoticeNamesTheArenaByNumberAndALeagueByName) {
    auto seasons = std::make_shared<protocol::SeasonsConfig>();
    // Arena 4 lies below the start of the leagues and is named by its number. Arena 6 lies past it
    // and takes a league's name. The setting is made after the menus have started, so it is read
    // when the notice arrives.
    seasons->ArenaLeagueStart = 5;
    world.Services().Meta().SeasonsConfig = seasons;
    for (const char* arena : {"4", "6"})
        Live(protocol::FormatSquadLine(SquadLineKind::ArenaPromotion, {"ann", "Ann", arena}));
    EXPECT_EQ(clan->ChatTexts(),
              (std::vector<std::string>{"Ann reached arena 4!", "Ann reached Silver League!"}));
    for (std::size_t i = 0; i < 2; ++i)
        EXPECT_EQ(ChatRow(i).Find<ui::Label>("message")->color, glm::vec4(1.0f))
            << "white like the other notices";
}

TEST_F(SquadTab, ARankNoticeShowsEachNicknameAsTyped) {
    // A nickname holding a blank of the notice is not filled again with the other member's name.
    Live(protocol::FormatSquadLine(SquadLineKind::EditRank, {"Ann {1}", "bob", "Bob", "1", "1"}));
    // Filling the blanks one after another over the growing text would turn the typed "{1}" into
    // Bob's name and give "Ann Bob promoted Bob to Veteran". The blanks must be filled in a single
    // pass over the pattern.
    EXPECT_EQ(clan->ChatTexts(), (std::vector<std::string>{"Ann {1} promoted Bob to Veteran"}));
}

TEST_F(SquadTab, AProfilesMedalsShowThatPlayersAndOpenThePopUpNamingThemAsOwner) {
    auto* profile = ProfileGUI::Find();
    auto* medals = progression::MedalInfoGUI::Find();
    ASSERT_TRUE(profile && medals);
    // Handed to the profile by address, so it is kept alive until the end of the test.
    protocol::OtherPlayerProfileData zed;
    zed.NickName = "Zed";
    // The fifth value decides whether a medal is held: 0, 0 and 1 give locked, locked and
    // unlocked. Only the held one has a date, which its text then needs.
    zed.PlayerMedals.Medals = {
        {"MEDAL", {}, "ARENA_CHAMPION", protocol::E_Medals::ARENA_CHAMPION, 0, ""},
        {"MEDAL", {}, "TOURNAMENT_CHAMPION", protocol::E_Medals::TOURNAMENT_CHAMPION, 0, ""},
        {"MEDAL", {}, "HORDE_CHAMPION", protocol::E_Medals::HORDE_CHAMPION, 1, "2026-03-01"}};
    profile->OpenAnimation(true, &zed);
    world.Frames(2);
    EXPECT_EQ(profile->MedalsUnlocked(), (std::vector<bool>{false, false, true}));

    world.Tap("ProfileMedal2");
    world.Frames(2);
    ASSERT_TRUE(medals->IsOpen());
    // A held medal's text is about its owner, so it must name Zed, whose profile is open, and not
    // the player looking at it.
    EXPECT_EQ(medals->Item().descText->Text(), "Zed held out longest against the horde on 2026-03-01.");
    world.Back();
    world.Frames(2);
    EXPECT_FALSE(medals->IsOpen()) << "the back key shuts the medal before the profile beneath it";
    EXPECT_TRUE(profile->IsOpen());

    world.Tap("ProfileMedal0");
    world.Frames(2);
    ASSERT_TRUE(medals->IsOpen());
    // A medal Zed does not hold tells how it is won and names nobody. Coming right after the held
    // one, it also shows that the pop-up's text is replaced on each opening.
    EXPECT_EQ(medals->Item().descText->Text(),
              "Awarded to the best player of the top league at a season's end.");
}

TEST_F(SquadTab, ADonationsThanksFlyIntoTheTopBarAndTheCardsGivenRiseOverTheRow) {
    auto config = std::make_shared<protocol::SquadsConfigData>();
    config->RequestHoursReset = 8;
    config->ArenaLimits = {{4, 1, 10, 2, 100}};
    world.Services().Meta().SquadsConfigData = config;
    const std::int64_t now = Clock::Current().UtcMilliseconds();
    // The request stands in the squad's record as well as in the pushed line, with the same
    // member, unit and time, so the row has a matching request to donate to.
    world.Services().Player().playerSquad->ActiveRequests = {{"ann", "A", now, 10, 0, {}}};
    // The player holds six copies of the unit at level 1, enough for the donation below.
    world.Services().Player().playerUnits->UnlockedUnits = {{"A", 6, 1, false}};
    Live(protocol::FormatSquadLine(SquadLineKind::RequestUnit,
                                   {"ann", "Ann", "A", "10", std::to_string(now)}));
    ASSERT_EQ(clan->ChatTexts(), (std::vector<std::string>{"request:ann"}));
    ui::Widget& row = ChatRow(0);
    row.Find<ui::Button>("donateButton")->onClick.Invoke();
    row.Find<ui::Button>("donateButton")->onClick.Invoke();
    world.Frames(40);
    // Starts at the size of the list, an index no call can have, so a search without a match fails
    // the assertion that follows. The loop does not stop at a match and so ends on the latest
    // donation.
    std::size_t sent = world.Line().sent.size();
    for (std::size_t i = 0; i < world.Line().sent.size(); ++i) {
        const auto* event = std::get_if<protocol::EventRequest>(&world.Line().sent[i].call);
        if (event && event->Key() == "DONATE_UNIT") sent = i;
    }
    ASSERT_LT(sent, world.Line().sent.size());
    // The effects wait for this answer: the experience and gold start the flight, and the 2 cards
    // spent become the "+2" over the row.
    world.Line().Answer(
        sent,
        R"({"UnitDonatedOutputData":{"IncreasedExp":4,"DonateSoftCurrencyReward":10,"UnitCardsSpent":2}})");
    world.Frames(3);
    auto* counters = cards::Screens().currencies;
    ASSERT_NE(counters, nullptr);
    EXPECT_TRUE(counters->Flying()) << "the experience and gold fly into the top bar";
    auto* rise = row.Find<ui::Label>("CardsSpentFloat");
    ASSERT_NE(rise, nullptr);
    EXPECT_EQ(rise->Text(), "+2");
    world.Frames(50);
    // Looked up again by name, since the label held in rise is removed from the row when its float
    // ends and must not be touched after these frames.
    EXPECT_EQ(row.Find("CardsSpentFloat"), nullptr) << "gone once it has risen";
}

// A request row tells the donor how many copies they hold against what their next upgrade takes,
// and the request pop-up names the arena whose limits apply.
TEST_F(SquadTab, ARequestRowCountsTheDonorsCopiesTowardTheirNextUpgrade) {
    // Uses the game's real unit list, because the upgrade count depends on the level at which a
    // unit's kind starts and the short names of the other tests have no such data.
    std::ifstream file(std::string(OMBREL_ASSET_DIR) + "/game/units.json");
    std::stringstream text;
    text << file.rdbuf();
    auto doc = io::JsonDocument::Parse(text.str(), "units");
    std::vector<io::JsonIn> list;
    for (std::size_t i = 0; i < doc.Root().Size(); ++i)
        list.push_back(doc.Root().At(i));
    world.Services().Units().InitUnitsData(list);
    auto& meta = world.Services().Meta();
    // One entry for each step up, counted from the starting level. A common at level 2 has taken
    // one step, so its next costs the second entry, 4.
    meta.CardUpgradeCost =
        std::make_shared<protocol::CardUpgradeCostData>(protocol::CardUpgradeCostData{{2, 4, 10, 20}});
    // Four costs lead from level 1 to level 5. At the top level there is no further entry to read,
    // so the row must leave out the "/n" part.
    meta.MaxUnitLevel = 5;
    auto config = std::make_shared<protocol::SquadsConfigData>();
    config->RequestHoursReset = 8;
    config->ArenaLimits = {{4, 1, 10, 2, 100}};
    meta.SquadsConfigData = config;
    const std::int64_t now = Clock::Current().UtcMilliseconds();
    // RUSH_U and AUTOMAGUN_U are commons, which start at level 1.
    world.Services().Player().playerSquad->ActiveRequests = {{"ann", "RUSH_U", now, 10, 0, {}},
                                                             {"bob", "AUTOMAGUN_U", now, 10, 0, {}},
                                                             {"P1", "RUSTYB_U", now, 10, 0, {}}};
    // RUSH_U has 3 copies at level 2 and AUTOMAGUN_U has 7 at level 5. RUSTYB_U is left out on
    // purpose, so its row has to cope with a unit that has no entry.
    world.Services().Player().playerUnits->UnlockedUnits = {{"RUSH_U", 3, 2, false},
                                                            {"AUTOMAGUN_U", 7, 5, false}};
    const auto request = [&](const char* id, const char* nick, const char* unit) {
        Live(protocol::FormatSquadLine(SquadLineKind::RequestUnit,
                                       {id, nick, unit, "10", std::to_string(now)}));
    };
    request("ann", "Ann", "RUSH_U");
    request("bob", "Bob", "AUTOMAGUN_U");
    request("P1", "Rusty", "RUSTYB_U");
    ASSERT_EQ(clan->ChatTexts(), (std::vector<std::string>{"request:ann", "request:bob", "request:P1"}));
    const auto held = [&](std::size_t row) { return ChatRow(row).Find<ui::Label>("youHaveText")->Text(); };
    EXPECT_EQ(held(0), "You have 3/4") << "level 2 of a common asks for the table's second entry";
    EXPECT_EQ(held(1), "You have 7") << "a card at the top level needs no more copies";
    EXPECT_EQ(held(2), "You have 0") << "a card not held";

    // Set after the menus started, so the title has to be made when the pop-up opens and not when
    // the screen is built.
    world.Services().Player().playerInfo->CurrentArena = 2;
    clan->OpenRequestCardsPopup(true);
    EXPECT_EQ(clan->Get<ui::Label>("ReqTitle").Text(), "Cards you may ask for in Gear Garden:");
    clan->OpenRequestCardsPopup(false);
}

// The chat field holds 200 characters of any script it takes; a full field of three-byte letters
// goes out whole and empties the field.
TEST_F(SquadTab, AFullChatFieldOfHangulIsSent) {
    // 200 letters of three bytes make 600 bytes. A limit counted in bytes would cut the text to a
    // third or refuse it.
    std::string text;
    for (int i = 0; i < 200; ++i)
        text += "\xEA\xB0\x80";
    auto& input = clan->Get<ui::InputField>("ChatInput");
    input.SetText(text, false);
    clan->Get<ui::Button>("ChatButton").onClick.Invoke();
    world.Frames(2);
    const auto sent = Sent("SEND_TEAM_MESSAGE", "MESSAGE");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], "NORMAL_MESSAGE:" + text);
    // An emptied field is the player's sign that the line went out, and it keeps a second tap from
    // sending the same text again.
    EXPECT_EQ(input.Text(), "");
}

// A member who buys the pass gifts the squad cores: the others see them fly into the top bar (the
// balance already holds them), and the buyer's name takes up the pass colours at once.
TEST_F(SquadTab, AMembersPassGiftFliesInForTheOthersAndLightsTheirName) {
    auto& squad = *world.Services().Player().playerSquad;
    auto* counters = cards::Screens().currencies;
    ASSERT_NE(counters, nullptr);
    // Finds the row anew at each call, so it stays right if the list is rebuilt in between. A name
    // without the animation and one with it switched off both count as plain.
    auto passColours = [&](const std::string& id) {
        auto* name = clan->MemberRowWidget(id)->Find<ui::Label>("PlayerNameText");
        auto* rainbow = ui::FindBehaviour<ui::RichTextAnimation>(*name);
        return rainbow && rainbow->Enabled();
    };
    ASSERT_FALSE(passColours("ann"));
    squad.SquadMembers[1].SeasonPass = true;  // as the line's own record update leaves it
    // The record is changed before the line arrives, since the row takes its colours from the
    // member's record and the line is what makes it look again.
    Live(protocol::FormatSquadLine(SquadLineKind::SeasonPassEnabled, {"ann", "Ann", "30"}));
    EXPECT_TRUE(passColours("ann"));
    // The notice itself reads white like every other one; only the pass's name shimmers in it.
    auto* notice = ChatRow(clan->ChatTexts().size() - 1).Find<ui::Label>("message");
    EXPECT_EQ(notice->color, glm::vec4(1.0f));
    auto* shimmer = ui::FindBehaviour<ui::RichTextAnimation1>(*notice);
    ASSERT_TRUE(shimmer && shimmer->Enabled());
    // Each word is its own entry, and the rest of the notice is left out of the effect.
    EXPECT_EQ(shimmer->WordsToFind, (std::vector<std::string>{"Torvel", "Pass"}));
    EXPECT_TRUE(counters->Flying()) << "the gift flies in";
    // Lets the flight end first. Were it still running, the checks below could not tell an old
    // flight from a new one.
    world.Frames(200);
    ASSERT_FALSE(counters->Flying());

    // Our own purchase gifts the others, not us; a damaged count shows nothing at all.
    const auto rows = clan->ChatTexts().size();
    Live(protocol::FormatSquadLine(SquadLineKind::SeasonPassEnabled, {"P1", "Rusty", "30"}));
    EXPECT_FALSE(counters->Flying());
    Live("SEASON_PASS_ENABLED-PlayerID:bob-PlayerName:Bob-GiftedCores:lots");
    EXPECT_FALSE(counters->Flying());
    // The player's own purchase adds its notice but no flight. The line whose count is not a
    // number adds neither, so the two lines together make one row.
    EXPECT_EQ(clan->ChatTexts().size(), rows + 1);
}

// The thanks banner slides down over the chat from behind its top edge, holds while gifts from the
// same member add up, and slides back out of sight; another member's gift starts a fresh count.
TEST_F(SquadTab, TheDonationBannerSlidesInAddsUpOneDonorsGiftsAndSlidesAway) {
    ui::Widget& banner = clan->Get<ui::Widget>("DonateNotificationItem");
    // Two marker widgets in the layout give the resting place and the reading place, so the test
    // follows the layout and holds no coordinates of its own.
    const glm::vec2 hidden = clan->Get<ui::Widget>("DonateNotificationItemTopPos").rect.position;
    const glm::vec2 shown = clan->Get<ui::Widget>("DonateNotificationItemBotPos").rect.position;
    ASSERT_GT(hidden.y, shown.y) << "it rests above where it is read";
    EXPECT_FALSE(banner.Active());
    EXPECT_EQ(banner.rect.position, hidden);
    // The donor's id is made from the name, so gifts under one name come from one member and a new
    // name means a new member.
    auto gift = [&](const std::string& donor, int amount) {
        Live(protocol::FormatSquadLine(SquadLineKind::DonatedUnit,
                                       {"id-" + donor, "P1", donor, "A", std::to_string(amount)}));
    };
    const auto& text = clan->Get<ui::Label>("DonateNotificationText");
    gift("Ann", 2);
    world.Frames(4);
    EXPECT_TRUE(banner.Active());
    // Four frames in, the banner must be strictly between the two places, which rules out a jump.
    // Ten frames more bring it to rest exactly on the lower one.
    EXPECT_LT(banner.rect.position.y, hidden.y);
    EXPECT_GT(banner.rect.position.y, shown.y) << "on its way down, not there at once";
    world.Frames(10);
    EXPECT_EQ(banner.rect.position, shown);
    // It is read over the top of the chat, never over the page's title and tabs above the panel
    // (laid out on the next frame).
    world.Frames(1);
    const ui::Rect seen = banner.CanvasBounds();
    const ui::Rect chat = clan->Get<ui::Widget>("chatScroll").CanvasBounds();
    EXPECT_TRUE(chat.Contains(seen.min) && chat.Contains(seen.max))
        << seen.min.x << "," << seen.min.y << " " << seen.max.x << "," << seen.max.y << " outside the chat's "
        << chat.min.x << "," << chat.min.y << " " << chat.max.x << "," << chat.max.y;
    EXPECT_TRUE(text.Text().starts_with("2x ")) << text.Text();
    world.Frames(60);
    // Arrives while the banner is still up, so 2 and 3 add up to 5.
    gift("Ann", 3);
    world.Frames(12);
    EXPECT_TRUE(text.Text().starts_with("5x ")) << text.Text();
    EXPECT_EQ(banner.rect.position, shown);
    // 220 frames on top of the 12 since the second gift make 232, and the banner still holds; 40
    // more make 272, and it is gone. Counted from the first gift, this point is already 307 frames
    // in, so a hold that did not restart would be over by now.
    world.Frames(60 * 4 - 20);
    EXPECT_EQ(banner.rect.position, shown) << "the hold begins again with each gift";
    world.Frames(40);
    EXPECT_EQ(banner.rect.position, hidden);
    EXPECT_FALSE(banner.Active());
    // The count ends with the banner: this gift reads 1x and not 6x, though it is from the same
    // donor.
    gift("Ann", 1);
    world.Frames(12);
    EXPECT_TRUE(text.Text().starts_with("1x ")) << "a banner that went counts afresh: " << text.Text();
    // Ann's banner is still up here, so it is the change of donor that starts the count over: 4x
    // and not 5x.
    gift("Bob", 4);
    world.Frames(12);
    EXPECT_TRUE(text.Text().starts_with("4x ")) << text.Text();
    EXPECT_NE(text.Text().find("Bob"), std::string::npos) << text.Text();
}

// Leaves out the usual start, because the pass needs its configuration in place before the menus
// load. The test calls Start() once that is done.
class PassPurchase : public SquadTab {
protected:
    void SetUp() override {}
};

// Buying the pass lights the player's own name at once on the own rows of the squad's member
// list and of the friends list, not only on the profile.
TEST_F(PassPurchase, TheOwnRowsOfTheSquadAndTheFriendsListTakeUpThePassNameAtOnce) {
    auto& meta = world.Services().Meta();
    meta.SeasonPassConfig = std::make_shared<protocol::SeasonPassConfig>();
    // The price is 100 and the player is given 500 below, so the purchase is not held back for
    // want of cores.
    meta.SeasonPassConfig->CoresToPurchasePass = 100;
    meta.SeasonPassConfig->SeasonFreeRewards = {{"CURRENCY", {}, "SOFT_CURRENCY", {}, 50, false}};
    meta.SeasonPassConfig->SeasonPassRewards = meta.SeasonPassConfig->SeasonFreeRewards;
    Start([](protocol::PlayerSquad&) {});
    // Has to follow Start(), which puts a new player record in place of the old one.
    world.Services().Player().playerInfo->HardCurrency = 500;
    auto* pass = progression::SeasonPassGUI::Find();
    ASSERT_TRUE(pass && pass->Ready());
    auto* friends = FriendsGUI::Find();
    ASSERT_NE(friends, nullptr);
    auto shimmers = [](const ui::Widget& row) {
        const auto* rainbow =
            ui::FindBehaviour<ui::RichTextAnimation>(*row.Find<ui::Label>("PlayerNameText"));
        return rainbow && rainbow->Enabled();
    };
    // Skips rows that are no longer alive and those of other players. It returns a reference and
    // so has nothing to give back when no row fits; the exception then fails the test.
    auto ownFriendRow = [&]() -> const ui::Widget& {
        for (const auto& row : friends->Rows())
            if (row->Alive() && row->IsSelf()) return row->Root();
        throw std::runtime_error("no own friends row");
    };
    ASSERT_FALSE(shimmers(*clan->MemberRowWidget("P1")));
    ASSERT_FALSE(shimmers(ownFriendRow()));

    // Sends the request and no more. The pass counts as bought when the answer comes, so the test
    // finds the request in the record, latest match last, and answers it.
    pass->EnablePass();
    std::optional<std::size_t> sent;
    for (std::size_t i = 0; i < world.Line().sent.size(); ++i) {
        const auto* event = std::get_if<protocol::EventRequest>(&world.Line().sent[i].call);
        if (event && event->Key() == "ACTIVATE_SEASON_PASS") sent = i;
    }
    ASSERT_TRUE(sent);
    world.Line().Answer(*sent, "{}");
    world.Frames(3);
    // The flag is set on the player's record, while the squad's member list holds a separate copy
    // of it made in Start(). The own row in each list has to show the pass all the same.
    ASSERT_TRUE(world.Services().Player().playerInfo->SeasonPass);
    EXPECT_TRUE(shimmers(*clan->MemberRowWidget("P1")));
    EXPECT_TRUE(shimmers(ownFriendRow()));
}

// Has no start of its own either: the arenas, the league start and the members' arenas must be
// known when the member rows are built.
class LeagueShields : public SquadTab {
protected:
    void SetUp() override {}
};

TEST_F(LeagueShields, AMemberInTheLeaguesWearsTheLeaguesSmallShield) {
    // Nine arenas, the leagues from the sixth on.
    auto& meta = world.Services().Meta();
    meta.ArenaRankings = std::make_shared<protocol::ArenaRankingsData>();
    // Arenas count from 0 and their thresholds rise by 400, from 0 to 3200. With the leagues
    // starting at index 5, arenas 5 to 8 are leagues.
    for (int a = 0; a < 9; ++a)
        meta.ArenaRankings->ArenaRankings.push_back({a, a * 400, 0, 0});
    meta.SeasonsConfig = std::make_shared<protocol::SeasonsConfig>();
    meta.SeasonsConfig->ArenaLeagueStart = 5;
    Start([](protocol::PlayerSquad& squad) {
        // Ann at 7 is past the start of the leagues and wears that arena's small shield,
        // "Arena_7s". Bob at 2 is below it and wears none.
        squad.SquadMembers[1].CurrentArena = 7;
        squad.SquadMembers[2].CurrentArena = 2;
    });
    const auto* ann = clan->MemberRowWidget("ann")->Find<ui::Image>("ArenaIcon");
    const auto* bob = clan->MemberRowWidget("bob")->Find<ui::Image>("ArenaIcon");
    ASSERT_TRUE(ann && bob);
    EXPECT_TRUE(ann->Active());
    EXPECT_EQ(ann->sprite, "ArenaIcons/Simp/Arena_7s");
    EXPECT_FALSE(bob->Active()) << "below the leagues a member shows no shield";
}

// Live lines keep a view at the newest line there, from the first line that no longer fits;
// a view the player scrolled up stays where it was.
TEST_F(SquadTab, TheChatFollowsItsNewestLineOnceItOverflowsButNotAReaderWhoScrolledUp) {
    auto& chat = clan->Get<ui::ScrollView>("chatScroll");
    auto say = [&](int i) { Live("NORMAL_MESSAGE:line " + std::to_string(i), "ann", "Ann"); };
    int said = 0;
    // Adds lines until the content is taller than the view, so the test need not know how many
    // fit. The cap of 40 ends the loop if the view never overflows, and the assertion after it
    // reports that.
    while (chat.Axis(1).Range() <= 0.0f && said < 40) {
        say(said++);
        world.Frames(3);
    }
    ASSERT_GT(chat.Axis(1).Range(), 0.0f) << "the lines never overflowed the view";
    say(said++);
    world.Frames(3);
    // The vertical position runs from 1 at the oldest line to 0 at the newest.
    EXPECT_LT(chat.NormalizedPosition().y, 0.01f) << "at the newest line";
    // Puts the reader at the very top. The next line must then leave the view there, though the
    // same push moved it a moment ago.
    chat.SetVerticalPosition(1.0f);
    say(said++);
    world.Frames(3);
    EXPECT_GT(chat.NormalizedPosition().y, 0.9f) << "the reader's place is kept";
}

TEST_F(SquadTab, AMembersMenuOpensTheirProfile) {
    auto rows = clan->MemberRows();
    // The player's own row counts too: Ann, Bob and the player make three.
    ASSERT_EQ(rows.size(), 3u);
    clan->MemberRowWidget("ann")->Find<ui::Button>("ViewProfileButton")->onClick.Invoke();
    EXPECT_EQ(Sent("GET_PLAYER_PROFILE", "PLAYER_ID"), (std::vector<std::string>{"ann"}));
}

TEST_F(SquadTab, WithoutAChosenNameEachWayIntoASquadOpensTheNamePopUpAndSendsNothing) {
    // Changed after the menus have started, so each button has to check the name when it is
    // tapped.
    world.Services().Player().playerInfo->NickChanged = false;
    auto* names = PlayerNameGUI::Find();
    auto* search = ClansGUI::Find();
    auto* info = SquadInfoGUI::Find();
    ASSERT_TRUE(names && search && info);
    // The screens may have sent calls of their own while starting, so the test compares against
    // this count and not against zero.
    const std::size_t before = world.Line().sent.size();
    const std::vector<std::pair<std::string, std::function<void()>>> ways = {
        {"create", [&] { clan->Get<ui::Button>("CreateClanButton").onClick.Invoke(); }},
        {"join by tag",
         [&] {
             // A tag is typed in first, so that an empty field cannot be the reason nothing is
             // sent.
             search->Get<ui::InputField>("joinInput").SetText("#ab12");
             search->Get<ui::Button>("joinButton").onClick.Invoke();
         }},
        {"join from the squad's info", [&] { info->Get<ui::Button>("JoinButton").onClick.Invoke(); }},
    };
    for (const auto& [way, act] : ways) {
        // Shuts the pop-up before each way is tried; left open by the one before, it would make
        // the next pass without doing anything.
        names->SetActive(false);
        world.Frames(1);
        act();
        world.Frames(2);
        EXPECT_TRUE(names->IsOpen()) << way;
    }
    EXPECT_EQ(world.Line().sent.size(), before);
}

TEST_F(SquadTab, AMemberInAnotherSquadsInfoOpensTheirProfileAndOurOwnRowOurs) {
    protocol::PlayerSquad other;
    other.SquadID = "S2";
    other.SquadName = "Cogs";
    // The player is listed in this squad too, with rank 0 and fewer trophies than Zed, 300 against
    // 900, so the own row comes second.
    other.SquadMembers = {Member("zed", "Zed", 2, 900), Member("P1", "Rusty", 0, 300)};
    other.SquadMembers[0].SeasonPass = true;
    auto* info = SquadInfoGUI::Find();
    auto* profile = ProfileGUI::Find();
    ASSERT_TRUE(info && profile);
    info->OpenAnimation(true, other);
    world.Frames(2);
    auto& rows = info->Get<ui::Widget>("MembersContent");
    // Zed, a co-leader holding the pass, wears the rank mark and the pass colours; we wear neither.
    auto passColours = [&](std::size_t row) {
        auto* rainbow =
            ui::FindBehaviour<ui::RichTextAnimation>(*rows.Child(row)->Find<ui::Label>("PlayerNameText"));
        return rainbow && rainbow->Enabled();
    };
    EXPECT_TRUE(rows.Child(0)->Find("SquadRankImage")->Active());
    EXPECT_TRUE(passColours(0));
    EXPECT_FALSE(rows.Child(1)->Find("SquadRankImage")->Active());
    EXPECT_FALSE(passColours(1));
    // Rows stand by trophies: Zed first.
    static_cast<ui::Button*>(rows.Child(0))->onClick.Invoke();
    EXPECT_EQ(Sent("GET_PLAYER_PROFILE", "PLAYER_ID"), (std::vector<std::string>{"zed"}));
    static_cast<ui::Button*>(rows.Child(1))->onClick.Invoke();
    world.Frames(2);
    EXPECT_TRUE(profile->IsOpen());
    // Still the one request for Zed: the player's own profile opens from data already at hand and
    // asks the server for nothing.
    EXPECT_EQ(Sent("GET_PLAYER_PROFILE", "PLAYER_ID").size(), 1u);
}

TEST_F(SquadTab, ASquadOnTheLeaderboardOpensItsInfoAboveTheBoardAndOurOwnIsMarkedAndBackShutsItFirst) {
    auto* board = dynamic_cast<LeaderboardGUI*>(shell::MainMenuController::Find()->Screen("LeaderboardGUI"));
    auto* info = SquadInfoGUI::Find();
    ASSERT_TRUE(board && info);
    board->OpenAnimation(true);
    // Opening the squads' tab is what asks for the top squads, the call answered below.
    board->SwitchTab(1);
    world.Frames(3);
    // Searches from the newest call back, so an answer goes to the latest request of that kind.
    // The test in the loop compares before it decrements, which lets the unsigned index reach 0
    // and stop. With no match it records a failure and returns 0, as a fatal assertion cannot be
    // used in a function that returns a value.
    auto index = [&](std::string_view key) {
        for (std::size_t i = world.Line().sent.size(); i-- > 0;) {
            const auto* event = std::get_if<protocol::EventRequest>(&world.Line().sent[i].call);
            if (event && event->Key() == key) return i;
        }
        ADD_FAILURE() << "no " << key;
        return std::size_t{0};
    };
    // The answer lists the squads with the lower ranking first, 600 before 900, so the expected
    // order of S2 before S1 must come from the board's own sorting.
    world.Line().Answer(index("LIST_TOP_SQUADS"), R"({"GetSquadsOutputData":{"SquadLists":[
        {"SquadID":"S1","SquadName":"Bolts","SquadRanking":600,"MembersCount":3},
        {"SquadID":"S2","SquadName":"Cogs","SquadRanking":900,"MembersCount":2}]}})");
    world.Frames(3);
    ASSERT_EQ(board->ShownSquads(), (std::vector<std::string>{"S2", "S1"}));
    std::vector<ui::Button*> rows;
    // Picks the rows by their content: an active button holding both a squad's name and the
    // own-squad mark. Hidden widgets are passed over, and the rows come in the order of the
    // layout, which the checks by index rely on.
    board->GetLayout().Root().Visit([&](ui::Widget& w) {
        if (auto* name = w.Find<ui::Label>("SquadNameText"); name && w.Active() && w.Find("IsOwnSquad"))
            if (auto* button = dynamic_cast<ui::Button*>(&w)) rows.push_back(button);
    });
    ASSERT_GE(rows.size(), 2u);
    EXPECT_FALSE(rows[0]->Find("IsOwnSquad")->Active());
    EXPECT_TRUE(rows[1]->Find("IsOwnSquad")->Active());

    rows[0]->onClick.Invoke();
    world.Frames(2);
    EXPECT_EQ(Sent("GET_SQUAD_INFO", "SQUAD_ID"), (std::vector<std::string>{"S2"}));
    // The information opens on this answer and not on the tap, so the checks for the open screen
    // follow it.
    world.Line().Answer(index("GET_SQUAD_INFO"),
                        R"({"SquadInfoOutputData":{"SquadID":"S2","SquadName":"Cogs"}})");
    world.Frames(3);
    ASSERT_TRUE(info->IsOpen());
    EXPECT_EQ(info->Shown().SquadName, "Cogs");
    // The higher order is drawn on top. Both screens stay open at once, which is why the back key
    // has to choose between them.
    EXPECT_GT(info->GetLayout().Root().order, board->GetLayout().Root().order);

    // The back key shuts what is drawn on top first: the information, then the board.
    ASSERT_TRUE(board->IsOpen());
    world.Back();
    world.Play(1);
    EXPECT_FALSE(info->IsOpen());
    EXPECT_TRUE(board->IsOpen());
    world.Back();
    world.Play(1);
    EXPECT_FALSE(board->IsOpen());
}

// Starts the menus from the test, because the summary looks for gifts at start-up and they must be
// in the squad's record by then.
class CardsReceived : public SquadTab {
protected:
    void SetUp() override {}
};

TEST_F(CardsReceived, GiftsFromWhileAwayShowOnceWithEachDonorAndTheTotal) {
    Start([](protocol::PlayerSquad& squad) {
        // Ann gave twice, with Bob in between. The summary keeps the three gifts as separate lines
        // in their order and adds them up to 2 + 3 + 1 = 6.
        squad.OfflineDonations = {{"ann", "Ann", 2}, {"bob", "Bob", 3}, {"ann", "Ann", 1}};
    });
    auto* gifts = CardsReceivedGUI::Find();
    ASSERT_NE(gifts, nullptr);
    EXPECT_TRUE(gifts->IsOpen());
    EXPECT_EQ(gifts->Lines(), (std::vector<std::string>{"x2 Ann", "x3 Bob", "x1 Ann"}));
    EXPECT_EQ(gifts->Total(), "x6");
    EXPECT_FALSE(gifts->ShowsCard()) << "the request was filled, so no card of it is left to show";
    // Showing the gifts takes them out of the record. That is what keeps the second check below
    // from opening the summary again.
    EXPECT_TRUE(world.Services().Player().playerSquad->OfflineDonations.empty());
    world.Back();
    world.Frames(2);
    EXPECT_FALSE(gifts->IsOpen());

    // Nothing left: the next start shows nothing.
    gifts->CheckOfflineDonations();
    EXPECT_FALSE(gifts->IsOpen());
}

}  // namespace
}  // namespace ombrel::social
