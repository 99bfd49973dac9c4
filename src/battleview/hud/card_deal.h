#pragma once
// The order in which a battle deals the deck: four cards into the hand, the rest into the queue.
// Shuffled, the order depends only on the match seed and the deck order, so both players' devices
// and a replay deal alike; the draws use a generator of the hand's own, so dealing tells nothing
// about any other random number of the game.

#include <cstdint>
#include <vector>

namespace ombrel::battleview::hud {

struct Deal {
    std::vector<int> hand;   // deck indices for slots 0..3
    std::vector<int> queue;  // deck indices in play order; the first is the next card
};

// Needs more cards than hand slots; a smaller deck deals what it has into the hand.
Deal DealDeck(int deckSize, int handSize, bool shuffle, std::int32_t seed);

}  // namespace ombrel::battleview::hud
