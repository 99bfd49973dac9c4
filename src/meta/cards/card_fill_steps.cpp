/*
 * Splits a card count into equal beats, with any smaller remainder last.
 */
#include "meta/cards/card_fill_steps.h"

#include <algorithm>

namespace ombrel::cards {

std::vector<std::int32_t> CardFillSteps(std::int32_t addingCards) {
    std::vector<std::int32_t> steps;
    if (addingCards <= 0) return steps;
    // Rounding up keeps the limit: 25 cards give steps of 3, so eight beats of 3 and one of 1.
    const std::int32_t step = addingCards <= 10 ? 1 : (addingCards + 9) / 10;
    for (std::int32_t left = addingCards; left > 0; left -= step)
        steps.push_back(std::min(step, left));
    return steps;
}

}  // namespace ombrel::cards
