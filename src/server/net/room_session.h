#pragma once
// One client's WebSocket to the room service: text frames are room calls, binary frames relay
// messages. Frames are bounded by kind, the client spends a message budget that refills over
// time (a battle sends about 120 messages a second), and writes go out of a bounded queue. A
// malformed call, an overrun budget or a full queue closes this connection and no other.

#include "server/rooms/room_service.h"

#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

#include <chrono>
#include <deque>
#include <memory>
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
    struct Outgoing {
        bool binary = false;
        std::string bytes;
    };

    void Read();
    void OnRead(boost::beast::error_code ec);
    bool SpendBudget();
    void Queue(Outgoing frame);
    void WriteNext();
    void Close();
    void Gone();

    boost::beast::websocket::stream<Stream> socket_;
    rooms::RoomService& rooms_;
    boost::beast::flat_buffer buffer_;
    std::deque<Outgoing> queue_;
    std::size_t queuedBytes_ = 0;
    bool writing_ = false;
    bool closing_ = false;
    bool gone_ = false;
    bool overflowed_ = false;
    double budget_;
    std::chrono::steady_clock::time_point lastRefill_;
};

}  // namespace ombrel::server::net
