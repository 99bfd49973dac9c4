/*
 * Turns badge indices into sprite names and colours, then writes them onto the two images of a
 * badge widget. Indices and tint channels are clamped before use, so an out-of-range record still
 * draws something. ShowBadge sets each image by itself and skips one the widget lacks.
 */
#include "social/badge_look.h"

#include "engine/ui/image.h"
#include "engine/ui/widget.h"

#include <algorithm>

namespace ombrel::social {
namespace {

constexpr std::uint32_t kPalette[kBadgeColours] = {
    0xE8423F, 0xF2792B, 0xF5B72E, 0xE9DD45, 0x8DCB3C, 0x3BB552, 0x2FB3A0, 0x35B9E6,
    0x2F7FE0, 0x3B4FC4, 0x7A4BD1, 0xB548C6, 0xE0509A, 0x8A5A3C, 0x8C97A8, 0x3A3F4E,
};

}  // namespace

glm::vec4 BadgeTint(int red, int green, int blue) {
    auto channel = [](int v) { return static_cast<float>(std::clamp(v, 0, 255)) / 255.0f; };
    return {channel(red), channel(green), channel(blue), 1.0f};
}

glm::vec4 BadgeColour(int index) {
    // The clamp keeps the read inside the table: -1 takes entry 0 and 16 takes entry 15. Entry 0,
    // 0xE8423F, splits into red 232, green 66 and blue 63.
    const std::uint32_t rgb = kPalette[std::clamp(index, 0, kBadgeColours - 1)];
    return BadgeTint(static_cast<int>(rgb >> 16), static_cast<int>((rgb >> 8) & 0xFF),
                     static_cast<int>(rgb & 0xFF));
}

std::string FrameSprite(int index) {
    return "badges/frame" + std::to_string(std::clamp(index, 0, kBadgeFrames - 1));
}
std::string SymbolSprite(int index) {
    return "badges/symbol" + std::to_string(std::clamp(index, 0, kBadgeSymbols - 1));
}

void ShowBadge(ui::Widget& badge, int colour, int frame, int symbol, int red, int green, int blue) {
    if (auto* shield = badge.Find<ui::Image>("BadgeFrame")) {
        shield->sprite = FrameSprite(frame);
        shield->color = BadgeColour(colour);
    }
    if (auto* mark = badge.Find<ui::Image>("BadgeSymbol")) {
        mark->sprite = SymbolSprite(symbol);
        mark->color = BadgeTint(red, green, blue);
    }
}

}  // namespace ombrel::social
