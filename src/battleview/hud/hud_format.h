#pragma once
// The HUD's ways of writing numbers and times.

#include <string>
#include <string_view>

namespace ombrel::battleview::hud {

// Minutes without a leading zero, a colon, two digits of seconds: 185 reads 3:05, 600 reads 10:00.
// Negative times read 0:00.
std::string ClockText(int seconds);
// A multiplier as the regeneration label shows it: 3 reads "3", 1.5 reads "1.5".
std::string FormatNumber(float value);
std::string ReplaceAll(std::string text, std::string_view what, std::string_view with);
// A label's number, 0 when its text is not one.
int ReadNumber(std::string_view text);

}  // namespace ombrel::battleview::hud

#include <glm/vec4.hpp>
#include <optional>

namespace ombrel::battleview::hud {

// A colour written "#RRGGBB" or "#RRGGBBAA"; none for anything else.
std::optional<glm::vec4> ParseColour(std::string_view text);
// The arena number of a map name "Arena0" to "Arena8"; none for any other name.
std::optional<int> ArenaOfMap(std::string_view map);

}  // namespace ombrel::battleview::hud
