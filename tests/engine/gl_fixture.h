#pragma once
// One hidden window with a GL context for every test that draws; SDL_VIDEODRIVER=offscreen (set
// by the test harness) makes it work without a display.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/render/window.h"

namespace ombrel::testing {

inline render::Window& TestWindow() {
    // Never closed: closing unloads the GL driver, whose process-long allocations would then look
    // like leaks of ours.
    static render::Window* window = [] {
        render::WindowOptions options;
        options.hidden = true;
        options.size = {320, 180};
        return new render::Window(options);
    }();
    return *window;
}

// Where tests leave pictures for a person to look at: $OMBREL_SCREENSHOT_DIR, or nowhere.
inline std::optional<std::filesystem::path> ScreenshotFolder() {
    const char* dir = std::getenv("OMBREL_SCREENSHOT_DIR");
    if (dir == nullptr || *dir == '\0') return std::nullopt;
    std::filesystem::create_directories(dir);
    return std::filesystem::path(dir);
}

}  // namespace ombrel::testing
