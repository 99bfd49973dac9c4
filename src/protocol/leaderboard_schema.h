#pragma once
// The server's own leaderboards and the two standard queries on them: a page of a board
// ("LeaderboardDataRequest") and the entries around the player ("AroundMeLeaderboardRequest").
// The boards shown in the game come from their own events; these describe the boards the server
// keeps and which fields their entries carry. One table lists the boards; a request names its
// board's short code, and an answer's lists "data", "first" and "last" become typed entries.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ombrel::protocol {

struct LeaderboardBoard {
    std::string_view shortCode;
    bool hasCountry;  // entries carry "COUNTRY" besides "RANKING"
};

std::span<const LeaderboardBoard> LeaderboardBoards();
const LeaderboardBoard* FindLeaderboard(std::string_view shortCode);

enum class LeaderboardQuery { Page, AroundMe };

class LeaderboardRequest {
public:
    // An unknown short code is a programming error (std::invalid_argument).
    LeaderboardRequest(LeaderboardQuery query, std::string_view shortCode);

    LeaderboardRequest& EntryCount(std::int64_t count);
    LeaderboardRequest& IncludeFirst(std::int64_t count);
    LeaderboardRequest& IncludeLast(std::int64_t count);
    LeaderboardRequest& Social(bool social);
    LeaderboardRequest& FriendIds(std::vector<std::string> ids);
    LeaderboardRequest& TeamIds(std::vector<std::string> ids);
    LeaderboardRequest& TeamTypes(std::vector<std::string> types);
    // Only a page query takes these two; on an around-me query they are std::invalid_argument.
    LeaderboardRequest& Offset(std::int64_t offset);
    LeaderboardRequest& ChallengeInstanceId(std::string id);

    std::string ToJson() const;

private:
    LeaderboardQuery query_;
    const LeaderboardBoard* board_;
    std::optional<std::int64_t> entryCount_, includeFirst_, includeLast_, offset_;
    std::optional<bool> social_;
    std::optional<std::vector<std::string>> friendIds_, teamIds_, teamTypes_;
    std::optional<std::string> challengeInstanceId_;
};

struct LeaderboardEntry {
    std::int64_t rank = 0;
    std::string userName;
    std::string userId;
    std::optional<std::int64_t> RANKING;  // absent when the entry has none, never 0
    std::optional<std::string> COUNTRY;   // on the country board only
};

struct LeaderboardAnswer {
    std::vector<LeaderboardEntry> data;
    std::vector<LeaderboardEntry> first;
    std::vector<LeaderboardEntry> last;
};

// Reads an answer of either query for that board; a malformed answer is a JsonError.
LeaderboardAnswer ParseLeaderboardAnswer(std::string_view json, const LeaderboardBoard& board);

}  // namespace ombrel::protocol
