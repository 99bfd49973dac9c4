/*
 * Parses the words once, in order, so that At only has to look up an index.
 */
#include "meta/cards/colour_list.h"

#include "engine/render/color.h"

namespace ombrel::cards {

ColourList::ColourList(std::string_view words) {
    std::size_t at = 0;
    while (at < words.size()) {
        const std::size_t end = std::min(words.find(' ', at), words.size());
        // Doubled blanks give an empty word, which is skipped and takes no index; an unreadable
        // word does take one.
        if (end > at) {
            const auto colour = render::Color::FromHex(words.substr(at, end - at));
            colours_.push_back(colour ? glm::vec4(colour->r, colour->g, colour->b, colour->a) : glm::vec4(1));
        }
        at = end + 1;
    }
}

glm::vec4 ColourList::At(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= colours_.size()) return glm::vec4(1);
    return colours_[static_cast<std::size_t>(index)];
}

}  // namespace ombrel::cards
