/*
 * Colours a label's words with a moving rainbow through a callback installed on its laid-out text.
 * RefreshArray records which letter indexes belong to words, and the callback looks up that table
 * and the running time whenever a letter's colours are asked for. Tick advances the time and
 * rebuilds the table when the text changes. The callback holds this object's address, so it is
 * removed on disable and on destruction.
 */
#include "engine/ui/rich_text_animation.h"

#include "engine/text/utf8.h"
#include "engine/ui/label.h"
#include "engine/ui/letter_colours.h"

#include <cmath>
#include <stdexcept>

namespace ombrel::ui {

Label& RichTextAnimation::Text() const {
    auto* label = dynamic_cast<Label*>(&Owner());
    if (!label) throw std::logic_error("a rainbow text needs a label, not '" + Owner().Name() + "'");
    return *label;
}

std::u32string RichTextAnimation::Letters() const {
    const std::string plain = Text().Laid().PlainText();
    std::u32string letters;
    // The decoder moves the position on itself, so one entry stands for one code point, not one
    // byte.
    for (std::size_t at = 0; at < plain.size();)
        letters += text::utf8::Next(plain, at);
    return letters;
}

// Words are runs between spaces and newlines, kept as start and length: "hi you" gives (0, 2) and
// (3, 3).
std::vector<RichTextAnimation::Word> RichTextAnimation::FindWords(const std::u32string& letters) const {
    std::vector<Word> words;
    for (std::size_t at = 0; at < letters.size();) {
        if (letters[at] == U' ' || letters[at] == U'\n') {
            ++at;
            continue;
        }
        std::size_t end = at;
        while (end < letters.size() && letters[end] != U' ' && letters[end] != U'\n')
            ++end;
        words.push_back({static_cast<int>(at), static_cast<int>(end - at)});
        at = end;
    }
    return words;
}

void RichTextAnimation::RefreshArray() {
    splitFrom_ = Letters();
    words_ = FindWords(splitFrom_);
    coloured_.assign(splitFrom_.size(), false);
    for (const Word& w : words_) {
        for (int i = w.start; i < w.start + w.length && i < static_cast<int>(coloured_.size()); ++i)
            coloured_[static_cast<std::size_t>(i)] = true;
    }
}

glm::vec4 RichTextAnimation::ColourAt(float seconds, float x) const {
    const float phase = seconds + x * 0.001f * multiplier;
    // Keeping only the fraction repeats the rainbow: with multiplier 1, 1.9 seconds at x 250 gives
    // 2.15, so the gradient is read at 0.15.
    return rainbow.Evaluate(phase - std::floor(phase));
}

RichTextAnimation::~RichTextAnimation() {
    Uninstall();
}

void RichTextAnimation::Uninstall() {
    // By address only: the label may be half gone when its behaviours end with it.
    if (installedOn_) SetLetterColours(*installedOn_, {});
    installedOn_ = nullptr;
}

void RichTextAnimation::Install() {
    // The address is kept so that Uninstall need not go through the owner, where Text could throw.
    installedOn_ = &Text().Laid();
    SetLetterColours(*installedOn_, [this](int letter, float left, float right, glm::vec4& l, glm::vec4& r) {
        // The bounds check covers text that has grown since the last RefreshArray. Separators and
        // unknown letters return false with l and r untouched.
        if (letter < 0 || letter >= static_cast<int>(coloured_.size()) ||
            !coloured_[static_cast<std::size_t>(letter)])
            return false;
        // Each edge gets its own colour from its x, so the rainbow runs across a letter as well as
        // between letters.
        l = ColourAt(seconds_, left);
        r = ColourAt(seconds_, right);
        return true;
    });
}

void RichTextAnimation::OnEnable() {
    RefreshArray();
    Install();
}

void RichTextAnimation::OnDisable() {
    Uninstall();
}

void RichTextAnimation::Tick(float dt) {
    seconds_ += dt;
    // Compares the letters themselves, so a text of the same length but with different word breaks
    // is split again.
    if (Letters() != splitFrom_) RefreshArray();
}

}  // namespace ombrel::ui
