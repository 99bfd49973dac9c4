/*
 * Converts between UTC milliseconds since 1970 and a fixed 20-character text. Fractions of a
 * second are dropped: 1500 is written as "1970-01-01T00:00:01Z" and reads back as 1000.
 */
#include "shell/saved_date.h"

#include <chrono>
#include <cstdio>

namespace ombrel::shell {

std::string FormatSavedDate(std::int64_t utcMilliseconds) {
    using namespace std::chrono;
    const sys_seconds time{duration_cast<seconds>(milliseconds(utcMilliseconds))};
    // Floor keeps the clock part from going negative before 1970: second -1 becomes 1969-12-31 at
    // 23:59:59.
    const auto day = floor<days>(time);
    const year_month_day date{day};
    const hh_mm_ss clock{time - day};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02dZ", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()));
    return text;
}

std::optional<std::int64_t> ParseSavedDate(std::string_view text) {
    using namespace std::chrono;
    // The length is tested first, which keeps every fixed index here and below within the text.
    if (text.size() != 20 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
        text[16] != ':' || text[19] != 'Z') {
        return std::nullopt;
    }
    // Accepts digits alone, so signs and spaces are refused; "07" gives 7.
    auto number = [&text](std::size_t at, std::size_t length) -> std::optional<int> {
        int value = 0;
        for (std::size_t i = at; i < at + length; ++i) {
            if (text[i] < '0' || text[i] > '9') return std::nullopt;
            value = value * 10 + (text[i] - '0');
        }
        return value;
    };
    const auto y = number(0, 4), mo = number(5, 2), d = number(8, 2), h = number(11, 2), mi = number(14, 2),
               s = number(17, 2);
    if (!y || !mo || !d || !h || !mi || !s || *h > 23 || *mi > 59 || *s > 59) return std::nullopt;
    const year_month_day date{year(*y), month(static_cast<unsigned>(*mo)), day(static_cast<unsigned>(*d))};
    // Rejects days the calendar lacks, such as 2026-02-30, which pass the digit checks.
    if (!date.ok()) return std::nullopt;
    const auto time = sys_days(date) + hours(*h) + minutes(*mi) + seconds(*s);
    return duration_cast<milliseconds>(time.time_since_epoch()).count();
}

}  // namespace ombrel::shell
