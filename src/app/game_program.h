#pragma once
// One running game: its window (or an offscreen one), the frame loop, the renderers and the
// interface, sound, the saved settings and texts, the platform services, the server it plays on
// (its own embedded one unless told to join another) and the shell's services, with every
// folder's scene components registered and the start scene loaded. The program's main and the
// journeys make the very same game through this class.

#include "app/program_options.h"
#include "core/clock.h"

#include <filesystem>
#include <memory>
#include <string>

namespace ombrel::engine {
class Runtime;
}
namespace ombrel::ui {
class Interface;
}
namespace ombrel::shell {
class GameServices;
}
namespace ombrel::platform::services {
class AnalyticsGateway;
class LinkOpener;
}  // namespace ombrel::platform::services

namespace ombrel::app {

class GameProgram {
public:
    // Opens the window and starts the server; throws with a sentence a player can act on when
    // there is no display or the profile folder is unusable.
    GameProgram(ProgramOptions options, Clock& clock = Clock::Current());
    ~GameProgram();
    GameProgram(const GameProgram&) = delete;
    GameProgram& operator=(const GameProgram&) = delete;

    // Runs until the player quits.
    void Run();

    engine::Runtime& Runtime();
    ui::Interface& Interface();
    shell::GameServices& Services();
    platform::services::AnalyticsGateway& Analytics();
    platform::services::LinkOpener& Links();
    const std::filesystem::path& ProfileFolder() const;

    // Draws the current frame into a PNG file.
    bool Screenshot(const std::filesystem::path& file);

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

}  // namespace ombrel::app
