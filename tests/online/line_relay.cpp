/*
 * Carries bytes both ways between clients on a loopback port and the server's own port, opening
 * one server connection for each client it accepts. A single worker thread owns the carried
 * sockets, so the test's thread steers it through atomic flags alone. A cut or a stop takes effect
 * on the loop's next pass, not inside the call that asks for it.
 */
#include "online/line_relay.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>
#include <utility>
#include <vector>

namespace ombrel::online::testing {
namespace {

sockaddr_in Loopback(std::uint16_t port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

}  // namespace

LineRelay::LineRelay(std::uint16_t serverPort) : serverPort_(serverPort) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    // Port 0 lets the system choose a free port; getsockname then writes the choice back into this
    // address.
    sockaddr_in address = Loopback(0);
    socklen_t length = sizeof address;
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener_, 8) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        throw std::runtime_error("the relay cannot listen");
    }
    port_ = ntohs(address.sin_port);
    // Started last, because Run uses the listener at once.
    thread_ = std::thread([this] { Run(); });
}

LineRelay::~LineRelay() {
    stop_ = true;
    // Run still polls and accepts on the listener, so it must have returned before that descriptor
    // is closed.
    thread_.join();
    ::close(listener_);
}

void LineRelay::Run() {
    std::vector<std::pair<int, int>> pairs;  // the game's side and the server's
    auto close = [](std::pair<int, int>& pair) {
        ::close(pair.first);
        ::close(pair.second);
        // The -1 marks the pair for removal after the loop; erasing at once would shift the
        // indexes that match pairs to poll entries.
        pair = {-1, -1};
    };
    while (!stop_) {
        // Entry 0 is the listener, and pair i has entries 1 + 2i and 2 + 2i.
        std::vector<pollfd> polled{{listener_, POLLIN, 0}};
        for (const auto& [game, server] : pairs) {
            polled.push_back({game, POLLIN, 0});
            polled.push_back({server, POLLIN, 0});
        }
        ::poll(polled.data(), polled.size(), 5);
        if (polled[0].revents & POLLIN) {
            const int game = ::accept(listener_, nullptr, nullptr);
            ++connections_;
            const int server = ::socket(AF_INET, SOCK_STREAM, 0);
            const sockaddr_in address = Loopback(serverPort_);
            std::pair<int, int> pair{game, server};
            if (down_ || game < 0 ||
                ::connect(server, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
                close(pair);
            } else {
                pairs.push_back(pair);
            }
        }
        for (std::size_t i = 0; i < pairs.size(); ++i) {
            auto& pair = pairs[i];
            bool lost = down_;
            for (int side = 0; side < 2 && !lost; ++side) {
                // A pair accepted in this pass was not polled yet: with one older pair there are
                // three entries, and the new pair would look at 3 and 4.
                if (polled.size() <= 1 + 2 * i + side || !polled[1 + 2 * i + side].revents) continue;
                const int from = side == 0 ? pair.first : pair.second;
                const int to = side == 0 ? pair.second : pair.first;
                char buffer[65536];
                const auto read = ::recv(from, buffer, sizeof buffer, 0);
                // Zero means the peer closed, and a short send counts as a loss too. MSG_NOSIGNAL
                // turns a write to a closed peer into an error instead of a signal that ends the
                // process.
                lost = read <= 0 || ::send(to, buffer, static_cast<std::size_t>(read), MSG_NOSIGNAL) != read;
            }
            if (lost) close(pair);
        }
        std::erase_if(pairs, [](const auto& pair) { return pair.first < 0; });
    }
    for (auto& pair : pairs)
        close(pair);
}

}  // namespace ombrel::online::testing
