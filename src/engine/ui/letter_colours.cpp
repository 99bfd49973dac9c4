/*
 * Keeps one program-wide table of colourings keyed by the address of the laid-out text, so only
 * that very object finds its colouring, not an equal text.
 */
#include "engine/ui/letter_colours.h"

#include <unordered_map>

namespace ombrel::ui {
namespace {

std::unordered_map<const TextLayout*, LetterColours>& Table() {
    static std::unordered_map<const TextLayout*, LetterColours> table;
    return table;
}

}  // namespace

void SetLetterColours(const TextLayout& laid, LetterColours colours) {
    if (colours) {
        Table()[&laid] = std::move(colours);
    } else {
        Table().erase(&laid);
    }
}

// Null when the text has no colouring. The pointer holds until that text's entry is cleared;
// adding others does not move it.
const LetterColours* LetterColoursOf(const TextLayout* laid) {
    auto it = Table().find(laid);
    return it == Table().end() ? nullptr : &it->second;
}

}  // namespace ombrel::ui
