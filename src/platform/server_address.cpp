#include "platform/server_address.h"

#include <cctype>
#include <charconv>

namespace ombrel::platform {

std::optional<ServerAddress> ParseServerAddress(std::string_view url) {
    ServerAddress address;
    if (url.starts_with("wss://")) {
        address.secure = true;
        url.remove_prefix(6);
    } else if (url.starts_with("ws://")) {
        url.remove_prefix(5);
    } else {
        return std::nullopt;
    }
    const auto slash = url.find('/');
    std::string_view authority = url.substr(0, slash);
    if (slash != std::string_view::npos && url.substr(slash) != "/")
        address.path = std::string(url.substr(slash));
    if (authority.find('@') != std::string_view::npos) return std::nullopt;  // no credentials in addresses
    std::string_view port = address.secure ? "443" : "80";
    if (const auto colon = authority.rfind(':'); colon != std::string_view::npos) {
        port = authority.substr(colon + 1);
        authority = authority.substr(0, colon);
        int number = 0;
        const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), number);
        if (error != std::errc() || end != port.data() + port.size() || number < 1 || number > 65535)
            return std::nullopt;
    }
    if (authority.empty()) return std::nullopt;
    for (const char c : authority) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-') return std::nullopt;
    }
    address.host = std::string(authority);
    address.port = std::string(port);
    return address;
}

}  // namespace ombrel::platform
