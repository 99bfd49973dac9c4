/*
 * Feeds squad text lines to ApplySquadLine and checks what they do to a player's squad, units and
 * currency. The fixture parses a player, one unit and a two-member squad from JSON before each
 * test, and Push applies a line to that player as if Ann had sent it. Lines within a test build on
 * each other, so their order counts. The outcome tells whether the line was applied, which sound
 * belongs to it, whether menus need a refresh and whether the player left the squad.
 */
#include "data/squad_line_applier.h"
#include "core/io/json_value.h"
#include "data/player_db.h"

#include <gtest/gtest.h>

#include <string>

namespace ombrel::data {
namespace {

using protocol::E_UISound;

// The starting state the numbers below rest on: 10 HardCurrency, 2 RUSH_U, and members in the
// order me (index 0), ann (index 1).
class SquadLines : public testing::Test {
protected:
    void SetUp() override {
        auto info =
            io::JsonDocument::Parse(R"({"PlayerID":"me","HardCurrency":10,"NickChanged":true})", "info");
        player.ParsePlayerInfoData(info.Root());
        auto units =
            io::JsonDocument::Parse(R"({"UnlockedUnits":[{"UnitID":"RUSH_U","UnitAmount":2}]})", "units");
        player.ParsePlayerUnitsData(units.Root());
        auto squad = io::JsonDocument::Parse(R"({"SquadID":"s1","SquadPrivacyType":"PUBLIC",
            "SquadMembers":[{"PlayerID":"me","SquadRank":1},{"PlayerID":"ann","NickName":"Ann"}]})",
                                             "squad");
        player.ParsePlayerSquadData(squad.Root());
    }

    // Sender and timestamp are fixed here and are separate from the ids inside the line, so a line
    // may speak of another player than the one who sent it.
    SquadLineOutcome Push(const std::string& line) {
        return ApplySquadLine(player, line, "ann", "Ann", 1767225600123);
    }
    // Fetches the squad afresh at each use, so no test holds a reference across a line that may
    // replace the squad's contents.
    protocol::PlayerSquad& Squad() { return *player.playerSquad; }

    PlayerDB player;
};

// The kind is taken from the start of the line. The command names and the PlayerID in the text
// must not act, hence the checks that the squad id and both members are still there.
TEST_F(SquadLines, ChatIsStoredWithItsSenderWhateverItSays) {
    auto outcome = Push("NORMAL_MESSAGE:DELETE_SQUAD LEAVE_SQUAD-PlayerID:me");
    EXPECT_TRUE(outcome.applied);
    EXPECT_EQ(outcome.sound, E_UISound::SQUAD_MESSAGE);
    EXPECT_EQ(Squad().SquadID, "s1");
    ASSERT_EQ(Squad().SquadMessages.size(), 1u);
    EXPECT_EQ(Squad().SquadMessages[0].senderID, "ann");
    EXPECT_EQ(Squad().SquadMessages[0].messageTimestamp, "1767225600123");
    EXPECT_EQ(Squad().SquadMembers.size(), 2u);
}

TEST_F(SquadLines, JoinsAndLeavesChangeTheMemberList) {
    Push("JOIN_SQUAD-PlayerID:bo-PlayerName:JOINER-Ranking:120-Arena:2-IsOnline:True");
    Push("JOIN_SQUAD-PlayerID:bo-PlayerName:JOINER-Ranking:130-Arena:2-IsOnline:false-SeasonPass:True");
    ASSERT_EQ(Squad().SquadMembers.size(), 4u) << "a repeated join is kept, as the server sent it";
    // The first join carries no SeasonPass field, and an absent one reads as false.
    EXPECT_FALSE(Squad().SquadMembers[2].SeasonPass);
    EXPECT_TRUE(Squad().SquadMembers[3].SeasonPass);

    auto leave = Push("LEAVE_SQUAD-PlayerID:bo-PlayerName:JOINER");
    EXPECT_EQ(leave.sound, E_UISound::SQUAD_MEMBER_LEAVE) << "a leave of a player named JOINER is a leave";
    ASSERT_EQ(Squad().SquadMembers.size(), 3u);
    // Both entries have the id bo, with rankings 120 and 130. Finding 120 at index 2 shows that
    // the entry added second was the one removed.
    EXPECT_EQ(Squad().SquadMembers[2].Ranking, 120) << "the last entry of the id goes";

    // A kick of the local player empties the whole squad, where a kick of someone else concerns
    // one member. The id becomes the text NONE, not an empty string.
    auto kicked = Push("KICK_SQUAD-PlayerID:me-PlayerName:Me-KickerName:Ann");
    EXPECT_TRUE(kicked.leftSquad);
    EXPECT_EQ(Squad().SquadID, "NONE");
    EXPECT_TRUE(Squad().SquadMembers.empty());
    EXPECT_TRUE(Squad().SquadMessages.empty());
}

