// The room connection's frames as a WebSocket client library sends them: pings are answered, a
// message sent in pieces is read whole, and a frame against the rules ends that line and no other.
#include "online/online_fixture.h"
#include "protocol/room_wire.h"

#include <gtest/gtest.h>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include <sys/socket.h>
#include <sys/time.h>

#include <string>
#include <vector>

namespace ombrel::online::testing {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
namespace wire = protocol::rooms;
using tcp = asio::ip::tcp;

struct RoomLine {
    explicit RoomLine(std::uint16_t port) {
        ws.next_layer().connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), port));
        // A server that never answers fails the test instead of holding it.
        timeval limit{5, 0};
        ::setsockopt(ws.next_layer().native_handle(), SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
        ws.handshake("127.0.0.1", std::string(wire::kRoomsPath));
    }
    void Greet() {
        ws.text(true);
        ws.write(asio::buffer(wire::Encode(wire::ClientFrame{wire::Hello{"7", "Ana", {}, ""}})));
    }
    // The next message, or empty when the line closed (its close frame's status in `closedWith`).
    std::string Read() {
        beast::flat_buffer buffer;
        beast::error_code ec;
        ws.read(buffer, ec);
        if (ec == websocket::error::closed) closedWith = ws.reason().code;
        return ec ? std::string() : beast::buffers_to_string(buffer.data());
    }

    asio::io_context io;
    websocket::stream<tcp::socket> ws{io};
    int closedWith = 0;
};

TEST_F(Online, ARoomLineAnswersPingsReadsAMessageInPiecesAndClosesAfterARefusal) {
    RoomLine line(server->Port());
    std::vector<std::string> pongs;
    line.ws.control_callback([&](websocket::frame_type kind, beast::string_view payload) {
        if (kind == websocket::frame_type::pong) pongs.emplace_back(payload);
    });
    line.ws.ping("are you there");
    // A greeting without a ticket, in pieces of eight bytes: read whole, answered, and the line closes.
    line.ws.auto_fragment(true);
    line.ws.write_buffer_bytes(8);
    line.Greet();
    EXPECT_NE(line.Read().find("NotLoggedIn"), std::string::npos);
    EXPECT_EQ(pongs, std::vector<std::string>{"are you there"});
    EXPECT_EQ(line.Read(), "");
    EXPECT_EQ(line.closedWith, websocket::close_code::policy_error);
}

TEST_F(Online, ARoomFrameAgainstTheRulesEndsThatLineAndNoOther) {
    struct Broken {
        const char* what;
        std::vector<std::uint8_t> bytes;
        int closedWith;
    };
    const std::vector<Broken> cases = {
        {"unmasked, as only a server sends", {0x82, 0x02, 0x01, 0x02}, websocket::close_code::protocol_error},
        {"a reserved bit set", {0xC2, 0x80, 0, 0, 0, 0}, websocket::close_code::protocol_error},
        {"an unknown kind", {0x83, 0x80, 0, 0, 0, 0}, websocket::close_code::protocol_error},
        {"a continuation of nothing", {0x80, 0x80, 0, 0, 0, 0}, websocket::close_code::protocol_error},
        {"a ping too long", {0x89, 0xFE, 0x00, 0x7E}, websocket::close_code::protocol_error},
        {"a ping in pieces", {0x09, 0x80, 0, 0, 0, 0}, websocket::close_code::protocol_error},
        {"beyond any message's size", {0x82, 0xFF, 0, 0, 0, 1, 0, 0, 0, 0}, websocket::close_code::too_big},
    };
    for (const auto& broken : cases) {
        SCOPED_TRACE(broken.what);
        RoomLine line(server->Port());
        asio::write(line.ws.next_layer(), asio::buffer(broken.bytes));
        EXPECT_EQ(line.Read(), "");
        EXPECT_EQ(line.closedWith, broken.closedWith);
    }
    RoomLine other(server->Port());
    other.Greet();
    EXPECT_NE(other.Read().find("NotLoggedIn"), std::string::npos);
}

}  // namespace
}  // namespace ombrel::online::testing
