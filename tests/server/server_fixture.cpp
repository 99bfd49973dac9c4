/*
 * Runs a game server on a background thread and talks to it over a real websocket, one blocking
 * call at a time. A test makes a data folder, starts the server over it, connects clients to its
 * port and sends requests through Call or Ok, which read on until a reply arrives. A failed read
 * or write marks the client closed for good, and later reads return at once.
 */
#include "server_fixture.h"

#include <gtest/gtest.h>
#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include <sys/socket.h>
#include <chrono>

namespace ombrel::server::testing {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace wire = protocol::wire;

std::filesystem::path GameDir() {
    return OMBREL_GAME_DIR;
}

std::filesystem::path FreshFolder(const std::string& name) {
    // The process id keeps test processes that run side by side apart. Within one process the same
    // name gives the same path, so a second call empties the folder the first one made.
    auto folder = std::filesystem::temp_directory_path() /
                  ("ombrel-server-test-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

RunningServer::RunningServer(std::filesystem::path dataDir, bool sandboxStore)
    : dataDir_(std::move(dataDir)) {
    ServerOptions options;
    options.dataDir = dataDir_;
    options.gameDir = GameDir();
    options.sandboxStore = sandboxStore;
    server_ = std::make_unique<GameServer>(std::move(options));
    // The thread borrows the server through a raw pointer, so the destructor has to stop and join
    // it before the members go. A std::thread destroyed while still joinable would end the
    // process.
    thread_ = std::thread([server = server_.get()] { server->Run(); });
}

RunningServer::~RunningServer() {
    server_->Stop();
    thread_.join();
}

struct TestClient::Impl {
    asio::io_context io;
    beast::websocket::stream<asio::ip::tcp::socket> socket{io};
    bool closed = false;
};

TestClient::TestClient(std::uint16_t port) : impl_(std::make_unique<Impl>()) {
    asio::ip::tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), port);
    impl_->socket.next_layer().connect(endpoint);
    // A server that never answers fails the test instead of hanging it: a read that waits this
    // long ends the connection.
    timeval timeout{3, 0};
    ::setsockopt(impl_->socket.next_layer().native_handle(), SOL_SOCKET, SO_RCVTIMEO, &timeout,
                 sizeof timeout);
    impl_->socket.handshake("127.0.0.1", std::string(wire::kSocketPath));
    impl_->socket.text(true);
}

TestClient::~TestClient() {
    beast::error_code ignored;
    impl_->socket.next_layer().close(ignored);
}

void TestClient::SendRaw(const std::string& frame) {
    beast::error_code ec;
    impl_->socket.write(asio::buffer(frame), ec);
    if (ec) impl_->closed = true;
}

std::optional<wire::ServerMessage> TestClient::Receive() {
    if (impl_->closed) return std::nullopt;
    beast::flat_buffer buffer;
    beast::error_code ec;
    impl_->socket.read(buffer, ec);
    if (ec) {
        impl_->closed = true;
        return std::nullopt;
    }
    return wire::DecodeServerMessage(beast::buffers_to_string(buffer.data()));
}

wire::Reply TestClient::Call(wire::ClientMessage::Body body) {
    std::int64_t id = nextId_++;
    SendRaw(wire::Encode(wire::ClientMessage{id, std::move(body)}));
    while (auto message = Receive()) {
        if (auto* reply = std::get_if<wire::Reply>(&*message)) {
            // A wrong id fails the test, but the reply is still returned, so the caller goes on
            // with it.
            EXPECT_EQ(reply->requestId, id);
            return *reply;
        }
    }
    ADD_FAILURE() << "no reply to request " << id;
    return wire::Failure(id, "NO_REPLY", "the connection closed or timed out");
}

nlohmann::json TestClient::Ok(wire::ClientMessage::Body body) {
    wire::Reply reply = Call(std::move(body));
    if (reply.error) {
        ADD_FAILURE() << "refused: " << reply.error->code << " " << reply.error->message;
        // Chained lookups on an empty object give null instead of throwing, though turning that
        // null into a number or string still throws.
        return nlohmann::json::object();
    }
    return nlohmann::json::parse(reply.scriptData);
}

std::string TestClient::LogIn(const std::string& deviceId) {
    return Ok(wire::DeviceAuth{deviceId}).value("userId", "");
}

bool TestClient::IsClosed() {
    // Messages still queued are read and thrown away until a read fails.
    while (Receive()) {
    }
    return impl_->closed;
}

protocol::EventRequest Event(const std::string& key) {
    return protocol::EventRequest(key);
}

}  // namespace ombrel::server::testing
