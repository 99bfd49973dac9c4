/*
 * Splits markup into spans that each carry the styles in force over their text. ParseRichText
 * collects plain characters and offers each bracketed piece to ApplyTag, which pushes or pops one
 * stack per kind of style. The top of each stack styles the next span, so closing a tag brings
 * back the enclosing value. A refused tag stays in the text as ordinary characters.
 */
#include "engine/ui/rich_text.h"

#include <charconv>
#include <cstdint>

namespace ombrel::ui {
namespace {

std::string_view Unquote(std::string_view v) {
    // The length check keeps a lone quote character from counting as both its opening and closing
    // quote.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

struct Mark {
    glm::vec4 colour;
    std::optional<glm::vec4> padding;
};

// Separate stacks let tags of different kinds overlap without being properly nested: closing a
// colour leaves an open size alone.
struct Styles {
    std::vector<glm::vec4> colors;
    std::vector<Mark> marks;
    std::vector<std::string> fonts, links;
    std::vector<float> sizes;
};

template <typename T>
std::optional<T> Top(const std::vector<T>& stack) {
    if (stack.empty()) return std::nullopt;
    return stack.back();
}

template <typename T>
void Pop(std::vector<T>& stack) {
    // A stray closing tag changes nothing, yet ApplyTag still accepts it, so it is not shown.
    if (!stack.empty()) stack.pop_back();
}

// "15,15,10,10" (left, right, top, bottom) or one number for all four sides; none when malformed
// or negative.
std::optional<glm::vec4> ParsePadding(std::string_view text) {
    float sides[4]{};
    int count = 0;
    while (true) {
        while (!text.empty() && text.front() == ' ')
            text.remove_prefix(1);
        // Reached with four sides read only after another comma, so a fifth value is refused.
        if (count == 4) return std::nullopt;
        float& side = sides[count++];
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), side);
        // Empty text fails here too, which rejects both an empty padding and a trailing comma such
        // as "15,".
        if (ec != std::errc{} || side < 0) return std::nullopt;
        text.remove_prefix(static_cast<std::size_t>(end - text.data()));
        while (!text.empty() && text.front() == ' ')
            text.remove_prefix(1);
        if (text.empty()) break;
        if (text.front() != ',') return std::nullopt;
        text.remove_prefix(1);
    }
    if (count == 1) return glm::vec4(sides[0]);
    // Two or three values are refused, since they do not say which sides they mean.
    if (count != 4) return std::nullopt;
    return glm::vec4(sides[0], sides[1], sides[2], sides[3]);
}

// "#RRGGBBAA" optionally followed by ` padding="l,r,t,b"`.
std::optional<Mark> ParseMark(std::string_view value) {
    // The first blank separates the colour from the padding, and each part is unquoted on its own.
    const auto blank = value.find(' ');
    const auto colour = ParseHexColour(Unquote(value.substr(0, blank)));
    if (!colour) return std::nullopt;
    Mark mark{*colour, std::nullopt};
    if (blank == std::string_view::npos) return mark;
    std::string_view rest = value.substr(blank);
    while (!rest.empty() && rest.front() == ' ')
        rest.remove_prefix(1);
    if (rest.empty()) return mark;
    constexpr std::string_view kPadding = "padding=";
    if (!rest.starts_with(kPadding)) return std::nullopt;
    mark.padding = ParsePadding(Unquote(rest.substr(kPadding.size())));
    // Bad padding refuses the whole mark, so the tag appears as written instead of losing its
    // padding unnoticed.
    if (!mark.padding) return std::nullopt;
    return mark;
}

// Applies one tag body (between < and >); false when it is not a tag we know.
bool ApplyTag(std::string_view tag, Styles& s) {
    if (tag == "/color") return Pop(s.colors), true;
    if (tag == "/mark") return Pop(s.marks), true;
    if (tag == "/font") return Pop(s.fonts), true;
    if (tag == "/size") return Pop(s.sizes), true;
    if (tag == "/link") return Pop(s.links), true;
    const auto eq = tag.find('=');
    if (eq == std::string_view::npos) return false;
    const std::string_view key = tag.substr(0, eq);
    // Handled before the general unquoting because its value may hold two parts, each with its own
    // quotes.
    if (key == "mark") {
        auto mark = ParseMark(tag.substr(eq + 1));
        if (!mark) return false;
        s.marks.push_back(*mark);
        return true;
    }
    const std::string_view value = Unquote(tag.substr(eq + 1));
    if (key == "color") {
        const auto c = ParseHexColour(value);
        if (!c) return false;
        s.colors.push_back(*c);
        return true;
    }
    if (key == "font" && !value.empty()) return s.fonts.emplace_back(value), true;
    if (key == "link") return s.links.emplace_back(value), true;
    if (key == "size") {
        float size = 0;
        const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), size);
        // The number must use up the whole value, so "20px" is refused, as are zero and negative
        // sizes.
        if (ec != std::errc{} || end != value.data() + value.size() || size <= 0) return false;
        s.sizes.push_back(size);
        return true;
    }
    return false;
}

}  // namespace

std::optional<glm::vec4> ParseHexColour(std::string_view text) {
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return std::nullopt;
    std::uint32_t v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v, 16);
    // Parsing stops at the first character that is not a hex digit, so the end check turns away
    // input such as "12345G".
    if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    // Six digits gain an opaque alpha: FF8000 becomes FF8000FF, which yields about (1, 0.5, 0, 1).
    if (text.size() == 6) v = (v << 8) | 0xFFu;
    return glm::vec4((v >> 24) & 0xFFu, (v >> 16) & 0xFFu, (v >> 8) & 0xFFu, v & 0xFFu) / 255.0f;
}

std::vector<TextSpan> Literal(std::string_view text) {
    return {TextSpan{std::string(text)}};
}

std::vector<TextSpan> ParseRichText(std::string_view markup) {
    std::vector<TextSpan> spans;
    Styles styles;
    std::string pending;
    auto flush = [&] {
        // Adjacent tags therefore produce no empty spans.
        if (pending.empty()) return;
        const auto mark = Top(styles.marks);
        spans.push_back(
            {std::move(pending), Top(styles.colors), mark ? std::optional(mark->colour) : std::nullopt,
             mark ? mark->padding : std::nullopt, Top(styles.fonts), Top(styles.sizes), Top(styles.links)});
        // Makes the moved-from string definitely empty before it is used again.
        pending.clear();
    };
    std::size_t at = 0;
    while (at < markup.size()) {
        if (markup[at] == '<') {
            const auto close = markup.find('>', at);
            if (close != std::string_view::npos) {
                // Tags are tried on a copy because flush must still see the old styles: the
                // pending text came before this tag.
                Styles trial = styles;
                if (ApplyTag(markup.substr(at + 1, close - at - 1), trial)) {
                    flush();
                    styles = std::move(trial);
                    at = close + 1;
                    continue;
                }
            }
        }
        // Only one character is taken, so a real tag after a loose bracket is still found: in "a <
        // b <size=20>" the first bracket is kept as text and the second opens the tag.
        pending += markup[at++];
    }
    flush();
    return spans;
}

}  // namespace ombrel::ui
