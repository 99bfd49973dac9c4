#pragma once
// The eight orders of the card collection: energy, rarity, arena and level, each up and then
// down. Every order is stable, so cards with equal keys keep the order they had; the level
// orders leave cards the player does not own as they were.

#include <cstdint>
#include <string>
#include <vector>

namespace ombrel::cards {

struct SortKeys {
    std::int32_t energy = 0, rarity = 0, arena = 0, level = 0;
};

// Reorders `items` (anything with keys) for filter 0..7; other values leave it as it is.
template <class T, class Keys>
void SortCollection(std::vector<T>& items, int filter, bool owned, Keys keysOf);

// The label term of a filter and whether its arrow points down.
std::string FilterTerm(int filter);
bool FilterDescending(int filter);

}  // namespace ombrel::cards

#include <algorithm>

namespace ombrel::cards {

template <class T, class Keys>
void SortCollection(std::vector<T>& items, int filter, bool owned, Keys keysOf) {
    if (filter < 0 || filter > 7) return;
    if (filter >= 6 && !owned) return;
    const bool down = filter % 2 == 1;
    auto key = [filter, &keysOf](const T& item) {
        const SortKeys k = keysOf(item);
        switch (filter / 2) {
            case 0:
                return k.energy;
            case 1:
                return k.rarity;
            case 2:
                return k.arena;
            default:
                return k.level;
        }
    };
    std::stable_sort(items.begin(), items.end(),
                     [&](const T& a, const T& b) { return down ? key(a) > key(b) : key(a) < key(b); });
}

}  // namespace ombrel::cards
