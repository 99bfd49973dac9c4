/*
 * Chooses the letters to colour by searching the laid-out text for a list of words. Enabling
 * refreshes at once and starts a countdown that Tick runs down to one more refresh. A refresh
 * translates the list if that is still due, then has the base class take its words again.
 */
#include "engine/ui/rich_text_animation1.h"

#include "engine/text/utf8.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"

namespace ombrel::ui {
namespace {

constexpr int kLateRefreshFrames = 3;

std::u32string Decode(std::string_view text) {
    std::u32string out;
    for (std::size_t at = 0; at < text.size();)
        out += text::utf8::Next(text, at);
    return out;
}

}  // namespace

void RichTextAnimation1::Translate() {
    const Canvas* canvas = Owner().OwningCanvas();
    if (!canvas || !canvas->services.findText) return;  // not on screen yet: translate on a later refresh
    for (std::string& word : WordsToFind) {
        // A term without a text stays as written; it is not looked up again once the pass is
        // marked done.
        if (auto text = canvas->services.findText(word)) word = *text;
    }
    translated_ = true;
}

void RichTextAnimation1::RefreshText() {
    if (translating && !translated_) Translate();
    RefreshArray();
}

std::vector<RichTextAnimation::Word> RichTextAnimation1::FindWords(const std::u32string& letters) const {
    std::vector<Word> words;
    for (const std::string& word : WordsToFind) {
        const std::u32string wanted = Decode(word);
        if (wanted.empty()) continue;
        const auto at = letters.find(wanted);
        if (at == std::u32string::npos) continue;
        words.push_back({static_cast<int>(at), static_cast<int>(wanted.size())});
    }
    return words;
}

void RichTextAnimation1::OnEnable() {
    RichTextAnimation::OnEnable();
    RefreshText();
    framesToRefresh_ = kLateRefreshFrames;
}

void RichTextAnimation1::Tick(float dt) {
    RichTextAnimation::Tick(dt);
    // Runs on the third tick after enabling, then rests at 0 until the next enabling.
    if (framesToRefresh_ > 0 && --framesToRefresh_ == 0) RefreshText();
}

}  // namespace ombrel::ui
