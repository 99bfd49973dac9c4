/*
 * Converts between text and values with no state of its own. The writers build strings for labels,
 * while the readers accept a text only as a whole and report anything else as 0 or as no value.
 */
#include "battleview/hud/hud_format.h"

#include <charconv>
#include <cstdio>

namespace ombrel::battleview::hud {

std::string ClockText(int seconds) {
    if (seconds < 0) seconds = 0;
    char text[16];
    std::snprintf(text, sizeof text, "%d:%02d", seconds / 60, seconds % 60);
    return text;
}

// %g keeps up to six significant digits and drops trailing zeros.
std::string FormatNumber(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

std::string ReplaceAll(std::string text, std::string_view what, std::string_view with) {
    // An empty search text is found at every position, so the loop below would never end.
    if (what.empty()) return text;
    // The search resumes behind the inserted text, so replacing "2" with "22" does not match its
    // own output.
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) {
        text.replace(at, what.size(), with);
    }
    return text;
}

int ReadNumber(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed: "12" gives 12, while "12a", an empty text or a number too
    // large for int gives 0.
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

}  // namespace ombrel::battleview::hud

namespace ombrel::battleview::hud {

std::optional<glm::vec4> ParseColour(std::string_view text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
    // Alpha starts at 1 and stays there for the six-digit form.
    glm::vec4 colour{1.0f};
    // Seven characters give three passes and nine give four. "#FF8000" becomes about (1, 0.5, 0,
    // 1).
    for (std::size_t c = 0; c * 2 + 1 < text.size(); ++c) {
        unsigned value = 0;
        const char* first = text.data() + 1 + c * 2;
        const auto [end, error] = std::from_chars(first, first + 2, value, 16);
        if (error != std::errc() || end != first + 2) return std::nullopt;
        colour[static_cast<int>(c)] = static_cast<float>(value) / 255.0f;
    }
    return colour;
}

std::optional<int> ArenaOfMap(std::string_view map) {
    if (map.size() != 6 || map.substr(0, 5) != "Arena" || map[5] < '0' || map[5] > '8') return std::nullopt;
    return map[5] - '0';
}

}  // namespace ombrel::battleview::hud
