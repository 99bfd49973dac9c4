// The game server under load on loopback, over a data folder of 100,000 stored players and with
// every commit on disk before its reply:
//   server_writes_per_s, server_p99_ms   purchases from many players, each waiting for its reply
//                                        and sending at most ten a second: the load a busy day
//                                        brings, and how long its slowest hundredth waited
//   server_peak_writes_per_s, server_peak_p99_ms
//                                        the same players sending as fast as they are answered:
//                                        the most the server stores, and the wait in that queue
//   server_connections                   players logged in at once, each answering a request
//   relay_battles                        the most battles relayed at once whose ticks kept up
//                                        with the clock, in rounds of growing size
// The clients are coroutines on threads of their own; the server runs as it does in the game
// server program, on its own threads.

#include "common/reporter.h"
#include "core/io/json_mapping.h"
#include "protocol/envelope.h"
#include "protocol/room_wire.h"
#include "server/device_secret.h"
#include "server/game_config.h"
#include "server/game_server.h"
#include "server/player_state.h"
#include "server/storage/database.h"
#include "server/storage/player_store.h"

#include <boost/asio/awaitable.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <nlohmann/json.hpp>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace ombrel;
namespace asio = boost::asio;
namespace beast = boost::beast;
namespace wire = protocol::wire;
namespace room = protocol::rooms;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;
using Socket = beast::websocket::stream<beast::tcp_stream>;

constexpr int kStoredPlayers = 100000;
constexpr int kWriters = 250;
// Ten purchases a second from each writer: 2500 a second offered in all.
constexpr std::chrono::milliseconds kWritePace(100);
constexpr auto kWriteWindow = std::chrono::seconds(3);
constexpr int kLoggedIn = 5000;
// Relay rounds grow by this many battles up to the most asked for, and stop at the first round in
// which more than one battle in twenty fell behind.
constexpr int kBattleStep = 100;
constexpr int kBattles = 500;
constexpr int kTickRate = 60;
constexpr auto kBattleWindow = std::chrono::seconds(4);

// How far each side of the current relay round was behind the battle's clock at its end, in ticks.
std::mutex gLagMutex;
std::vector<double> gLags;

std::string Device(int player) {
    return "bench-device-" + std::to_string(player) + "-0123456789";
}

// Players stored straight through the storage, ten thousand to a transaction; the first ones are
// the devices the clients log in with.
void StorePlayers(const std::filesystem::path& folder, const std::filesystem::path& gameDir) {
    auto config = server::GameConfig::Load(gameDir);
    server::storage::Database database(folder);
    server::storage::PlayerStore store(database);
    for (int first = 0; first < kStoredPlayers; first += 10000) {
        database.Transact([&] {
            for (int i = first; i < first + 10000; ++i) {
                std::string userId = "P" + std::to_string(1000000 + i);
                auto state = server::NewPlayerState(config, userId, 0);
                state.info.Ranking = (i * 37) % 5000;
                server::PackTracks(state);
                store.CreateAccount(userId, server::HashDeviceSecret(Device(i)), 0);
                store.SavePlayer({userId, "", state.info.Ranking, "ES", io::RecordToText(state),
                                  server::FriendTag(server::DefaultNickname(userId), userId), 0});
            }
        });
    }
}

asio::awaitable<std::unique_ptr<Socket>> Open(std::uint16_t port, std::string_view path) {
    auto socket = std::make_unique<Socket>(co_await asio::this_coro::executor);
    // Temporaries inside a co_await are destroyed twice by GCC 12, so every argument is named.
    const tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), port);
    co_await beast::get_lowest_layer(*socket).async_connect(endpoint, asio::use_awaitable);
    beast::get_lowest_layer(*socket).socket().set_option(tcp::no_delay(true));
    const std::string target(path);
    co_await socket->async_handshake("127.0.0.1", target, asio::use_awaitable);
    co_return socket;
}

