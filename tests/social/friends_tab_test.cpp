// The friends tab in the running menus: its rows and badge, and friendly-battle invitations as
// the server's messages and the player's taps move them.

#include "shell_world.h"

#include "core/clock.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/interface.h"
#include "engine/ui/label.h"
#include "protocol/friend_records.h"
#include "protocol/player_info.h"
#include "social/friends_gui.h"
#include "social/social_services.h"

#include <gtest/gtest.h>

namespace ombrel::social {
namespace {

using protocol::E_FriendlyBattleCommunication;
using protocol::E_GameMode;

// Fills the status both as enum and as text so that the two agree, and derives the tag from the
// nickname. A last visit is passed as milliseconds written out in text.
protocol::FriendInfo Friend(std::string id, std::string nick, std::int32_t cups, bool accepted, bool online,
                            std::string lastSeen = "") {
    protocol::FriendInfo f;
    f.FriendID = std::move(id);
    f.FriendNickName = std::move(nick);
    f.FriendMorvikTag = f.FriendNickName + "#2222";
    f.FriendRanking = cups;
    f.StatusEnum =
        accepted ? protocol::E_FriendRequestStatus::ACCEPTED : protocol::E_FriendRequestStatus::PENDING;
    f.Status = accepted ? "ACCEPTED" : "PENDING";
    f.IsOnline = online;
    f.LastConnectionDate = std::move(lastSeen);
    return f;
}

// Runs the real menus over a stand-alone world with one online friend, one offline friend and one
// open request. Creating, joining and resetting a battle room are replaced by hooks that only
// record the call, so a test has to report the room itself.
class FriendsTab : public ::testing::Test {
protected:
    // The player's records and the room hooks are in place before the scene loads, so the tab
    // finds them when it builds its rows.
    void SetUp() override {
        auto& player = world.Services().Player();
        auto info = std::make_shared<protocol::PlayerInfo>();
        info->PlayerID = "P1";
        info->NickName = "Rusty";
        info->NickChanged = true;
        // Step 6 counts as trained. With step 5 the tab stays empty, which the training test
        // relies on.
        info->TutorialStep = 6;
        info->Ranking = 100;
        player.playerInfo = info;
        player.playerID = "P1";
        auto friends = std::make_shared<protocol::PlayerFriends>();
        friends->MorvikTag = "Rusty#1111";
        // The 5 extra seconds keep the age just above two hours, so rounding down gives "2h" and a
        // small clock difference cannot turn it into "1h".
        const std::int64_t twoHoursAgo = Clock::Current().UtcMilliseconds() - 2 * 3600 * 1000 - 5000;
        friends->PlayerFriendsReq = {Friend("ann", "Ann", 500, true, true),
                                     Friend("bob", "Bob", 900, true, false, std::to_string(twoHoursAgo)),
                                     Friend("cid", "Cid", 50, false, false)};
        player.playerFriends = friends;
        auto units = std::make_shared<protocol::PlayerUnits>();
        // A full deck of eight, which accepting a challenge requires.
        units->Decks.push_back({"0", "T1", "T2", {"A", "B", "C", "D", "E", "F", "G", "H"}});
        player.playerUnits = units;
        Friendly().create = [this](const std::string& id, const std::string&, bool) {
            created.push_back(id);
        };
        Friendly().join = [this](const std::string& room) { joined.push_back(room); };
        Friendly().reset = [this] { ++resets; };
        world.World().LoadScene("Menus");
        world.Frames(3);
        tab = FriendsGUI::Find();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use tab
        // without checking it.
        ASSERT_NE(tab, nullptr);
    }
    // The hooks capture this fixture, so they are cleared before it is destroyed; a later call
    // would otherwise reach a dead object.
    void TearDown() override { Friendly() = {}; }

    // Looks the row up afresh on each call, so it also works after a rebuild. The player's own row
    // is found under "P1". An unknown id throws, which GoogleTest reports as a failure of that
    // test.
    const PlayerFriendItem& Row(const std::string& id) const {
        for (const auto& row : tab->Rows())
            if (row->Info().FriendID == id) return *row;
        throw std::runtime_error("no row " + id);
    }
    // The name must belong to a label inside the row, because the result of Find is dereferenced
    // directly.
    std::string Label(const PlayerFriendItem& row, std::string_view name) const {
        return row.Root().Find<ui::Label>(name)->Text();
    }
    // The friendly messages sent, as "TYPE:friend".
    std::vector<std::string> FriendlyMessages() {
        // Walks everything sent since the test began, in sending order, so a later expectation has
        // to list the earlier messages again.
        std::vector<std::string> out;
        for (std::size_t i = 0; i < world.Line().sent.size(); ++i) {
            // Calls of other kinds give null here and are passed over.
            const auto* event = std::get_if<protocol::EventRequest>(&world.Line().sent[i].call);
            if (event && event->Key() == "FRIENDLY_MATCH_MESSAGE")
                out.push_back(event->Text("COMM_TYPE").value_or("") + ":" +
                              event->Text("FRIEND_ID").value_or(""));
        }
        return out;
    }

