#pragma once
// A real game server on a loopback port, over a fresh data folder, and a blocking client that
// speaks the connection's wire form to it.

#include "protocol/envelope.h"
#include "server/game_server.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace ombrel::server::testing {

std::filesystem::path GameDir();
std::filesystem::path FreshFolder(const std::string& name);

class RunningServer {
public:
    explicit RunningServer(std::filesystem::path dataDir, bool sandboxStore = false);
    ~RunningServer();
    std::uint16_t Port() const { return server_->Port(); }
    const std::filesystem::path& DataDir() const { return dataDir_; }

private:
    std::filesystem::path dataDir_;
    std::unique_ptr<GameServer> server_;
    std::thread thread_;
};

class TestClient {
public:
    explicit TestClient(std::uint16_t port);
    ~TestClient();

    void SendRaw(const std::string& frame);
    // The next server message; nothing once the connection closed or three seconds passed.
    std::optional<protocol::wire::ServerMessage> Receive();
    // Sends a message and returns the reply to it, skipping pushed messages.
    protocol::wire::Reply Call(protocol::wire::ClientMessage::Body body);
    // A successful reply's script data, parsed; a failing test otherwise.
    nlohmann::json Ok(protocol::wire::ClientMessage::Body body);
    std::string LogIn(const std::string& deviceId);
    bool IsClosed();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::int64_t nextId_ = 1;
};

protocol::EventRequest Event(const std::string& key);

}  // namespace ombrel::server::testing
