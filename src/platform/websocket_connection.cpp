#include "platform/websocket_connection.h"

#include "core/log.h"
#include "platform/reply_queue.h"
#include "protocol/envelope.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/strand.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include <atomic>
#include <deque>
#include <optional>
#include <thread>
#include <utility>
#include <variant>

namespace ombrel::platform {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

protocol::wire::ClientMessage ToWire(std::int64_t id, BackendCall call) {
    protocol::wire::ClientMessage message;
    message.requestId = id;
    std::visit(Overloaded{
                   [&](DeviceLogin&& c) { message.body = protocol::wire::DeviceAuth{std::move(c.deviceId)}; },
                   [&](GamesServiceLogin&& c) {
                       message.body = protocol::wire::GamesServiceAuth{std::move(c.authCode)};
                   },
                   [&](protocol::EventRequest&& c) { message.body = std::move(c); },
                   [&](UploadAddressCall&& c) {
                       message.body = protocol::wire::UploadAddress{std::move(c.matchId)};
                   },
                   [&](DownloadAddressCall&& c) {
                       message.body = protocol::wire::DownloadAddress{std::move(c.uploadId)};
                   },
               },
               std::move(call));
    return message;
}

// Reads one server frame into the queue. A frame that is no known form closes nothing: it is
// logged and skipped, and the call it might have answered fails when the line closes.
void Receive(ReplyQueue& queue, const std::string& frame) {
    protocol::wire::ServerMessage message;
    try {
        message = protocol::wire::DecodeServerMessage(frame);
    } catch (const std::exception& error) {
        log::Warning(std::string("The server sent a frame that is no known form: ") + error.what());
        return;
    }
    std::visit(Overloaded{
                   [&](protocol::wire::Reply& m) {
                       if (m.error) {
                           queue.PostReply(m.requestId,
                                           BackendReply::Failure(ConnectionErrorDocument(m.error->code, m.error->message)));
                       } else {
                           queue.PostReply(m.requestId, BackendReply::Success(std::move(m.scriptData)));
                       }
                   },
                   [&](protocol::wire::PushedMessage& m) {
                       queue.PostPush([data = std::move(m.data)](BackendPushListener& l) { l.OnScriptMessage(data); });
                   },
                   [&](protocol::wire::LoginEnded&) { queue.PostPush([](BackendPushListener& l) { l.OnLoginEnded(); }); },
                   [&](protocol::wire::UploadComplete& m) {
                       queue.PostPush([id = std::move(m.uploadId), match = std::move(m.matchId)](BackendPushListener& l) {
                           l.OnUploadComplete(id, match);
                       });
                   },
               },
               message);
}

// One socket, plain or secure; all of its work runs on the worker's io_context.
template <class Socket>
class Session : public std::enable_shared_from_this<Session<Socket>> {
public:
    Session(asio::io_context& io, Socket socket, ServerAddress address, ConnectionSettings settings, ReplyQueue& queue,
            std::shared_ptr<std::atomic<bool>> lost)
        : resolver_(io), ws_(std::move(socket)), address_(std::move(address)), settings_(settings),
          queue_(queue), lost_(std::move(lost)) {}

    void Run() {
        resolver_.async_resolve(address_.host, address_.port,
                                [self = this->shared_from_this()](beast::error_code error, tcp::resolver::results_type found) {
                                    if (error) return self->Fail("the server's name was not found");
                                    self->Connect(found);
                                });
    }

    void Write(std::string frame) {
        outgoing_.push_back(std::move(frame));
        if (open_ && outgoing_.size() == 1) WriteNext();
    }

    void Close() {
        closing_ = true;
        beast::error_code ignored;
        beast::get_lowest_layer(ws_).socket().close(ignored);
    }

private:
    void Connect(const tcp::resolver::results_type& found) {
        beast::get_lowest_layer(ws_).expires_after(settings_.connectTimeout);
        beast::get_lowest_layer(ws_).async_connect(
            found, [self = this->shared_from_this()](beast::error_code error, const tcp::endpoint&) {
                if (error) return self->Fail("the server could not be reached");
                self->SecureThenHandshake();
            });
    }

    void SecureThenHandshake() {
        if constexpr (std::is_same_v<Socket, beast::ssl_stream<beast::tcp_stream>>) {
            auto& tls = ws_.next_layer();
            // The server name travels in the handshake so that a shared host shows the right certificate.
            if (!SSL_ctrl(tls.native_handle(), SSL_CTRL_SET_TLSEXT_HOSTNAME, TLSEXT_NAMETYPE_host_name,
                          static_cast<void*>(const_cast<char*>(address_.host.c_str()))))
                return Fail("the secure connection could not be set up");
            tls.set_verify_callback(asio::ssl::host_name_verification(address_.host));
            tls.async_handshake(asio::ssl::stream_base::client, [self = this->shared_from_this()](beast::error_code error) {
                if (error) return self->Fail("the server's certificate was refused");
                self->Handshake();
            });
        } else {
            Handshake();
        }
    }

    void Handshake() {
        beast::get_lowest_layer(ws_).expires_never();
        ws_.set_option(websocket::stream_base::timeout::suggested(beast::role_type::client));
        ws_.read_message_max(protocol::wire::kMaxServerFrameBytes);
        ws_.async_handshake(address_.host, address_.path, [self = this->shared_from_this()](beast::error_code error) {
            if (error) return self->Fail("the server refused the connection");
            self->open_ = true;
            self->queue_.PostPush([](BackendPushListener& l) { l.OnAvailability(true); });
            self->Read();
            if (!self->outgoing_.empty()) self->WriteNext();
        });
    }

