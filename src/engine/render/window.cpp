#include "engine/render/window.h"

#include <SDL2/SDL.h>

#include <charconv>
#include <cmath>

#include "core/log.h"
#include "engine/render/gl.h"

namespace ombrel::render {

namespace {

constexpr int kLargestSide = 16384;
// Densities outside these are no real screen's.
constexpr float kLeastDpi = 20;
constexpr float kMostDpi = 2000;

std::optional<int> ParseSide(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value <= 0 || value > kLargestSide) {
        return std::nullopt;
    }
    return value;
}

void RequestEs30Context() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
}

}  // namespace

std::optional<glm::ivec2> ParseWindowSize(std::string_view text) {
    const auto cross = text.find_first_of("xX");
    if (cross == std::string_view::npos) return std::nullopt;
    const auto width = ParseSide(text.substr(0, cross));
    const auto height = ParseSide(text.substr(cross + 1));
    if (!width || !height) return std::nullopt;
    return glm::ivec2{*width, *height};
}

Window::Window(const WindowOptions& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        throw DisplayError(std::string("No display could be opened (") + SDL_GetError() +
                           "). Start the game from a desktop session, or set SDL_VIDEODRIVER=offscreen.");
    }
    RequestEs30Context();
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
    glm::ivec2 size = options.size;
    // A full-screen window is made as large as the desktop, so that it fills the screen even where
    // no window manager carries out the request: the game lays itself out for the full screen.
    SDL_DisplayMode desktop{};
    if (options.fullscreen && SDL_GetDesktopDisplayMode(0, &desktop) == 0) size = {desktop.w, desktop.h};
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x,
                               size.y, flags);
    if (window_ == nullptr) {
        const std::string reason = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw DisplayError("The game window could not be opened (" + reason + ").");
    }
    context_ = SDL_GL_CreateContext(window_);
    if (context_ == nullptr) {
        const std::string reason = SDL_GetError();
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw DisplayError("OpenGL ES 3.0 is not available on this display (" + reason +
                           "). Install the Mesa EGL and GLES drivers.");
    }
    SDL_GL_MakeCurrent(window_, context_);
    if (!options.hidden) SDL_GL_SetSwapInterval(1);
    log::Info(std::string("Drawing with ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + ".");
}

Window::~Window() {
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 Window::Size() const {
    glm::ivec2 size{};
    SDL_GetWindowSize(window_, &size.x, &size.y);
    return size;
}

glm::ivec2 Window::DrawableSize() const {
    glm::ivec2 size{};
    SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
    return size;
}

std::optional<float> Window::Dpi() const {
    const int display = SDL_GetWindowDisplayIndex(window_);
    float diagonal = 0;
    if (display < 0 || SDL_GetDisplayDPI(display, &diagonal, nullptr, nullptr) != 0) return std::nullopt;
    // A display that reports nonsense (no size in millimetres gives zero or infinity) tells nothing.
    if (!std::isfinite(diagonal) || diagonal < kLeastDpi || diagonal > kMostDpi) return std::nullopt;
    return diagonal;
}

void Window::Present() {
    SDL_GL_SwapWindow(window_);
}

}  // namespace ombrel::render