asio::awaitable<wire::Reply> Call(Socket& socket, std::int64_t id, wire::ClientMessage::Body body) {
    socket.text(true);
    const std::string frame = wire::Encode(wire::ClientMessage{id, std::move(body)});
    co_await socket.async_write(asio::buffer(frame), asio::use_awaitable);
    for (;;) {
        beast::flat_buffer buffer;
        co_await socket.async_read(buffer, asio::use_awaitable);
        auto message = wire::DecodeServerMessage(beast::buffers_to_string(buffer.data()));
        if (auto* reply = std::get_if<wire::Reply>(&message); reply && reply->requestId == id)
            co_return *reply;
    }
}

// Clients spread over `threads` loops of one thread each, so no socket is ever used from two
// threads; `spawn` is handed the loop for each client's number.
void RunClients(int threads, const std::function<void(const std::function<asio::io_context&(int)>&)>& spawn) {
    std::vector<std::unique_ptr<asio::io_context>> loops;
    for (int t = 0; t < threads; ++t)
        loops.push_back(std::make_unique<asio::io_context>(1));
    spawn(
        [&](int client) -> asio::io_context& { return *loops[static_cast<std::size_t>(client % threads)]; });
    std::vector<std::thread> workers;
    for (auto& loop : loops)
        workers.emplace_back([&loop] { loop->run(); });
    for (auto& worker : workers)
        worker.join();
}

