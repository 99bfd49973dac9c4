/*
 * Reads version texts into three numbers and compares them from the major part down.
 */
#include "shell/client_version.h"

#include <charconv>

namespace ombrel::shell {

std::array<int, 3> ParseClientVersion(std::string_view text) {
    std::array<int, 3> parts{0, 0, 0};
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const auto dot = text.find('.');
        const std::string_view part = text.substr(0, dot);
        int value = 0;
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        // The whole part must be a number: "1.5b.3" gives 1, 0, 3. Negative or overflowing parts
        // also stay 0, and a fourth part is ignored.
        if (error == std::errc() && end == part.data() + part.size() && value >= 0) parts[i] = value;
        if (dot == std::string_view::npos) break;
        text.remove_prefix(dot + 1);
    }
    return parts;
}

bool IsOlderVersion(std::string_view client, std::string_view minimum) {
    return ParseClientVersion(client) < ParseClientVersion(minimum);
}

}  // namespace ombrel::shell
