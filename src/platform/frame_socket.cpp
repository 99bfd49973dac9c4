/*
 * Keeps one WebSocket connection, plain or TLS, on a background thread and gives its owner what
 * happens there as queued events. A session goes through name lookup, TCP connect, the TLS
 * handshake for a secure address and the WebSocket handshake, then reads in a loop. Each step
 * starts the next from its completion handler, and an error in a step goes to Fail(), which
 * reports the end. Sends are posted to the worker thread, so the session's state needs no lock;
 * the inbox is used from both sides and has one.
 */
#include "platform/frame_socket.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/strand.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include <deque>
#include <mutex>
#include <thread>

namespace ombrel::platform {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

// Closed is the last event the owner can take: once it is queued, later posts are dropped.
class Inbox {
public:
    void Post(FrameSocketEvent event) {
        std::lock_guard lock(mutex_);
        if (closed_) return;
        closed_ = event.kind == FrameSocketEvent::Kind::Closed;
        events_.push_back(std::move(event));
    }
    std::optional<FrameSocketEvent> Take() {
        std::lock_guard lock(mutex_);
        if (events_.empty()) return std::nullopt;
        FrameSocketEvent event = std::move(events_.front());
        events_.pop_front();
        return event;
    }
    // Looks at the oldest event without taking it; an empty inbox gives false.
    bool NextIsBinary() {
        std::lock_guard lock(mutex_);
        return !events_.empty() && events_.front().kind == FrameSocketEvent::Kind::Binary;
    }

private:
    std::mutex mutex_;
    std::deque<FrameSocketEvent> events_;
    bool closed_ = false;
};

// Serves one connection and is not reused. Each pending operation holds a shared_ptr to the
// session, which keeps it alive until the handler is gone, so it must be created by make_shared as
// Begin() does. The inbox is only referenced and has to outlive the running handlers.
template <class Socket>
class Session : public std::enable_shared_from_this<Session<Socket>> {
public:
    Session(asio::io_context& io, Socket socket, ServerAddress address, FrameSocketSettings settings,
            Inbox& inbox)
        : resolver_(io),
          ws_(std::move(socket)),
          address_(std::move(address)),
          settings_(std::move(settings)),
          inbox_(inbox) {}

    void Run() {
        resolver_.async_resolve(
            address_.host, address_.port,
            [self = this->shared_from_this()](beast::error_code error, tcp::resolver::results_type found) {
                if (error) return self->Fail("the server's name was not found");
                self->Connect(found);
            });
    }

    void Write(bool binary, std::string frame) {
        if (failed_) return;
        outgoing_.push_back({binary, std::move(frame)});
        // The stream allows one write at a time. A size of 1 means the queue was empty and no
        // write is running, so one is started; with 2 or more, the running write's handler goes on
        // to the next frame. Until the handshake is done, frames only gather.
        if (open_ && outgoing_.size() == 1) WriteNext();
    }

    void Close() {
        // Frames that arrive after this are dropped, and closing the socket makes pending
        // operations finish with an error.
        failed_ = true;
        beast::error_code ignored;
        beast::get_lowest_layer(ws_).socket().close(ignored);
    }

private:
    void Connect(const tcp::resolver::results_type& found) {
        // This deadline also covers the TLS handshake; Handshake() lifts it.
        beast::get_lowest_layer(ws_).expires_after(settings_.connectTimeout);
        beast::get_lowest_layer(ws_).async_connect(
            found, [self = this->shared_from_this()](beast::error_code error, const tcp::endpoint&) {
                if (error) return self->Fail("the server could not be reached");
                self->SecureThenHandshake();
            });
    }

    void SecureThenHandshake() {
        // Decided at compile time, since a plain tcp_stream has none of the TLS members used in
        // this branch.
        if constexpr (std::is_same_v<Socket, beast::ssl_stream<beast::tcp_stream>>) {
            auto& tls = ws_.next_layer();
            // Names the host in the TLS greeting, so that a server with several hosts can choose
            // the matching certificate.
            if (!SSL_ctrl(tls.native_handle(), SSL_CTRL_SET_TLSEXT_HOSTNAME, TLSEXT_NAMETYPE_host_name,
                          static_cast<void*>(const_cast<char*>(address_.host.c_str()))))
                return Fail("the secure connection could not be set up");
            // A certificate from a trusted issuer is still refused when it was made out to another
            // host.
            tls.set_verify_callback(asio::ssl::host_name_verification(address_.host));
            tls.async_handshake(asio::ssl::stream_base::client,
                                [self = this->shared_from_this()](beast::error_code error) {
                                    if (error) return self->Fail("the server's certificate was refused");
                                    self->Handshake();
                                });
        } else {
            Handshake();
        }
    }

    void Handshake() {
        // The connect deadline would otherwise keep running and cut an open connection; from here
        // the WebSocket stream's own timeouts apply.
        beast::get_lowest_layer(ws_).expires_never();
        ws_.set_option(websocket::stream_base::timeout::suggested(beast::role_type::client));
        // A longer message fails the read and so ends the connection.
        ws_.read_message_max(settings_.maxIncomingFrameBytes);
        ws_.async_handshake(address_.host, address_.path,
                            [self = this->shared_from_this()](beast::error_code error) {
                                if (error) return self->Fail("the server refused the connection");
                                self->open_ = true;
                                // Posted before the first read starts, so Opened comes ahead of
                                // every received frame in the inbox.
                                self->inbox_.Post({FrameSocketEvent::Kind::Opened, {}});
                                self->Read();
                                // Sends what gathered while connecting. With three frames waiting,
                                // one write starts here and the completion handlers send the other
                                // two.
                                if (!self->outgoing_.empty()) self->WriteNext();
                            });
    }

