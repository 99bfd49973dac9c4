#pragma once
// Colours a text letter by letter (a rainbow running through a name) over its runs' colours. The
// painter asks for each letter with its index in the laid-out text (code points, blanks included)
// and the widget-space x of its left and right edges; the colouring fills the colours of those two
// edges and returns true, or returns false to leave the letter in its run's colour.
//
// A colouring belongs to one label's laid-out text and is found from it when the text is drawn;
// whoever sets one clears it before the label goes (the text effects do so as they end).

#include <glm/vec4.hpp>

#include <functional>

namespace ombrel::ui {

struct TextLayout;

using LetterColours =
    std::function<bool(int letter, float left, float right, glm::vec4& leftColour, glm::vec4& rightColour)>;

// An empty function clears the text's colouring.
void SetLetterColours(const TextLayout& laid, LetterColours colours);
const LetterColours* LetterColoursOf(const TextLayout* laid);

}  // namespace ombrel::ui
