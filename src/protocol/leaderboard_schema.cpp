/*
 * Builds the JSON of a leaderboard query and reads an answer into typed entries. Both directions
 * rest on the board table: a request resolves its short code there at construction, and parsing
 * uses the board it is given to decide whether to read a country. Request setters fill optionals
 * and return the request for chaining; ToJson then writes those that were set.
 */
#include "protocol/leaderboard_schema.h"

#include "core/io/json_access.h"

#include <stdexcept>

namespace ombrel::protocol {
namespace {

// Requests keep pointers into this table. hasCountry steers only the reading of answers; ToJson
// does not use it.
constexpr LeaderboardBoard kBoards[] = {
    {"LEADERBOARD_GLOBAL", false},
    {"LEADERBOARD_COUNTRY", true},
    {"Huawei_Ranking_LeaderBoard", false},
};

// A missing field keeps its default, so rank 0 or an empty userName can mean the entry had none.
// RANKING stays empty instead, which keeps a real 0 apart from an absent value.
LeaderboardEntry ReadEntry(const io::JsonIn& in, const LeaderboardBoard& board) {
    LeaderboardEntry entry;
    if (auto rank = in.Find("rank")) entry.rank = rank->Int64();
    if (auto name = in.Find("userName")) entry.userName = name->String();
    if (auto id = in.Find("userId")) entry.userId = id->String();
    if (auto ranking = in.Find("RANKING")) entry.RANKING = ranking->Int64();
    // On the other boards a COUNTRY member is ignored even if the entry has one.
    if (board.hasCountry)
        if (auto country = in.Find("COUNTRY")) entry.COUNTRY = country->String();
    return entry;
}

std::vector<LeaderboardEntry> ReadList(const io::JsonIn& root, std::string_view key,
                                       const LeaderboardBoard& board) {
    std::vector<LeaderboardEntry> entries;
    auto list = root.Find(key);
    // An absent list reads as an empty one; the caller cannot tell the two apart.
    if (!list) return entries;
    for (std::size_t i = 0; i < list->Size(); ++i)
        entries.push_back(ReadEntry(list->At(i), board));
    return entries;
}

}  // namespace

std::span<const LeaderboardBoard> LeaderboardBoards() {
    return kBoards;
}

const LeaderboardBoard* FindLeaderboard(std::string_view shortCode) {
    for (const auto& board : kBoards)
        if (board.shortCode == shortCode) return &board;
    return nullptr;
}

LeaderboardRequest::LeaderboardRequest(LeaderboardQuery query, std::string_view shortCode)
    : query_(query), board_(FindLeaderboard(shortCode)) {
    // Past this check board_ is never null, which ToJson needs.
    if (!board_) throw std::invalid_argument("no leaderboard \"" + std::string(shortCode) + "\"");
}

LeaderboardRequest& LeaderboardRequest::EntryCount(std::int64_t count) {
    entryCount_ = count;
    return *this;
}
LeaderboardRequest& LeaderboardRequest::IncludeFirst(std::int64_t count) {
    includeFirst_ = count;
    return *this;
}
LeaderboardRequest& LeaderboardRequest::IncludeLast(std::int64_t count) {
    includeLast_ = count;
    return *this;
}
LeaderboardRequest& LeaderboardRequest::Social(bool social) {
    social_ = social;
    return *this;
}
LeaderboardRequest& LeaderboardRequest::FriendIds(std::vector<std::string> ids) {
    friendIds_ = std::move(ids);
    return *this;
}
LeaderboardRequest& LeaderboardRequest::TeamIds(std::vector<std::string> ids) {
    teamIds_ = std::move(ids);
    return *this;
}
LeaderboardRequest& LeaderboardRequest::TeamTypes(std::vector<std::string> types) {
    teamTypes_ = std::move(types);
    return *this;
}

LeaderboardRequest& LeaderboardRequest::Offset(std::int64_t offset) {
    // The check precedes the assignment, so a refused offset leaves the request unchanged.
    if (query_ != LeaderboardQuery::Page) throw std::invalid_argument("an around-me query takes no offset");
    offset_ = offset;
    return *this;
}

LeaderboardRequest& LeaderboardRequest::ChallengeInstanceId(std::string id) {
    if (query_ != LeaderboardQuery::Page)
        throw std::invalid_argument("an around-me query takes no challenge");
    challengeInstanceId_ = std::move(id);
    return *this;
}

std::string LeaderboardRequest::ToJson() const {
    nlohmann::json object = nlohmann::json::object();
    object["@class"] =
        query_ == LeaderboardQuery::Page ? "LeaderboardDataRequest" : "AroundMeLeaderboardRequest";
    object["leaderboardShortCode"] = std::string(board_->shortCode);
    // Tests whether the optional holds something, not the value itself: Social(false) writes
    // "social":false and Offset(0) writes "offset":0, while a setter never called adds no member.
    auto put = [&](const char* key, const auto& value) {
        if (value) object[key] = *value;
    };
    put("challengeInstanceId", challengeInstanceId_);
    put("entryCount", entryCount_);
    put("friendIds", friendIds_);
    put("includeFirst", includeFirst_);
    put("includeLast", includeLast_);
    put("offset", offset_);
    put("social", social_);
    put("teamIds", teamIds_);
    put("teamTypes", teamTypes_);
    // Invalid UTF-8, say in a friend id, is replaced instead of making the dump throw.
    return object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

LeaderboardAnswer ParseLeaderboardAnswer(std::string_view json, const LeaderboardBoard& board) {
    io::JsonDocument document = io::JsonDocument::Parse(json, std::string(board.shortCode));
    io::JsonIn root = document.Root();
    LeaderboardAnswer answer;
    answer.data = ReadList(root, "data", board);
    answer.first = ReadList(root, "first", board);
    answer.last = ReadList(root, "last", board);
    return answer;
}

}  // namespace ombrel::protocol