    shell::testing::ShellWorld world;
    // Borrowed from the loaded scene, not owned. After another LoadScene it has to be found again.
    FriendsGUI* tab = nullptr;
    std::vector<std::string> created, joined;
    int resets = 0;
};

TEST_F(FriendsTab, ListsOnlineFriendsFirstWithPlacesByTrophiesAndCountsRequestsOnce) {
    // Three records plus the player's own row.
    ASSERT_EQ(tab->Rows().size(), 4u);
    EXPECT_TRUE(tab->IsOpen()) << "without squad panels the tab is the social page";
    // Display: the invitation's place, then Ann and the own row online, Bob offline, Cid's request.
    const auto index = [&](const std::string& id) { return Row(id).Root().SiblingIndex(); };
    EXPECT_EQ(tab->Invitation()->Root().SiblingIndex(), 0u);
    EXPECT_LT(index("ann"), index("P1"));
    EXPECT_LT(index("P1"), index("bob"));
    EXPECT_LT(index("bob"), index("cid"));
    // Bob has 900 trophies, Ann 500 and the player 100, so Bob is first by place although he is
    // shown below both.
    EXPECT_EQ(Label(Row("bob"), "RankingText"), "1") << "places follow trophies, not the display";
    EXPECT_EQ(Label(Row("ann"), "RankingText"), "2");
    EXPECT_EQ(Label(Row("P1"), "RankingText"), "3");
    // Only the last two characters are compared, which leaves the wording before the age free to
    // change.
    EXPECT_EQ(Label(Row("bob"), "statusText").substr(Label(Row("bob"), "statusText").size() - 2), "2h");
    EXPECT_TRUE(Row("cid").Root().Find("PendingContainer")->Active());
    EXPECT_EQ(tab->PendingCount(), 1);

    // A rebuild (after a name change) counts each request once.
    tab->MyAwake();
    world.Frames(2);
    EXPECT_EQ(tab->Rows().size(), 4u);
    EXPECT_EQ(tab->PendingCount(), 1);
}

// Winning the last training battle opens the social page within the same menus: the friends tab,
// empty while the player trained, is filled there and then, not only at the next start.
TEST_F(FriendsTab, TheTabFillsWhenTheTrainingEndsInTheRunningMenus) {
    // A reference to the record the menus already hold, so raising the step further down reaches
    // the running tab without another load.
    auto& info = *world.Services().Player().playerInfo;
    info.TutorialStep = 5;
    // SetUp loaded the menus with step 6 and filled the tab; loading them again with step 5 gives
    // the empty one this test starts from.
    world.World().LoadScene("Menus");
    world.Frames(3);
    tab = FriendsGUI::Find();
    ASSERT_NE(tab, nullptr);
    EXPECT_TRUE(tab->Rows().empty()) << "nothing while the player trains";
    info.TutorialStep = 6;
    world.Frames(2);
    EXPECT_EQ(tab->Rows().size(), 4u);
    EXPECT_EQ(tab->PendingCount(), 1);
    EXPECT_EQ(tab->Get<ui::Label>("playerTag").Text(), "Rusty#1111");
}

// Two requests answered one right after the other: both answers reach the server, though the
// client holds back a second call of one kind within 0.4 s, and both rows become friends.
TEST_F(FriendsTab, RequestsAnsweredInQuickSuccessionAreAllSentAndAllTakeEffect) {
    auto dee = Friend("dee", "Dee", 70, false, false);
    // The new request goes into the player's list as well as to the tab, so the data and the rows
    // agree.
    world.Services().Player().playerFriends->PlayerFriendsReq.push_back(dee);
    tab->NewFriendAdded(dee, 0);
    ASSERT_EQ(tab->PendingCount(), 2);
    // No frame runs between the two taps, so the second falls well inside the 0.4 s.
    for (const char* id : {"cid", "dee"})
        Row(id).Root().Find<ui::Button>("FriendAcceptButton")->onClick.Invoke();
    world.Frames(40);
    // Positions in the sent list are kept, not pointers, because Answer names the call it replies
    // to by its position.
    std::vector<std::size_t> answers;
    for (std::size_t i = 0; i < world.Line().sent.size(); ++i) {
        const auto* event = std::get_if<protocol::EventRequest>(&world.Line().sent[i].call);
        if (event && event->Key() == "ANSWER_FRIEND_REQUEST") answers.push_back(i);
    }
    // Must be fatal: with one answer missing, the replies below would leave a row pending and blur
    // the cause.
    ASSERT_EQ(answers.size(), 2u) << "the second answer waits its turn instead of being dropped";
    for (std::size_t i : answers)
        world.Line().Answer(
            i, R"({"AnswerFriendRequestOutputData":{"FriendRanking":60,"FriendIsOnline":"True"}})");
    world.Frames(3);
    for (const char* id : {"cid", "dee"}) {
        EXPECT_FALSE(Row(id).Root().Find("PendingContainer")->Active()) << id;
        // The button has to be usable again once the reply is in, even though the row no longer
        // shows as pending.
        EXPECT_TRUE(Row(id).Root().Find("FriendAcceptButton")->interactable) << id;
    }
    EXPECT_EQ(tab->PendingCount(), 0);
}

// Samples the screen every 0.1 s for 3 s while the notice moves, since an overlap might last only
// part of its way.
TEST_F(FriendsTab, TheInvitationsNoticeRisesClearOfItsButtons) {
    world.Tap("NavClans");
    world.Play(1);
    tab->FriendlyBattleMessage("ann", E_GameMode::FRIENDLY, "Ann-Rusty-7",
                               E_FriendlyBattleCommunication::RECEIVE_INVITE);
    // Counts the samples in which the notice was visible. Without it the test would pass when no
    // notice appears at all, because such steps are skipped.
    int noticed = 0;
    for (int step = 0; step < 30; ++step) {
        world.Play(0.1);
        // Reset at each step, so a position from an earlier sample is never compared with a newer
        // one.
        std::optional<ui::Rect> notice, accept, reject;
        for (const ui::ShownWidget& shown : ui::Interface::Instance().Shown()) {
            if (shown.name == "acceptButton") accept = shown.pixels;
            if (shown.name == "rejectButton") reject = shown.pixels;
        }
        // The notice is its whole plate, not only its text.
        for (const auto& toast : ui::Interface::Instance().Find("MessageGUI")->Children()) {
            const auto* text = toast->Find<ui::Label>("Label");
            // Passes over toasts without text, those faded to nothing and those with another
            // message.
            if (text == nullptr || toast->EffectiveAlpha() <= 0.001f ||
                text->Text().find("Ann challenges you") == std::string::npos)
                continue;
            const ui::Rect bounds = toast->CanvasBounds();
            // Bounds come in canvas units while the buttons were read in pixels. Scaling brings
            // the notice into pixels before the two are intersected.
            const float scale = toast->OwningCanvas()->Scale();
            notice = ui::Rect{bounds.min * scale, bounds.max * scale};
        }
        // Checked before the skip below, so the buttons must be on screen in each sample, with or
        // without the notice.
        ASSERT_TRUE(accept && reject);
        if (!notice) continue;
        ++noticed;
        for (const ui::Rect& button : {*accept, *reject}) {
            EXPECT_TRUE(notice->Intersect(button).Empty())
                << (step + 1) * 0.1 << " s after the invitation its notice lies over a button";
        }
    }
    EXPECT_GT(noticed, 0) << "the notice was shown";
}

TEST_F(FriendsTab, WithdrawalsAndRefusalsCloseOnlyTheInvitationTheyConcern) {
    auto* invitation = tab->Invitation();
    tab->FriendlyBattleMessage("ann", E_GameMode::FRIENDLY, "Ann-Rusty-7",
                               E_FriendlyBattleCommunication::RECEIVE_INVITE);
    ASSERT_TRUE(invitation->IsOpen());
    EXPECT_TRUE(invitation->FromMessage());
    // Cid's open request and the invitation are counted together.
    EXPECT_EQ(tab->PendingCount(), 2);

    // Neither message may close Ann's invitation: the first comes from Bob, and a refusal only
    // answers a challenge the player sent, while this one was received.
    tab->FriendlyBattleMessage("bob", E_GameMode::FRIENDLY, "", E_FriendlyBattleCommunication::CANCEL_INVITE);
    tab->FriendlyBattleMessage("ann", E_GameMode::FRIENDLY, "", E_FriendlyBattleCommunication::REJECT_INVITE);
    EXPECT_TRUE(invitation->IsOpen())
        << "another friend's withdrawal, or a refusal of a challenge nobody sent";
    EXPECT_EQ(tab->PendingCount(), 2);
    EXPECT_EQ(resets, 0);

    tab->FriendlyBattleMessage("ann", E_GameMode::FRIENDLY, "", E_FriendlyBattleCommunication::CANCEL_INVITE);
    EXPECT_FALSE(invitation->IsOpen());
    EXPECT_EQ(tab->PendingCount(), 1);
    tab->FriendlyBattleMessage("ann", E_GameMode::FRIENDLY, "", E_FriendlyBattleCommunication::CANCEL_INVITE);
    EXPECT_EQ(tab->PendingCount(), 1) << "a second withdrawal counts nothing";

    // A new invitation replaces the one shown, which is declined first.
    tab->FriendlyBattleMessage("ann", E_GameMode::FRIENDLY, "Ann-Rusty-8",
                               E_FriendlyBattleCommunication::RECEIVE_INVITE);
    tab->FriendlyBattleMessage("bob", E_GameMode::FRIENDLY, "Bob-Rusty-9",
                               E_FriendlyBattleCommunication::RECEIVE_INVITE);
    // Leaves time for the refusal to Ann to go out before the messages are read.
    world.Frames(40);
    EXPECT_EQ(invitation->GetFriendId(), "bob");
    // Still 2: Bob's invitation takes the place of Ann's in the count instead of adding to it.
    EXPECT_EQ(tab->PendingCount(), 2);
    // The invitation Ann withdrew earlier needed no reply, so the single refusal belongs to the
    // one Bob's replaced.
    EXPECT_EQ(FriendlyMessages(), (std::vector<std::string>{"REJECT_INVITE:ann"}));
}

TEST_F(FriendsTab, AChallengeWaitsForTheRoomAndIsWithdrawnAfterTwoMinutes) {
    // Opens the panel and asks for a room at once, but the friend hears nothing until the room
    // exists.
    tab->InviteFriendlyBattle("ann", "Ann");
    EXPECT_EQ(created, (std::vector<std::string>{"ann"}));
    ASSERT_TRUE(tab->Invitation()->IsOpen());
    EXPECT_FALSE(tab->Invitation()->FromMessage());
    // Plays the part of the room service, as the create hook only noted the request. The
    // invitation goes out now, under the type the friend will receive it as.
    tab->OnFriendlyBattleRoomCreated("ann", E_GameMode::FRIENDLY, "Rusty-Ann-42");
    EXPECT_EQ(FriendlyMessages(), (std::vector<std::string>{"RECEIVE_INVITE:ann"}));

    world.Frames(396, 0.3f);  // 118.8 s
    EXPECT_TRUE(tab->Invitation()->IsOpen());
    // 8 more frames of 0.3 s add 2.4 s, which makes 121.2 s and passes the two minutes.
    world.Frames(8, 0.3f);
    EXPECT_FALSE(tab->Invitation()->IsOpen());
    // The withdrawal gives up the room as well as telling the friend.
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(FriendlyMessages(), (std::vector<std::string>{"RECEIVE_INVITE:ann", "CANCEL_INVITE:ann"}));

    // A challenge received stays until it is answered.
    tab->FriendlyBattleMessage("ann", E_GameMode::FRIENDLY, "Ann-Rusty-1",
                               E_FriendlyBattleCommunication::RECEIVE_INVITE);
    // 129 s, longer than the limit that closed the player's own challenge.
    world.Frames(430, 0.3f);
    EXPECT_TRUE(tab->Invitation()->IsOpen());
    tab->Invitation()->OnAcceptButtonClick();
    // The room joined is the one named in the invitation message.
    EXPECT_EQ(joined, (std::vector<std::string>{"Ann-Rusty-1"}));
}

TEST_F(FriendsTab, AnIncompleteDeckCannotAcceptAndDeclinesInstead) {
    // Changing one of the eight slots is enough to make the deck incomplete.
    world.Services().Player().playerUnits->Decks[0].DeckUnits[7] = "";
    tab->FriendlyBattleMessage("ann", E_GameMode::FRIENDLY, "Ann-Rusty-3",
                               E_FriendlyBattleCommunication::RECEIVE_INVITE);
    tab->Invitation()->OnAcceptButtonClick();
    world.Frames(2);
    EXPECT_TRUE(joined.empty());
    EXPECT_FALSE(tab->Invitation()->IsOpen());
    EXPECT_EQ(FriendlyMessages(), (std::vector<std::string>{"REJECT_INVITE:ann"}));
    // Declining takes the invitation off the count and leaves Cid's request.
    EXPECT_EQ(tab->PendingCount(), 1);
}

}  // namespace
}  // namespace ombrel::social
