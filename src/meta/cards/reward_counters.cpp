/*
 * Splits a positive gain into icons whose shares add up to exactly that gain, and steps an
 * experience counter forward as the shares land. ExpForStore makes a state from the level table,
 * AddExp takes one state and returns the next, and ExpText and ParseExpText turn a state into text
 * and back. Nothing is kept between calls.
 */
#include "meta/cards/reward_counters.h"

#include <algorithm>
#include <charconv>

namespace ombrel::cards {

IconSplit SplitIntoIcons(std::int32_t amount, const CounterBands& bands) {
    if (amount <= 0) return {};
    if (amount < bands.step1) {
        const std::int32_t share = std::max(1, bands.smallShare);
        // Every icon carries the small share, and the last one what is left over of the amount.
        const std::int32_t icons = std::max(1, amount / share);
        // With a smallShare of 3, an amount of 7 gives two icons: 3, then 4.
        return {icons, share, amount - share * (icons - 1)};
    }
    const std::int32_t icons = std::max(1, amount <= bands.step2   ? bands.icons2
                                           : amount <= bands.step3 ? bands.icons3
                                                                   : bands.icons4);
    // When there are more icons than units the share is 0 and the last icon carries the whole
    // amount.
    const std::int32_t share = amount / icons;
    return {icons, share, share + amount % icons};
}

std::optional<std::int32_t> LevelEnd(std::span<const std::int32_t> table, std::int32_t level) {
    if (level < 0 || static_cast<std::size_t>(level) >= table.size()) return std::nullopt;
    return table[static_cast<std::size_t>(level)];
}

namespace {

float Fill(std::span<const std::int32_t> table, std::int32_t level, std::int32_t experience) {
    const auto end = LevelEnd(table, level);
    if (!end) return 1.0f;  // the last level: nothing more to fill
    const std::int32_t begin = LevelEnd(table, level - 1).value_or(0);
    if (*end <= begin) return 1.0f;
    // With levels 1 and 2 ending at 100 and 250, an experience of 160 at level 2 fills (160 - 100)
    // / 150 = 0.4.
    return std::clamp(static_cast<float>(experience - begin) / static_cast<float>(*end - begin), 0.0f, 1.0f);
}

std::optional<std::int32_t> Number(std::string_view text) {
    std::int32_t value = 0;
    const auto* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, value);
    // The whole text must be a number: empty text, trailing characters and overflow all give
    // nothing.
    if (error != std::errc() || at != end) return std::nullopt;
    return value;
}

}  // namespace

ExpShown ExpForStore(std::span<const std::int32_t> table, std::int32_t level, std::int32_t experience) {
    return {experience, LevelEnd(table, level), level, Fill(table, level, experience)};
}

ExpShown AddExp(const ExpShown& shown, std::int32_t share, std::span<const std::int32_t> table,
                std::int32_t storedLevel) {
    ExpShown next = shown;
    next.experience = shown.experience + share;
    if (!shown.threshold || next.experience >= *shown.threshold) {
        next.threshold = LevelEnd(table, storedLevel);
        next.level = storedLevel;
    }
    next.fill = Fill(table, storedLevel, next.experience);
    return next;
}

std::string ExpText(const ExpShown& shown) {
    std::string text = std::to_string(shown.experience);
    if (shown.threshold) text += "/" + std::to_string(*shown.threshold);
    return text;
}

// Level and fill keep their defaults, since the text does not hold them; "12/" is refused as a
// whole.
std::optional<ExpShown> ParseExpText(std::string_view text) {
    ExpShown shown;
    const auto slash = text.find('/');
    const auto experience = Number(text.substr(0, slash));
    if (!experience) return std::nullopt;
    shown.experience = *experience;
    if (slash != std::string_view::npos) {
        shown.threshold = Number(text.substr(slash + 1));
        if (!shown.threshold) return std::nullopt;
    }
    return shown;
}

}  // namespace ombrel::cards
