#pragma once
// The connection to a game server over one WebSocket (ws:// or wss://). A worker thread owns the
// socket: it connects, checks the server's certificate on wss, writes calls in the order they
// were sent and reads the server's frames into a ReplyQueue that the main thread drains in
// Poll(). The networking library stays inside the source file.

#include "platform/backend_connection.h"
#include "platform/server_address.h"

#include <chrono>
#include <memory>

namespace ombrel::platform {

struct ConnectionSettings {
    std::chrono::seconds connectTimeout{8};
    // A trust store file for wss; empty uses the system's.
    std::string certificateFile;
};

std::unique_ptr<BackendConnection> MakeWebSocketConnection(ServerAddress address, ConnectionSettings settings = {});

}  // namespace ombrel::platform
