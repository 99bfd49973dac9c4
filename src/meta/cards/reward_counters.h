#pragma once
// The arithmetic behind the top bar's counters: how a gain splits into flying icons, and how the
// experience counter moves its threshold and bar as icons land.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace ombrel::cards {

// Amount bands (designer values): below `step1` every icon carries `smallShare`; up to `step2`,
// `step3` and above, the gain is spread over `icons2`, `icons3` and `icons4` icons.
struct CounterBands {
    std::int32_t step1 = 10, step2 = 40, step3 = 100;
    std::int32_t smallShare = 1, icons2 = 10, icons3 = 10, icons4 = 10;
};

struct IconSplit {
    std::int32_t icons = 0;
    std::int32_t share = 0;      // what every icon but the last adds
    std::int32_t lastShare = 0;  // the last one also carries the remainder
};

// 5 flies as five icons of 1; 47 as ten, nine of 4 and a last one of 11; 0 flies nothing.
IconSplit SplitIntoIcons(std::int32_t amount, const CounterBands& bands);

// The experience counter as shown: "<experience>/<threshold>", or the bare experience at the
// last level, where no threshold follows.
struct ExpShown {
    std::int32_t experience = 0;
    std::optional<std::int32_t> threshold;
    std::int32_t level = 1;
    float fill = 0;
};

// `table[L]` is the total experience at which level L ends (level L + 1 begins).
std::optional<std::int32_t> LevelEnd(std::span<const std::int32_t> table, std::int32_t level);
// The counter for a level and total experience, straight from the store.
ExpShown ExpForStore(std::span<const std::int32_t> table, std::int32_t level, std::int32_t experience);
// One icon's share lands: the threshold moves on to the stored level's once the shown experience
// reaches the shown threshold.
ExpShown AddExp(const ExpShown& shown, std::int32_t share, std::span<const std::int32_t> table,
                std::int32_t storedLevel);
std::string ExpText(const ExpShown& shown);
// Reads "<experience>/<threshold>" or "<experience>"; nothing for anything else.
std::optional<ExpShown> ParseExpText(std::string_view text);

}  // namespace ombrel::cards
