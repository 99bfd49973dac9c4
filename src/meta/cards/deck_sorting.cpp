/*
 * Splits a filter number into sort key and direction: 5 gives 5 / 2 = 2, arena, and 5 % 2 = 1,
 * descending.
 */
#include "meta/cards/deck_sorting.h"

namespace ombrel::cards {

std::string FilterTerm(int filter) {
    switch (filter / 2) {
        case 1:
            return "DeckTexts/filter_rarity";
        case 2:
            return "DeckTexts/filter_arena";
        case 3:
            return "DeckTexts/filter_level";
        default:
            return "DeckTexts/filter_energy";
    }
}

bool FilterDescending(int filter) {
    return filter % 2 == 1;
}

}  // namespace ombrel::cards
