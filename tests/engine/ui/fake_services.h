#pragma once
// Test stand-ins for the renderer's text measurement and sprite catalogue: every character is half
// as wide as the font size and lines are 1.25 sizes apart, so expected layouts can be worked out.

#include "engine/text/utf8.h"
#include "engine/ui/services.h"

#include <map>
#include <string>

namespace ombrel::ui::testing {

class MonospaceMeasure : public TextMeasure {
public:
    float Width(std::string_view, float size, std::string_view text) const override {
        return static_cast<float>(text::utf8::Length(text)) * size * 0.5f;
    }
    float LineHeight(std::string_view, float size) const override { return size * 1.25f; }
    bool HasFont(std::string_view font) const override { return font == "text" || font == "title"; }
};

class FakeSprites : public SpriteCatalog {
public:
    std::map<std::string, SpriteInfo, std::less<>> sprites{{"ui/panel", {128, 128, {32, 32, 32, 32}}},
                                                           {"ui/button_amber", {96, 96, {40, 40, 40, 40}}},
                                                           {"ui/icon", {64, 64, {}}}};
    std::optional<SpriteInfo> Find(std::string_view name) const override {
        auto it = sprites.find(name);
        if (it == sprites.end()) return std::nullopt;
        return it->second;
    }
};

class FakeClipboard : public Clipboard {
public:
    std::string text;
    std::string Text() const override { return text; }
    void SetText(std::string_view t) override { text = t; }
};

}  // namespace ombrel::ui::testing

#include "engine/ui/painter.h"

#include <vector>

namespace ombrel::ui::testing {

// Keeps what widgets draw, for tests that check looks without a window.
class RecordingPainter : public Painter {
public:
    std::vector<ImageDraw> images;
    std::vector<TextDraw> texts;
    std::vector<Rect> clips;
    std::vector<float> clipRadii;
    void Image(const ImageDraw& draw) override { images.push_back(draw); }
    void Text(const TextDraw& draw) override { texts.push_back(draw); }
    void Texture(const TextureDraw&) override {}
    void PushClip(const Rect& r, float cornerRadius = 0) override {
        clips.push_back(r);
        clipRadii.push_back(cornerRadius);
    }
    void PopClip() override {}
};

}  // namespace ombrel::ui::testing
