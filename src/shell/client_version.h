#pragma once
// Client versions are three whole numbers, major.minor.patch, compared as numbers: 1.10.0 is
// newer than 1.9.5. A part that is missing or not a number counts as 0, so a damaged version
// text from the server never locks a player out.

#include <array>
#include <string_view>

namespace ombrel::shell {

std::array<int, 3> ParseClientVersion(std::string_view text);
// The client is older than the oldest version the server accepts.
bool IsOlderVersion(std::string_view client, std::string_view minimum);

}  // namespace ombrel::shell
