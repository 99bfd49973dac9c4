/*
 * Plays the whole game from a test, against servers that can be stopped, kept silent, frozen or
 * cut off. JourneyGame runs the program on a manual clock, hands scripts to a driver and returns
 * the error as text, empty for success. LocalServer runs the game server on a thread and keeps its
 * port across restarts. FreezableRelay sits between the two and moves bytes on its own thread,
 * steered from the test's thread through atomics and two texts under a mutex. A LocalServer must
 * be started once before its URL is read, because its port is 0 until then.
 */
#include "journey_game.h"

#include "engine/assets.h"
#include "engine/gl_fixture.h"
#include "engine/runtime.h"
#include "engine/ui/interface.h"
#include "finished_training.h"
#include "server/game_server.h"

#include <nlohmann/json.hpp>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <atomic>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>
#include <vector>

#include <stdexcept>
#include <string_view>

namespace ombrel::journeys {
namespace {

// One frame in this many is drawn; OMBREL_JOURNEY_DRAW_ONE_FRAME_IN=1 draws them all.
int DrawOneFrameIn() {
    const char* value = std::getenv("OMBREL_JOURNEY_DRAW_ONE_FRAME_IN");
    const int chosen = value ? std::atoi(value) : 0;
    // Unset, non-numeric, zero and negative values all fall back to 30, since atoi gives 0 for
    // text it cannot read: "5" draws one frame in 5, "abc" one in 30.
    return chosen > 0 ? chosen : 30;
}

}  // namespace

struct LocalServer::Running {
    std::unique_ptr<server::GameServer> server;
    std::thread thread;
};

LocalServer::LocalServer(std::filesystem::path dataDir, std::optional<std::filesystem::path> gameDir)
    : dataDir_(std::move(dataDir)), gameDir_(std::move(gameDir)) {}

// A std::thread destroyed while joinable ends the process, so a server still running has to be
// stopped and joined here.
LocalServer::~LocalServer() {
    Stop();
}

void LocalServer::Start() {
    // A second Start without a Stop between them changes nothing.
    if (running_) return;
    server::ServerOptions options;
    options.dataDir = dataDir_;
    options.gameDir = gameDir_.value_or(engine::Assets::Root() / "game");
    // Zero on the first start; afterwards it is the port the earlier server reported, so a URL
    // handed to a game stays good across Stop and Start.
    options.port = port_;
    options.sandboxStore = true;
    running_ = std::make_unique<Running>();
    running_->server = std::make_unique<server::GameServer>(options);
    port_ = running_->server->Port();
    // The thread holds a bare pointer to the server, which stays valid because Stop joins the
    // thread before it destroys the server.
    running_->thread = std::thread([server = running_->server.get()] { server->Run(); });
}

void LocalServer::Stop() {
    if (!running_) return;
    running_->server->Stop();
    // The join relies on the server's Stop making Run return; only then may the server go.
    running_->thread.join();
    running_.reset();
}

SilentServer::SilentServer(std::uint16_t port) {
    socket_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (socket_ < 0) throw std::runtime_error("no socket for the silent server");
    // Lets the bind succeed while old connections on this port still linger, as they can when a
    // server has just given the port up.
    const int yes = 1;
    ::setsockopt(socket_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Listening without ever accepting: the connection opens, the handshake is never answered.
    if (::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(socket_, 8) != 0) {
        ::close(socket_);
        throw std::runtime_error("the silent server cannot listen on port " + std::to_string(port));
    }
}

SilentServer::~SilentServer() {
    if (socket_ >= 0) ::close(socket_);
}

FreezableRelay::FreezableRelay(std::uint16_t serverPort) : serverPort_(serverPort) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // getsockname reads this as the room available and overwrites it with the size used. The port
    // in the address was left 0, so the system picks a free one and getsockname tells which.
    socklen_t length = sizeof address;
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener_, 8) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0 || ::pipe(wake_) != 0) {
        throw std::runtime_error("the relay cannot listen");
    }
    port_ = ntohs(address.sin_port);
    // Started last, so the relay thread finds the listener, the wake pipe and the port ready.
    thread_ = std::thread([this] { Run(); });
}

