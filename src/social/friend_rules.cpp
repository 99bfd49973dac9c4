/*
 * Pure functions that judge typed text and work out how friend rows are ordered, numbered and
 * dated. Each result depends on the arguments alone; the one thing kept between calls is a
 * character locale, created on first use and consulted only for characters outside ASCII. Callers
 * hand in plain facts and get indices or text back, so the drawing stays with them.
 */
#include "social/friend_rules.h"

#include <locale.h>
#include <wctype.h>
#include <algorithm>
#include <cwctype>
#include <numeric>

namespace ombrel::social {
namespace {

bool Blank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Whole-number reading as the standard parsers do it: blanks around, an optional sign, digits.
bool ReadsAsInteger(std::string_view text) {
    std::size_t begin = 0, end = text.size();
    while (begin < end && Blank(text[begin]))
        ++begin;
    while (end > begin && Blank(text[end - 1]))
        --end;
    if (begin < end && (text[begin] == '+' || text[begin] == '-')) ++begin;
    // Blanks or a lone sign leave nothing to read; without this check all_of would accept the
    // empty range.
    if (begin == end) return false;
    return std::all_of(text.begin() + static_cast<std::ptrdiff_t>(begin),
                       text.begin() + static_cast<std::ptrdiff_t>(end),
                       [](char c) { return c >= '0' && c <= '9'; });
}

// A locale object of its own leaves the process-wide locale alone. It is made once and kept, and
// is null if neither name can be loaded.
locale_t UnicodeLocale() {
    static locale_t locale = [] {
        locale_t made = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
        if (!made) made = newlocale(LC_CTYPE_MASK, "en_US.UTF-8", static_cast<locale_t>(0));
        return made;
    }();
    return locale;
}

}  // namespace

TagCheck ValidateTag(std::string_view tag, std::string_view ownTag,
                     const std::vector<protocol::FriendInfo>& known) {
    const auto hash = tag.find('#');
    if (hash == std::string_view::npos || tag == ownTag) return TagCheck::Invalid;
    const std::string_view number = tag.substr(hash + 1);
    if (number.find('#') != std::string_view::npos) return TagCheck::Invalid;
    // Length is counted before blanks are dropped, so "1234" and " +12" pass while "123" and "12
    // 3" do not.
    if (number.size() != 4 || !ReadsAsInteger(number)) return TagCheck::Invalid;
    for (const auto& entry : known)
        if (entry.FriendMorvikTag == tag) return TagCheck::AlreadyAdded;
    return TagCheck::Valid;
}

// With rows A online 100, B offline 300, C a request 500 and D online 200, display is D, A, B, C
// while the places are B 1, D 2, A 3 and C 0.
FriendOrder OrderFriends(const std::vector<FriendRowFacts>& rows) {
    FriendOrder order;
    order.place.assign(rows.size(), 0);
    std::vector<std::size_t> online, offline, requests;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!rows[i].accepted)
            requests.push_back(i);
        else if (rows[i].online)
            online.push_back(i);
        else
            offline.push_back(i);
    }
    auto byTrophies = [&](std::vector<std::size_t>& group) {
        std::stable_sort(group.begin(), group.end(),
                         [&](std::size_t a, std::size_t b) { return rows[a].ranking > rows[b].ranking; });
    };
    byTrophies(online);
    byTrophies(offline);
    byTrophies(requests);
    for (auto* group : {&online, &offline, &requests})
        order.display.insert(order.display.end(), group->begin(), group->end());
    std::vector<std::size_t> friends = online;
    friends.insert(friends.end(), offline.begin(), offline.end());
    byTrophies(friends);
    for (std::size_t k = 0; k < friends.size(); ++k)
        order.place[friends[k]] = static_cast<std::int32_t>(k + 1);
    return order;
}

std::string ElapsedText(std::int64_t nowMs, std::int64_t thenMs) {
    // A moment in the future counts as zero and reads 1m. Only the largest unit is shown: 90061
    // seconds give 1d, 7260 give 2h.
    const std::int64_t seconds = std::max<std::int64_t>(0, (nowMs - thenMs) / 1000);
    const std::int64_t days = seconds / 86400, hours = seconds / 3600 % 24, minutes = seconds / 60 % 60;
    if (days > 0) return std::to_string(days) + "d";
    if (hours > 0) return std::to_string(hours) + "h";
    if (minutes == 0) return "1m";
    return std::to_string(minutes) + "m";
}

bool NicknameCharacter(char32_t c) {
    if (c == U'-') return true;
    if (c < 0x80) return (c >= U'0' && c <= U'9') || (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
    // With no locale loaded, characters outside ASCII are refused.
    if (locale_t locale = UnicodeLocale()) return iswalnum_l(static_cast<wint_t>(c), locale) != 0;
    return false;
}

std::string CleanTyped(std::string text) {
    auto removeAll = [&](std::string_view what) {
        // The search resumes where the text was cut, so runs of the same mark go in one pass.
        for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at))
            text.erase(at, what.size());
    };
    removeAll("\r\n");
    removeAll("\n");
    removeAll("\r");
    removeAll("\xE2\x80\x8B");  // zero-width space
    return text;
}

}  // namespace ombrel::social
