#include "server/game_server.h"

#include "core/log.h"
#include "server/connection_hub.h"
#include "server/game_config.h"
#include "server/game_service.h"
#include "server/net/http_session.h"
#include "server/rooms/room_service.h"
#include "server/storage/commit_queue.h"
#include "server/storage/database.h"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/signal_set.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>

#include <malloc.h>

#include <csignal>
#include <stdexcept>
#include <thread>
#include <vector>

namespace ombrel::server {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
using tcp = asio::ip::tcp;

std::unique_ptr<asio::ssl::context> MakeTls(const ServerOptions& options) {
    if (!options.tlsCert && !options.tlsKey) return nullptr;
    if (!options.tlsCert || !options.tlsKey)
        throw std::invalid_argument("TLS needs both a certificate and a key");
    auto tls = std::make_unique<asio::ssl::context>(asio::ssl::context::tls_server);
    tls->set_options(asio::ssl::context::default_workarounds | asio::ssl::context::no_sslv2 |
                     asio::ssl::context::no_sslv3 | asio::ssl::context::no_tlsv1 |
                     asio::ssl::context::no_tlsv1_1);
    boost::system::error_code ec;
    tls->use_certificate_chain_file(options.tlsCert->string(), ec);
    if (ec) throw std::invalid_argument("cannot read the TLS certificate " + options.tlsCert->string());
    tls->use_private_key_file(options.tlsKey->string(), asio::ssl::context::pem, ec);
    if (ec) throw std::invalid_argument("cannot read the TLS key " + options.tlsKey->string());
    return tls;
}

// Each request builds and drops a player's whole state in many small blocks. With the allocator's
// default, the freed top of the storage thread's heap went back to the system after most requests
// and was faulted in again by the next, and every hand-back stopped the other threads to flush
// their address mappings. Up to this much freed heap is kept for the next request instead.
constexpr int kKeptSpareHeapBytes = 32 * 1024 * 1024;

}  // namespace

struct GameServer::Impl {
    explicit Impl(ServerOptions o)
        : options(std::move(o)),
          config(GameConfig::Load(options.gameDir)),
          database(options.dataDir),
          service(database, config, options.sandboxStore),
          tls(MakeTls(options)),
          acceptor(io),
          signals(io),
          roomClock(io),
          commits(database, [this](std::function<void()> done) { asio::post(io, std::move(done)); }) {
        ::mallopt(M_TRIM_THRESHOLD, kKeptSpareHeapBytes);
        if (auto settled = service.SettleStalePresence())
            log::Info("the last run left " + std::to_string(settled) +
                      " players marked in the game; they are out now");
        tcp::endpoint endpoint(asio::ip::make_address(options.host), options.port);
        acceptor.open(endpoint.protocol());
        acceptor.set_option(asio::socket_base::reuse_address(true));
        acceptor.bind(endpoint);
        acceptor.listen(asio::socket_base::max_listen_connections);
        port = acceptor.local_endpoint().port();
        std::string scheme = tls ? "https://" : "http://";
        std::string host = endpoint.address().is_v6() ? "[" + options.host + "]" : options.host;
        hub = std::make_unique<ConnectionHub>(service, commits, scheme + host + ":" + std::to_string(port));
        rooms.SetTicketCheck(
            [hub = hub.get()](std::string_view ticket) { return hub->PlayerOfRoomTicket(ticket); });
    }

    void Accept() {
        acceptor.async_accept([this](beast::error_code ec, tcp::socket socket) {
            if (ec == asio::error::operation_aborted) return;
            if (!ec) Start(std::move(socket));
            Accept();
        });
    }

