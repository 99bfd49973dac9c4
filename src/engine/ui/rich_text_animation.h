#pragma once
// Rainbow words: every word of a label's text runs through a colour gradient that travels across
// the text, each point of a letter going through the whole gradient once a second. A season-pass
// holder's name is drawn this way. The blanks between words keep the label's colour.
//
// The words are taken from the laid-out text: call RefreshArray() after changing the text (a row
// that is reused for another player). A text that changed without it is split again on the next
// tick, so a forgotten refresh shows late rather than on the wrong letters.

#include "engine/ui/gradient.h"
#include "engine/ui/widget_behaviour.h"

#include <string>
#include <vector>

namespace ombrel::ui {

class Label;
struct TextLayout;

class RichTextAnimation : public WidgetBehaviour {
public:
    ~RichTextAnimation() override;

    struct Word {
        int start = 0;  // letter index in the laid-out text
        int length = 0;
    };

    Gradient rainbow = Gradient::Rainbow();
    // Phase per unit of x, in thousandths: negative runs the colours from left to right.
    float multiplier = -6;

    void RefreshArray();
    const std::vector<Word>& Words() const { return words_; }
    // The colour at a point of the text at a time; what each letter edge is painted with.
    glm::vec4 ColourAt(float seconds, float x) const;
    float Seconds() const { return seconds_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Tick(float dt) override;
    Label& Text() const;
    // The laid-out text, letter by letter, as the painter counts them.
    std::u32string Letters() const;
    // Which words to colour; all of them here.
    virtual std::vector<Word> FindWords(const std::u32string& letters) const;

private:
    void Install();
    void Uninstall();

    const TextLayout* installedOn_ = nullptr;
    std::vector<Word> words_;
    std::vector<bool> coloured_;  // per letter
    std::u32string splitFrom_;
    float seconds_ = 0;
};

}  // namespace ombrel::ui
