/*
 * Runs the WebSocket connection against a small server on a loopback port and checks what reaches
 * the game's callbacks. LoopbackServer answers on a thread of its own, while replies and pushes
 * are handled on the test's thread when it polls. A test sets how the server hangs up before it
 * starts the connection, sends its calls, and polls until the awaited result is in. Login supplies
 * the answers that let a later line take up the login of the first.
 */
#include "platform/websocket_connection.h"
#include "core/clock.h"
#include "platform/server_address.h"
#include "protocol/envelope.h"

#include <gtest/gtest.h>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace ombrel::platform {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
using tcp = asio::ip::tcp;

// A server that takes one connection after another and answers each call with `answer`, given
// the number of the connection (0 for the first). It may close the first line after some calls,
// and close every later line as soon as it opens, as a server still coming up would.
class LoopbackServer {
public:
    using Answer = std::function<std::vector<protocol::wire::ServerMessage>(
        int line, const protocol::wire::ClientMessage&)>;

    // Port 0 lets the system pick a free port, which is read back before the thread starts. The
    // acceptor already listens at that point, so a client may connect as soon as the constructor
    // returns, even if Serve has not reached accept yet.
    explicit LoopbackServer(Answer answer)
        : acceptor_(io_, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0)), answer_(std::move(answer)) {
        port_ = acceptor_.local_endpoint().port();
        thread_ = std::thread([this] { Serve(); });
    }
    // The order matters: stop_ is set first, so that whichever call wakes the thread, its next
    // look at the flag ends the loop. The join comes last, before the members the thread uses are
    // destroyed.
    ~LoopbackServer() {
        stop_ = true;
        beast::error_code ignored;
        {
            // Serve creates and resets socket_ under the same mutex, so the pointer can't vanish
            // between the check and the close.
            std::lock_guard lock(mutex_);
            if (socket_) socket_->next_layer().close(ignored);
        }
        // A knock wakes a server waiting for the next line.
        asio::io_context io;
        tcp::socket knock(io);
        // The connect error is ignored, because the thread may have left its loop already.
        knock.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), port_), ignored);
        thread_.join();
    }
    std::string Url() const { return "ws://127.0.0.1:" + std::to_string(port_) + "/socket"; }
    void CloseFirstLineAfter(int calls) { closeAfter_ = calls; }
    void CloseLinesAtOnce(bool close) { closeAtOnce_ = close; }
    // Includes lines that were closed at once, so it also counts the client's failed tries.
    int Lines() const { return lines_; }
    // Every call heard, as "line:what".
    std::vector<std::string> Heard() {
        std::lock_guard lock(mutex_);
        return heard_;
    }

private:
    // Gives a call a short text that tests can compare, such as "login device-1 resuming L-1" for
    // a login that names an earlier one, or an event's key.
    static std::string Describe(const protocol::wire::ClientMessage& call) {
        if (const auto* auth = std::get_if<protocol::wire::DeviceAuth>(&call.body))
            return "login " + auth->deviceId + (auth->resumes.empty() ? "" : " resuming " + auth->resumes);
        if (const auto* event = std::get_if<protocol::EventRequest>(&call.body)) return event->Key();
        return "other";
    }

    // Serves one line at a time: the next client is accepted after the current line has been
    // closed and its socket reset.
    void Serve() {
        while (!stop_) {
            beast::error_code error;
            tcp::socket raw(io_);
            acceptor_.accept(raw, error);
            // The destructor's knock arrives here as an ordinary connection, and stop_ tells it
            // apart.
            if (error || stop_) return;
            // Takes the count before raising it, so the first line is 0, and raises it before the
            // early close below.
            const int line = lines_++;
            // This happens before the WebSocket handshake, so to the client the line never opened.
            if (line > 0 && closeAtOnce_) continue;  // the socket closes as it goes out of scope
            {
                std::lock_guard lock(mutex_);
                socket_ = std::make_unique<beast::websocket::stream<tcp::socket>>(std::move(raw));
            }
            // The server's side of the handshake. If it fails, the loop below is skipped and the
            // line is closed.
            socket_->accept(error);
            int calls = 0;
            while (!error && !stop_) {
                // A new buffer for each message, because read appends to what the buffer already
                // holds.
                beast::flat_buffer buffer;
                socket_->read(buffer, error);
                if (error) break;
                const auto call =
                    protocol::wire::DecodeClientMessage(beast::buffers_to_string(buffer.data()));
                {
                    std::lock_guard lock(mutex_);
                    // Noted before the answer goes out, so a test that has seen the reply finds
                    // the call in Heard.
                    heard_.push_back(std::to_string(line) + ":" + Describe(call));
                }
                for (const auto& message : answer_(line, call)) {
                    socket_->text(true);
                    socket_->write(asio::buffer(protocol::wire::Encode(message)), error);
                }
                // The check follows the answers. With a limit of 2, whatever the second call is
                // answered with is still sent, and then the line closes.
                if (line == 0 && ++calls == closeAfter_) break;
            }
            std::lock_guard lock(mutex_);
            // Closes the TCP socket with no WebSocket closing handshake, which is how a lost line
            // looks to the client.
            socket_->next_layer().close(error);
            socket_.reset();
        }
    }

    asio::io_context io_;
    tcp::acceptor acceptor_;
    Answer answer_;
    unsigned short port_ = 0;
    std::mutex mutex_;
    std::unique_ptr<beast::websocket::stream<tcp::socket>> socket_;
    std::vector<std::string> heard_;
    std::thread thread_;
    std::atomic<bool> stop_ = false;
    // The call count starts at 1, so -1 never matches and the line stays open.
    std::atomic<int> closeAfter_ = -1;
    std::atomic<bool> closeAtOnce_ = false;
    std::atomic<int> lines_ = 0;
};