    void Read() {
        ws_.async_read(buffer_, [self = this->shared_from_this()](beast::error_code error, std::size_t) {
            if (error) return self->Fail("the connection was closed");
            Receive(self->queue_, beast::buffers_to_string(self->buffer_.data()));
            self->buffer_.consume(self->buffer_.size());
            self->Read();
        });
    }

    void WriteNext() {
        ws_.text(true);
        ws_.async_write(asio::buffer(outgoing_.front()), [self = this->shared_from_this()](beast::error_code error, std::size_t) {
            if (error) return self->Fail("a call could not be sent");
            self->outgoing_.pop_front();
            if (!self->outgoing_.empty()) self->WriteNext();
        });
    }

    void Fail(const char* reason) {
        if (failed_) return;
        failed_ = true;
        if (!closing_) log::Error(std::string("Game server connection: ") + reason);
        outgoing_.clear();
        open_ = false;
        // Marked before the drop is posted: a call sent from now on fails at once instead of
        // waiting for a drop that has already been delivered.
        lost_->store(true);
        queue_.PostDrop(reason);
        // Before it opened, this is the answer to the start-up's wait; afterwards, a lost service.
        queue_.PostPush([](BackendPushListener& l) { l.OnAvailability(false); });
        beast::error_code ignored;
        beast::get_lowest_layer(ws_).socket().close(ignored);
    }

    tcp::resolver resolver_;
    websocket::stream<Socket> ws_;
    ServerAddress address_;
    ConnectionSettings settings_;
    ReplyQueue& queue_;
    std::shared_ptr<std::atomic<bool>> lost_;
    beast::flat_buffer buffer_;
    std::deque<std::string> outgoing_;
    bool open_ = false;
    bool failed_ = false;
    bool closing_ = false;
};

class WebSocketConnection final : public BackendConnection {
public:
    WebSocketConnection(ServerAddress address, ConnectionSettings settings)
        : address_(std::move(address)), settings_(std::move(settings)), tls_(asio::ssl::context::tls_client),
          work_(asio::make_work_guard(io_)) {
        tls_.set_verify_mode(asio::ssl::verify_peer);
        if (settings_.certificateFile.empty()) tls_.set_default_verify_paths();
        else tls_.load_verify_file(settings_.certificateFile);
    }
    ~WebSocketConnection() override { Shutdown(); }

    void Start() override {
        if (worker_.joinable()) return;
        if (address_.secure) {
            auto session = std::make_shared<Session<beast::ssl_stream<beast::tcp_stream>>>(
                io_, beast::ssl_stream<beast::tcp_stream>(asio::make_strand(io_), tls_), address_, settings_, queue_, lost_);
            write_ = [session](std::string frame) { session->Write(std::move(frame)); };
            close_ = [session] { session->Close(); };
            asio::post(io_, [session] { session->Run(); });
        } else {
            auto session = std::make_shared<Session<beast::tcp_stream>>(io_, beast::tcp_stream(asio::make_strand(io_)),
                                                                        address_, settings_, queue_, lost_);
            write_ = [session](std::string frame) { session->Write(std::move(frame)); };
            close_ = [session] { session->Close(); };
            asio::post(io_, [session] { session->Run(); });
        }
        worker_ = std::thread([this] { io_.run(); });
    }

    void SetPushListener(BackendPushListener* listener) override { listener_ = listener; }

    void Send(BackendCall call, ReplyHandler onReply) override {
        const std::int64_t id = queue_.Register(std::move(onReply));
        if (!write_ || lost_->load()) {
            queue_.PostReply(id, BackendReply::Failure(ConnectionErrorDocument("NOT_CONNECTED", "the game is offline")));
            return;
        }
        std::string frame = protocol::wire::Encode(ToWire(id, std::move(call)));
        asio::post(io_, [write = write_, frame = std::move(frame)]() mutable { write(std::move(frame)); });
    }

    void Poll() override { queue_.Deliver(listener_); }

    void Shutdown() override {
        queue_.Clear();
        listener_ = nullptr;
        if (worker_.joinable()) {
            asio::post(io_, [close = close_] {
                if (close) close();
            });
            work_.reset();
            io_.stop();
            worker_.join();
        }
        write_ = nullptr;
        close_ = nullptr;
        queue_.Clear();
    }

private:
    ServerAddress address_;
    ConnectionSettings settings_;
    asio::io_context io_;
    asio::ssl::context tls_;
    asio::executor_work_guard<asio::io_context::executor_type> work_;
    ReplyQueue queue_;
    std::shared_ptr<std::atomic<bool>> lost_ = std::make_shared<std::atomic<bool>>(false);
    BackendPushListener* listener_ = nullptr;
    std::function<void(std::string)> write_;
    std::function<void()> close_;
    std::thread worker_;
};

}  // namespace

std::unique_ptr<BackendConnection> MakeWebSocketConnection(ServerAddress address, ConnectionSettings settings) {
    return std::make_unique<WebSocketConnection>(std::move(address), std::move(settings));
}

}  // namespace ombrel::platform
