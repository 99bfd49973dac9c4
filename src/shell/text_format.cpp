/*
 * Builds display strings by copying the input byte by byte, putting escaped parameters in place of
 * numbered placeholders.
 */
#include "shell/text_format.h"

#include <charconv>

namespace ombrel::shell {

std::string EscapeMarkup(std::string_view text) {
    static constexpr std::string_view kWordJoiner = "\u2060";
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        out += c;
        if (c == '<') out += kWordJoiner;
    }
    return out;
}

std::string FormatText(std::string_view text, std::span<const std::string> parameters) {
    std::string out;
    out.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        if (text[at] == '{') {
            const auto close = text.find('}', at);
            if (close != std::string_view::npos && close > at + 1) {
                std::size_t index = 0;
                const char* first = text.data() + at + 1;
                const char* last = text.data() + close;
                const auto [end, error] = std::from_chars(first, last, index);
                // The number must fill the braces and have a parameter, so "{1x}" and "{-1}" are
                // left as text. With the single parameter "Bo", "Hi {0}, {2}" becomes "Hi Bo,
                // {2}".
                if (error == std::errc() && end == last && index < parameters.size()) {
                    out += EscapeMarkup(parameters[index]);
                    at = close + 1;
                    continue;
                }
            }
        }
        // An unmatched brace is copied like any other character, which also moves the scan
        // forward.
        out += text[at++];
    }
    return out;
}

}  // namespace ombrel::shell
