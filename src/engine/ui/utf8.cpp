/*
 * Walks, decodes and builds UTF-8 strings. Each walk steps by SequenceLength, so counts, offsets
 * and decoding agree on where characters start, also in damaged text.
 */
#include "engine/ui/utf8.h"

namespace ombrel::ui::utf8 {
namespace {

bool Continuation(unsigned char c) { return (c & 0xC0u) == 0x80u; }

}  // namespace

// Needs `at` inside the text, since the lead byte is read unchecked. Its high bits give the
// length, but a sequence cut off by the end or lacking a continuation byte counts as 1.
std::size_t SequenceLength(std::string_view text, std::size_t at) {
    const auto c = static_cast<unsigned char>(text[at]);
    std::size_t n = 1;
    if ((c & 0xE0u) == 0xC0u) n = 2;
    else if ((c & 0xF0u) == 0xE0u) n = 3;
    else if ((c & 0xF8u) == 0xF0u) n = 4;
    if (at + n > text.size()) return 1;
    for (std::size_t k = 1; k < n; ++k) {
        if (!Continuation(static_cast<unsigned char>(text[at + k]))) return 1;
    }
    return n;
}

char32_t Next(std::string_view text, std::size_t& at) {
    const std::size_t n = SequenceLength(text, at);
    const auto first = static_cast<unsigned char>(text[at]);
    char32_t cp = 0;
    switch (n) {
        case 2: cp = first & 0x1Fu; break;
        case 3: cp = first & 0x0Fu; break;
        case 4: cp = first & 0x07u; break;
        // A single byte of 0x80 or above is malformed here and decodes to the replacement
        // character.
        default: cp = first < 0x80u ? first : 0xFFFDu; break;
    }
    // Each continuation byte adds six bits: E2 82 AC starts as 0x2, becomes 0x82, then 0x20AC.
    for (std::size_t k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[at + k]) & 0x3Fu);
    at += n;
    return cp;
}

std::size_t Length(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size(); at += SequenceLength(text, at)) ++count;
    return count;
}

std::size_t Offset(std::string_view text, std::size_t characterIndex) {
    std::size_t at = 0;
    for (std::size_t i = 0; i < characterIndex && at < text.size(); ++i) at += SequenceLength(text, at);
    return at;
}

// The ranges pick the shortest form: 0xE9 is below 0x800 and becomes C3 A9.
void Append(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace ombrel::ui::utf8
