/*
 * Builds leaderboard requests and parses answers against a board's description. The query kind
 * decides which request fields may be set, and the board decides which columns are read from an
 * entry. Optional columns stay empty when they are absent, so no ranking can be told apart from a
 * ranking of zero.
 */
#include "protocol/leaderboard_schema.h"
#include "core/io/io_error.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace ombrel::protocol {
namespace {

TEST(LeaderboardSchema, RequestsNameTheirBoardAndOnlyTheirOwnFields) {
    std::string page =
        LeaderboardRequest(LeaderboardQuery::Page, "LEADERBOARD_COUNTRY").EntryCount(20).Offset(40).ToJson();
    // Only the fields that were set are written, in sorted key order; nothing is sent for social
    // or a challenge.
    EXPECT_EQ(
        page,
        R"({"@class":"LeaderboardDataRequest","entryCount":20,"leaderboardShortCode":"LEADERBOARD_COUNTRY","offset":40})");
    LeaderboardRequest around(LeaderboardQuery::AroundMe, "Huawei_Ranking_LeaderBoard");
    EXPECT_THROW(around.Offset(1), std::invalid_argument);
    EXPECT_THROW(around.ChallengeInstanceId("c"), std::invalid_argument);
    EXPECT_NE(around.Social(true).ToJson().find("\"social\":true"), std::string::npos);
    // Board codes are matched with their case, so the lower-case spelling is refused at
    // construction.
    EXPECT_THROW(LeaderboardRequest(LeaderboardQuery::Page, "leaderboard_global"), std::invalid_argument);
    EXPECT_EQ(LeaderboardBoards().size(), 3u);
}

TEST(LeaderboardSchema, AnswersBecomeTypedEntriesWithAbsentRankingsKeptAbsent) {
    const LeaderboardBoard& country = *FindLeaderboard("LEADERBOARD_COUNTRY");
    auto answer = ParseLeaderboardAnswer(
        R"({"data":[{"rank":1,"userName":"Ann","RANKING":3100,"COUNTRY":"ES"},{"rank":2,"userName":"Bo"}],
            "first":[{"rank":1,"userName":"Ann","RANKING":3100}]})",
        country);
    ASSERT_EQ(answer.data.size(), 2u);
    EXPECT_EQ(answer.data[0].RANKING, 3100);
    EXPECT_EQ(answer.data[0].COUNTRY, "ES");
    EXPECT_FALSE(answer.data[1].RANKING.has_value());
    EXPECT_EQ(answer.first.size(), 1u);
    EXPECT_TRUE(answer.last.empty());

    const LeaderboardBoard& global = *FindLeaderboard("LEADERBOARD_GLOBAL");
    // The answer does contain a COUNTRY, but the global board does not read that column, so the
    // value is dropped without an error.
    EXPECT_FALSE(
        ParseLeaderboardAnswer(R"({"data":[{"COUNTRY":"ES"}]})", global).data[0].COUNTRY.has_value());
    EXPECT_THROW(ParseLeaderboardAnswer(R"({"data":[{"RANKING":"high"}]})", global), io::JsonError);
}

}  // namespace
}  // namespace ombrel::protocol
