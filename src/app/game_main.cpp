// ombrel: the game. It opens its window, starts its own server unless told to join another, and
// shows the start scene.

#include "app/game_program.h"
#include "engine/render/window.h"

#include <iostream>

int main(int argc, char** argv) {
    auto parsed = ombrel::app::ParseProgramOptions(argc, argv);
    if (!parsed.options) {
        (parsed.exitCode == 0 ? std::cout : std::cerr) << parsed.error << "\n";
        return parsed.exitCode;
    }
    try {
        ombrel::app::GameProgram game(*parsed.options);
        game.Run();
    } catch (const ombrel::render::DisplayError& error) {
        std::cerr << "ombrel: " << error.what() << "\n";
        return 1;
    } catch (const std::exception& error) {
        std::cerr << "ombrel: the game could not start: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
