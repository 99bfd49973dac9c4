// ombrel-drive: plays a journey script against the real game on a virtual clock.
//
//   ombrel-drive [--script FILE] [--draw] [--trained | --full-deck | --training-step N] [--shots DIR]
//   [--real-time]
//                [the game's own flags]
//
// The script comes from FILE, or from standard input without --script. The game runs offscreen
// and silent, with its own server unless --server names one, in a fresh profile folder unless
// --data-dir names one. Frames are not drawn, for speed, unless --draw is given; a screenshot step
// draws its frame either way, into DIR when --shots names one. --trained first plays a start that
// reports the training done, so the script begins in the menus; --full-deck does so after opening
// the free chest that completes the deck to eight cards, for journeys that search; --training-step N
// does so too but reports only N lessons won, so the battle button leads to the lesson after them.
// A failed step prints its line and the program exits with 1; flags that do not read exit with 2.

#include "app/game_program.h"
#include "core/clock.h"
#include "driver.h"
#include "engine/render/window.h"
#include "finished_training.h"
#include "script.h"

#include <SDL2/SDL.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace ombrel;

constexpr std::string_view kUsage =
    "Usage: ombrel-drive [--script FILE] [--draw] [game options]\n"
    "Plays a journey script (FILE, or standard input) against the game on a virtual clock.\n"
    "  --script FILE   the script to play (default: standard input)\n"
    "  --draw          draw every frame (screenshots draw their own frame either way)\n"
    "  --trained       begin with a profile that has been through the training\n"
    "  --full-deck     as --trained, with the free chest opened first: eight cards, ready to search\n"
    "  --training-step N  as --full-deck, with only N training battles won (1 to 5)\n"
    "  --shots DIR     the folder screenshots are saved in (default: the current one)\n"
    "  --real-time     keep the virtual clock at the wall clock's pace (games meeting on one server)\n";

struct DriveOptions {
    std::optional<std::filesystem::path> script;
    bool draw = false;
    bool trained = false;
    bool fullDeck = false;
    int trainingStep = 0;
    bool realTime = false;
    std::filesystem::path shots;
    std::vector<std::string> gameArguments;
    bool help = false;
    std::string error;
};

DriveOptions ReadDriveOptions(int argc, char** argv) {
    DriveOptions options;
    options.gameArguments.emplace_back(argc > 0 ? argv[0] : "ombrel-drive");
    for (int i = 1; i < argc; ++i) {
        const std::string_view word = argv[i];
        if (word == "--script") {
            if (i + 1 >= argc) {
                options.error = "--script needs a file";
                return options;
            }
            options.script = argv[++i];
        } else if (word.starts_with("--script=")) {
            options.script = std::string(word.substr(9));
        } else if (word == "--draw") {
            options.draw = true;
        } else if (word == "--trained") {
            options.trained = true;
        } else if (word == "--full-deck") {
            options.trained = true;
            options.fullDeck = true;
        } else if (word == "--training-step") {
            const std::string step = i + 1 < argc ? argv[++i] : "";
            if (step.size() != 1 || step[0] < '1' || step[0] > '5') {
                options.error = "--training-step needs a number of won training battles, 1 to 5";
                return options;
            }
            options.trained = true;
            options.trainingStep = step[0] - '0';
        } else if (word == "--real-time") {
            options.realTime = true;
        } else if (word == "--shots") {
            if (i + 1 >= argc) {
                options.error = "--shots needs a folder";
                return options;
            }
            options.shots = argv[++i];
        } else {
            if (word == "--help" || word == "-h") options.help = true;
            options.gameArguments.emplace_back(word);
        }
    }
    return options;
}

// A profile folder of its own for a journey that names none, gone when the journey ends.
class FreshProfile {
public:
    FreshProfile()
        : folder_(std::filesystem::temp_directory_path() / ("ombrel-drive-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    ~FreshProfile() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    FreshProfile(const FreshProfile&) = delete;
    FreshProfile& operator=(const FreshProfile&) = delete;
    const std::filesystem::path& Folder() const { return folder_; }

private:
    std::filesystem::path folder_;
};

}  // namespace

int main(int argc, char** argv) {
    const DriveOptions drive = ReadDriveOptions(argc, argv);
    if (!drive.error.empty()) {
        std::cerr << "ombrel-drive: " << drive.error << "\n" << kUsage;
        return 2;
    }
    std::vector<const char*> gameArgv;
    for (const std::string& word : drive.gameArguments)
        gameArgv.push_back(word.c_str());
    auto parsed = app::ParseProgramOptions(static_cast<int>(gameArgv.size()), gameArgv.data());
    if (!parsed.options) {
        if (drive.help) {
            std::cout << kUsage << "\nThe game's options:\n" << parsed.error << "\n";
            return 0;
        }
        std::cerr << "ombrel-drive: " << parsed.error << "\n";
        return parsed.exitCode;
    }

    std::vector<drive::Step> steps;
    const std::string scriptName = drive.script ? drive.script->filename().string() : "stdin";
    try {
        if (drive.script) {
            std::ifstream in(*drive.script);
            if (!in) {
                std::cerr << "ombrel-drive: the script " << drive.script->string() << " cannot be read\n";
                return 2;
            }
            steps = drive::ReadScript(in, scriptName);
        } else {
            steps = drive::ReadScript(std::cin, scriptName);
        }
    } catch (const drive::DriveError& error) {
        std::cerr << error.what() << "\n";
        return 1;
    }

    // Offscreen with real GL, and silent.
    if (SDL_getenv("SDL_VIDEODRIVER") == nullptr) SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (SDL_getenv("SDL_AUDIODRIVER") == nullptr) SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    app::ProgramOptions options = *parsed.options;
    options.hiddenWindow = true;
    options.journeyFrameMicroseconds = 1500;
    options.drawFrames = drive.draw;
    std::optional<FreshProfile> fresh;
    if (!options.dataDir) {
        fresh.emplace();
        options.dataDir = fresh->Folder();
    }

    ManualClock clock;
    ScopedClock scope(clock);
    try {
        if (drive.trained) {
            app::GameProgram first(options, clock);
            drive::Driver driver({first.Runtime(), clock, first.Interface(), {}}, std::cout, "training");
            if (drive.trainingStep > 0) {
                drive::ReachTrainingStep(first, driver, drive.trainingStep);
            } else if (drive.fullDeck) {
                drive::FinishTrainingWithFullDeck(first, driver);
            } else {
                drive::FinishTraining(first, driver);
            }
        }
        if (!drive.shots.empty()) std::filesystem::create_directories(drive.shots);
        app::GameProgram game(options, clock);
        drive::DrivenGame driven{game.Runtime(), clock, game.Interface(),
                                 [&game, &drive](const std::filesystem::path& file) {
                                     return game.Screenshot(drive.shots.empty() ? file : drive.shots / file);
                                 }};
        drive::Driver driver(driven, std::cout, scriptName);
        driver.SetRealTime(drive.realTime);
        driver.Run(steps);
    } catch (const drive::DriveError& error) {
        std::cerr << error.what() << "\n";
        return 1;
    } catch (const render::DisplayError& error) {
        std::cerr << "ombrel-drive: " << error.what() << "\n";
        return 1;
    } catch (const std::exception& error) {
        std::cerr << "ombrel-drive: the game could not start: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
