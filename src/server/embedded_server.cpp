/*
 * Runs a GameServer on its own thread from construction to destruction.
 */
#include "server/embedded_server.h"

namespace ombrel::server {

EmbeddedServer::EmbeddedServer(const std::filesystem::path& dataDir, const std::filesystem::path& gameDir) {
    ServerOptions options;
    options.dataDir = dataDir;
    options.gameDir = gameDir;
    options.sandboxStore = true;
    server_ = std::make_unique<GameServer>(std::move(options));
    thread_ = std::thread([server = server_.get()] { server->Run(); });
}

EmbeddedServer::~EmbeddedServer() {
    // Run must be told to end first, because join waits for it; server_ is destroyed after both,
    // so the thread's raw pointer stays valid.
    server_->Stop();
    thread_.join();
}

}  // namespace ombrel::server