// Records pushes in the order they are handed over. Tests that care how a resumed login and
// ordinary replies interleave write their replies into heard as well.
struct Listener final : BackendPushListener {
    void OnAvailability(bool available) override { availability.push_back(available); }
    void OnScriptMessage(const std::string& data) override { messages.push_back(data); }
    void OnUploadComplete(const std::string& id, const std::string& match) override {
        uploads.push_back(id + "@" + match);
    }
    void OnLoginEnded() override { ++loginsEnded; }
    void OnLoginResumed(const std::string& data) override {
        heard.push_back("resumed");
        resumed = data;
    }
    std::vector<bool> availability;
    std::vector<std::string> messages, uploads;
    int loginsEnded = 0;
    std::vector<std::string> heard;  // resumed logins and the replies of a test's calls, in order
    std::string resumed;             // the last resumed login's reply
};

// A device login answered as the game server answers it: the first line's login is L-1, and a
// login that names it is taken up again, with the line's own room ticket.
std::vector<protocol::wire::ServerMessage> Login(int line, const protocol::wire::ClientMessage& call,
                                                 bool takeUp = true) {
    const auto& auth = std::get<protocol::wire::DeviceAuth>(call.body);
    // With takeUp false the login still succeeds but says "resumed":false, even when it names L-1.
    const bool resumed = takeUp && auth.resumes == "L-1";
    return {
        protocol::wire::Success(call.requestId, std::string(R"({"userId":"P-1","loginId":"L-1","resumed":)") +
                                                    (resumed ? "true" : "false") + R"(,"roomTicket":"K-)" +
                                                    std::to_string(line) + R"("})")};
}

// Polls until the condition holds or the time (two seconds unless told) passes.
template <class Condition>
bool PollUntil(BackendConnection& connection, Condition condition,
               std::chrono::milliseconds limit = std::chrono::seconds(2)) {
    // The limit runs on the real clock, so it also ends while a test holds a ManualClock still.
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!condition() && std::chrono::steady_clock::now() < until) {
        connection.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Asked once more after the loop, so a result brought by the last Poll still counts.
    return condition();
}

