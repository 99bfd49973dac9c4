#pragma once
// A card's figures at its level: every upgrade above its rarity's first level makes it a tenth
// stronger, worked out in single precision as the battle does; and how a figure is written.

#include <cstdint>
#include <string>

namespace ombrel::cards {

// base × 1.1^internalLevel; a negative internal level counts as 0.
double ScaledStat(double base, std::int32_t internalLevel);
// Whole figures without decimals, others with one: "1331", "5.5".
std::string FormatStat(double value);

}  // namespace ombrel::cards
