#include "platform/server_address.h"
#include "platform/websocket_connection.h"
#include "protocol/envelope.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace ombrel::platform {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
using tcp = asio::ip::tcp;

// A server of one connection: it answers each call with `answer`, which may also push or close.
class LoopbackServer {
public:
    using Answer = std::function<std::vector<protocol::wire::ServerMessage>(const protocol::wire::ClientMessage&)>;

    explicit LoopbackServer(Answer answer) : acceptor_(io_, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0)),
                                             answer_(std::move(answer)) {
        port_ = acceptor_.local_endpoint().port();
        thread_ = std::thread([this] { Serve(); });
    }
    ~LoopbackServer() {
        stop_ = true;
        beast::error_code ignored;
        acceptor_.close(ignored);
        if (socket_) socket_->next_layer().close(ignored);
        thread_.join();
    }
    std::string Url() const { return "ws://127.0.0.1:" + std::to_string(port_) + "/socket"; }
    void CloseAfter(int calls) { closeAfter_ = calls; }

private:
    void Serve() {
        beast::error_code error;
        tcp::socket raw(io_);
        acceptor_.accept(raw, error);
        if (error) return;
        socket_ = std::make_unique<beast::websocket::stream<tcp::socket>>(std::move(raw));
        socket_->accept(error);
        int calls = 0;
        while (!error && !stop_) {
            beast::flat_buffer buffer;
            socket_->read(buffer, error);
            if (error) break;
            const auto call = protocol::wire::DecodeClientMessage(beast::buffers_to_string(buffer.data()));
            for (const auto& message : answer_(call)) {
                socket_->text(true);
                socket_->write(asio::buffer(protocol::wire::Encode(message)), error);
            }
            if (++calls == closeAfter_) {
                socket_->next_layer().close(error);
                break;
            }
        }
    }

    asio::io_context io_;
    tcp::acceptor acceptor_;
    Answer answer_;
    unsigned short port_ = 0;
    std::unique_ptr<beast::websocket::stream<tcp::socket>> socket_;
    std::thread thread_;
    std::atomic<bool> stop_ = false;
    std::atomic<int> closeAfter_ = -1;
};

struct Listener final : BackendPushListener {
    void OnAvailability(bool available) override { availability.push_back(available); }
    void OnScriptMessage(const std::string& data) override { messages.push_back(data); }
    void OnUploadComplete(const std::string& id, const std::string& match) override { uploads.push_back(id + "@" + match); }
    void OnLoginEnded() override { ++loginsEnded; }
    std::vector<bool> availability;
    std::vector<std::string> messages, uploads;
    int loginsEnded = 0;
};

// Polls until the condition holds or two seconds pass.
template <class Condition>
bool PollUntil(BackendConnection& connection, Condition condition) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!condition() && std::chrono::steady_clock::now() < until) {
        connection.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return condition();
}

TEST(WebSocketConnection, RepliesAndPushesArriveInServerOrderOnPollOnly) {
    LoopbackServer server([](const protocol::wire::ClientMessage& call) -> std::vector<protocol::wire::ServerMessage> {
        const auto& event = std::get<protocol::EventRequest>(call.body);
        if (event.Key() == "Refused") return {protocol::wire::Failure(call.requestId, "REFUSED", "no")};
        return {protocol::wire::PushedMessage{R"({"MESSAGE_TYPE":"PING"})"},
                protocol::wire::Success(call.requestId, R"({"echo":")" + event.Key() + R"("})"),
                protocol::wire::UploadComplete{"UP-1", "M-1"}};
    });
    auto connection = MakeWebSocketConnection(*ParseServerAddress(server.Url()));
    Listener listener;
    connection->SetPushListener(&listener);
    connection->Start();
    std::vector<std::string> heard;
    connection->Send(protocol::EventRequest("First"), [&](BackendReply r) { heard.push_back(r.scriptData); });
    connection->Send(protocol::EventRequest("Refused"), [&](BackendReply r) {
        ASSERT_TRUE(r.Failed());
        EXPECT_FALSE(r.lineLost) << "the server answered, with an error";
        heard.push_back(*r.error);
    });
    EXPECT_TRUE(heard.empty()) << "never inside the sending call";
    ASSERT_TRUE(PollUntil(*connection, [&] { return heard.size() == 2; }));
    EXPECT_EQ(heard[0], R"({"echo":"First"})");
    EXPECT_NE(heard[1].find("REFUSED"), std::string::npos);
    EXPECT_EQ(listener.availability, std::vector<bool>{true});
    EXPECT_EQ(listener.messages, std::vector<std::string>{R"({"MESSAGE_TYPE":"PING"})"});
    EXPECT_EQ(listener.uploads, std::vector<std::string>{"UP-1@M-1"});
}

TEST(WebSocketConnection, ADroppedLineFailsEveryWaitingCall) {
    LoopbackServer server([](const protocol::wire::ClientMessage&) { return std::vector<protocol::wire::ServerMessage>{}; });
    server.CloseAfter(2);
    auto connection = MakeWebSocketConnection(*ParseServerAddress(server.Url()));
    Listener listener;
    connection->SetPushListener(&listener);
    connection->Start();
    int failed = 0;
    for (int i = 0; i < 2; ++i)
        connection->Send(protocol::EventRequest("Waits"), [&](BackendReply r) { failed += r.lineLost ? 1 : 0; });
    ASSERT_TRUE(PollUntil(*connection, [&] { return failed == 2; }));
    EXPECT_EQ(listener.availability, (std::vector<bool>{true, false}));
    // A call after the drop fails as well, and is no answer of the server's either.
    connection->Send(protocol::EventRequest("Late"), [&](BackendReply r) { failed += r.lineLost ? 1 : 0; });
    ASSERT_TRUE(PollUntil(*connection, [&] { return failed == 3; }));
}

TEST(WebSocketConnection, AnUnreachableServerAnswersTheWaitAndEveryCall) {
    // A port nobody listens on: bind one, learn its number, let it go.
    unsigned short port = 0;
    {
        asio::io_context io;
        tcp::acceptor probe(io, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0));
        port = probe.local_endpoint().port();
    }
    auto connection = MakeWebSocketConnection(*ParseServerAddress("ws://127.0.0.1:" + std::to_string(port) + "/socket"));
    Listener listener;
    connection->SetPushListener(&listener);
    connection->Start();
    bool failed = false;
    connection->Send(protocol::EventRequest("Lost"), [&](BackendReply r) { failed = r.Failed() && r.lineLost; });
    ASSERT_TRUE(PollUntil(*connection, [&] { return failed && !listener.availability.empty(); }));
    EXPECT_EQ(listener.availability, std::vector<bool>{false});
}

}  // namespace
}  // namespace ombrel::platform
