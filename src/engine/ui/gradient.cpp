/*
 * Builds colour gradients from key lists or designer text and samples a colour at a position. Each
 * way of giving one keys ends in the constructor that sorts them, and Evaluate depends on that
 * order to find the two keys around a position.
 */
#include "engine/ui/gradient.h"

#include "engine/ui/layout_attributes.h"
#include "engine/ui/rich_text.h"

#include <algorithm>
#include <sstream>

namespace ombrel::ui {

Gradient::Gradient(std::vector<Key> keys) : keys_(std::move(keys)) {
    // The sort is stable, so keys at one position keep their given order and make a hard step:
    // with red then blue at 0.5, 0.5 itself gives red and anything above it blends from blue.
    std::stable_sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) { return a.at < b.at; });
}

Gradient Gradient::Rainbow() {
    const float sixth = 1.0f / 6.0f;
    return Gradient({{0, {1, 0, 0, 1}},
                     {sixth, {1, 1, 0, 1}},
                     {2 * sixth, {0, 1, 0, 1}},
                     {3 * sixth, {0, 1, 1, 1}},
                     {4 * sixth, {0, 0, 1, 1}},
                     {5 * sixth, {1, 0, 1, 1}},
                     {1, {1, 0, 0, 1}}});
}

std::optional<Gradient> Gradient::Parse(std::string_view text) {
    std::vector<Key> keys;
    std::size_t at = 0;
    while (at <= text.size()) {
        // Without another comma the piece runs to the end of the text, and `at` then passes the
        // size and ends the loop. A trailing comma leaves an empty piece, which is refused.
        const std::size_t comma = std::min(text.find(',', at), text.size());
        std::istringstream in{std::string(text.substr(at, comma - at))};
        std::string position, colour, extra;
        if (!(in >> position >> colour) || (in >> extra)) return std::nullopt;
        const auto where = ParseNumber(position);
        const auto c = ParseHexColour(colour);
        if (!where || !c || colour.front() != '#') return std::nullopt;
        keys.push_back({*where, *c});
        at = comma + 1;
    }
    if (keys.empty()) return std::nullopt;
    return Gradient(std::move(keys));
}

glm::vec4 Gradient::Evaluate(float at) const {
    if (keys_.empty()) return glm::vec4(1.0f);
    if (at <= keys_.front().at) return keys_.front().color;
    for (std::size_t i = 1; i < keys_.size(); ++i) {
        const Key& next = keys_[i];
        if (at > next.at) continue;
        const Key& prev = keys_[i - 1];
        const float span = next.at - prev.at;
        const float t = span > 0 ? (at - prev.at) / span : 1.0f;
        return prev.color + (next.color - prev.color) * t;
    }
    return keys_.back().color;
}

}  // namespace ombrel::ui
