#pragma once
// One client's WebSocket to the room service: text frames are room calls, binary frames relay
// messages. Frames are bounded by kind, the client spends a message budget that refills over
// time (a battle sends about 120 messages a second), and writes go out of a bounded queue. A
// malformed call, an overrun budget or a full queue closes this connection and no other.
//
// The opening handshake is the WebSocket library's; after it the session reads and writes the
// frames itself. A battle's closed ticks are small and frequent, and a busy loop that wrote
// them one frame per write could send each client only one frame per turn, so a client falling
// behind never caught up. Here every frame queued while a write is out goes in the next single
// write: the bytes on the wire are the same frames in the same order, in fewer writes.

#include "server/net/message_budget.h"
#include "server/rooms/room_service.h"

#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace ombrel::server::net {

template <class Stream>
class RoomSession final : public rooms::RoomPeer, public std::enable_shared_from_this<RoomSession<Stream>> {
public:
    RoomSession(Stream&& stream, rooms::RoomService& rooms);

    void Run(boost::beast::http::request<boost::beast::http::string_body> upgrade);

    void SendText(std::string frame) override;
    void SendBinary(std::vector<std::uint8_t> message) override;

private:
    using Clock = std::chrono::steady_clock;

    void Read();
    void OnRead(boost::beast::error_code ec, std::size_t bytes);
    // Takes every whole frame out of the read buffer; false when reading should stop.
    // A broken frame closes the line and drops whatever follows it.
    bool TakeFrames();
    bool Abort(std::uint16_t code);
    void Deliver();
    // From any thread: frames the message and queues it for this session's loop.
    void Queue(std::uint8_t opcode, const char* bytes, std::size_t size);
    void Flush();
    void WriteNext();
    void Watch();
    // Ends the connection with a close frame; `code` is the close status sent.
    void Close(std::uint16_t code);
    void Gone();
    void Forget();

    boost::beast::websocket::stream<Stream> socket_;
    rooms::RoomService& rooms_;
    boost::beast::flat_buffer buffer_;
    std::string message_;
    bool inMessage_ = false;
    bool messageIsText_ = false;

    // The outgoing frames, filled from any thread; the rest belongs to the session's loop.
    std::mutex outMutex_;
    std::string pending_;
    std::size_t pendingFrames_ = 0;
    std::size_t inFlightBytes_ = 0;
    bool flushPosted_ = false;
    bool outClosed_ = false;  // the close frame is queued: nothing goes after it
    bool overflowed_ = false;

    std::string inFlight_;
    bool writing_ = false;
    bool closing_ = false;
    bool peerClosed_ = false;
    bool discarding_ = false;
    bool gone_ = false;
    bool forgotten_ = false;
    boost::asio::steady_timer watch_;
    Clock::time_point lastHeard_;
    Clock::time_point closingSince_;
    MessageBudget budget_;
};

}  // namespace ombrel::server::net
