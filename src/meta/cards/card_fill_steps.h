#pragma once
// How a bought card's bar counts up: one card at a time for a handful, and never more than ten
// beats however many were bought, so a big purchase fills as quickly as a small one reads.

#include <cstdint>
#include <vector>

namespace ombrel::cards {

// The cards added at each beat; they add up to `addingCards` (nothing for none).
std::vector<std::int32_t> CardFillSteps(std::int32_t addingCards);

}  // namespace ombrel::cards
