#pragma once
// What the player (or a journey) can choose when the game starts: which server to play on, which
// profile folder to keep the saved settings in, the window, a scene to open straight away in
// development builds and the language.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

namespace ombrel::app {

struct ProgramOptions {
    // A shared server's address (ws:// or wss://); none starts the embedded server.
    std::optional<std::string> server;
    // The profile: saved settings, the device id and the embedded server's data.
    std::optional<std::filesystem::path> dataDir;
    glm::ivec2 size{1280, 720};
    bool fullscreen = false;
    // Development builds: the scene to open in place of the launcher.
    std::optional<std::string> scene;
    // A development build: the battle's development aids are on, and it meets only its own kind.
    bool development = false;
    // A bot-training run: from the menus on, bots play each other one battle after another.
    bool botTraining = false;
    std::optional<std::string> language;
    // Journeys: draw offscreen, open no outside links, and give each frame at least this much real
    // time, its own work included, so that a server on the same machine answers within the frames
    // a virtual clock races through.
    bool hiddenWindow = false;
    int journeyFrameMicroseconds = 0;
    // Off: frames are played but not drawn, for journeys played for speed; a screenshot still draws.
    bool drawFrames = true;
    // With drawFrames on, one frame in this many is drawn and the others are only laid out, though
    // a screen that has just come up is drawn within a few frames: a journey still draws every
    // screen it stays on for a moment, for a fraction of the software rasteriser's work.
    int drawOneFrameIn = 1;
};

// Reads the command line; an error message for a flag that does not read (the caller prints it).
struct ParsedOptions {
    std::optional<ProgramOptions> options;
    std::string error;
    int exitCode = 0;  // for --help, 0 with no options
};
ParsedOptions ParseProgramOptions(int argc, const char* const* argv);

}  // namespace ombrel::app
