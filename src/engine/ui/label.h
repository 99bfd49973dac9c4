#pragma once
// A text box. Game texts may carry markup; `literal` shows text exactly as a player typed it. The
// text is laid out again only when it, its style or its box changes.

#include "engine/ui/text_layout.h"
#include "engine/ui/widget.h"

#include <cstdint>
#include <optional>

namespace ombrel::ui {

class Label : public Widget {
public:
    // The element name of this kind in layout files.
    static constexpr std::string_view kKind = "label";
    std::string_view Kind() const override { return kKind; }
    explicit Label(std::string name = {});

    const std::string& Text() const { return text_; }
    void SetText(std::string text);
    // The localisation term the text came from, when the layout named one.
    const std::string& Term() const { return term_; }
    void SetTerm(std::string term, std::string text);
    bool Literal() const { return literal_; }
    void SetLiteral(bool literal);
    const TextStyle& Style() const { return style_; }
    TextStyle& EditStyle();

    glm::vec4 color{1.0f};
    // Clicking a link of the text calls these with the link's id.
    CallbackList<const std::string&> onLink;

    // The laid-out text; lays it out first when something changed.
    const TextLayout& Laid() const;

    bool CatchesPointer() const override;
    bool HandlesPress() const override;
    void OnClick(const PointerEvent& e) override;
    glm::vec2 ContentSize() const override;
    void Paint(Painter& painter, float opacity) const override;

protected:
    void OnLayout() override;

private:
    std::vector<TextSpan> Spans() const;
    const TextMeasure* Measure() const;

    std::string text_;
    std::string term_;
    bool literal_ = false;
    TextStyle style_;
    mutable TextLayout laid_;
    mutable Rect laidBox_;
    mutable bool dirty_ = true;
    // The measured size for one width, kept until the text or its style changes: lists ask every
    // row's size every frame.
    struct Measured {
        std::uint64_t version;
        float width;
        glm::vec2 size;
    };
    std::uint64_t version_ = 0;
    mutable std::optional<Measured> measured_;
};

}  // namespace ombrel::ui
