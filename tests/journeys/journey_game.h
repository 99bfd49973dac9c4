#pragma once
// The whole game for a journey: a fresh profile folder, the game's own server (or a server the
// journey starts and stops itself), an offscreen window, and a virtual clock the driver steps.

#include "app/game_program.h"
#include "core/clock.h"
#include "driver.h"

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include <nlohmann/json_fwd.hpp>

namespace ombrel::server {
class GameServer;
}

namespace ombrel::journeys {

// A server on a fixed loopback port that the journey can take down and bring back.
class LocalServer {
public:
    // `gameDir`, when given, holds the server's game files in place of the shipped ones (a server
    // in maintenance, one that wants a newer client).
    explicit LocalServer(std::filesystem::path dataDir,
                         std::optional<std::filesystem::path> gameDir = std::nullopt);
    ~LocalServer();
    void Start();
    void Stop();
    std::string Url() const { return "ws://127.0.0.1:" + std::to_string(port_) + "/"; }
    std::uint16_t Port() const { return port_; }

private:
    struct Running;
    std::filesystem::path dataDir_;
    std::optional<std::filesystem::path> gameDir_;
    std::uint16_t port_ = 0;
    std::unique_ptr<Running> running_;
};

// A server that takes connections on the port and never answers: the game sees a server that is
// far too slow.
class SilentServer {
public:
    explicit SilentServer(std::uint16_t port);
    ~SilentServer();
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;

private:
    int socket_ = -1;
};

// A line between the game and a server that can be frozen. Frozen, it passes on all the game says
// but holds back what the server answers once the connection is open, as a server that has stopped
// answering would; thawed, it lets everything held through in order. Told to cut, it drops the line
// the moment an answer holding the given text comes, before any of that answer reaches the game,
// as a connection lost just while a reply is on its way.
// Told to freeze at a text, it lets the server's messages through up to the one that holds it and
// freezes there, before that message reaches the game: the game is caught just before a given
// word from the server.
class FreezableRelay {
public:
    explicit FreezableRelay(std::uint16_t serverPort);
    ~FreezableRelay();
    FreezableRelay(const FreezableRelay&) = delete;
    FreezableRelay& operator=(const FreezableRelay&) = delete;

    std::string Url() const { return "ws://127.0.0.1:" + std::to_string(port_) + "/"; }
    void Freeze() { frozen_ = true; }
    void Thaw() { frozen_ = false; }
    void CutAtAnswerHolding(std::string text);
    void FreezeAtAnswerHolding(std::string text);
    bool Frozen() const { return frozen_; }
    // The lines cut so far.
    int Cuts() const { return cuts_; }
    // Bytes of answers waiting behind the freeze.
    std::size_t HeldBytes() const { return held_; }

private:
    void Run();

    std::uint16_t serverPort_;
    std::uint16_t port_ = 0;
    int listener_ = -1;
    int wake_[2] = {-1, -1};
    std::atomic<bool> frozen_ = false;
    std::atomic<bool> stop_ = false;
    std::atomic<std::size_t> held_ = 0;
    std::atomic<int> cuts_ = 0;
    std::mutex cutMutex_;
    std::string cutAt_;
    std::string freezeAt_;
    std::thread thread_;
};

class JourneyGame {
public:
    // `server` empty: the game starts its own. Without `drawFrames` the frames are played but not
    // drawn, which is much faster; a screenshot still draws its own. `botTraining`: a bot-training
    // run, as the game's flag starts one.
    explicit JourneyGame(std::optional<std::string> server = std::nullopt, glm::ivec2 size = {1280, 720},
                         std::optional<std::filesystem::path> profile = std::nullopt, bool drawFrames = true,
                         bool botTraining = false);
    ~JourneyGame();

    // Plays a script file from the journeys folder; the driver's error, or empty.
    std::string Play(const std::string& scriptFile);
    std::string PlayText(const std::string& script, const std::string& name = "inline");
    // Waits for the profile and reports the training done, as its last lesson does: the next
    // start on this profile opens the menus. The error, or empty.
    std::string FinishTraining();
    // As FinishTraining, after opening the free chest that completes the deck to eight cards.
    std::string FinishTrainingWithFullDeck();
    // As FinishTrainingWithFullDeck, with only `step` training battles won.
    std::string ReachTrainingStep(int step);
    // The computer sleeps: the clock moves on and not a frame runs.
    void Sleep(double seconds) { clock_.AdvanceSeconds(seconds); }

    app::GameProgram& Program() { return *program_; }
    // Screenshots of this game are saved under this prefix ("16x9-home.png").
    void SetShotPrefix(std::string prefix) { shotPrefix_ = std::move(prefix); }
    const std::filesystem::path& Profile() const { return profile_; }
    static std::filesystem::path TempFolder(const std::string& name);
    // A copy of the shipped game files in a folder of its own, with every table of the meta-data
    // passed through `edit` first: journeys shorten battles and open modes this way.
    static std::filesystem::path EditedGameFiles(const std::string& name,
                                                 const std::function<void(nlohmann::json& table)>& edit);

private:
    drive::DrivenGame Driven();
    // Plays a start that prepares the profile; the error, or empty.
    std::string PlayProfileStart(void (*start)(app::GameProgram&, drive::Driver&, int), int step = 0);

    ManualClock clock_;
    ScopedClock scope_{clock_};
    std::filesystem::path profile_;
    bool ownProfile_ = false;
    std::string shotPrefix_;
    std::unique_ptr<app::GameProgram> program_;
};

}  // namespace ombrel::journeys
