#pragma once
// The random-join filter of a lobby. The game asks for rooms whose listed property lies in a
// window, written as "KEY BETWEEN lo AND hi"; that one form is read into a key and two integers
// and compared in code, so a filter text can never become a query of anything. Any other text is
// refused, and an empty one matches every room.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ombrel::server::rooms {

struct RankingFilter {
    std::string key;  // empty: every room matches
    std::int64_t low = 0;
    std::int64_t high = 0;

    bool Matches(std::optional<std::int32_t> value) const {
        if (key.empty()) return true;
        return value && *value >= low && *value <= high;
    }
};

std::optional<RankingFilter> ParseRankingFilter(std::string_view text);

}  // namespace ombrel::server::rooms
