#include "battleview/hud/card_deal.h"

#include <algorithm>

namespace ombrel::battleview::hud {
namespace {

// A small counter-based generator (splitmix64) with unbiased draws from a half-open range.
class DealRandom {
public:
    explicit DealRandom(std::int32_t seed)
        : state_(static_cast<std::uint64_t>(static_cast<std::uint32_t>(seed))) {}

    int Below(int bound) {
        const auto range = static_cast<std::uint64_t>(bound);
        const std::uint64_t limit = UINT64_MAX - UINT64_MAX % range;
        std::uint64_t value = Next();
        while (value >= limit)
            value = Next();
        return static_cast<int>(value % range);
    }

private:
    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    std::uint64_t state_;
};

bool Contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

Deal DealDeck(int deckSize, int handSize, bool shuffle, std::int32_t seed) {
    Deal deal;
    if (deckSize <= 0) return deal;
    const int inHand = std::min(handSize, deckSize);
    DealRandom random(seed);
    // Hand: draws over the whole deck, a card already dealt is drawn again.
    while (static_cast<int>(deal.hand.size()) < inHand) {
        const int pick = shuffle ? random.Below(deckSize) : static_cast<int>(deal.hand.size());
        if (!Contains(deal.hand, pick)) deal.hand.push_back(pick);
    }
    std::vector<int> remaining;
    for (int i = 0; i < deckSize; ++i) {
        if (!Contains(deal.hand, i)) remaining.push_back(i);
    }
    // Queue: the same sequence goes on over the cards left, in deck order.
    std::vector<int> picked;
    while (picked.size() < remaining.size()) {
        const int pick =
            shuffle ? random.Below(static_cast<int>(remaining.size())) : static_cast<int>(picked.size());
        if (!Contains(picked, pick)) picked.push_back(pick);
    }
    for (int pick : picked)
        deal.queue.push_back(remaining[static_cast<std::size_t>(pick)]);
    return deal;
}

}  // namespace ombrel::battleview::hud
