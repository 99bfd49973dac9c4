/*
 * Turns a server address into a websocket connection, and throws std::invalid_argument naming the
 * text when it does not parse as one.
 */
#include "app/server_line.h"

#include "platform/server_address.h"
#include "platform/websocket_connection.h"

#include <stdexcept>

namespace ombrel::app {

std::unique_ptr<platform::BackendConnection> MakeServerLine(const std::string& url) {
    auto address = platform::ParseServerAddress(url);
    if (!address) throw std::invalid_argument("not a game server address: " + url);
    return platform::MakeWebSocketConnection(*address);
}

}  // namespace ombrel::app