FreezableRelay::~FreezableRelay() {
    // The flag must be set before the byte is written: the byte ends the poll at once, and the
    // loop then checks the flag. The descriptors are closed only after the join, as the thread
    // uses them until then.
    stop_ = true;
    const char byte = 0;
    [[maybe_unused]] auto written = ::write(wake_[1], &byte, 1);
    thread_.join();
    for (int fd : {listener_, wake_[0], wake_[1]})
        if (fd >= 0) ::close(fd);
}

// Arms a single cut, since the relay thread clears the text when it fires. An empty text disarms
// it.
void FreezableRelay::CutAtAnswerHolding(std::string text) {
    std::lock_guard lock(cutMutex_);
    cutAt_ = std::move(text);
}

// Arms a single freeze in the same way. The text is looked for inside one message's payload, so
// one spread over two messages is not found.
void FreezableRelay::FreezeAtAnswerHolding(std::string text) {
    std::lock_guard lock(cutMutex_);
    freezeAt_ = std::move(text);
}

namespace {

// The bytes at the front of `bytes` that make whole websocket messages as a server sends them,
// up to the first whose payload holds `stopAt` (when given); `stopped` tells whether one did.
std::size_t WholeMessages(std::string_view bytes, std::string_view stopAt, bool& stopped) {
    std::size_t at = 0;
    stopped = false;
    while (bytes.size() - at >= 2) {
        const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(bytes[at + i]); };
        // The low seven bits are the length itself up to 125; 126 means that two length bytes
        // follow, 127 that eight do. Second byte 126 followed by 0x01 0x2c gives 300, so the
        // header is 4 bytes and the message 304.
        std::uint64_t length = byte(1) & 0x7f;
        std::size_t header = 2;
        if (length >= 126) {
            const std::size_t width = length == 126 ? 2 : 8;
            if (bytes.size() - at < 2 + width) break;
            length = 0;
            for (std::size_t i = 0; i < width; ++i)
                length = length << 8 | byte(2 + i);
            header += width;
        }
        if (byte(1) & 0x80) header += 4;
        // An unfinished message ends the walk and stays with the caller until more bytes come.
        // Subtracting from what is left, rather than adding header and length, keeps a huge length
        // from overflowing.
        if (bytes.size() - at < header || bytes.size() - at - header < length) break;
        if (!stopAt.empty() && bytes.substr(at + header, length).find(stopAt) != std::string_view::npos) {
            stopped = true;
            // `at` still points to the start of this message, so those before it pass and this one
            // is held back entire.
            break;
        }
        at += header + length;
    }
    return at;
}

}  // namespace

