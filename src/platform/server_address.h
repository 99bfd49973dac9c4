#pragma once
// A game server's address: "ws://host:port/path" or "wss://host:port/path". Anything else, a
// missing host or a port that is no number in range, is refused, so a setting cannot point the
// game at another kind of service. An address without a path ("ws://host:port" or ending in "/")
// means the game connection's own path on that server, so players can type just host and port.

#include <optional>
#include <string>
#include <string_view>

#include "protocol/envelope.h"

namespace ombrel::platform {

struct ServerAddress {
    bool secure = false;
    std::string host;
    std::string port;
    std::string path = std::string(protocol::wire::kSocketPath);

    bool operator==(const ServerAddress&) const = default;
};

std::optional<ServerAddress> ParseServerAddress(std::string_view url);

}  // namespace ombrel::platform
