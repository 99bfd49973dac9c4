/*
 * Runs one WebSocket connection that passes text frames to the hub one at a time and writes the
 * hub's frames out in order. Run accepts the upgrade and starts the read loop of Read and OnRead;
 * Deliver starts the write loop, which WriteNext continues until the queue is empty. Close ends
 * the connection with a close frame and Gone cuts the socket, and both tell the hub. No lock
 * guards the state, so calls into a session must not overlap its handlers.
 */
#include "server/net/socket_session.h"

#include "protocol/envelope.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/ssl.hpp>

namespace ombrel::server::net {
namespace {

namespace beast = boost::beast;
namespace websocket = beast::websocket;

// A client may send this many requests in a burst and this many a second after it.
constexpr double kBurstRequests = 120;
// An emptied budget is full again after 3 seconds without requests: 120 / 40.
constexpr double kRequestsPerSecond = 40;
constexpr std::size_t kMaxQueuedFrames = 1024;
constexpr std::size_t kMaxQueuedBytes = 16 * 1024 * 1024;

}  // namespace

template <class Stream>
SocketSession<Stream>::SocketSession(Stream&& stream, ConnectionHub& hub)
    : socket_(std::move(stream)), hub_(hub), budget_(kBurstRequests, kRequestsPerSecond) {}

template <class Stream>
void SocketSession<Stream>::Run(beast::http::request<beast::http::string_body> upgrade) {
    beast::get_lowest_layer(socket_).expires_never();
    socket_.set_option(websocket::stream_base::timeout::suggested(beast::role_type::server));
    // A larger message fails the read, so OnRead ends in Gone without a close frame.
    socket_.read_message_max(protocol::wire::kMaxFrameBytes);
    socket_.async_accept(upgrade, [self = this->shared_from_this()](beast::error_code ec) {
        if (ec) return self->Gone();
        self->Read();
    });
}

template <class Stream>
void SocketSession<Stream>::Read() {
    socket_.async_read(
        buffer_, [self = this->shared_from_this()](beast::error_code ec, std::size_t) { self->OnRead(ec); });
}

template <class Stream>
void SocketSession<Stream>::OnRead(beast::error_code ec) {
    if (ec) return Gone();
    if (gone_ || finishing_) return;
    std::string frame = beast::buffers_to_string(buffer_.data());
    buffer_.consume(buffer_.size());
    // The order counts: a binary frame costs no budget, and a frame over the budget never reaches
    // the hub.
    if (!socket_.got_text() || !budget_.Spend() || !hub_.OnFrame(this->shared_from_this(), frame))
        return Close();
    Read();
}

template <class Stream>
void SocketSession<Stream>::Deliver(std::string frame) {
    if (gone_ || finishing_) return;
    // A client that does not read its messages is cut off rather than buffered without end.
    if (queue_.size() >= kMaxQueuedFrames || queuedBytes_ + frame.size() > kMaxQueuedBytes) return Gone();
    // The frame being written still counts here and in the queue's length, as it is removed only
    // after its write completes.
    queuedBytes_ += frame.size();
    queue_.push_back(std::move(frame));
    if (!writing_) WriteNext();
}

template <class Stream>
void SocketSession<Stream>::Finish(std::string frame) {
    // The last frame must be queued before `finishing_` is set, because Deliver drops everything
    // after that.
    Deliver(std::move(frame));
    finishing_ = true;
    if (!writing_) Close();
}

template <class Stream>
void SocketSession<Stream>::WriteNext() {
    if (queue_.empty()) {
        writing_ = false;
        if (finishing_) Close();
        return;
    }
    writing_ = true;
    socket_.text(true);
    // The buffer refers to the string inside the queue. Deliver may append meanwhile, since
    // push_back on a deque leaves references to its elements valid, but the front must stay until
    // the handler runs.
    socket_.async_write(boost::asio::buffer(queue_.front()),
                        [self = this->shared_from_this()](beast::error_code ec, std::size_t) {
                            if (ec) return self->Gone();
                            self->queuedBytes_ -= self->queue_.front().size();
                            self->queue_.pop_front();
                            self->WriteNext();
                        });
}

template <class Stream>
void SocketSession<Stream>::Close() {
    if (gone_ || closing_) return;
    finishing_ = true;
    hub_.OnClosed(this);
    // `closing_` is still false here, so WriteNext can call Close again and get past the first
    // check.
    if (writing_) return;  // the write in flight closes once the queue is empty
    closing_ = true;
    socket_.async_close(websocket::close_code::policy_error,
                        [self = this->shared_from_this()](beast::error_code) { self->Gone(); });
}

template <class Stream>
void SocketSession<Stream>::Gone() {
    if (gone_) return;
    gone_ = true;
    // After a Close the hub hears of the same connection again here, so OnClosed has to accept
    // repeats.
    hub_.OnClosed(this);
    beast::error_code ignored;
    beast::get_lowest_layer(socket_).socket().close(ignored);
}

// The member bodies are in this source file, so each stream type in use needs its own
// instantiation here.
template class SocketSession<beast::tcp_stream>;
template class SocketSession<beast::ssl_stream<beast::tcp_stream>>;

}  // namespace ombrel::server::net