void FreezableRelay::Run() {
    // Longer than any text a journey cuts at.
    constexpr std::size_t kTailBytes = 64;
    // One game connection and its server connection; a restart brings the next pair.
    struct Pair {
        int game = -1;
        int server = -1;
        std::string held;        // the server's bytes not yet passed on
        std::string tail;        // the last few bytes passed on, for a text split between two reads
        bool open = false;       // the server's answer to the upgrade has gone through
        bool websocket = false;  // that answer took the line to websocket messages
    };
    // Touched by the relay thread alone, so it needs no lock.
    std::vector<Pair> pairs;
    auto closePair = [](Pair& pair) {
        ::close(pair.game);
        ::close(pair.server);
        pair.game = pair.server = -1;
    };
    while (!stop_) {
        // Rebuilt each round: the first two entries are the wake pipe and the listener, then pair
        // i has its game socket at 2 + 2i and its server socket at 3 + 2i. The 5 ms poll timeout
        // lets a Thaw be noticed although nothing wakes the thread for it.
        std::vector<pollfd> polled{{wake_[0], POLLIN, 0}, {listener_, POLLIN, 0}};
        for (const Pair& pair : pairs) {
            polled.push_back({pair.game, POLLIN, 0});
            polled.push_back({pair.server, POLLIN, 0});
        }
        ::poll(polled.data(), polled.size(), 5);
        if (stop_) break;
        if (polled[1].revents & POLLIN) {
            Pair pair;
            // The game's connection is accepted before the server is tried, so with the server
            // down the game sees a line that opens and closes at once.
            pair.game = ::accept(listener_, nullptr, nullptr);
            pair.server = ::socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_port = htons(serverPort_);
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            if (pair.game >= 0 &&
                ::connect(pair.server, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0)
                pairs.push_back(pair);
            else
                closePair(pair);
        }
        std::size_t held = 0;
        for (std::size_t i = 0; i < pairs.size(); ++i) {
            Pair& pair = pairs[i];
            if (pair.game < 0) continue;
            char buffer[65536];
            bool lost = false;
            // A pair accepted in this round has no poll entries yet. With one older pair, polled
            // has 4 entries and the new pair would need index 4, so the size check skips it until
            // the next round. Any event counts, not just data, so that a hang-up reaches recv and
            // marks the line lost.
            if (polled.size() > 2 + 2 * i && polled[2 + 2 * i].revents) {
                const auto read = ::recv(pair.game, buffer, sizeof buffer, 0);
                lost = read <= 0 ||
                       ::send(pair.server, buffer, static_cast<std::size_t>(read), MSG_NOSIGNAL) != read;
            }
            if (!lost && polled.size() > 3 + 2 * i && polled[3 + 2 * i].revents) {
                const auto read = ::recv(pair.server, buffer, sizeof buffer, 0);
                if (read <= 0)
                    lost = true;
                else
                    pair.held.append(buffer, static_cast<std::size_t>(read));
            }
            if (!lost && pair.open && !pair.held.empty()) {
                std::lock_guard lock(cutMutex_);
                // Joining the tail to the held bytes finds a text whose first part has already
                // been passed on. Clearing it afterwards lets the game's next connection through.
                if (!cutAt_.empty() && (pair.tail + pair.held).find(cutAt_) != std::string::npos) {
                    cutAt_.clear();
                    ++cuts_;
                    lost = true;
                }
            }
            // The upgrade's answer always passes, so the line opens before the server goes quiet.
            std::size_t passing = pair.held.size();
            if (!pair.open) {
                const auto end = pair.held.find("\r\n\r\n");
                // Nothing passes until the blank line that ends the HTTP headers has come. Bytes
                // after it wait for the next round, where the freeze and cut rules apply to them.
                passing = end == std::string::npos ? 0 : end + 4;
                pair.websocket = pair.held.starts_with("HTTP/1.1 101");
            } else if (frozen_) {
                passing = 0;
            } else if (pair.websocket) {
                // Messages pass whole, so that one about to be held back is never half through.
                std::lock_guard lock(cutMutex_);
                bool stopped = false;
                passing = WholeMessages(pair.held, freezeAt_, stopped);
                if (stopped) {
                    // Without this the same message would freeze the line again right after a
                    // Thaw.
                    freezeAt_.clear();
                    frozen_ = true;
                }
            }
            if (!lost && passing > 0) {
                lost = ::send(pair.game, pair.held.data(), passing, MSG_NOSIGNAL) !=
                       static_cast<ssize_t>(passing);
                pair.tail.append(pair.held, 0, passing);
                if (pair.tail.size() > kTailBytes) pair.tail.erase(0, pair.tail.size() - kTailBytes);
                pair.held.erase(0, passing);
                pair.open = true;
            }
            if (lost)
                closePair(pair);
            else
                held += pair.held.size();
        }
        // Removed only after the loop, because erasing inside it would shift later pairs away from
        // their poll entries.
        std::erase_if(pairs, [](const Pair& pair) { return pair.game < 0; });
        // Published once per round as a full sum, so a reader never sees a partly added count. It
        // includes the start of a message still arriving, even when nothing is frozen.
        held_ = held;
    }
    for (Pair& pair : pairs)
        closePair(pair);
}

// The process id and counter keep folders apart between and within test runs. A leftover of the
// same name is emptied first, as process ids come round again. Removing the folder is the caller's
// task.
std::filesystem::path JourneyGame::TempFolder(const std::string& name) {
    static std::atomic<int> counter{0};
    auto folder =
        std::filesystem::temp_directory_path() /
        ("ombrel-journey-" + name + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

std::filesystem::path JourneyGame::EditedGameFiles(const std::string& name,
                                                   const std::function<void(nlohmann::json& table)>& edit) {
    const std::filesystem::path folder = TempFolder(name);
    std::filesystem::copy(engine::Assets::Root() / "game", folder, std::filesystem::copy_options::recursive);
    nlohmann::json tables = nlohmann::json::parse(std::ifstream(folder / "meta_data.json"));
    for (nlohmann::json& table : tables)
        edit(table);
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // folder is returned.
    std::ofstream(folder / "meta_data.json", std::ios::trunc) << tables.dump(2);
    return folder;
}

JourneyGame::JourneyGame(std::optional<std::string> server, glm::ivec2 size,
                         std::optional<std::filesystem::path> profile, bool drawFrames, bool botTraining) {
    // A window kept for the whole run keeps the GL driver loaded while the games open and close
    // theirs, so the driver's own caches stay recognisable to the leak checker.
    ombrel::testing::TestWindow();
    if (profile) {
        profile_ = *profile;
    } else {
        profile_ = TempFolder("profile");
        // Only a folder made here is deleted at the end; a profile passed in stays for a later
        // game to start from.
        ownProfile_ = true;
    }
    app::ProgramOptions options;
    options.server = std::move(server);
    options.dataDir = profile_;
    options.size = size;
    options.hiddenWindow = true;
    options.language = "English";
    options.journeyFrameMicroseconds = 1500;
    options.drawFrames = drawFrames;
    // As the game's own flag has it, a training run is a development build.
    options.botTraining = botTraining;
    options.development = options.development || botTraining;
    // Drawing is most of a journey's time under the software rasteriser: a steady screen or a
    // battle is drawn twice a second, every screen the journey stays on for a moment is still
    // drawn, and each screenshot draws its own frame.
    options.drawOneFrameIn = DrawOneFrameIn();
    program_ = std::make_unique<app::GameProgram>(options, clock_);
}

JourneyGame::~JourneyGame() {
    // The program goes before its profile folder, so it is not running while its files are
    // removed. The error code keeps a failed removal from throwing out of the destructor.
    program_.reset();
    if (ownProfile_) {
        std::error_code ignored;
        std::filesystem::remove_all(profile_, ignored);
    }
}

drive::DrivenGame JourneyGame::Driven() {
    return drive::DrivenGame{
        program_->Runtime(), clock_, program_->Interface(), [this](const std::filesystem::path& file) {
            // Pictures are kept only where the run asks for them.
            const char* folder = std::getenv("OMBREL_SCREENSHOT_DIR");
            // With no folder asked for, a screenshot step counts as done, so scripts run the same
            // either way.
            if (!folder || !*folder) return true;
            std::filesystem::create_directories(folder);
            return program_->Screenshot(std::filesystem::path(folder) / (shotPrefix_ + file.string()));
        }};
}

std::string JourneyGame::PlayText(const std::string& script, const std::string& name) {
    std::istringstream in(script);
    // Each call gets a new driver, but the program and clock carry on, so one script picks up
    // where the last one left the game.
    drive::Driver driver(Driven(), std::cout, name);
    try {
        driver.Run(drive::ReadScript(in, name));
    } catch (const drive::DriveError& error) {
        return error.what();
    }
    return "";
}

// Takes a plain function pointer, so the lambdas passed in cannot capture and the step travels as
// an argument. Unlike PlayText, it turns every standard exception into text, not just the driver's
// own.
std::string JourneyGame::PlayProfileStart(void (*start)(app::GameProgram&, drive::Driver&, int), int step) {
    drive::Driver driver(Driven(), std::cout, "training");
    try {
        start(*program_, driver, step);
    } catch (const std::exception& error) {
        return error.what();
    }
    return "";
}

std::string JourneyGame::FinishTraining() {
    return PlayProfileStart(
        [](app::GameProgram& game, drive::Driver& driver, int) { drive::FinishTraining(game, driver); });
}

std::string JourneyGame::FinishTrainingWithFullDeck() {
    return PlayProfileStart([](app::GameProgram& game, drive::Driver& driver, int) {
        drive::FinishTrainingWithFullDeck(game, driver);
    });
}

std::string JourneyGame::ReachTrainingStep(int step) {
    return PlayProfileStart(drive::ReachTrainingStep, step);
}

std::string JourneyGame::Play(const std::string& scriptFile) {
    std::ifstream in(std::filesystem::path(OMBREL_JOURNEY_DIR) / scriptFile);
    // Returned as text like a failed step, so a test comparing the result with "" shows the
    // missing name.
    if (!in) return "no journey script " + scriptFile;
    std::stringstream text;
    text << in.rdbuf();
    return PlayText(text.str(), scriptFile);
}

}  // namespace ombrel::journeys
