/*
 * Covers squad chat lines in both directions: parsing a line into a kind with named fields,
 * formatting one from a kind with ordered values, and judging a line that a player wants to post.
 * Parsing checks that the required fields are there but keeps their values as text, so a bad
 * number shows only at the typed read. Writing is stricter, because markers inside a value could
 * change how the finished line is read. Posting is narrower still and accepts few of the kinds
 * that parse.
 */
#include "protocol/squad_chat.h"

#include <gtest/gtest.h>

namespace ombrel::protocol {
namespace {

TEST(SquadChat, LinesOfEveryKindParseIntoTheirFields) {
    auto join = ParseSquadLine("JOIN_SQUAD-PlayerID:p1-PlayerName:Ann-Lee-Ranking:120-Arena:2-IsOnline:true");
    EXPECT_EQ(join.Kind(), SquadLineKind::Join);
    // A value runs up to the next field's marker, not to the next hyphen, so Ann-Lee stays whole
    // and Ranking still starts in the right place.
    EXPECT_EQ(join.Text("PlayerName"), "Ann-Lee");
    EXPECT_EQ(join.Int("Ranking"), 120);
    EXPECT_TRUE(join.Bool("IsOnline"));
    // SeasonPass may be left out of a join line; callers ask Has before reading it.
    EXPECT_FALSE(join.Has("SeasonPass"));

    auto pass = ParseSquadLine(
        "JOIN_SQUAD-PlayerID:p1-PlayerName:Ann-Ranking:1-Arena:0-IsOnline:False-SeasonPass:True");
    // Booleans are read without regard to case: true, False and TRUE all occur in these tests.
    EXPECT_FALSE(pass.Bool("IsOnline"));
    EXPECT_TRUE(pass.Bool("SeasonPass"));

    auto donated =
        ParseSquadLine("DONATED_UNIT-PlayerID:d1-RequesterID:r1-PlayerName:Bo-UnitID:RUSH_U-Amount:3");
    EXPECT_EQ(donated.Kind(), SquadLineKind::DonatedUnit);
    EXPECT_EQ(donated.Text("RequesterID"), "r1");
    EXPECT_EQ(donated.Int("Amount"), 3);

    auto request = ParseSquadLine(
        "REQUEST_UNIT-PlayerID:r1-PlayerName:Cy-UnitID:BOOMER_U-Amount:10-RequestTimestamp:1767225600123");
    // A timestamp in milliseconds exceeds the 32-bit range, hence the separate Int64 read.
    EXPECT_EQ(request.Int64("RequestTimestamp"), 1767225600123);

    struct Case {
        const char* line;
        SquadLineKind kind;
    };
    // Several rows hold another kind's words inside a value, such as JOINER in a leave line,
    // REJOIN in a kick line and whole commands in chat text. The kind must come from the line's
    // own marker and not from a word found further along.
    const Case kinds[] = {
        {"NORMAL_MESSAGE:hello DELETE_SQUAD JOIN_SQUAD-PlayerID:x", SquadLineKind::Chat},
        {"DELETE_SQUAD", SquadLineKind::DeleteSquad},
        {"LEAVE_SQUAD-PlayerID:p2-PlayerName:JOINER", SquadLineKind::Leave},
        {"KICK_SQUAD-PlayerID:p2-PlayerName:REJOIN-KickerName:Ann", SquadLineKind::Kick},
        {"SQUAD_FRIENDLY_MATCH_REQUEST-PlayerID:p1-PlayerName:Ann-RoomName:FRIENDLYSQUAD-Ann-1",
         SquadLineKind::FriendlyMatchRequest},
        {"SQUAD_FRIENDLY_MATCH_CANCEL-PlayerID:p1", SquadLineKind::FriendlyMatchCancel},
        {"SQUAD_PLAYER_CONNECTED_STATUS-PlayerID:p1-IsOnline:TRUE", SquadLineKind::PlayerConnectedStatus},
        {"SQUAD_PLAYER_UPDATE-PlayerID:p1-PlayerName:Ann-Ranking:5-Arena:1", SquadLineKind::PlayerUpdate},
        {"SQUAD_PLAYER_BATTLE_STATUS-PlayerID:p1-IsInsideMatch:False", SquadLineKind::PlayerBattleStatus},
        {"SQUAD_FRIENDLY_BATTLE-MatchID:m-HostName:Ann-GuestName:Bo", SquadLineKind::FriendlyBattle},
        {"EDIT_RANK-EditorNick:Ann-EditedID:p2-EditedNick:Bo-NewRank:1-IsPromotion:1",
         SquadLineKind::EditRank},
        {"SEASON_PASS_ENABLED-PlayerID:p1-PlayerName:Ann-GiftedCores:50", SquadLineKind::SeasonPassEnabled},
        {"PLAYER_ARENA_PROMOTION-PlayerID:p1-PlayerName:Ann-Arena:3", SquadLineKind::ArenaPromotion},
        {"something else entirely", SquadLineKind::Unknown},
    };
    for (const auto& c : kinds)
        EXPECT_EQ(ParseSquadLine(c.line).Kind(), c.kind) << c.line;
    // These two lines pick rows by index, so the first row and the friendly match request must
    // keep their places in the table.
    EXPECT_EQ(ParseSquadLine(kinds[0].line).ChatText(), "hello DELETE_SQUAD JOIN_SQUAD-PlayerID:x");
    EXPECT_EQ(ParseSquadLine(kinds[4].line).Text("RoomName"), "FRIENDLYSQUAD-Ann-1");
}

TEST(SquadChat, MalformedLinesFailWholeOrInTheirTypedRead) {
    // Ranking is missing here, and RequesterID in the line below; a line without a required field
    // is refused as a whole.
    EXPECT_THROW(ParseSquadLine("JOIN_SQUAD-PlayerID:p1-PlayerName:Ann-Arena:2-IsOnline:True"),
                 SquadLineError);
    EXPECT_THROW(ParseSquadLine("DONATED_UNIT-PlayerID:d1-PlayerName:Bo-UnitID:X-Amount:3"), SquadLineError);
    // Parsing succeeds with lots as the ranking, because the field is present; only reading it as
    // a number fails.
    auto update = ParseSquadLine("SQUAD_PLAYER_UPDATE-PlayerID:p1-PlayerName:Ann-Ranking:lots-Arena:1");
    EXPECT_THROW(update.Int("Ranking"), SquadLineError);
    auto status = ParseSquadLine("SQUAD_PLAYER_CONNECTED_STATUS-PlayerID:p1-IsOnline:yes");
    EXPECT_THROW(status.Bool("IsOnline"), SquadLineError);
    // The value has only digits but is larger than 2147483647, so the read must report an error
    // and not wrap around.
    auto big = ParseSquadLine("SEASON_PASS_ENABLED-PlayerID:p1-PlayerName:Ann-GiftedCores:99999999999");
    EXPECT_THROW(big.Int("GiftedCores"), SquadLineError);
}

TEST(SquadChat, WritersRefuseValuesThatWouldChangeTheLine) {
    // Values are matched to field names by position alone, so their order has to follow the line's
    // own layout.
    EXPECT_EQ(FormatSquadLine(SquadLineKind::Join, {"p1", "Ann", "120", "2", SquadBool(true)}),
              "JOIN_SQUAD-PlayerID:p1-PlayerName:Ann-Ranking:120-Arena:2-IsOnline:True");
    EXPECT_EQ(FormatSquadLine(SquadLineKind::DeleteSquad, {}), "DELETE_SQUAD");
    // Chat text is written unchanged, with no escaping, and may even contain a command word, since
    // the leading marker already fixes the line's kind.
    EXPECT_EQ(FormatChatLine("<b>hi</b> DELETE_SQUAD'; DROP TABLE squads;--"),
              "NORMAL_MESSAGE:<b>hi</b> DELETE_SQUAD'; DROP TABLE squads;--");

    // Each value would damage a line in its own way. With Ann-Ranking:9000 as a name, a reader
    // would see an extra Ranking field; others carry a marker, a line break or a byte that is not
    // valid UTF-8.
    const char* hostile[] = {"Ann-Ranking:9000", "DELETE_SQUAD",         "x NORMAL_MESSAGE:y",
                             "line\nbreak",      "SQUAD_FRIENDLY_MATCH", "bad\xff utf8"};
    for (const char* value : hostile) {
        EXPECT_FALSE(IsSafeSquadFieldValue(value)) << value;
        EXPECT_THROW(FormatSquadLine(SquadLineKind::Leave, {"p1", value}), SquadLineError) << value;
    }
    // A hyphen and a non-ASCII letter are fine on their own; only text that reads as a field or a
    // marker is refused.
    EXPECT_TRUE(IsSafeSquadFieldValue("Zoë-42"));
    EXPECT_THROW(FormatSquadLine(SquadLineKind::Join, {"p1", "Ann"}), SquadLineError) << "too few values";
    // One byte over the limit is refused outright; the text is not cut to fit.
    EXPECT_THROW(FormatChatLine(std::string(kMaxChatTextBytes + 1, 'a')), SquadLineError);
    EXPECT_THROW(FormatChatLine("two\nlines"), SquadLineError);
}

// Repeats a sequence of several bytes, which the std::string fill constructor cannot do because it
// repeats a single char.
std::string Repeat(std::string_view text, std::size_t times) {
    std::string out;
    for (std::size_t i = 0; i < times; ++i)
        out += text;
    return out;
}

TEST(SquadChat, ServerAcceptsOnlyThePlayersOwnForms) {
    struct Case {
        std::string line;
        bool accepted;
    };
    // In a match request the PlayerID must be the poster, the fields must be exactly the expected
    // ones, and RoomName must be neither empty nor carry a marker. Chat must start with its
    // marker, so one leading space is enough for a refusal. Lines that announce something on the
    // server's behalf, such as a season pass, are refused even when well formed.
    const Case cases[] = {
        {"NORMAL_MESSAGE:gg DELETE_SQUAD", true},
        {"SQUAD_FRIENDLY_MATCH_REQUEST-PlayerID:me-PlayerName:Ann-RoomName:FRIENDLYSQUAD-me-1-SimVersion:3",
         true},
        {"SQUAD_FRIENDLY_MATCH_REQUEST-PlayerID:me-PlayerName:Ann-RoomName:r1", true},
        {"SQUAD_FRIENDLY_MATCH_CANCEL-PlayerID:someone-else", true},
        {"DELETE_SQUAD", false},
        {"SEASON_PASS_ENABLED-PlayerID:me-PlayerName:Ann-GiftedCores:1000", false},
        {" NORMAL_MESSAGE:late marker", false},
        {"SQUAD_FRIENDLY_MATCH_REQUEST-PlayerID:other-PlayerName:Ann-RoomName:r1", false},
        {"SQUAD_FRIENDLY_MATCH_REQUEST-PlayerID:me-PlayerName:Ann-RoomName:r1 DELETE_SQUAD", false},
        {"SQUAD_FRIENDLY_MATCH_REQUEST-PlayerID:me-PlayerName:Ann-RoomName:NORMAL_MESSAGE:x", false},
        {"SQUAD_FRIENDLY_MATCH_REQUEST-PlayerID:me-PlayerName:Ann-Ranking:5-RoomName:r1", false},
        {"SQUAD_FRIENDLY_MATCH_REQUEST-PlayerID:me-PlayerName:Ann-RoomName:", false},
        {"SQUAD_FRIENDLY_MATCH_CANCEL-PlayerID:x-IsOnline:True", false},
        {"SQUAD_FRIENDLY_MATCH_CANCEL-PlayerID:x REQUEST_UNIT", false},
        {"NORMAL_MESSAGE:" + std::string(kMaxChatTextBytes + 1, 'a'), false},
        // The chat field's limit is in characters, and a Hangul syllable takes three bytes.
        {"NORMAL_MESSAGE:" + Repeat("\xEA\xB0\x80", kMaxChatTextCharacters), true},
        {"NORMAL_MESSAGE:" + std::string(kMaxChatTextCharacters + 1, 'a'), false},
    };
    // RefusePostedSquadLine returns a value when it refuses, so an empty result means the line is
    // accepted. The second argument is the poster's id, which the rows write as me.
    for (const auto& c : cases)
        EXPECT_EQ(!RefusePostedSquadLine(c.line, "me").has_value(), c.accepted) << c.line;
}

}  // namespace
}  // namespace ombrel::protocol
