/*
 * Converts between UTF-8 and code points. Reading in either direction of use, whether decoding,
 * counting or finding an offset, goes through DecodeAt, so all of them agree on where a character
 * ends. A failed decode still has length 1, which means every loop moves forward and ends.
 */
#include "engine/text/utf8.h"

namespace ombrel::text {
namespace {

bool Continuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The defaults are the failure result: a bare `return {}` in DecodeAt means one broken byte.
struct Decoded {
    char32_t value = kReplacementCharacter;
    std::size_t length = 1;
};

// Reads text[at] unchecked, so `at` must be below text.size().
Decoded DecodeAt(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 0;
    char32_t value = 0;
    if (lead < 0x80) {
        return {lead, 1};
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        value = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        value = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        value = lead & 0x07;
    } else {
        return {};
    }
    if (at + length > text.size()) return {};
    for (std::size_t k = 1; k < length; ++k) {
        const auto byte = static_cast<unsigned char>(text[at + k]);
        if (!Continuation(byte)) return {};
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        value = value << 6 | (byte & 0x3F);
    }
    // Overlong forms, surrogates and values beyond Unicode are as broken as a cut sequence.
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    // kSmallest is indexed by length. C0 80 gives 0, below the 0x80 that two bytes must reach, so
    // it's refused and each byte becomes its own replacement character.
    if (value < kSmallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return {};
    return {value, length};
}

}  // namespace

namespace utf8 {

std::size_t SequenceLength(std::string_view text, std::size_t at) {
    return DecodeAt(text, at).length;
}

char32_t Next(std::string_view text, std::size_t& at) {
    const Decoded decoded = DecodeAt(text, at);
    at += decoded.length;
    return decoded.value;
}

std::size_t Length(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size(); at += SequenceLength(text, at))
        ++count;
    return count;
}

// Walks from the start, so the cost grows with the index.
std::size_t Offset(std::string_view text, std::size_t characterIndex) {
    std::size_t at = 0;
    for (std::size_t i = 0; i < characterIndex && at < text.size(); ++i)
        at += SequenceLength(text, at);
    return at;
}

void Append(std::string& out, char32_t c) {
    // Replaced before encoding, so whatever is written here decodes again without error.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacementCharacter;
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | c >> 6));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | c >> 12));
        out.push_back(static_cast<char>(0x80 | (c >> 6 & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | c >> 18));
        out.push_back(static_cast<char>(0x80 | (c >> 12 & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c >> 6 & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

}  // namespace utf8

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    // Enough for any input, since each character takes at least one byte.
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();)
        out.push_back(utf8::Next(text, at));
    return out;
}

std::string EncodeUtf8(std::u32string_view text) {
    std::string out;
    // Only a lower bound; text beyond ASCII makes the string grow.
    out.reserve(text.size());
    for (char32_t c : text)
        utf8::Append(out, c);
    return out;
}

}  // namespace ombrel::text
