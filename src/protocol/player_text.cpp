/*
 * Decides character by character what a player's text may contain, working from lists of what is
 * allowed, so a character nobody thought of is refused. PermittedTextLength decodes UTF-8 by hand,
 * hands each code point to IsPermittedTextCharacter and counts it, and IsPermittedText puts bounds
 * on that count. The functions keep no state and never change or trim the text.
 */
#include "protocol/player_text.h"

namespace ombrel::protocol {
namespace {

// Both ends belong to the range.
bool InRange(char32_t c, char32_t first, char32_t last) {
    return c >= first && c <= last;
}

bool IsAsciiPunctuation(char32_t c) {
    switch (c) {
        case '!':
        case '"':
        case '#':
        case '%':
        case '&':
        case '\'':
        case '(':
        case ')':
        case '*':
        case ',':
        case '-':
        case '.':
        case '/':
        case ':':
        case ';':
        case '?':
        case '@':
        case '[':
        case '\\':
        case ']':
        case '_':
        case '{':
        case '}':
            return true;
        default:
            return false;
    }
}

bool IsLetterOrDigit(char32_t c) {
    if (InRange(c, 'a', 'z') || InRange(c, 'A', 'Z') || InRange(c, '0', '9')) return true;
    // 0xD7 and 0xF7 are the multiplication and division signs, which sit among the accented
    // letters and would otherwise slip in as letters.
    return (InRange(c, 0xC0, 0x24F) && c != 0xD7 && c != 0xF7) ||                   // Latin with accents
           (InRange(c, 0x370, 0x3FF) && c != 0x37E && c != 0x387 && c != 0x375) ||  // Greek
           InRange(c, 0x400, 0x52F) ||                                              // Cyrillic
           InRange(c, 0x5D0, 0x5EA) ||                                              // Hebrew
           InRange(c, 0x620, 0x64A) || InRange(c, 0x660, 0x669) ||                  // Arabic
           InRange(c, 0xE01, 0xE30) ||                                              // Thai
           InRange(c, 0x1E00, 0x1EFF) ||  // Latin extended additional
           InRange(c, 0x3041, 0x3096) || InRange(c, 0x30A1, 0x30FA) || c == 0x30FC ||  // kana
           InRange(c, 0x4E00, 0x9FFF) ||                                               // Chinese characters
           InRange(c, 0xAC00, 0xD7A3);                                                 // Hangul
}

bool IsOtherPunctuation(char32_t c) {
    // The gaps are deliberate limits. 0x2028 to 0x202F holds line separators and invisible
    // direction marks, and 0xFF04 and 0xFF0B are the full-width '$' and '+', refused like their
    // ASCII forms.
    return c == 0xA1 || c == 0xA7 || c == 0xAB || c == 0xB6 || c == 0xB7 || c == 0xBB || c == 0xBF ||
           InRange(c, 0x2010, 0x2027) || InRange(c, 0x2030, 0x2043) || InRange(c, 0x2045, 0x2051) ||
           InRange(c, 0x3001, 0x3003) || InRange(c, 0x3008, 0x3011) || c == 0x30FB ||
           InRange(c, 0xFF01, 0xFF03) || InRange(c, 0xFF05, 0xFF0A) || InRange(c, 0xFF0C, 0xFF0F) ||
           c == 0xFF1A || c == 0xFF1B || c == 0xFF1F;
}

bool IsSpace(char32_t c) {
    // Besides the plain space, the no-break space and the full-width space of East Asian text.
    return c == ' ' || c == 0xA0 || c == 0x3000;
}

}  // namespace

bool IsPermittedTextCharacter(char32_t c) {
    if (c < 0x80) return IsLetterOrDigit(c) || IsAsciiPunctuation(c) || c == ' ';
    return IsLetterOrDigit(c) || IsOtherPunctuation(c) || IsSpace(c);
}

std::optional<std::size_t> PermittedTextLength(std::string_view text) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++characters) {
        auto byte = static_cast<unsigned char>(text[i]);
        // The top bits of the first byte give the sequence length. A continuation byte (10xxxxxx)
        // in this place matches none of the patterns and yields 0.
        std::size_t length = byte < 0x80           ? 1
                             : (byte >> 5) == 0x6  ? 2
                             : (byte >> 4) == 0xE  ? 3
                             : (byte >> 3) == 0x1E ? 4
                                                   : 0;
        // Checked before the inner loop, which would otherwise read past the end of a text cut off
        // in mid-character.
        if (length == 0 || i + length > text.size()) return std::nullopt;
        // The shift leaves the payload bits of the first byte: 0x1F, 0x0F or 0x07 for lengths 2, 3
        // and 4. For the bytes C3 A9, 0xC3 gives 3, then (3 << 6) | 0x29 = 0xE9, an accented e,
        // counted as one character.
        char32_t code = length == 1 ? byte : byte & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            if ((next >> 6) != 0x2) return std::nullopt;
            code = (code << 6) | (next & 0x3F);
        }
        if (!IsPermittedTextCharacter(code)) return std::nullopt;
        i += length;
    }
    return characters;
}

bool IsPermittedText(std::string_view text, std::size_t minCharacters, std::size_t maxCharacters) {
    auto length = PermittedTextLength(text);
    // The limits count code points, not bytes, so a field sized in bytes needs up to four times as
    // much room. An empty text has length 0 and passes when the minimum is 0.
    return length && *length >= minCharacters && *length <= maxCharacters;
}

}  // namespace ombrel::protocol
