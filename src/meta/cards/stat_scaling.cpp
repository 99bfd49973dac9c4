/*
 * Scales a card's base figure by its level and turns the result into short display text.
 */
#include "meta/cards/stat_scaling.h"

#include <cmath>
#include <cstdio>

namespace ombrel::cards {

double ScaledStat(double base, std::int32_t internalLevel) {
    float factor = 1.0f;
    for (std::int32_t i = 0; i < internalLevel; ++i) factor *= 1.1f;
    return static_cast<double>(static_cast<float>(base) * factor);
}

std::string FormatStat(double value) {
    char text[32];
    const double whole = std::round(value);
    // Near-whole values and sizes from 100 up lose their decimal: 133.1 prints as 133, 5.52 as
    // 5.5.
    if (std::abs(value - whole) < 0.05 || std::abs(value) >= 100) {
        std::snprintf(text, sizeof text, "%.0f", whole);
    } else {
        std::snprintf(text, sizeof text, "%.1f", value);
    }
    return text;
}

}  // namespace ombrel::cards
