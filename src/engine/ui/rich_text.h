#pragma once
// Markup for the game's own texts: <color=#RRGGBB[AA]>, <mark=#RRGGBBAA [padding="l,r,t,b"]>,
// <font=name>, <size=N>, <link=id> and their closing tags. An unclosed tag runs to the end of the text, and
// anything that is not one of these tags is shown as written. Text that players wrote is never
// parsed: `Literal` turns it into a single span, markup and all.

#include <glm/vec4.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ombrel::ui {

struct TextSpan {
    std::string text;
    std::optional<glm::vec4> color;
    std::optional<glm::vec4> mark;
    // How far the highlight reaches past its letters: left, right, top, bottom, in the text's own
    // units at its set size. Without it a highlight reaches a little way left and right only.
    std::optional<glm::vec4> markPadding;
    std::optional<std::string> font;
    std::optional<float> size;
    std::optional<std::string> link;
};

std::vector<TextSpan> ParseRichText(std::string_view markup);
std::vector<TextSpan> Literal(std::string_view text);

// "#RRGGBB" or "#RRGGBBAA" (the # optional), or none when malformed.
std::optional<glm::vec4> ParseHexColour(std::string_view text);

}  // namespace ombrel::ui
