/*
 * Turns the command line into ProgramOptions in two passes: CLI11 fills plain locals, then the
 * values are checked and copied over. A result without options tells the caller to stop, with a
 * text to print and an exit code: 0 for help, 2 for input that does not read. An option left out
 * leaves its string empty and the default in place.
 */
#include "app/program_options.h"

#include "engine/render/window.h"
#include "engine/text/localization.h"
#include "platform/server_address.h"

#include <CLI/CLI.hpp>

namespace ombrel::app {

ParsedOptions ParseProgramOptions(int argc, const char* const* argv) {
    CLI::App cli{"Torvel Dravo Ombrel: a lane battle of toy robots."};
    std::string server;
    std::string dataDir;
    std::string size;
    std::string scene;
    std::string language;
    bool fullscreen = false;
    bool development = false;
    bool botTraining = false;
    cli.add_option("--server", server,
                   "join a shared server at ws://HOST:PORT (default: start the game's own)");
    cli.add_option("--data-dir", dataDir,
                   "the profile folder: saved settings, device id and the game's own server");
    cli.add_option("--size", size, "window size as WxH, for example 1600x900");
    cli.add_flag("--fullscreen", fullscreen, "start in full screen");
    cli.add_option("--scene", scene, "open this scene in place of the launcher, in a development build");
    cli.add_flag(
        "--development", development,
        "a development build: the back-quote key opens the console; in battle Q flies the camera path "
        "and W ends the flight, A shows a shield hit on every unit; it meets only other development builds");
    cli.add_flag("--bot-training", botTraining,
                 "a bot-training run, in a development build: once the menus open, bots play each other one "
                 "battle after another, fast and without pictures of the fighting, until the game is closed");
    cli.add_option("--language", language, "English, Spanish, French, Catalan or Deutsch");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        // Must be caught ahead of ParseError, from which CallForHelp derives; otherwise asking for
        // help would end with code 2.
        return {std::nullopt, cli.help(), 0};
    } catch (const CLI::ParseError& error) {
        return {std::nullopt, error.what(), 2};
    }

    ProgramOptions options;
    options.fullscreen = fullscreen;
    // Bot training belongs to development builds, so --bot-training alone switches development on.
    options.development = development || botTraining;
    options.botTraining = botTraining;
    if (!server.empty()) {
        // Only the form is checked here; the text itself is kept, and MakeServerLine parses it
        // again for each connection.
        if (!platform::ParseServerAddress(server)) {
            return {std::nullopt, "--server wants ws://HOST:PORT or wss://HOST:PORT, not " + server, 2};
        }
        options.server = server;
    }
    if (!dataDir.empty()) options.dataDir = std::filesystem::path(dataDir);
    if (!size.empty()) {
        auto parsed = render::ParseWindowSize(size);
        if (!parsed) return {std::nullopt, "--size wants WIDTHxHEIGHT, for example 1600x900, not " + size, 2};
        options.size = *parsed;
    }
    if (!scene.empty()) {
        // Keeps the scene a bare name: Menus passes, while ui/Menus and ../Menus are refused.
        if (scene.find('/') != std::string::npos || scene.find("..") != std::string::npos) {
            return {std::nullopt, "--scene wants a scene name such as Menus, not " + scene, 2};
        }
        options.scene = scene;
        // Naming a scene is enough to make this a development build, without --development.
        options.development = true;
    }
    if (!language.empty()) {
        // The result is used only as a check; the name stays text, and GameProgram turns it into a
        // language again.
        if (!engine::Localization::FromName(language)) {
            return {std::nullopt,
                    "--language wants English, Spanish, French, Catalan or Deutsch, not " + language, 2};
        }
        options.language = language;
    }
    return {options, {}, 0};
}

}  // namespace ombrel::app
