#pragma once
// A player's game connection to a server on a loopback port, logged in with a device of its own
// for as long as it lives: what a room client needs before it may meet anyone.

#include "protocol/envelope.h"

#include <unistd.h>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <nlohmann/json.hpp>

#include <string>

namespace ombrel::online::testing {

class LoginLine {
public:
    explicit LoginLine(std::uint16_t port) {
        static int made = 0;
        const std::string device =
            "room-player-" + std::to_string(::getpid()) + "-" + std::to_string(++made) + "-0123456789";
        namespace wire = protocol::wire;
        boost::beast::error_code ec;
        socket_.next_layer().connect({boost::asio::ip::make_address("127.0.0.1"), port}, ec);
        if (!ec) socket_.handshake("127.0.0.1", std::string(wire::kSocketPath), ec);
        if (!ec)
            socket_.write(boost::asio::buffer(wire::Encode(wire::ClientMessage{1, wire::DeviceAuth{device}})),
                          ec);
        boost::beast::flat_buffer buffer;
        if (!ec) socket_.read(buffer, ec);
        if (ec) return;
        auto message = wire::DecodeServerMessage(boost::beast::buffers_to_string(buffer.data()));
        const auto* reply = std::get_if<wire::Reply>(&message);
        if (!reply || reply->error) return;
        auto data = nlohmann::json::parse(reply->scriptData);
        ticket_ = data.value("roomTicket", "");
        userId_ = data.value("userId", "");
    }
    ~LoginLine() {
        boost::beast::error_code ignored;
        socket_.next_layer().close(ignored);
    }
    LoginLine(const LoginLine&) = delete;
    LoginLine& operator=(const LoginLine&) = delete;

    // Empty when the server could not be reached.
    const std::string& RoomTicket() const { return ticket_; }
    const std::string& UserId() const { return userId_; }

private:
    boost::asio::io_context io_;
    boost::beast::websocket::stream<boost::asio::ip::tcp::socket> socket_{io_};
    std::string ticket_;
    std::string userId_;
};

}  // namespace ombrel::online::testing