// `pace` is the least time between one writer's purchases; zero sends each as the last is answered.
void MeasureWrites(std::uint16_t port, std::chrono::milliseconds pace, const std::string& prefix) {
    std::mutex mutex;
    std::vector<double> latencies;
    std::atomic<int> failures{0};
    const auto start = Clock::now() + std::chrono::milliseconds(500);
    const auto end = start + kWriteWindow;
    RunClients(2, [&](const auto& loop) {
        for (int w = 0; w < kWriters; ++w) {
            asio::co_spawn(
                loop(w),
                [&, w]() -> asio::awaitable<void> {
                    try {
                        auto socket = co_await Open(port, wire::kSocketPath);
                        const wire::ClientMessage::Body auth = wire::DeviceAuth{Device(w)};
                        auto login = co_await Call(*socket, 1, auth);
                        if (login.error) throw std::runtime_error("login refused");
                        asio::steady_timer wait(co_await asio::this_coro::executor, start);
                        co_await wait.async_wait(asio::use_awaitable);
                        std::vector<double> mine;
                        const wire::ClientMessage::Body purchase =
                            protocol::EventRequest("PURCHASE_CORES").Set("CORES_AMMOUNT", 80);
                        // Writers start spread over one pace, not all in the same instant.
                        auto next = start + pace * w / kWriters;
                        for (std::int64_t id = 2; Clock::now() < end; ++id) {
                            wait.expires_at(next);
                            co_await wait.async_wait(asio::use_awaitable);
                            const auto sent = Clock::now();
                            next = sent + pace;
                            auto reply = co_await Call(*socket, id, purchase);
                            if (reply.error) throw std::runtime_error(reply.error->message);
                            mine.push_back(
                                std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
                        }
                        std::lock_guard lock(mutex);
                        latencies.insert(latencies.end(), mine.begin(), mine.end());
                    } catch (const std::exception& e) {
                        if (failures++ == 0) std::cerr << "a writer failed: " << e.what() << "\n";
                    }
                },
                asio::detached);
        }
    });
    std::sort(latencies.begin(), latencies.end());
    const double seconds = std::chrono::duration<double>(kWriteWindow).count();
    bench::Report(prefix + "writes_per_s", static_cast<double>(latencies.size()) / seconds);
    bench::Report(prefix + "p99_ms", latencies.empty() ? 0 : latencies[latencies.size() * 99 / 100]);
    bench::Report(prefix + "write_failures", failures);
    if (!latencies.empty())
        std::cerr << prefix << "write latency ms: p50 " << latencies[latencies.size() / 2] << ", p90 "
                  << latencies[latencies.size() * 9 / 10] << ", max " << latencies.back() << "\n";
}

void MeasureConnections(std::uint16_t port) {
    std::atomic<int> loggedIn{0};
    std::atomic<int> answered{0};
    std::atomic<int> failures{0};
    // One loop: the clients share the timer that holds them until everyone is in.
    RunClients(1, [&](const auto& loop) {
        auto everyone = std::make_shared<asio::steady_timer>(loop(0), Clock::time_point::max());
        for (int c = 0; c < kLoggedIn; ++c) {
            asio::co_spawn(
                loop(c),
                [&, c, everyone]() -> asio::awaitable<void> {
                    try {
                        auto socket = co_await Open(port, wire::kSocketPath);
                        const wire::ClientMessage::Body auth = wire::DeviceAuth{Device(kWriters + c)};
                        auto login = co_await Call(*socket, 1, auth);
                        if (login.error) throw std::runtime_error(login.error->message);
                        // Held open until every client is in, then each asks once more on its login.
                        if (++loggedIn + failures == kLoggedIn)
                            everyone->expires_at(Clock::time_point::min());
                        boost::system::error_code ignored;
                        co_await everyone->async_wait(asio::redirect_error(asio::use_awaitable, ignored));
                        const wire::ClientMessage::Body ask = protocol::EventRequest("GetServerTime");
                        auto time = co_await Call(*socket, 2, ask);
                        if (!time.error) ++answered;
                    } catch (const std::exception& e) {
                        if (failures++ == 0) std::cerr << "a connection failed: " << e.what() << "\n";
                        if (loggedIn + failures == kLoggedIn) everyone->expires_at(Clock::time_point::min());
                    }
                },
                asio::detached);
        }
    });
    bench::Report("server_connections", answered);
}

// Built outside the coroutines, whose braced lists GCC 12 cannot compile.
// An input message: type 1, the tick, a two-byte command.
std::vector<std::uint8_t> InputMessage(std::int32_t tick) {
    std::vector<std::uint8_t> input = {1, 0};
    for (int b = 0; b < 4; ++b)
        input.push_back(static_cast<std::uint8_t>(tick >> (8 * b)));
    input.insert(input.end(), {2, 0, 0, 0, static_cast<std::uint8_t>(tick), 7});
    return input;
}

room::Hello Greeting(bool creator, const std::string& ticket) {
    return room::Hello{"bench", "side" + std::to_string(creator), {}, ticket};
}

room::Create NamedRoom(const std::string& name) {
    return room::Create{name, room::Options{false, true, 2, 0, {}, {}},
                        room::Lobby{"default", room::LobbyType::Default}};
}

room::ProposeStart Proposal() {
    return room::ProposeStart{{1, 2, 3}, {{4}, {5}}, kTickRate};
}

// Plain coroutines rather than coroutine lambdas, which GCC 12 miscompiles here.
asio::awaitable<void> SendRoomFrame(Socket& socket, const room::ClientFrame& frame) {
    socket.text(true);
    const std::string text = room::Encode(frame);
    co_await socket.async_write(asio::buffer(text), asio::use_awaitable);
}

asio::awaitable<std::pair<bool, std::string>> ReadRoomFrame(Socket& socket) {
    beast::flat_buffer buffer;
    co_await socket.async_read(buffer, asio::use_awaitable);
    std::pair<bool, std::string> frame{socket.got_text(), beast::buffers_to_string(buffer.data())};
    co_return frame;
}

// Reads a battle side's closed ticks until its socket closes; it owns what it uses.
asio::awaitable<void> ReadClosedTicks(std::shared_ptr<Socket> socket,
                                      std::shared_ptr<std::int32_t> lastClosed) {
    try {
        for (;;) {
            beast::flat_buffer buffer;
            co_await socket->async_read(buffer, asio::use_awaitable);
            auto bytes = beast::buffers_to_string(buffer.data());
            if (!socket->got_text() && bytes.size() >= 6 && bytes[0] == 11) {
                std::int32_t tick = 0;
                std::memcpy(&tick, bytes.data() + 2, 4);
                *lastClosed = std::max(*lastClosed, tick);
            }
        }
    } catch (const std::exception&) {
    }
}

// One side of a relayed battle: meets its rival in a named room, proposes the start, then sends
// one input a tick and reads the closed ticks. It counts as keeping up when, at the window's end,
// the last closed tick it heard is within a quarter second of the battle's clock.
asio::awaitable<bool> PlayBattleSide(std::uint16_t port, int battle, bool creator, Clock::time_point end) {
    // Only a logged-in player meets others: the game connection stays open for the battle.
    auto game = co_await Open(port, wire::kSocketPath);
    const wire::ClientMessage::Body auth =
        wire::DeviceAuth{Device(kWriters + kLoggedIn + 2 * battle + creator)};
    auto login = co_await Call(*game, 1, auth);
    if (login.error) throw std::runtime_error(login.error->message);
    const std::string ticket = nlohmann::json::parse(login.scriptData).value("roomTicket", "");
    std::shared_ptr<Socket> socket = co_await Open(port, room::kRoomsPath);
    // A side that cannot meet its rival gives up with the window instead of holding the run.
    beast::get_lowest_layer(*socket).expires_at(end + std::chrono::seconds(2));
    auto send = [&socket](const room::ClientFrame& frame) { return SendRoomFrame(*socket, frame); };
    auto read = [&socket] { return ReadRoomFrame(*socket); };
    const room::ClientFrame greeting = Greeting(creator, ticket);
    co_await send(greeting);
    const std::string name = "bench-" + std::to_string(battle);
    if (creator) {
        const room::ClientFrame create = NamedRoom(name);
        co_await send(create);
    } else {
        // The creator may not have made the room yet: ask again until it is there.
        const room::ClientFrame join = room::Join{name};
        for (bool joined = false; !joined;) {
            asio::steady_timer later(co_await asio::this_coro::executor, std::chrono::milliseconds(200));
            co_await later.async_wait(asio::use_awaitable);
            co_await send(join);
            for (;;) {
                const auto frame = co_await read();
                if (frame.second.find("\"JoinFailed\"") != std::string::npos) break;
                if (frame.second.find("\"Joined\"") != std::string::npos) {
                    joined = true;
                    break;
                }
            }
        }
    }
    const room::ClientFrame proposal = Proposal();
    co_await send(proposal);
    // Up to the start message, the room's own frames go by.
    for (;;) {
        const auto frame = co_await read();
        if (!frame.first && frame.second.size() >= 2 && frame.second[0] == 10) break;
    }
    const auto started = Clock::now();
    // The reader outlives this side's loop until the close ends its read, so it owns what it uses.
    auto lastClosed = std::make_shared<std::int32_t>(0);
    // Spawned in a statement of its own: in one holding a co_await, GCC 12 destroys the
    // temporaries twice, and the reader's copies of these pointers were released once too often.
    const auto executor = co_await asio::this_coro::executor;
    asio::co_spawn(executor, ReadClosedTicks(socket, lastClosed), asio::detached);
    asio::steady_timer beat(co_await asio::this_coro::executor);
    for (std::int32_t tick = 1; Clock::now() < end; ++tick) {
        const std::vector<std::uint8_t> input = InputMessage(tick);
        socket->binary(true);
        co_await socket->async_write(asio::buffer(input), asio::use_awaitable);
        beat.expires_at(started + std::chrono::microseconds(1000000LL * tick / kTickRate));
        co_await beat.async_wait(asio::use_awaitable);
    }
    const double due = std::chrono::duration<double>(Clock::now() - started).count() * kTickRate;
    const bool keptUp = *lastClosed >= due - kTickRate / 4.0;
    {
        std::lock_guard lock(gLagMutex);
        gLags.push_back(due - *lastClosed);
    }
    beast::get_lowest_layer(*socket).close();
    beast::get_lowest_layer(*game).close();
    co_return keptUp;
}

// A side that plays, counting its battle as kept up when both of its sides were.
asio::awaitable<void> RunBattleSide(std::uint16_t port, int battle, bool creator, Clock::time_point end,
                                    std::shared_ptr<std::atomic<int>> sides, std::atomic<int>& keptUp,
                                    std::atomic<int>& failures) {
    try {
        if (co_await PlayBattleSide(port, battle, creator, end) && ++*sides == 2) ++keptUp;
    } catch (const std::exception& e) {
        if (failures++ == 0) std::cerr << "a battle side failed: " << e.what() << "\n";
    }
}

// One round of `battles` battles at once, numbered from `first` so that every round has players
// and rooms of its own; how many of them kept up.
int RelayRound(std::uint16_t port, int first, int battles) {
    std::atomic<int> keptUp{0};
    std::atomic<int> failures{0};
    // The logins and meetings come first, five seconds for every hundred battles; each battle
    // then plays at least the whole window.
    const auto end = Clock::now() + std::chrono::seconds(5) * (battles / kBattleStep) + kBattleWindow;
    // The clients' frames cost about what the server's do: enough threads that they do not fall
    // behind first.
    RunClients(8, [&](const auto& loop) {
        for (int b = 0; b < battles; ++b) {
            auto sides = std::make_shared<std::atomic<int>>(0);
            for (bool creator : {true, false})
                asio::co_spawn(loop(2 * b + creator),
                               RunBattleSide(port, first + b, creator, end, sides, keptUp, failures),
                               asio::detached);
        }
    });
    std::sort(gLags.begin(), gLags.end());
    if (!gLags.empty())
        std::cerr << "ticks behind: p50 " << gLags[gLags.size() / 2] << ", p90 "
                  << gLags[gLags.size() * 9 / 10] << ", max " << gLags.back() << "\n";
    gLags.clear();
    std::cerr << battles << " battles at once: " << keptUp << " kept up, " << failures << " sides failed\n";
    return keptUp;
}

// A single round of the most battles tells only whether all of them kept up: a server that holds
// a few hundred fewer reads as holding none. Growing rounds find how many it holds.
void MeasureRelay(std::uint16_t port) {
    int held = 0;
    for (int first = 0, battles = kBattleStep; battles <= kBattles;
         first += battles, battles += kBattleStep) {
        const int keptUp = RelayRound(port, first, battles);
        held = std::max(held, keptUp);
        if (keptUp * 20 < battles * 19) break;
    }
    bench::Report("relay_battles", held);
}

}  // namespace

