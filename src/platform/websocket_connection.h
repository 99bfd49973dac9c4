#pragma once
// The connection to a game server over one WebSocket (ws:// or wss://). The frame socket's worker
// connects, checks the server's certificate on wss and writes calls in the order they were sent;
// Poll() reads the server's frames into a ReplyQueue on the main thread and delivers them there.

#include "platform/backend_connection.h"
#include "platform/frame_socket.h"
#include "platform/server_address.h"

#include <memory>

namespace ombrel::platform {

// The settings' frame limit is the game protocol's own; only the time-out and trust store count.
std::unique_ptr<BackendConnection> MakeWebSocketConnection(ServerAddress address,
                                                           FrameSocketSettings settings = {});

}  // namespace ombrel::platform
