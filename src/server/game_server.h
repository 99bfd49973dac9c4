#pragma once
// The game server: one port that serves the game connection over WebSocket and replay files over
// HTTP, optionally under TLS. Construction opens the storage, checks the game files and binds the
// port, so every start-up fault is thrown before anything is served. Run serves on the calling
// thread until Stop (from any thread) or, when asked, SIGTERM or SIGINT.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace ombrel::server {

struct ServerOptions {
    std::string host = "127.0.0.1";
    std::uint16_t port = 0;  // 0 picks a free port
    std::filesystem::path dataDir;
    std::filesystem::path gameDir;  // the folder of game files
    std::optional<std::filesystem::path> tlsCert;
    std::optional<std::filesystem::path> tlsKey;
    bool sandboxStore = false;  // grant store purchases, which carry no real receipt
    bool stopOnSignals = false;
};

class GameServer {
public:
    explicit GameServer(ServerOptions options);
    ~GameServer();
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    std::uint16_t Port() const;
    void Run();
    void Stop();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace ombrel::server
