/*
 * Splits the text at white space and accepts only five words, the second and fourth being the
 * keywords in either case. A blank text gives an empty filter that matches every room, while a
 * text of the wrong form gives no filter at all. For example "rank between 900 and 1100" gives the
 * key rank and the window 900 to 1100.
 */
#include "server/rooms/ranking_filter.h"

#include <cctype>
#include <charconv>
#include <vector>

namespace ombrel::server::rooms {
namespace {

std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])))
            ++at;
        std::size_t end = at;
        while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end])))
            ++end;
        // After trailing blanks, end equals at, so no empty word is added.
        if (end > at) words.push_back(text.substr(at, end - at));
        at = end;
    }
    return words;
}

// Only `word` is raised to upper case, so `keyword` must be given in capitals.
bool IsKeyword(std::string_view word, std::string_view keyword) {
    if (word.size() != keyword.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(word[i])) != keyword[i]) return false;
    return true;
}

bool IsKey(std::string_view word) {
    if (word.empty() || word.size() > 16) return false;
    for (char c : word)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    return true;
}

std::optional<std::int64_t> Integer(std::string_view word) {
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // "10x" stops at the x, and a number beyond 64 bits reports an error; both are refused.
    if (error != std::errc() || end != word.data() + word.size()) return std::nullopt;
    return value;
}

}  // namespace

std::optional<RankingFilter> ParseRankingFilter(std::string_view text) {
    const auto words = Words(text);
    if (words.empty()) return RankingFilter{};
    if (words.size() != 5 || !IsKey(words[0]) || !IsKeyword(words[1], "BETWEEN") ||
        !IsKeyword(words[3], "AND"))
        return std::nullopt;
    auto low = Integer(words[2]);
    auto high = Integer(words[4]);
    if (!low || !high) return std::nullopt;
    return RankingFilter{std::string(words[0]), *low, *high};
}

}  // namespace ombrel::server::rooms
