/*
 * Pins down the event catalogue, the typed requests built on it and the replies that answer them.
 * A schema is found by its exact key and decides which attributes a TypedEventRequest takes, while
 * the untyped EventRequest accepts any attribute name and is checked for a loss-free round trip.
 * Replies are wrapped under a key derived from the event, and the same event key is needed to read
 * them back.
 */
#include "protocol/event_schema.h"
#include "core/io/io_error.h"
#include "protocol/battle_replies.h"
#include "protocol/reply_reader.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

namespace ombrel::protocol {
namespace {

TEST(EventSchema, CatalogueHoldsSixtyTwoKeysInCharacterOrder) {
    auto schemas = EventSchemas();
    EXPECT_EQ(schemas.size(), 62u);
    // A strict comparison of neighbours proves two things at once: the keys are sorted, and no key
    // occurs twice.
    for (std::size_t i = 1; i < schemas.size(); ++i)
        EXPECT_LT(schemas[i - 1].key, schemas[i].key) << i;
    // Comparing addresses shows that the lookup returns the catalogue's own entry, so callers may
    // compare schema pointers.
    for (const auto& schema : schemas)
        EXPECT_EQ(FindEventSchema(schema.key), &schema) << schema.key;
    EXPECT_EQ(FindEventSchema("getgamemetadata"), nullptr) << "keys keep their case";
    for (auto key : UncataloguedEventKeys())
        EXPECT_EQ(FindEventSchema(key), nullptr) << key;

    const EventSchema* ended = FindEventSchema("PLAYER_BATTLE_ENDED");
    // This has to stop the test when the lookup fails, because the next lines dereference the
    // pointer.
    ASSERT_NE(ended, nullptr);
    ASSERT_EQ(ended->attributes.size(), 7u);
    EXPECT_EQ(ended->attributes[5].name, "IM_HOST");
    EXPECT_EQ(ended->attributes[5].kind, AttributeKind::Text);
}

TEST(EventSchema, ReplyKeysDifferFromRecordNamesWhereTheFormatSaysSo) {
    EXPECT_EQ(ReplyKeyOf("PLAYER_BATTLE_ENDED"), "BattleResultData");
    EXPECT_EQ(ReplyKeyOf("UPDATE_UNIT_LEVEL"), "UnitUpgradeData");
    EXPECT_EQ(ReplyKeyOf("CREATE_SQUAD"), "CreateSquadOutput");
    EXPECT_EQ(ReplyKeyOf("JOIN_SQUAD"), "CreatorSquadOutputData");
    EXPECT_EQ(ReplyKeyOf("GET_HORDE_REWARD"), "HordeRewardOutputData");
    EXPECT_FALSE(ReplyKeyOf("SET_CHEST_ACTIVE").has_value());
}

TEST(EventSchema, TypedRequestsCarryOnlyTheirOwnAttributes) {
    TypedEventRequest open("GET_CHEST_OPEN_REWARDS");
    open.Set("CHEST_SLOT", 2).Set("FORCE_WITH_CURRENCY", std::string("true"));
    // Keys are written in byte order, not in the order they were set, so upper-case attributes
    // come before eventKey.
    EXPECT_EQ(open.Request().ToJson(),
              R"({"CHEST_SLOT":2,"FORCE_WITH_CURRENCY":"true","eventKey":"GET_CHEST_OPEN_REWARDS"})");

    TypedEventRequest challenge("FORCE_NEW_MISSION", EventVariant::Challenge);
    challenge.SetChallengeInstanceId("c-17");
    EXPECT_EQ(challenge.Request().ToJson(),
              R"({"challengeInstanceId":"c-17","eventKey":"FORCE_NEW_MISSION"})");
    EXPECT_EQ(TypedEventRequest("GetGameMetaData").Request().ToJson(), R"({"eventKey":"GetGameMetaData"})");

    EXPECT_THROW(TypedEventRequest("NO_SUCH_EVENT"), std::invalid_argument);
    // The attribute exists but is numeric, so the text 2 is refused where the number 2 was
    // accepted above.
    EXPECT_THROW(open.Set("CHEST_SLOT", std::string("2")), std::invalid_argument);
    EXPECT_THROW(open.Set("GOLD", 1), std::invalid_argument);
    // The same event key takes a challenge id only when the request was created with the Challenge
    // variant.
    EXPECT_THROW(TypedEventRequest("FORCE_NEW_MISSION").SetChallengeInstanceId("x"), std::invalid_argument);
}

TEST(EventRequest, ServerReadsExactlyWhatTheGameWrote) {
    EventRequest request("UPDATE_DECK_UNITS");
    // BIG is 2^53 + 1, which a double cannot hold; a reader going through floating point would
    // return 9007199254740992.
    request.Set("DECK_NUMBER", 0)
        .Set("UNIT_ID", "RUSH_U")
        .Set("UNIT_POSITION", 7)
        .Set("BIG", INT64_C(9007199254740993));
    // Setting a name again replaces its value, so 7 is gone and the reader sees 3.
    request.Set("UNIT_POSITION", 3);
    auto back = EventRequest::FromJson(request.ToJson());
    EXPECT_EQ(back.Key(), "UPDATE_DECK_UNITS");
    EXPECT_EQ(back.Number("UNIT_POSITION"), 3);
    EXPECT_EQ(back.Number("BIG"), INT64_C(9007199254740993));
    EXPECT_EQ(back.Text("UNIT_ID"), "RUSH_U");
    EXPECT_FALSE(back.Number("UNIT_ID").has_value()) << "a text is not read as a number";
    EXPECT_FALSE(back.Text("MISSING").has_value());

    for (const char* bad :
         {R"({"DECK_NUMBER":1})", R"({"eventKey":7})", R"({"eventKey":"X","A":true})",
          R"({"eventKey":"X","A":1.5})", R"({"eventKey":"X","A":[1]})", R"(["eventKey"])", "{"})
        EXPECT_THROW(EventRequest::FromJson(bad), io::JsonError) << bad;
}

TEST(Replies, TravelUnderTheirEventsKeyAndAMissingKeyIsAFault) {
    BattleResultOutputData result;
    result.RankingReward = -12;
    result.ChestReward = "NONE";
    auto document = WriteReply("PLAYER_BATTLE_ENDED", result);
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    EXPECT_EQ(document.Text().rfind(R"({"BattleResultData":{)", 0), 0u) << document.Text();
    auto back = ReadReply<BattleResultOutputData>(document.Root(), "PLAYER_BATTLE_ENDED");
    EXPECT_EQ(back.RankingReward, -12);
    EXPECT_EQ(back.ChestReward, "NONE");

    // The document is valid JSON under another event's reply key, so the failure comes from the
    // missing key and not from parsing.
    auto other = io::JsonDocument::Parse(R"({"BattleHordeResultData":{}})", "reply");
    EXPECT_THROW(ReadReply<BattleResultOutputData>(other.Root(), "PLAYER_BATTLE_ENDED"), io::JsonError);
    EXPECT_THROW(WriteReply("SET_CHEST_ACTIVE", result), std::invalid_argument);
}

}  // namespace
}  // namespace ombrel::protocol
