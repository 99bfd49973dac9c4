/*
 * Converts between bytes and text by way of a 24-bit group, which is three bytes on one side and
 * four 6-bit digits on the other. The encoder fills a short last group with zero bits and marks it
 * with '='; the decoder reads the padding back to know how many bytes to keep.
 */
#include "lockstep/base64.h"

namespace ombrel::lockstep {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int Digit(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

}  // namespace

std::string EncodeBase64(std::span<const std::uint8_t> bytes) {
    std::string text;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t left = bytes.size() - i;
        // The single byte 0x4D makes the group 0x4D0000, whose first digits are 19 and 16, so the
        // text is "TQ==".
        const std::uint32_t group = (std::uint32_t{bytes[i]} << 16) |
                                    (left > 1 ? std::uint32_t{bytes[i + 1]} << 8 : 0u) |
                                    (left > 2 ? std::uint32_t{bytes[i + 2]} : 0u);
        text += kAlphabet[(group >> 18) & 63];
        text += kAlphabet[(group >> 12) & 63];
        text += left > 1 ? kAlphabet[(group >> 6) & 63] : '=';
        text += left > 2 ? kAlphabet[group & 63] : '=';
    }
    return text;
}

Result<std::vector<std::uint8_t>> DecodeBase64(std::string_view text) {
    using R = Result<std::vector<std::uint8_t>>;
    if (text.size() % 4 != 0)
        return R::Failure("base64 text of " + std::to_string(text.size()) + " characters is cut");
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        // Only the end of the last group can count as padding. An '=' anywhere else reaches Digit,
        // gets -1 and is refused, as in "AB=C".
        const int padding = last ? (text[i + 3] == '=' ? (text[i + 2] == '=' ? 2 : 1) : 0) : 0;
        std::uint32_t group = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            const bool isPadding = static_cast<int>(k) >= 4 - padding;
            const int digit = isPadding ? 0 : Digit(text[i + k]);
            if (digit < 0)
                return R::Failure("base64 text has a foreign character at " + std::to_string(i + k));
            group = (group << 6) | static_cast<std::uint32_t>(digit);
        }
        // The first byte is always present; "TQ==" has padding 2 and yields 0x4D alone.
        bytes.push_back(static_cast<std::uint8_t>(group >> 16));
        if (padding < 2) bytes.push_back(static_cast<std::uint8_t>(group >> 8));
        if (padding < 1) bytes.push_back(static_cast<std::uint8_t>(group));
    }
    return bytes;
}

}  // namespace ombrel::lockstep
