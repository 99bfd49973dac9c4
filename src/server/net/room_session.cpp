#include "server/net/room_session.h"

#include "protocol/room_wire.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/ssl.hpp>

#include <algorithm>
#include <cstring>

namespace ombrel::server::net {
namespace {

namespace beast = boost::beast;
namespace websocket = beast::websocket;

constexpr double kBurstMessages = 600;
constexpr double kMessagesPerSecond = 300;
constexpr std::size_t kMaxQueuedFrames = 4096;
constexpr std::size_t kMaxQueuedBytes = 16 * 1024 * 1024;
constexpr std::size_t kReadChunk = 16 * 1024;
// A connection that says nothing for this long is dead: an idle client pings every half of it.
constexpr auto kIdleLimit = std::chrono::seconds(300);
// After its close frame, a connection waits this long for the client's before it is cut.
constexpr auto kCloseGrace = std::chrono::seconds(5);
constexpr auto kWatchPeriod = std::chrono::seconds(5);

enum Opcode : std::uint8_t {
    kContinuation = 0,
    kText = 1,
    kBinary = 2,
    kCloseFrame = 8,
    kPing = 9,
    kPong = 10
};
constexpr std::uint16_t kNormalClose = 1000;
constexpr std::uint16_t kProtocolError = 1002;
constexpr std::uint16_t kPolicyError = 1008;
constexpr std::uint16_t kTooBig = 1009;

// A frame from the server: final, unmasked, with the shortest length form.
void AppendFrame(std::string& out, std::uint8_t opcode, const char* bytes, std::size_t size) {
    out.push_back(static_cast<char>(0x80 | opcode));
    if (size < 126) {
        out.push_back(static_cast<char>(size));
    } else if (size < 65536) {
        out.push_back(static_cast<char>(126));
        out.push_back(static_cast<char>(size >> 8));
        out.push_back(static_cast<char>(size & 0xFF));
    } else {
        out.push_back(static_cast<char>(127));
        for (int shift = 56; shift >= 0; shift -= 8)
            out.push_back(static_cast<char>((static_cast<std::uint64_t>(size) >> shift) & 0xFF));
    }
    out.append(bytes, size);
}

}  // namespace

template <class Stream>
RoomSession<Stream>::RoomSession(Stream&& stream, rooms::RoomService& rooms)
    : socket_(std::move(stream)),
      rooms_(rooms),
      watch_(socket_.get_executor()),
      budget_(kBurstMessages, kMessagesPerSecond) {}

template <class Stream>
void RoomSession<Stream>::Run(beast::http::request<beast::http::string_body> upgrade) {
    beast::get_lowest_layer(socket_).expires_never();
    // The library times the handshake only; the session watches for silence itself.
    auto timeouts = websocket::stream_base::timeout::suggested(beast::role_type::server);
    timeouts.idle_timeout = websocket::stream_base::none();
    socket_.set_option(timeouts);
    socket_.async_accept(upgrade, [self = this->shared_from_this()](beast::error_code ec) {
        if (ec) return self->Gone();
        self->lastHeard_ = Clock::now();
        self->Watch();
        self->Read();
    });
}

template <class Stream>
void RoomSession<Stream>::Read() {
    const std::size_t room = buffer_.capacity() - buffer_.size();
    socket_.next_layer().async_read_some(
        buffer_.prepare(std::max(kReadChunk, room)),
        [self = this->shared_from_this()](beast::error_code ec, std::size_t bytes) {
            self->OnRead(ec, bytes);
        });
}

template <class Stream>
void RoomSession<Stream>::OnRead(beast::error_code ec, std::size_t bytes) {
    if (ec || gone_) return Gone();
    buffer_.commit(bytes);
    lastHeard_ = Clock::now();
    // After a broken frame the rest cannot be read: it is dropped until the client hangs up.
    if (discarding_)
        buffer_.consume(buffer_.size());
    else if (!TakeFrames())
        return;
    Read();
}

template <class Stream>
bool RoomSession<Stream>::Abort(std::uint16_t code) {
    discarding_ = true;
    buffer_.consume(buffer_.size());
    if (closing_)
        Gone();
    else
        Close(code);
    return !gone_;
}

template <class Stream>
bool RoomSession<Stream>::TakeFrames() {
    for (;;) {
        if (gone_) return false;
        const auto* data = static_cast<const std::uint8_t*>(buffer_.data().data());
        const std::size_t size = buffer_.size();
        if (size < 2) return true;
        const bool fin = (data[0] & 0x80) != 0;
        const std::uint8_t opcode = data[0] & 0x0F;
        const bool masked = (data[1] & 0x80) != 0;
        std::uint64_t length = data[1] & 0x7F;
        std::size_t at = 2;
        // No extension is agreed, and a client masks every frame.
        if ((data[0] & 0x70) != 0 || !masked) return Abort(kProtocolError);
        if (length == 126) {
            if (size < 4) return true;
            length = (std::uint64_t{data[2]} << 8) | data[3];
            at = 4;
        } else if (length == 127) {
            if (size < 10) return true;
            length = 0;
            for (int b = 0; b < 8; ++b)
                length = (length << 8) | data[2 + b];
            at = 10;
        }
        const bool control = (opcode & 0x08) != 0;
        if (control && (!fin || length > 125)) return Abort(kProtocolError);
        if (!control && length > protocol::rooms::kMaxRelayFrameBytes - message_.size())
            return Abort(kTooBig);
        const std::size_t whole = at + 4 + static_cast<std::size_t>(length);
        if (size < whole) {
            // A long frame is read in one piece: room for all of it.
            if (whole > buffer_.capacity()) buffer_.reserve(whole);
            return true;
        }
        if (opcode != kContinuation && opcode != kText && opcode != kBinary && opcode != kCloseFrame &&
            opcode != kPing && opcode != kPong)
            return Abort(kProtocolError);
        if (!control && (opcode == kContinuation) != inMessage_) return Abort(kProtocolError);

        const std::uint8_t* mask = data + at;
        const std::uint8_t* payload = mask + 4;
        std::string controlPayload;
        std::string& into = control ? controlPayload : message_;
        const std::size_t from = into.size();
        into.resize(from + static_cast<std::size_t>(length));
        for (std::size_t i = 0; i < length; ++i)
            into[from + i] = static_cast<char>(payload[i] ^ mask[i % 4]);
        buffer_.consume(whole);

        switch (opcode) {
            case kPing:
                if (!budget_.Spend())
                    Close(kPolicyError);
                else
                    Queue(kPong, controlPayload.data(), controlPayload.size());
                break;
            case kPong:
                break;
            case kCloseFrame:
                peerClosed_ = true;
                // The answer to this session's own close; or the client's own close, answered.
                if (closing_) {
                    Gone();
                    return false;
                }
                Close(kNormalClose);
                return false;
            default:
                if (opcode != kContinuation) {
                    inMessage_ = true;
                    messageIsText_ = opcode == kText;
                }
                if (fin) {
                    inMessage_ = false;
                    // After this session's close frame, the client's last messages are dropped.
                    if (!closing_) Deliver();
                    message_.clear();
                }
                break;
        }
    }
}

template <class Stream>
void RoomSession<Stream>::Deliver() {
    if (!budget_.Spend()) return Close(kPolicyError);
    const auto now = Clock::now();
    if (messageIsText_) {
        if (message_.size() > protocol::rooms::kMaxTextFrameBytes) return Close(kTooBig);
        // A refused call may have been answered: the close frame follows that answer.
        if (!rooms_.OnText(*this, message_, now)) Close(kPolicyError);
    } else {
        rooms_.OnBinary(*this,
                        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(message_.data()),
                                                      message_.size()),
                        now);
    }
}

