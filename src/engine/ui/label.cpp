/*
 * Holds a text and the laid-out lines made from it, and brings both up to date only when asked.
 * Setters mark the layout dirty and raise a version number. Laid, reached from layout, painting
 * and clicks, redoes the lines when the text is dirty or the box has changed size, and ContentSize
 * keeps its own measured size keyed by version and width. Both need the text service of the owning
 * canvas.
 */
#include "engine/ui/label.h"

#include "engine/ui/canvas.h"
#include "engine/ui/painter.h"

namespace ombrel::ui {

Label::Label(std::string name) : Widget(std::move(name)) {}

void Label::SetText(std::string text) {
    // Setting the same text again keeps the layout and the measured size, so callers may do it
    // every frame.
    if (text == text_) return;
    text_ = std::move(text);
    dirty_ = true;
    ++version_;
}

void Label::SetTerm(std::string term, std::string text) {
    term_ = std::move(term);
    SetText(std::move(text));
}

void Label::SetLiteral(bool literal) {
    literal_ = literal;
    dirty_ = true;
    ++version_;
}

TextStyle& Label::EditStyle() {
    dirty_ = true;
    ++version_;
    return style_;
}

std::vector<TextSpan> Label::Spans() const {
    return literal_ ? ui::Literal(text_) : ParseRichText(text_);
}

const TextMeasure* Label::Measure() const {
    const Canvas* canvas = OwningCanvas();
    return canvas ? canvas->services.text : nullptr;
}

const TextLayout& Label::Laid() const {
    const Rect& box = LocalRect();
    if (!dirty_ && !(laidBox_ == box) && laidBox_.Size() == box.Size()) {
        // Only moved (a list scrolling, a panel sliding in): the lines stay as they were.
        laid_.Translate(box.min - laidBox_.min);
        laidBox_ = box;
    }
    if (dirty_ || !(laidBox_ == box)) {
        if (const TextMeasure* measure = Measure()) {
            const auto spans = Spans();
            laid_ = LayOutText(spans, style_, box, *measure);
            dirty_ = false;
        } else {
            laid_ = {};  // not on a canvas yet: laid out once it is
        }
        laidBox_ = box;
    }
    return laid_;
}

void Label::OnLayout() {
    Laid();
}

// Link callbacks make a label take the pointer even when the plain widget would let it through.
bool Label::CatchesPointer() const {
    return Widget::CatchesPointer() || !onLink.Empty();
}

bool Label::HandlesPress() const {
    return Widget::HandlesPress() || !onLink.Empty();
}

void Label::OnClick(const PointerEvent& e) {
    Widget::OnClick(e);
    if (auto link = Laid().LinkAt(CanvasToLocal(e.position))) onLink.Invoke(*link);
}

glm::vec2 Label::ContentSize() const {
    const TextMeasure* measure = Measure();
    if (!measure) return rect.size;
    if (measured_ && measured_->version == version_ && measured_->width == rect.size.x)
        return measured_->size;
    const auto spans = Spans();
    measured_ = Measured{version_, rect.size.x, MeasureText(spans, style_, rect.size.x, *measure)};
    return measured_->size;
}

void Label::Paint(Painter& painter, float opacity) const {
    const TextLayout& laid = Laid();
    if (laid.runs.empty()) return;
    painter.Text({ToCanvas(), &laid, {color.r, color.g, color.b, color.a * opacity}});
}

}  // namespace ombrel::ui
