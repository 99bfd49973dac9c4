#pragma once
// A game server's address: "ws://host:port/path" or "wss://host:port/path". Anything else, a
// missing host or a port that is no number in range, is refused, so a setting cannot point the
// game at another kind of service.

#include <optional>
#include <string>
#include <string_view>

namespace ombrel::platform {

struct ServerAddress {
    bool secure = false;
    std::string host;
    std::string port;
    std::string path = "/";

    bool operator==(const ServerAddress&) const = default;
};

std::optional<ServerAddress> ParseServerAddress(std::string_view url);

}  // namespace ombrel::platform