TEST(WebSocketConnection, RepliesAndPushesArriveInServerOrderOnPollOnly) {
    LoopbackServer server(
        [](int, const protocol::wire::ClientMessage& call) -> std::vector<protocol::wire::ServerMessage> {
            const auto& event = std::get<protocol::EventRequest>(call.body);
            if (event.Key() == "Refused") return {protocol::wire::Failure(call.requestId, "REFUSED", "no")};
            // An accepted call is answered with a push, its reply and an upload notice, in that
            // order. "Refused" brings a failure alone, so one message and one upload are expected
            // in all.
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
    // Both calls were made right after Start, with no wait for the line to open, and no callback
    // has run because nothing has polled yet.
    EXPECT_TRUE(heard.empty()) << "never inside the sending call";
    ASSERT_TRUE(PollUntil(*connection, [&] { return heard.size() == 2; }));
    EXPECT_EQ(heard[0], R"({"echo":"First"})");
    EXPECT_NE(heard[1].find("REFUSED"), std::string::npos);
    EXPECT_EQ(listener.availability, std::vector<bool>{true});
    EXPECT_EQ(listener.messages, std::vector<std::string>{R"({"MESSAGE_TYPE":"PING"})"});
    // The upload notice was sent before the answer to "Refused", so once both replies are in it
    // must have arrived too.
    EXPECT_EQ(listener.uploads, std::vector<std::string>{"UP-1@M-1"});
}

// The line drops under a call: that call fails, for it may have been carried out. Calls made
// while the line is down wait; the line comes back, the login is taken up before anything else,
// the listener hears of it, and the held calls go out in the order they were made.
TEST(WebSocketConnection, ADroppedLineIsOpenedAgainAndTakesItsLoginUpBeforeTheHeldCalls) {
    LoopbackServer server(
        [](int line,
           const protocol::wire::ClientMessage& call) -> std::vector<protocol::wire::ServerMessage> {
            if (std::holds_alternative<protocol::wire::DeviceAuth>(call.body)) return Login(line, call);
            const auto& event = std::get<protocol::EventRequest>(call.body);
            // Left without an answer, so that the call is still open when the line drops.
            if (event.Key() == "Waits") return {};
            return {protocol::wire::Success(call.requestId, R"({"echo":")" + event.Key() + R"("})")};
        });
    // The login is the first call and "Waits" the second, so the line closes right after "Waits"
    // is heard.
    server.CloseFirstLineAfter(2);
    auto connection = MakeWebSocketConnection(*ParseServerAddress(server.Url()));
    Listener listener;
    connection->SetPushListener(&listener);
    connection->Start();
    auto hear = [&](BackendReply r) { listener.heard.push_back(r.lineLost ? "lost" : r.scriptData); };
    connection->Send(DeviceLogin{"device-1"}, hear);
    connection->Send(protocol::EventRequest("Waits"), hear);
    ASSERT_TRUE(PollUntil(*connection, [&] { return listener.heard.size() == 2; }));
    EXPECT_EQ(listener.heard[1], "lost") << "a call the line carried is never sent twice";
    // The line opened and then dropped, each reported once.
    EXPECT_EQ(listener.availability, (std::vector<bool>{true, false}));

    listener.heard.clear();
    // Both calls are made while the line is down, so they test the holding and its order.
    connection->Send(protocol::EventRequest("First"), hear);
    connection->Send(protocol::EventRequest("Second"), hear);
    // The three entries are the resumed login, written by the listener, and the two replies. This
    // test runs on the real clock, so the pause before the new try falls within the two seconds.
    ASSERT_TRUE(PollUntil(*connection, [&] { return listener.heard.size() == 3; }));
    EXPECT_EQ(listener.heard,
              (std::vector<std::string>{"resumed", R"({"echo":"First"})", R"({"echo":"Second"})"}));
    // K-1 is the ticket of the new line; the first line's was K-0, so the listener got the fresh
    // reply and not a stored one.
    EXPECT_NE(listener.resumed.find(R"("roomTicket":"K-1")"), std::string::npos) << listener.resumed;
    EXPECT_EQ(listener.availability, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(server.Heard(),
              (std::vector<std::string>{"0:login device-1", "0:Waits", "1:login device-1 resuming L-1",
                                        "1:First", "1:Second"}));
    EXPECT_EQ(listener.loginsEnded, 0);
}

// Lines that close as soon as they open are tried again less and less often.
TEST(WebSocketConnection, AServerThatStaysAwayIsAskedLessAndLessOften) {
    // Installed before the connection is made. The retry waits follow this clock, so the test can
    // step to just before and just onto a wait without sleeping it out.
    ManualClock clock;
    ScopedClock installed(clock);
    LoopbackServer server([](int, const protocol::wire::ClientMessage&) {
        return std::vector<protocol::wire::ServerMessage>{};
    });
    // The first line opens normally and drops after one call; from then on each new line is closed
    // as soon as it is accepted.
    server.CloseFirstLineAfter(1);
    server.CloseLinesAtOnce(true);
    auto connection = MakeWebSocketConnection(*ParseServerAddress(server.Url()));
    Listener listener;
    connection->SetPushListener(&listener);
    connection->Start();
    connection->Send(protocol::EventRequest("Drops"), [](BackendReply) {});
    // Two entries mean opened and then dropped, so the first wait has begun before the clock is
    // moved.
    ASSERT_TRUE(PollUntil(*connection, [&] { return listener.availability.size() == 2; }));
    // The waits double from the first: 0.5 s, 1 s, 2 s.
    int lines = 1;
    // For the first wait the clock goes to 0.45 s, where the count must still be 1, and then to
    // 0.5 s, where a second line must appear. The later waits are stepped the same way.
    for (double wait : {0.5, 1.0, 2.0}) {
        clock.AdvanceSeconds(wait - 0.05);
        // The condition never holds, so this simply polls for 100 ms and gives a try that comes
        // too early the time to show up.
        PollUntil(
            *connection, [] { return false; }, std::chrono::milliseconds(100));
        EXPECT_EQ(server.Lines(), lines) << "too soon after a wait of " << wait - 0.05 << " s";
        clock.AdvanceSeconds(0.05);
        ++lines;
        EXPECT_TRUE(PollUntil(*connection, [&] { return server.Lines() == lines; }))
            << "the try after " << wait << " s";
        // The client has to notice this close before the clock moves again, since the next wait
        // follows from it.
        PollUntil(
            *connection, [] { return false; }, std::chrono::milliseconds(100));  // that line closes
    }
    // The three tries after the drop added no entries, neither true nor a further false.
    EXPECT_EQ(listener.availability, (std::vector<bool>{true, false})) << "a failed try is no news";
}

// A login the server ended, or will not take up again, ends the connection: what was held fails,
// a later call fails at once, and the game hears the login is over.
TEST(WebSocketConnection, ALoginThatCannotBeTakenUpEndsTheConnection) {
    // "ended" means the server ends the login on the first line; "refused" and "not taken up" let
    // the line drop and fail the login on the second, by an error or by a success that says
    // "resumed":false.
    for (const std::string how : {"ended", "refused", "not taken up"}) {
        SCOPED_TRACE(how);
        LoopbackServer server(
            [how](int line,
                  const protocol::wire::ClientMessage& call) -> std::vector<protocol::wire::ServerMessage> {
                if (line == 0 && std::holds_alternative<protocol::wire::DeviceAuth>(call.body))
                    return Login(line, call);
                if (line == 0 && how == "ended")
                    return {protocol::wire::LoginEnded{"another device logged in"}};
                // For the other two ways "Drops" gets no answer, and the line closes under it.
                if (line == 0) return {};
                if (how == "refused") return {protocol::wire::Failure(call.requestId, "BAD_REQUEST", "no")};
                return Login(line, call, false);
            });
        // The login and "Drops" make two calls, so the line closes after any LoginEnded has been
        // sent.
        server.CloseFirstLineAfter(2);
        auto connection = MakeWebSocketConnection(*ParseServerAddress(server.Url()));
        Listener listener;
        connection->SetPushListener(&listener);
        connection->Start();
        connection->Send(DeviceLogin{"device-1"}, [](BackendReply) {});
        connection->Send(protocol::EventRequest("Drops"), [](BackendReply) {});
        ASSERT_TRUE(PollUntil(*connection, [&] { return listener.availability.size() == 2; }));
        int failed = 0;
        // Made after the drop, so no line carries it. It has to fail as lost and not wait for a
        // line that will not serve it.
        connection->Send(protocol::EventRequest("Held"),
                         [&](BackendReply r) { failed += r.lineLost ? 1 : 0; });
        // Waits for both, as the failed call and the end of the login are separate callbacks.
        ASSERT_TRUE(PollUntil(*connection, [&] { return failed == 1 && listener.loginsEnded == 1; }));
        // The connection is over by now, so this call has no line to wait for and must still get
        // its answer.
        connection->Send(protocol::EventRequest("Late"),
                         [&](BackendReply r) { failed += r.lineLost ? 1 : 0; });
        ASSERT_TRUE(PollUntil(*connection, [&] { return failed == 2; }));
        EXPECT_TRUE(listener.heard.empty()) << "nothing was taken up";
        // An ended login is not tried again, so there is one line; the other two ways need a
        // second line to learn that the login is gone.
        EXPECT_EQ(server.Lines(), how == "ended" ? 1 : 2);
        // The last call heard is "Drops" or the attempt to resume, so neither "Held" nor "Late"
        // was sent.
        EXPECT_EQ(server.Heard().back(), how == "ended" ? "0:Drops" : "1:login device-1 resuming L-1")
            << "no held call reaches a server that did not take the login up";
    }
}

TEST(WebSocketConnection, AnUnreachableServerAnswersTheWaitAndEveryCall) {
    // A port nobody listens on: bind one, learn its number, let it go.
    unsigned short port = 0;
    {
        asio::io_context io;
        tcp::acceptor probe(io, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0));
        // The number is read while the acceptor is open; the end of the block closes it, and
        // connecting to the port is then refused.
        port = probe.local_endpoint().port();
    }
    auto connection =
        MakeWebSocketConnection(*ParseServerAddress("ws://127.0.0.1:" + std::to_string(port) + "/socket"));
    Listener listener;
    connection->SetPushListener(&listener);
    connection->Start();
    bool failed = false;
    connection->Send(protocol::EventRequest("Lost"),
                     [&](BackendReply r) { failed = r.Failed() && r.lineLost; });
    // Two answers are awaited: the call fails as lost, and the listener hears that the server is
    // not available.
    ASSERT_TRUE(PollUntil(*connection, [&] { return failed && !listener.availability.empty(); }));
    // A single false with no true before it: a first try that fails is reported, unlike the failed
    // tries after a drop.
    EXPECT_EQ(listener.availability, std::vector<bool>{false});
}

}  // namespace
}  // namespace ombrel::platform
