#pragma once
// A one-line (or multi-line) text entry. It always shows its text literally, as a player typed it.
// Every character, typed or pasted, passes the content filter and then the screen's own
// `validator`, which may refuse it (by returning 0) or change it; the character limit counts
// characters, not bytes. The child "Text" shows the text, "Placeholder" shows while it is empty.

#include "engine/ui/image.h"

#include <cstddef>
#include <functional>

namespace ombrel::ui {

class Label;

enum class ContentType { Standard, Integer, Alphanumeric };

class InputField : public Image {
public:
    // The element name of this kind in layout files.
    static constexpr std::string_view kKind = "input";
    std::string_view Kind() const override { return kKind; }
    explicit InputField(std::string name = {});

    const std::string& Text() const { return text_; }
    // Sets the text as given (no filters), caret at the end.
    void SetText(std::string text, bool notify = true);
    std::size_t Caret() const { return caret_; }
    bool Focused() const { return focused_; }

    std::size_t characterLimit = 0;  // 0: unlimited
    ContentType contentType = ContentType::Standard;
    bool multiLine = false;
    std::function<char32_t(std::string_view text, std::size_t index, char32_t c)> validator;
    glm::vec4 caretColor{1.0f};

    CallbackList<const std::string&> onValueChanged, onEndEdit, onSubmit, onSelect, onDeselect;

    // Inserts at the caret through the filters, as typing or pasting does.
    void Insert(std::string_view utf8);

    bool HandlesPress() const override { return true; }
    bool Focusable() const override { return EffectiveInteractable(); }
    void OnFocus(bool focused) override;
    void OnTextInput(std::string_view utf8) override;
    void OnKey(EditKey key) override;
    void Tick(float dt) override;
    void Paint(Painter& painter, float opacity) const override;

protected:
    void OnLayout() override;

private:
    char32_t Filter(char32_t c, std::size_t index) const;
    void Changed();
    Label* TextLabel() const;

    std::string text_;
    std::size_t caret_ = 0;  // in characters
    bool focused_ = false;
    float blink_ = 0.0f;
};

}  // namespace ombrel::ui
