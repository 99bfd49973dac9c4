#pragma once
// How a squad badge looks: the shield of its frame in one of sixteen colours, and its symbol in
// the squad's own tint. A badge widget holds "BadgeFrame" and "BadgeSymbol" images.

#include <glm/vec4.hpp>

#include <cstdint>
#include <string>

namespace ombrel::ui {
class Widget;
}

namespace ombrel::social {

inline constexpr int kBadgeColours = 16;
inline constexpr int kBadgeFrames = 9;
inline constexpr int kBadgeSymbols = 10;
// The tint a new badge's symbol starts with.
inline constexpr int kDefaultTint[3] = {255, 126, 0};

glm::vec4 BadgeColour(int index);
// The symbol's tint from its three channels, each clamped to 0..255.
glm::vec4 BadgeTint(int red, int green, int blue);
std::string FrameSprite(int index);
std::string SymbolSprite(int index);
void ShowBadge(ui::Widget& badge, int colour, int frame, int symbol, int red, int green, int blue);

}  // namespace ombrel::social
