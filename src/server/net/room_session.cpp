#include "server/net/room_session.h"

#include "protocol/room_wire.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/beast/ssl.hpp>

namespace ombrel::server::net {
namespace {

namespace beast = boost::beast;
namespace websocket = beast::websocket;

constexpr double kBurstMessages = 600;
constexpr double kMessagesPerSecond = 300;
constexpr std::size_t kMaxQueuedFrames = 4096;
constexpr std::size_t kMaxQueuedBytes = 16 * 1024 * 1024;

}  // namespace

template <class Stream>
RoomSession<Stream>::RoomSession(Stream&& stream, rooms::RoomService& rooms)
    : socket_(std::move(stream)), rooms_(rooms), budget_(kBurstMessages), lastRefill_(std::chrono::steady_clock::now()) {}

template <class Stream>
void RoomSession<Stream>::Run(beast::http::request<beast::http::string_body> upgrade) {
    beast::get_lowest_layer(socket_).expires_never();
    socket_.set_option(websocket::stream_base::timeout::suggested(beast::role_type::server));
    socket_.read_message_max(protocol::rooms::kMaxRelayFrameBytes);
    socket_.async_accept(upgrade, [self = this->shared_from_this()](beast::error_code ec) {
        if (ec) return self->Gone();
        self->Read();
    });
}

template <class Stream>
void RoomSession<Stream>::Read() {
    socket_.async_read(buffer_, [self = this->shared_from_this()](beast::error_code ec, std::size_t) { self->OnRead(ec); });
}

template <class Stream>
void RoomSession<Stream>::OnRead(beast::error_code ec) {
    if (ec) return Gone();
    if (gone_ || closing_) return;
    if (!SpendBudget()) return Close();
    const auto now = std::chrono::steady_clock::now();
    const auto data = buffer_.data();
    if (socket_.got_text()) {
        std::string frame = beast::buffers_to_string(data);
        buffer_.consume(buffer_.size());
        if (frame.size() > protocol::rooms::kMaxTextFrameBytes) return Close();
        // A refused call may have been answered: the close follows that answer through the loop.
        if (!rooms_.OnText(*this, frame, now))
            return boost::asio::post(socket_.get_executor(), [self = this->shared_from_this()] { self->Close(); });
    } else {
        std::vector<std::uint8_t> message(buffer_.size());
        beast::net::buffer_copy(beast::net::buffer(message), data);
        buffer_.consume(buffer_.size());
        rooms_.OnBinary(*this, message, now);
    }
    if (!gone_ && !closing_) Read();
}

template <class Stream>
bool RoomSession<Stream>::SpendBudget() {
    auto now = std::chrono::steady_clock::now();
    double seconds = std::chrono::duration<double>(now - lastRefill_).count();
    lastRefill_ = now;
    budget_ = std::min(kBurstMessages, budget_ + seconds * kMessagesPerSecond);
    if (budget_ < 1) return false;
    budget_ -= 1;
    return true;
}

// The room service sends from whichever thread called it, always through this session's loop:
// its sends are made in the service's one order, and a loop runs them in the order they came,
// so every member hears every change in that order.
template <class Stream>
void RoomSession<Stream>::SendText(std::string frame) {
    boost::asio::post(socket_.get_executor(), [self = this->shared_from_this(), frame = std::move(frame)]() mutable {
        self->Queue({false, std::move(frame)});
    });
}

template <class Stream>
void RoomSession<Stream>::SendBinary(std::vector<std::uint8_t> message) {
    boost::asio::post(socket_.get_executor(),
                      [self = this->shared_from_this(), bytes = std::string(message.begin(), message.end())]() mutable {
                          self->Queue({true, std::move(bytes)});
                      });
}

template <class Stream>
void RoomSession<Stream>::Queue(Outgoing frame) {
    if (gone_ || closing_) return;
    // A client that does not read its messages is cut off rather than buffered without end. The
    // service may be walking a room's members right now, so the close waits for the next turn.
    if (queue_.size() >= kMaxQueuedFrames || queuedBytes_ + frame.bytes.size() > kMaxQueuedBytes) {
        if (!overflowed_) {
            overflowed_ = true;
            boost::asio::post(socket_.get_executor(), [self = this->shared_from_this()] { self->Close(); });
        }
        return;
    }
    if (overflowed_) return;
    queuedBytes_ += frame.bytes.size();
    queue_.push_back(std::move(frame));
    if (!writing_) WriteNext();
}

template <class Stream>
void RoomSession<Stream>::WriteNext() {
    if (queue_.empty()) {
        writing_ = false;
        return;
    }
    writing_ = true;
    socket_.binary(queue_.front().binary);
    socket_.async_write(boost::asio::buffer(queue_.front().bytes),
                        [self = this->shared_from_this()](beast::error_code ec, std::size_t) {
                            if (ec) return self->Gone();
                            self->queuedBytes_ -= self->queue_.front().bytes.size();
                            self->queue_.pop_front();
                            if (self->closing_) return;
                            self->WriteNext();
                        });
}

template <class Stream>
void RoomSession<Stream>::Close() {
    if (gone_ || closing_) return;
    closing_ = true;
    // The service forgets this client at once; nothing more is queued for it.
    rooms_.OnClosed(*this, std::chrono::steady_clock::now());
    if (writing_) {
        beast::error_code ignored;
        beast::get_lowest_layer(socket_).socket().close(ignored);
        return;
    }
    socket_.async_close(websocket::close_code::policy_error,
                        [self = this->shared_from_this()](beast::error_code) { self->Gone(); });
}

template <class Stream>
void RoomSession<Stream>::Gone() {
    if (gone_) return;
    gone_ = true;
    if (!closing_) rooms_.OnClosed(*this, std::chrono::steady_clock::now());
    closing_ = true;
    beast::error_code ignored;
    beast::get_lowest_layer(socket_).socket().close(ignored);
}

template class RoomSession<beast::tcp_stream>;
template class RoomSession<beast::ssl_stream<beast::tcp_stream>>;

}  // namespace ombrel::server::net
