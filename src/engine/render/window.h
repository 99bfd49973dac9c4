#pragma once
// The game's window and its OpenGL ES 3.0 context. There is exactly one; everything that draws
// needs it to exist first. Without a display or a usable GL, opening it throws DisplayError with a
// sentence a player can act on, and the program exits non-zero with it.
//
// Under SDL_VIDEODRIVER=offscreen the same code gives a real GL context with no visible window,
// which tests, tours and the journey driver use to draw and save screenshots.

#include <glm/vec2.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

struct SDL_Window;

namespace ombrel::render {

class DisplayError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct WindowOptions {
    std::string title = "Torvel Dravo Ombrel";
    glm::ivec2 size{1280, 720};
    bool fullscreen = false;
    bool resizable = true;
    // Keeps the window off screen; drawing still works (offscreen rendering for screenshots).
    bool hidden = false;
};

// Reads "WxH" as given to --size ("1280x720"); nothing when it is not two positive whole numbers
// of at most 16384.
std::optional<glm::ivec2> ParseWindowSize(std::string_view text);

class Window {
public:
    explicit Window(const WindowOptions& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Size of the window in screen points and of its drawable surface in pixels; they differ on
    // high-density displays. Rendering uses the drawable size.
    glm::ivec2 Size() const;
    glm::ivec2 DrawableSize() const;
    // Dots per inch of the display the window is on, when the display tells it.
    std::optional<float> Dpi() const;
    void Present();

    // For input handling and clipboard work that needs the SDL window itself.
    SDL_Window* Sdl() const { return window_; }

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
};

}  // namespace ombrel::render