// The room service sends from whichever thread called it, always through this session's queue:
// its sends are made in the service's one order, so every member hears every change in that order.
template <class Stream>
void RoomSession<Stream>::SendText(std::string frame) {
    Queue(kText, frame.data(), frame.size());
}

template <class Stream>
void RoomSession<Stream>::SendBinary(std::vector<std::uint8_t> message) {
    Queue(kBinary, reinterpret_cast<const char*>(message.data()), message.size());
}

template <class Stream>
void RoomSession<Stream>::Queue(std::uint8_t opcode, const char* bytes, std::size_t size) {
    std::lock_guard lock(outMutex_);
    if (outClosed_) return;
    // A client that does not read its messages is cut off rather than buffered without end. The
    // service may be walking a room's members right now, so the close waits for the loop.
    if (pendingFrames_ >= kMaxQueuedFrames || inFlightBytes_ + pending_.size() + size > kMaxQueuedBytes) {
        if (!overflowed_) {
            overflowed_ = true;
            boost::asio::post(socket_.get_executor(),
                              [self = this->shared_from_this()] { self->Close(kPolicyError); });
        }
        return;
    }
    if (overflowed_) return;
    AppendFrame(pending_, opcode, bytes, size);
    ++pendingFrames_;
    if (!flushPosted_) {
        flushPosted_ = true;
        boost::asio::post(socket_.get_executor(), [self = this->shared_from_this()] { self->Flush(); });
    }
}

