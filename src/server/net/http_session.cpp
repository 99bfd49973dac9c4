/*
 * Serves one accepted connection, plain or TLS, as a loop of read, answer and write. A request to
 * upgrade to a websocket ends the loop by moving the stream into a room or socket session; other
 * requests are replay uploads and downloads, passed to the hub, or get a 404. The hub answers
 * through callbacks, and the next read starts only after the response is written, so one request
 * is in hand at a time. Each pending operation holds a shared pointer to the session, which
 * therefore lives as long as something is outstanding and closes its connection when nothing is.
 */
#include "server/net/http_session.h"

#include "protocol/envelope.h"
#include "protocol/room_wire.h"
#include "server/net/multipart_form.h"
#include "server/net/room_session.h"
#include "server/net/socket_session.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>

#include <chrono>

namespace ombrel::server::net {
namespace {

namespace beast = boost::beast;
namespace http = beast::http;
namespace wire = protocol::wire;

constexpr std::uint32_t kMaxHeaderBytes = 8 * 1024;
// Room for a form's boundaries and part headers around a file of the largest allowed size.
constexpr std::size_t kMaxFormOverheadBytes = 16 * 1024;
// Given to the TLS handshake and then afresh to each read.
constexpr auto kRequestTimeout = std::chrono::seconds(30);

// A text shorter than the prefix is simply unequal; substr from 0 does not throw.
bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

template <class Request>
bool IsUpload(const Request& request) {
    return request.method() == http::verb::post || request.method() == http::verb::put;
}

// The game posts its replay as the form part "file"; a bare PUT of the bytes is taken as well, which
// is what a tool sending a file by hand does.
template <class Request>
std::optional<std::string_view> UploadedBytes(const Request& request) {
    // This view points into the request's body and must not outlive the request.
    if (request.method() == http::verb::put) return std::string_view(request.body());
    auto type = request[http::field::content_type];
    return FormFilePart(std::string_view(type.data(), type.size()), request.body(), "file");
}

}  // namespace

// roomLoops may be empty; room connections then stay on the stream's own executor.
template <class Stream>
HttpSession<Stream>::HttpSession(Stream&& stream, ConnectionHub& hub, rooms::RoomService& rooms,
                                 RoomLoops roomLoops)
    : stream_(std::move(stream)), hub_(hub), rooms_(rooms), roomLoops_(std::move(roomLoops)) {}

// The session must already be owned by a shared_ptr, because shared_from_this is used from the
// first step.
template <class Stream>
void HttpSession<Stream>::Run() {
    if constexpr (std::is_same_v<Stream, beast::ssl_stream<beast::tcp_stream>>) {
        beast::get_lowest_layer(stream_).expires_after(kRequestTimeout);
        stream_.async_handshake(boost::asio::ssl::stream_base::server,
                                [self = this->shared_from_this()](beast::error_code ec) {
                                    // After a failed handshake no new operation starts, so the
                                    // last reference goes and the connection closes.
                                    if (!ec) self->Read();
                                });
    } else {
        Read();
    }
}

template <class Stream>
void HttpSession<Stream>::Read() {
    // A parser handles a single message, so each request gets a new one. buffer_ is kept, as it
    // may already hold the start of the next request.
    parser_.emplace();
    parser_->header_limit(kMaxHeaderBytes);
    parser_->body_limit(wire::kMaxUploadBytes + kMaxFormOverheadBytes);
    // Covers the idle wait for the next request as well as its transfer. Send sets no deadline of
    // its own, so this one still runs while the answer is written.
    beast::get_lowest_layer(stream_).expires_after(kRequestTimeout);
    http::async_read(
        stream_, buffer_, *parser_,
        [self = this->shared_from_this()](beast::error_code ec, std::size_t) { self->OnRead(ec); });
}

template <class Stream>
void HttpSession<Stream>::OnRead(beast::error_code ec) {
    // The rest of the body is left unread, so the connection cannot carry another request and is
    // closed after the answer. No request has been released yet, hence the fixed version 11,
    // HTTP/1.1.
    if (ec == http::error::body_limit) {
        Response tooLarge{http::status::payload_too_large, 11};
        tooLarge.body() = "too large";
        return Send(std::move(tooLarge), true);
    }
    // A peer that hung up, a timeout or a malformed message ends the session without an answer.
    if (ec) return;
    Request request = parser_->release();
    if (beast::websocket::is_upgrade(request)) {
        // The whole target is compared, so a path with a query string does not match.
        if (request.target() == protocol::rooms::kRoomsPath) {
            // A plain connection moves to a room loop: the relay's frames are most of a busy
            // server's network work. An encrypted one keeps its session where it is.
            if constexpr (std::is_same_v<Stream, beast::tcp_stream>) {
                if (roomLoops_) return MoveToRoomLoop(std::move(request));
            }
            std::make_shared<RoomSession<Stream>>(std::move(stream_), rooms_)->Run(std::move(request));
            return;
        }
        if (request.target() != wire::kSocketPath) {
            Response missing{http::status::not_found, request.version()};
            return Send(std::move(missing), true);
        }
        // The stream is moved out, so this session must not touch it again; returning without a
        // new read lets it end.
        std::make_shared<SocketSession<Stream>>(std::move(stream_), hub_)->Run(std::move(request));
        return;
    }
    // Taken now because the request is gone once this function returns, while the reply may come
    // later.
    bool close = !request.keep_alive();
    Answer(request, [self = this->shared_from_this(), close](Response response) {
        self->Send(std::move(response), close);
    });
}

// Takes the native socket away from this session's executor and rebuilds it on a room loop. The
// body is compiled only for plain streams, since a bare handle would leave the TLS state behind;
// the encrypted instantiation is empty.
template <class Stream>
void HttpSession<Stream>::MoveToRoomLoop(Request request) {
    if constexpr (std::is_same_v<Stream, beast::tcp_stream>) {
        beast::error_code ec;
        auto& socket = stream_.socket();
        // Read before the release: afterwards the socket is closed and can no longer tell IPv4
        // from IPv6, which assign needs.
        const auto protocol = socket.local_endpoint(ec).protocol();
        if (ec) return;
        const auto handle = socket.release(ec);
        if (ec) return;
        auto loop = roomLoops_();
        boost::asio::ip::tcp::socket moved(loop);
        moved.assign(protocol, handle, ec);
        if (ec) return;
        // Posted so that the room session is created and started on the loop's own thread. rooms
        // is captured by reference and has to outlive the loops' work.
        boost::asio::post(
            loop, [moved = std::move(moved), request = std::move(request), &rooms = rooms_]() mutable {
                std::make_shared<RoomSession<beast::tcp_stream>>(beast::tcp_stream(std::move(moved)), rooms)
                    ->Run(std::move(request));
            });
    }
}

// Each path either calls reply itself or hands it to the hub's callback. The response starts as a
// 404, so the failing branches that set no status keep that one.
template <class Stream>
void HttpSession<Stream>::Answer(const Request& request, std::function<void(Response)> reply) {
    std::string_view target(request.target().data(), request.target().size());
    Response response{http::status::not_found, request.version()};
    response.set(http::field::content_type, "text/plain");
    if (IsUpload(request) && StartsWith(target, wire::kUploadPathPrefix)) {
        auto bytes = UploadedBytes(request);
        if (!bytes) {
            response.result(http::status::bad_request);
            response.body() = "the upload is a multipart form with the part \"file\"";
            return reply(std::move(response));
        }
        // The parser's limit includes the form overhead, so a bare PUT slightly over the file
        // limit gets this far and is stopped here.
        if (bytes->size() > wire::kMaxUploadBytes) {
            response.result(http::status::payload_too_large);
            response.body() = "too large";
            return reply(std::move(response));
        }
        std::string ticket(target.substr(wire::kUploadPathPrefix.size()));
        using Outcome = ConnectionHub::Upload::Outcome;
        // The bytes are copied because they are a view into the request, which may be gone before
        // the hub has finished.
        return hub_.RedeemUpload(
            ticket, std::string(*bytes),
            [response = std::move(response), reply = std::move(reply)](ConnectionHub::Upload upload) mutable {
                if (upload.outcome == Outcome::Stored) {
                    response.result(http::status::ok);
                    response.set(http::field::content_type, "application/json");
                    response.body() = "{\"uploadId\":\"" + upload.uploadId + "\"}";
                } else if (upload.outcome == Outcome::NotStored) {
                    response.result(http::status::service_unavailable);
                    response.body() = "the replay could not be stored; try again";
                } else {
                    response.body() = "no such upload ticket";
                }
                reply(std::move(response));
            });
    }
    // The upload prefix is excluded so that a GET on an upload path is never looked up as a
    // replay, even if that path also matches the download prefix.
    if (request.method() == http::verb::get && StartsWith(target, wire::kDownloadPathPrefix) &&
        !StartsWith(target, wire::kUploadPathPrefix)) {
        return hub_.LoadReplay(std::string(target.substr(wire::kDownloadPathPrefix.size())),
                               [response = std::move(response),
                                reply = std::move(reply)](std::optional<std::string> bytes) mutable {
                                   if (bytes) {
                                       response.result(http::status::ok);
                                       response.set(http::field::content_type, "application/octet-stream");
                                       response.body() = std::move(*bytes);
                                   } else {
                                       response.body() = "no such replay";
                                   }
                                   reply(std::move(response));
                               });
    }
    response.body() = "not found";
    reply(std::move(response));
}

template <class Stream>
void HttpSession<Stream>::Send(Response response, bool close) {
    response.keep_alive(!close);
    // Sets the length header from the body, so the body must be final by now.
    response.prepare_payload();
    // The write refers to the response until it completes; the handler's copy of the pointer keeps
    // it alive that long.
    auto shared = std::make_shared<Response>(std::move(response));
    http::async_write(stream_, *shared,
                      [self = this->shared_from_this(), shared, close](beast::error_code ec, std::size_t) {
                          if (ec) return;
                          if (close) {
                              beast::error_code ignored;
                              // Ends only the sending side, so the peer sees the end of the stream
                              // after the full answer; the socket itself closes with the session.
                              beast::get_lowest_layer(self->stream_)
                                  .socket()
                                  .shutdown(boost::asio::ip::tcp::socket::shutdown_send, ignored);
                              return;
                          }
                          self->Read();
                      });
}

// The member templates are defined in this source file, so other sources can link only against
// these two stream types. Explicit instantiation compiles every member for both, which is why the
// code for one stream type sits behind if constexpr.
template class HttpSession<beast::tcp_stream>;
template class HttpSession<beast::ssl_stream<beast::tcp_stream>>;

}  // namespace ombrel::server::net