// Names on the command line ("writes", "connections", "relay") run just those measures.
int main(int argc, char** argv) {
    const std::vector<std::string> asked(argv + 1, argv + argc);
    auto wanted = [&asked](const std::string& measure) {
        return asked.empty() || std::find(asked.begin(), asked.end(), measure) != asked.end();
    };
    // Two ends of every connection live in this one process.
    rlimit files{};
    ::getrlimit(RLIMIT_NOFILE, &files);
    files.rlim_cur = files.rlim_max;
    ::setrlimit(RLIMIT_NOFILE, &files);

    const auto folder =
        std::filesystem::temp_directory_path() / ("ombrel-server-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    const std::filesystem::path gameDir = std::string(OMBREL_ASSET_DIR) + "/game";
    const auto storing = Clock::now();
    StorePlayers(folder, gameDir);
    std::cerr << "stored " << kStoredPlayers << " players in "
              << std::chrono::duration<double>(Clock::now() - storing).count() << " s\n";
    // The stored players' pages reach the disk before the measures start: the server's syncs
    // would otherwise wait behind the write-back of the bench's own loading.
    const auto settling = Clock::now();
    ::sync();
    std::cerr << "settled the disk in " << std::chrono::duration<double>(Clock::now() - settling).count()
              << " s\n";
    {
        server::ServerOptions options;
        options.dataDir = folder;
        options.gameDir = gameDir;
        options.sandboxStore = true;
        server::GameServer server(std::move(options));
        std::thread serving([&] { server.Run(); });
        if (wanted("writes")) {
            MeasureWrites(server.Port(), kWritePace, "server_");
            MeasureWrites(server.Port(), std::chrono::milliseconds(0), "server_peak_");
        }
        if (wanted("connections")) MeasureConnections(server.Port());
        if (wanted("relay")) MeasureRelay(server.Port());
        server.Stop();
        serving.join();
    }
    std::filesystem::remove_all(folder);
}