TEST_F(SquadLines, RequestsDonationsRanksAndGifts) {
    // The two donations of 3 and 1 add up in three places: 4 received on the request, 4 under a
    // single donator entry for ann, and 2 + 3 + 1 = 6 cards held, because the requester is the
    // local player.
    Push("REQUEST_UNIT-PlayerID:me-PlayerName:Me-UnitID:RUSH_U-Amount:10-RequestTimestamp:5");
    Push("DONATED_UNIT-PlayerID:ann-RequesterID:me-PlayerName:Ann-UnitID:RUSH_U-Amount:3");
    auto second = Push("DONATED_UNIT-PlayerID:ann-RequesterID:me-PlayerName:Ann-UnitID:RUSH_U-Amount:1");
    EXPECT_TRUE(second.refreshMenus);
    ASSERT_EQ(Squad().ActiveRequests.size(), 1u);
    EXPECT_EQ(Squad().ActiveRequests[0].ReceivedAmount, 4);
    ASSERT_EQ(Squad().ActiveRequests[0].Donators.size(), 1u);
    EXPECT_EQ(Squad().ActiveRequests[0].Donators[0].DonatedAmount, 4);
    EXPECT_EQ(player.playerUnits->UnlockedUnits[0].UnitAmount, 6);

    // The open request is found by player, not by unit: asking for BOOMER_U discards the RUSH_U
    // one with its donators.
    Push("REQUEST_UNIT-PlayerID:me-PlayerName:Me-UnitID:BOOMER_U-Amount:2-RequestTimestamp:9");
    EXPECT_EQ(Squad().ActiveRequests[0].ReceivedAmount, 0) << "a new request replaces the open one";
    EXPECT_TRUE(Squad().ActiveRequests[0].Donators.empty());

    Push("EDIT_RANK-EditorNick:Ann-EditedID:me-EditedNick:Me-NewRank:2-IsPromotion:1");
    // The local player's rank is held twice, on the squad and in the member entry, and both must
    // follow an edit.
    EXPECT_EQ(Squad().SquadRank, 2);
    EXPECT_EQ(Squad().SquadMembers[0].SquadRank, 2);

    Push("SEASON_PASS_ENABLED-PlayerID:me-PlayerName:Me-GiftedCores:50");
    EXPECT_EQ(player.playerInfo->HardCurrency, 10) << "no gift for one's own purchase";
    Push("SEASON_PASS_ENABLED-PlayerID:ann-PlayerName:Ann-GiftedCores:50");
    EXPECT_EQ(player.playerInfo->HardCurrency, 60);
    EXPECT_TRUE(Squad().SquadMembers[1].SeasonPass);
}

TEST_F(SquadLines, MalformedOrEarlyLinesChangeNothing) {
    auto before = Squad().SquadMessages.size();
    const char* bad[] = {
        "JOIN_SQUAD-PlayerID:bo-PlayerName:Bo-Ranking:many-Arena:2-IsOnline:True",
        "JOIN_SQUAD-PlayerID:bo-PlayerName:Bo-Arena:2-IsOnline:True",
        "REQUEST_UNIT-PlayerID:me-PlayerName:Me-UnitID:RUSH_U-Amount:10-RequestTimestamp:soon",
        "SEASON_PASS_ENABLED-PlayerID:ann-PlayerName:Ann-GiftedCores:lots",
        "SQUAD_PLAYER_UPDATE-PlayerID:ann-PlayerName:Ann-Ranking:x-Arena:1",
    };
    // Values have to be read before anything is stored. If the last gift line set its effects
    // first and then failed on its number, a message or a half-made change would remain. The
    // player is shared by all rows, so such a leftover also shows in later ones.
    for (const char* line : bad) {
        EXPECT_FALSE(Push(line).applied) << line;
        EXPECT_EQ(Squad().SquadMessages.size(), before) << line;
        EXPECT_EQ(Squad().SquadMembers.size(), 2u) << line;
        EXPECT_EQ(player.playerInfo->HardCurrency, 10) << line;
    }
    // The same bad Ranking is refused for ann above. With zed no member matches, so there is
    // nothing for the number to be written to.
    EXPECT_TRUE(Push("SQUAD_PLAYER_UPDATE-PlayerID:zed-PlayerName:Z-Ranking:x-Arena:1").applied)
        << "a bad number of no member changes nothing and is no fault";

    // A player with no squad data parsed must refuse even a line that has no fields to misread.
    PlayerDB fresh;
    EXPECT_FALSE(ApplySquadLine(fresh, "DELETE_SQUAD", "", "", 0).applied);
}

}  // namespace
}  // namespace ombrel::data