    void Start(tcp::socket socket) {
        beast::error_code ignored;
        socket.set_option(tcp::no_delay(true), ignored);
        if (tls) {
            std::make_shared<net::HttpSession<beast::ssl_stream<beast::tcp_stream>>>(
                beast::ssl_stream<beast::tcp_stream>(beast::tcp_stream(std::move(socket)), *tls), *hub, rooms)
                ->Run();
        } else {
            std::make_shared<net::HttpSession<beast::tcp_stream>>(beast::tcp_stream(std::move(socket)), *hub,
                                                                  rooms, [this] { return NextRoomLoop(); })
                ->Run();
        }
    }

    boost::asio::any_io_executor NextRoomLoop() {
        auto& loop = *roomLoops[nextRoomLoop++ % roomLoops.size()];
        return loop.get_executor();
    }

    void StartRoomLoops() {
        for (auto& loop : roomLoops) {
            roomWork.push_back(asio::make_work_guard(*loop));
            roomThreads.emplace_back([&loop] { loop->run(); });
        }
    }

    void StopRoomLoops() {
        roomWork.clear();
        for (auto& loop : roomLoops)
            loop->stop();
        for (auto& thread : roomThreads)
            thread.join();
        roomThreads.clear();
    }

    // Relay ticks close as their inputs arrive; this beat closes the ones whose grace ran out
    // and frees the seats whose keep has ended.
    void BeatRooms() {
        roomClock.expires_after(kRoomBeat);
        roomClock.async_wait([this](beast::error_code ec) {
            if (ec) return;
            rooms.Update(std::chrono::steady_clock::now());
            BeatRooms();
        });
    }

    static constexpr std::chrono::milliseconds kRoomBeat{10};
    // Loops for the room connections: a battle sends and hears about 120 frames a second, so a few
    // hundred battles at once are more than one thread can frame and write.
    static constexpr int kRoomLoops = 4;

    ServerOptions options;
    GameConfig config;
    storage::Database database;
    GameService service;
    std::unique_ptr<asio::ssl::context> tls;
    // One thread serves the game connections and replay files, so the hub needs no locks; the
    // room connections run on loops of their own, and the room service locks; the storage has a
    // thread of its own, which alone runs the game service.
    asio::io_context io{1};
    tcp::acceptor acceptor;
    asio::signal_set signals;
    asio::steady_timer roomClock;
    // Declared after the loop it posts to: its thread is joined before the loop goes.
    storage::CommitQueue commits;
    rooms::RoomService rooms;
    std::unique_ptr<ConnectionHub> hub;
    std::uint16_t port = 0;
    // Declared after the rooms and the hub: their sessions, gone with the loops, use both.
    std::vector<std::unique_ptr<asio::io_context>> roomLoops = [] {
        std::vector<std::unique_ptr<asio::io_context>> loops;
        for (int i = 0; i < kRoomLoops; ++i)
            loops.push_back(std::make_unique<asio::io_context>(1));
        return loops;
    }();
    std::vector<asio::executor_work_guard<asio::io_context::executor_type>> roomWork;
    std::vector<std::thread> roomThreads;
    std::size_t nextRoomLoop = 0;
};

GameServer::GameServer(ServerOptions options) : impl_(std::make_unique<Impl>(std::move(options))) {}

GameServer::~GameServer() = default;

std::uint16_t GameServer::Port() const {
    return impl_->port;
}

void GameServer::Run() {
    if (impl_->options.stopOnSignals) {
        impl_->signals.add(SIGTERM);
        impl_->signals.add(SIGINT);
        impl_->signals.async_wait([this](beast::error_code ec, int) {
            if (!ec) Stop();
        });
    }
    impl_->Accept();
    impl_->BeatRooms();
    impl_->StartRoomLoops();
    log::Info("the game server listens on port " + std::to_string(impl_->port));
    impl_->io.run();
    impl_->StopRoomLoops();
}

void GameServer::Stop() {
    asio::post(impl_->io, [impl = impl_.get()] {
        beast::error_code ignored;
        impl->acceptor.close(ignored);
        impl->signals.cancel(ignored);
        impl->roomClock.cancel();
        impl->io.stop();
    });
}

}  // namespace ombrel::server
