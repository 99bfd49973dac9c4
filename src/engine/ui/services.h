#pragma once
// What the interface needs from the rest of the engine, as small interfaces: the renderer's text
// measurement and sprite catalogue, the system clipboard and the interface sounds. Tests give
// fakes; the game gives the real ones once at start-up.

#include <glm/vec4.hpp>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace ombrel::ui {

// Measures one run of text in one font at one size, in canvas units. A run's width is its full
// advance, spaces at either end included, since runs are set one after another.
class TextMeasure {
public:
    virtual ~TextMeasure() = default;
    virtual float Width(std::string_view font, float size, std::string_view utf8) const = 0;
    // Distance between two baselines; text boxes are stacks of lines this tall.
    virtual float LineHeight(std::string_view font, float size) const = 0;
    virtual bool HasFont(std::string_view font) const = 0;
};

struct SpriteInfo {
    float width = 0, height = 0;
    // Nine-slice borders in sprite pixels: left, bottom, right, top. Zero for plain sprites.
    glm::vec4 border{0.0f};
};

class SpriteCatalog {
public:
    virtual ~SpriteCatalog() = default;
    virtual std::optional<SpriteInfo> Find(std::string_view name) const = 0;
};

class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual std::string Text() const = 0;
    virtual void SetText(std::string_view text) = 0;
};

struct UiServices {
    const TextMeasure* text = nullptr;
    const SpriteCatalog* sprites = nullptr;
    Clipboard* clipboard = nullptr;
    // Plays an interface sound by name; buttons call it on every press.
    std::function<void(std::string_view sound)> playSound;
    // The text of a localisation term ("MainMenusTexts/battle") in the current language, none for
    // an unknown term. Layouts name terms, not texts, so every language gets its own.
    std::function<std::optional<std::string>(std::string_view term)> findText;
    // Opens an outside web address in the desktop's browser; false when it is refused. Link
    // buttons and links in texts go through it, and nothing else decides what may be opened.
    std::function<bool(std::string_view address)> openLink;
    // Tells the player that a text went to the clipboard.
    std::function<void()> copied;
    // Lets go of every selection of the menus; areas that deselect on a press call it.
    std::function<void()> deselectAll;
};

}  // namespace ombrel::ui
