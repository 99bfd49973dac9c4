/*
 * Turns hex text into a Color and a Color into packed bytes. Parsing gives up on a wrong length or
 * a bad digit, while packing clamps, so over-bright components end at 255.
 */
#include "engine/render/color.h"

#include <algorithm>
#include <cstring>

namespace ombrel::render {

namespace {

std::optional<int> HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::nullopt;
}

uint8_t ToByte(float value) {
    // The cast truncates, so the added half rounds to nearest: 0.5 becomes 128.
    return static_cast<uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

std::optional<Color> Color::FromHex(std::string_view hex) {
    if (!hex.empty() && hex.front() == '#') hex.remove_prefix(1);
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    // Six digits leave the last byte alone, which makes the colour opaque.
    uint8_t bytes[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < hex.size(); i += 2) {
        auto high = HexDigit(hex[i]);
        auto low = HexDigit(hex[i + 1]);
        if (!high || !low) return std::nullopt;
        bytes[i / 2] = static_cast<uint8_t>(*high * 16 + *low);
    }
    return Rgb8(bytes[0], bytes[1], bytes[2], bytes[3]);
}

uint32_t Color::ToRgba8() const {
    const uint8_t bytes[4] = {ToByte(r), ToByte(g), ToByte(b), ToByte(a)};
    uint32_t packed = 0;
    // Copying the bytes keeps R first in memory whatever the machine's byte order.
    std::memcpy(&packed, bytes, sizeof packed);
    return packed;
}

}  // namespace ombrel::render
