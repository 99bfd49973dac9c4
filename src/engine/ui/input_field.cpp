/*
 * Holds the UTF-8 text of an entry with a caret counted in characters, and edits both from typed
 * text and keys. Typing, pasting and Return in a multi-line field go through Insert, which filters
 * each character, while SetText replaces the text unfiltered. User edits end in Changed, which
 * restarts the caret's blink and tells the listeners. Layout copies the text into the label and
 * Paint places the caret from the label's laid-out runs, so a layout has to come between an edit
 * and the paint that shows it.
 */
#include "engine/ui/input_field.h"

#include "engine/text/utf8.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"

#include <algorithm>
#include <cmath>

namespace ombrel::ui {
namespace {

bool AsciiDigit(char32_t c) {
    return c >= U'0' && c <= U'9';
}
bool AsciiLetter(char32_t c) {
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
}

}  // namespace

InputField::InputField(std::string name) : Image(std::move(name)) {
    kind = ImageKind::Sliced;
}

Label* InputField::TextLabel() const {
    return Find<Label>("Text");
}

void InputField::SetText(std::string text, bool notify) {
    text_ = std::move(text);
    caret_ = text::utf8::Length(text_);
    if (notify) onValueChanged.Invoke(text_);
}

// Returns the character to insert, or 0 to refuse it. The control character and content type
// checks come first, so the validator sees only what they let through.
char32_t InputField::Filter(char32_t c, std::size_t index) const {
    if (c < 0x20 && !(multiLine && c == U'\n')) return 0;
    switch (contentType) {
        case ContentType::Integer:
            // A minus sign passes only at the very start and only once: "5" with the caret at 0
            // can become "-5", but a minus typed after the 5 is refused.
            if (!(AsciiDigit(c) || (c == U'-' && index == 0 && text_.find('-') == std::string::npos)))
                return 0;
            break;
        case ContentType::Alphanumeric:
            if (!AsciiDigit(c) && !AsciiLetter(c)) return 0;
            break;
        case ContentType::Standard:
            break;
    }
    return validator ? validator(text_, index, c) : c;
}

void InputField::Insert(std::string_view utf8Text) {
    bool changed = false;
    for (std::size_t at = 0; at < utf8Text.size();) {
        const char32_t typed = text::utf8::Next(utf8Text, at);
        // Checked before each character, so a long paste is cut rather than refused: with a limit
        // of 5, "abc" takes two more. Refused characters use up none of the limit.
        if (characterLimit > 0 && text::utf8::Length(text_) >= characterLimit) break;
        const char32_t c = Filter(typed, caret_);
        if (c == 0) continue;
        std::string encoded;
        text::utf8::Append(encoded, c);
        // The caret counts characters but std::string inserts at bytes, hence the conversion: in
        // "é1" caret 1 is byte 2.
        text_.insert(text::utf8::Offset(text_, caret_), encoded);
        ++caret_;
        changed = true;
    }
    // A paste tells listeners once, after its last character, and not at all when everything was
    // refused.
    if (changed) Changed();
}

void InputField::Changed() {
    blink_ = 0.0f;
    onValueChanged.Invoke(text_);
}

void InputField::OnFocus(bool focused) {
    focused_ = focused;
    blink_ = 0.0f;
    if (focused) {
        caret_ = text::utf8::Length(text_);
        onSelect.Invoke(text_);
    } else {
        // Both callbacks run each time focus is lost, whether or not the text changed, with
        // onDeselect first.
        onDeselect.Invoke(text_);
        onEndEdit.Invoke(text_);
    }
}

void InputField::OnTextInput(std::string_view utf8Text) {
    if (focused_ && EffectiveInteractable()) Insert(utf8Text);
}

void InputField::OnKey(EditKey key) {
    if (!focused_) return;
    const std::size_t length = text::utf8::Length(text_);
    switch (key) {
        case EditKey::Backspace:
            if (caret_ == 0) return;
            // The gap between two offsets is the character's length in bytes: in "aé" with the
            // caret at 2, two bytes go from byte 1. The caret steps back only afterwards, since
            // both offsets need its old value.
            text_.erase(text::utf8::Offset(text_, caret_ - 1),
                        text::utf8::Offset(text_, caret_) - text::utf8::Offset(text_, caret_ - 1));
            --caret_;
            Changed();
            return;
        case EditKey::Delete:
            if (caret_ >= length) return;
            text_.erase(text::utf8::Offset(text_, caret_),
                        text::utf8::Offset(text_, caret_ + 1) - text::utf8::Offset(text_, caret_));
            // The caret stays put, as the following character moves into its place.
            Changed();
            return;
        case EditKey::Left:
            caret_ = caret_ > 0 ? caret_ - 1 : 0;
            break;
        case EditKey::Right:
            caret_ = std::min(caret_ + 1, length);
            break;
        case EditKey::Home:
            caret_ = 0;
            break;
        case EditKey::End:
            caret_ = length;
            break;
        case EditKey::Return:
            if (multiLine) {
                Insert("\n");
            } else {
                onSubmit.Invoke(text_);
            }
            return;
        case EditKey::Paste:
            if (const Canvas* c = OwningCanvas(); c && c->services.clipboard) {
                std::string pasted = c->services.clipboard->Text();
                // Filter would drop the line breaks of a one-line field and run the words
                // together; this way "a\nb" arrives as "a b".
                if (!multiLine) std::replace(pasted.begin(), pasted.end(), '\n', ' ');
                Insert(pasted);
            }
            return;
        case EditKey::Copy:
            if (const Canvas* c = OwningCanvas(); c && c->services.clipboard)
                c->services.clipboard->SetText(text_);
            return;
    }
    // Only the caret moves get here, and restarting the blink makes the caret visible at its new
    // place at once.
    blink_ = 0.0f;
}

void InputField::Tick(float dt) {
    blink_ = std::fmod(blink_ + dt, 1.0f);
}

void InputField::OnLayout() {
    if (Label* label = TextLabel()) {
        label->SetLiteral(true);
        label->SetText(text_);
    }
    // Focus hides the placeholder even while the text is still empty.
    if (Widget* placeholder = Find("Placeholder")) placeholder->SetActive(text_.empty() && !focused_);
    Image::OnLayout();
}

void InputField::Paint(Painter& painter, float opacity) const {
    Image::Paint(painter, opacity);
    const Label* label = TextLabel();
    const Canvas* canvas = OwningCanvas();
    // The caret shows for the first half of each second while the field has focus.
    if (!focused_ || blink_ >= 0.5f || !label || !canvas || !canvas->services.text) return;
    const TextLayout& laid = label->Laid();
    const float size = laid.size > 0 ? laid.size : label->Style().size;
    const float lineHeight = canvas->services.text->LineHeight(label->Style().font, size);
    const Rect box = label->LocalRect();
    float x = box.min.x + (box.Width() - laid.extent.x) * label->Style().align.x;
    // With no runs to measure from, the line is placed by the label's alignment. In a box from 0
    // to 50 with a line height of 20, an align.y of 0.5 gives a top of 35, so the line spans 15 to
    // 35.
    float top = laid.runs.empty() ? box.max.y - (box.Height() - lineHeight) * (1.0f - label->Style().align.y)
                                  : laid.runs.front().origin.y;
    if (!laid.runs.empty()) x = laid.runs.front().origin.x;
    const std::string before = text_.substr(0, text::utf8::Offset(text_, caret_));
    if (!multiLine) x += canvas->services.text->Width(label->Style().font, size, before);
    ImageDraw caret;
    caret.transform = label->ToCanvas();
    // The bar is a little shorter than the line: for a line height of 20 it runs from 18 to 2
    // below the top.
    caret.rect = Rect::FromSize({x, top - lineHeight * 0.9f}, {3.0f, lineHeight * 0.8f});
    caret.color = {caretColor.r, caretColor.g, caretColor.b, caretColor.a * opacity};
    painter.Image(caret);
}

}  // namespace ombrel::ui
