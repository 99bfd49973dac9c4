#pragma once
// The game server inside the game: the same server on its own thread, on a free loopback port,
// with store purchases granted, so that the game needs nothing else to play.

#include "server/game_server.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <thread>

namespace ombrel::server {

class EmbeddedServer {
public:
    // Throws what the server's start throws (a held data folder, a bad game file).
    EmbeddedServer(const std::filesystem::path& dataDir, const std::filesystem::path& gameDir);
    ~EmbeddedServer();
    EmbeddedServer(const EmbeddedServer&) = delete;
    EmbeddedServer& operator=(const EmbeddedServer&) = delete;

    std::uint16_t Port() const { return server_->Port(); }

private:
    std::unique_ptr<GameServer> server_;
    std::thread thread_;
};

}  // namespace ombrel::server
