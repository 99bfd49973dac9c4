#pragma once
// Filling the placeholders "{0}", "{1}"... of a translated text. The text is read once from left
// to right, so a parameter that itself holds "{1}" is never expanded again; parameters are made
// inert for the rich-text markup, so a nickname such as "<color=#FF0000>" shows as typed and
// cannot restyle the line. Placeholders without a parameter stay as they are.

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace ombrel::shell {

// The text with every "<" followed by an invisible word joiner, which no markup tag begins with.
std::string EscapeMarkup(std::string_view text);
std::string FormatText(std::string_view text, std::span<const std::string> parameters);
inline std::string FormatText(std::string_view text, std::initializer_list<std::string> parameters) {
    return FormatText(text, std::span<const std::string>(parameters.begin(), parameters.size()));
}

}  // namespace ombrel::shell
