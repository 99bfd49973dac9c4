#pragma once
// One HTTP connection on the game port: it either upgrades to the game's WebSocket or serves
// replay files, posted to an upload ticket as a multipart form and fetched by upload id. A second
// WebSocket path leads to the room service, whose connections may be handed to a loop of their
// own (see RoomLoops). Headers and bodies are bounded; a request over the limits is answered with
// an error and the connection closed.

#include "server/connection_hub.h"
#include "server/rooms/room_service.h"

#include <boost/asio/any_io_executor.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <functional>
#include <memory>
#include <optional>

namespace ombrel::server::net {

// Hands out the loop each new room connection runs on; without one, room connections stay on the
// loop that accepted them.
using RoomLoops = std::function<boost::asio::any_io_executor()>;

template <class Stream>
class HttpSession final : public std::enable_shared_from_this<HttpSession<Stream>> {
public:
    HttpSession(Stream&& stream, ConnectionHub& hub, rooms::RoomService& rooms, RoomLoops roomLoops = {});
    void Run();

private:
    using Request = boost::beast::http::request<boost::beast::http::string_body>;
    using Response = boost::beast::http::response<boost::beast::http::string_body>;

    void Read();
    void OnRead(boost::beast::error_code ec);
    void MoveToRoomLoop(Request request);
    // Answers through `reply`, at once or once the storage has done its part.
    void Answer(const Request& request, std::function<void(Response)> reply);
    void Send(Response response, bool close);

    Stream stream_;
    ConnectionHub& hub_;
    rooms::RoomService& rooms_;
    RoomLoops roomLoops_;
    boost::beast::flat_buffer buffer_;
    std::optional<boost::beast::http::request_parser<boost::beast::http::string_body>> parser_;
};

}  // namespace ombrel::server::net
