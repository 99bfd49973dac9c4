#pragma once
// Rainbow on chosen words only: a squad chat notice lights up the member's name and the new rank,
// not the sentence around them. Each word of `WordsToFind` is looked for in the text and coloured
// where it first occurs; a word that does not occur is left out. With `translating` set the words
// are localisation terms, turned into the current language's texts on the first refresh.
//
// When switched on it refreshes at once and again three frames later, after a text set in the
// same frame has been laid out.

#include "engine/ui/rich_text_animation.h"

#include <string>
#include <vector>

namespace ombrel::ui {

class RichTextAnimation1 : public RichTextAnimation {
public:
    std::vector<std::string> WordsToFind;
    bool translating = false;

    void RefreshText();
    bool Translated() const { return translated_; }

protected:
    void OnEnable() override;
    void Tick(float dt) override;
    std::vector<Word> FindWords(const std::u32string& letters) const override;

private:
    void Translate();

    bool translated_ = false;
    int framesToRefresh_ = 0;
};

}  // namespace ombrel::ui