template <class Stream>
void RoomSession<Stream>::Flush() {
    {
        std::lock_guard lock(outMutex_);
        flushPosted_ = false;
    }
    if (!writing_ && !gone_) WriteNext();
}

template <class Stream>
void RoomSession<Stream>::WriteNext() {
    bool closeSent = false;
    {
        std::lock_guard lock(outMutex_);
        inFlightBytes_ = 0;
        if (pending_.empty()) {
            writing_ = false;
            closeSent = outClosed_;
        } else {
            inFlight_.swap(pending_);
            pending_.clear();
            pendingFrames_ = 0;
            inFlightBytes_ = inFlight_.size();
            writing_ = true;
        }
    }
    if (!writing_) {
        if (!closeSent) return;
        // The close frame is out: the client's answers it, or the watch cuts the line.
        if (peerClosed_) return Gone();
        beast::error_code ignored;
        beast::get_lowest_layer(socket_).socket().shutdown(boost::asio::socket_base::shutdown_send, ignored);
        return;
    }
    boost::asio::async_write(socket_.next_layer(), boost::asio::buffer(inFlight_),
                             [self = this->shared_from_this()](beast::error_code ec, std::size_t) {
                                 if (ec || self->gone_) return self->Gone();
                                 self->inFlight_.clear();
                                 self->WriteNext();
                             });
}

template <class Stream>
void RoomSession<Stream>::Watch() {
    watch_.expires_after(kWatchPeriod);
    watch_.async_wait([self = this->shared_from_this()](beast::error_code ec) {
        if (ec || self->gone_) return;
        const auto now = Clock::now();
        if (self->closing_ && now - self->closingSince_ >= kCloseGrace) return self->Gone();
        if (!self->closing_ && now - self->lastHeard_ >= kIdleLimit) self->Close(kPolicyError);
        self->Watch();
    });
}

template <class Stream>
void RoomSession<Stream>::Close(std::uint16_t code) {
    if (gone_ || closing_) return;
    closing_ = true;
    closingSince_ = Clock::now();
    // The service forgets this client at once; nothing more is queued for it.
    Forget();
    {
        std::lock_guard lock(outMutex_);
        const char status[2] = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
        AppendFrame(pending_, kCloseFrame, status, sizeof status);
        outClosed_ = true;
    }
    if (!writing_) WriteNext();
}

template <class Stream>
void RoomSession<Stream>::Forget() {
    if (forgotten_) return;
    forgotten_ = true;
    rooms_.OnClosed(*this, Clock::now());
}

template <class Stream>
void RoomSession<Stream>::Gone() {
    if (gone_) return;
    gone_ = true;
    closing_ = true;
    Forget();
    {
        std::lock_guard lock(outMutex_);
        outClosed_ = true;
    }
    watch_.cancel();
    beast::error_code ignored;
    beast::get_lowest_layer(socket_).socket().close(ignored);
}

template class RoomSession<beast::tcp_stream>;
template class RoomSession<beast::ssl_stream<beast::tcp_stream>>;

}  // namespace ombrel::server::net