    void Read() {
        ws_.async_read(buffer_, [self = this->shared_from_this()](beast::error_code error, std::size_t) {
            if (error) return self->Fail("the connection was closed");
            const auto kind =
                self->ws_.got_text() ? FrameSocketEvent::Kind::Text : FrameSocketEvent::Kind::Binary;
            self->inbox_.Post({kind, beast::buffers_to_string(self->buffer_.data())});
            // Without this the next message would be appended to the one just posted.
            self->buffer_.consume(self->buffer_.size());
            self->Read();
        });
    }

    void WriteNext() {
        // The stream keeps this setting for the messages that follow, so it is set again for each
        // frame.
        ws_.binary(outgoing_.front().binary);
        // The buffer only points at the frame's bytes. Frames queued meanwhile do not move them,
        // as push_back on a deque leaves existing elements in place.
        ws_.async_write(asio::buffer(outgoing_.front().bytes),
                        [self = this->shared_from_this()](beast::error_code error, std::size_t) {
                            if (error) return self->Fail("a frame could not be sent");
                            self->outgoing_.pop_front();
                            if (!self->outgoing_.empty()) self->WriteNext();
                        });
    }

    void Fail(const char* reason) {
        // A broken socket can fail both the read and a write. The first sets failed_ and clears
        // open_, so the second returns here and the end is reported once.
        if (failed_ && !open_) return;
        failed_ = true;
        open_ = false;
        outgoing_.clear();
        inbox_.Post({FrameSocketEvent::Kind::Closed, reason});
        beast::error_code ignored;
        beast::get_lowest_layer(ws_).socket().close(ignored);
    }

    struct Outgoing {
        bool binary;
        std::string bytes;
    };

    tcp::resolver resolver_;
    websocket::stream<Socket> ws_;
    ServerAddress address_;
    FrameSocketSettings settings_;
    Inbox& inbox_;
    beast::flat_buffer buffer_;
    std::deque<Outgoing> outgoing_;
    bool open_ = false;
    bool failed_ = false;
};

class WebSocketFrames final : public FrameSocket {
public:
    WebSocketFrames(ServerAddress address, FrameSocketSettings settings)
        : tls_(asio::ssl::context::tls_client), work_(asio::make_work_guard(io_)) {
        // Set before Begin(), because a TLS stream takes its verify mode from the context when it
        // is created.
        tls_.set_verify_mode(asio::ssl::verify_peer);
        // Either way of loading the trusted certificates throws on failure, and the exception
        // reaches the caller of OpenFrameSocket(); the worker has not been started by then.
        if (settings.certificateFile.empty())
            tls_.set_default_verify_paths();
        else
            tls_.load_verify_file(settings.certificateFile);
        if (address.secure)
            Begin<beast::ssl_stream<beast::tcp_stream>>(
                beast::ssl_stream<beast::tcp_stream>(asio::make_strand(io_), tls_), std::move(address),
                std::move(settings));
        else
            Begin<beast::tcp_stream>(beast::tcp_stream(asio::make_strand(io_)), std::move(address),
                                     std::move(settings));
        // Started last, since its handlers use the members set up above.
        worker_ = std::thread([this] { io_.run(); });
    }

    ~WebSocketFrames() override {
        asio::post(io_, [close = close_] { close(); });
        work_.reset();
        // Makes run() return without waiting for the network, so the join does not depend on the
        // server. The join must come before the members are destroyed, because the handlers use
        // them.
        io_.stop();
        worker_.join();
    }

    void SendText(std::string frame) override {
        asio::post(io_,
                   [write = write_, frame = std::move(frame)]() mutable { write(false, std::move(frame)); });
    }
    void SendBinary(std::string frame) override {
        asio::post(io_,
                   [write = write_, frame = std::move(frame)]() mutable { write(true, std::move(frame)); });
    }
    std::optional<FrameSocketEvent> Take() override { return inbox_.Take(); }
    bool NextIsBinary() override { return inbox_.NextIsBinary(); }

private:
    template <class Socket>
    void Begin(Socket socket, ServerAddress address, FrameSocketSettings settings) {
        // The two socket types give unrelated session types. The two functions stored below hide
        // the difference, so sending and closing need no template.
        auto session = std::make_shared<Session<Socket>>(io_, std::move(socket), std::move(address),
                                                         std::move(settings), inbox_);
        write_ = [session](bool binary, std::string frame) { session->Write(binary, std::move(frame)); };
        close_ = [session] { session->Close(); };
        // Only queued here; the lookup begins once the worker runs.
        asio::post(io_, [session] { session->Run(); });
    }

    asio::io_context io_;
    asio::ssl::context tls_;
    // Keeps run() from returning while no operation is pending, as after the connection has
    // closed.
    asio::executor_work_guard<asio::io_context::executor_type> work_;
    Inbox inbox_;
    std::function<void(bool, std::string)> write_;
    std::function<void()> close_;
    std::thread worker_;
};

}  // namespace

std::unique_ptr<FrameSocket> OpenFrameSocket(ServerAddress address, FrameSocketSettings settings) {
    return std::make_unique<WebSocketFrames>(std::move(address), std::move(settings));
}

}  // namespace ombrel::platform
