#pragma once
// A colour with straight (not premultiplied) alpha, components 0..1. Components may go above 1
// where a material uses them as an over-bright multiplier (a hit flash of 200 on one channel).

#include <cstdint>
#include <optional>
#include <string_view>

namespace ombrel::render {

struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    // "#RRGGBB" or "#RRGGBBAA" (the '#' is optional); nothing for any other text.
    static std::optional<Color> FromHex(std::string_view hex);
    static constexpr Color Rgb8(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha = 255) {
        return {red / 255.0f, green / 255.0f, blue / 255.0f, alpha / 255.0f};
    }

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    // Packed as bytes R, G, B, A in memory order, clamped to 0..1 first.
    uint32_t ToRgba8() const;

    friend constexpr bool operator==(const Color&, const Color&) = default;
};

namespace colors {
inline constexpr Color White{1, 1, 1, 1};
inline constexpr Color Black{0, 0, 0, 1};
inline constexpr Color Transparent{0, 0, 0, 0};
}  // namespace colors

}  // namespace ombrel::render
