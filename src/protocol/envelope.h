#pragma once
// The connection's wire form. A client holds one WebSocket to the game server; every frame is one
// JSON text object whose "type" says what it carries.
//
// Client to server, each with the client's own "requestId", answered by one Reply with that id:
//   DeviceAuth        {"deviceId", "resumes"?} -> scriptData {"userId", "displayName", "newPlayer",
//                                             "roomTicket", "loginId", "resumed"}; "resumes" names
//                                             the login a dropped line takes up again
//   GamesServiceAuth  {"authCode", "deviceId"?} -> scriptData {"userId"}, or an error; before a
//                                             login it logs the device in, as DeviceAuth does
//   Event             {"event": {request}}    -> scriptData holding the event's answer
//   UploadAddress     {"matchId"}             -> scriptData {"uploadUrl"}
//   DownloadAddress   {"uploadId"}            -> scriptData {"url"}
// Server to client:
//   Reply             {"requestId", "error": {"code", "message"}} or {"requestId", "scriptData": {...}}
//   Message           {"data": {"MESSAGE_TYPE": ..., ...}}  a pushed script message
//   LoginEnded        {"reason"}              this login was replaced or closed; the socket closes
//   UploadComplete    {"uploadId", "matchId"} a replay file sent to an upload address was stored;
//                                             "matchId" is the one its address was asked for
//
// A Reply without "error" means the change was made and committed. Only DeviceAuth, and
// GamesServiceAuth naming a device, may come before a login; anything else is refused with the error code
// "NOT_AUTHENTICATED". Decoding a frame that is not one of these forms throws io::JsonError naming the faulty
// member.

#include "protocol/event_request.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace ombrel::protocol::wire {

// Limits the server enforces; a client that exceeds them loses its connection. Client frames are
// calls and stay small.
inline constexpr std::size_t kMaxFrameBytes = 64 * 1024;
inline constexpr std::size_t kMaxUploadBytes = 4 * 1024 * 1024;
// What a client accepts from the server. The start-up downloads (meta-data, unit catalogue and
// the player's whole state) are the largest frames by far, some hundred kilobytes; this leaves
// them ample room while still refusing a frame that could only be damage or hostility.
inline constexpr std::size_t kMaxServerFrameBytes = 8 * 1024 * 1024;

// The HTTP paths on the same port: replay files are POSTed to an upload address as a multipart
// form whose part "file" holds the bytes, and fetched with GET.
inline constexpr std::string_view kSocketPath = "/socket";
inline constexpr std::string_view kUploadPathPrefix = "/replays/upload/";
inline constexpr std::string_view kDownloadPathPrefix = "/replays/";

struct DeviceAuth {
    std::string deviceId;
    // The "loginId" of the login this one takes up again after its line dropped; empty for a
    // fresh start. A login the server no longer knows is taken as a fresh one.
    std::string resumes;
};
struct GamesServiceAuth {
    std::string authCode;
    // The device's own credential, for a start that logs in through the games service: no games
    // service stands behind this server, so that login is the device's account. Empty when linking
    // an account to a player already logged in.
    std::string deviceId;
};
struct UploadAddress {
    std::string matchId;
};
struct DownloadAddress {
    std::string uploadId;
};

struct ClientMessage {
    using Body = std::variant<DeviceAuth, GamesServiceAuth, EventRequest, UploadAddress, DownloadAddress>;
    std::int64_t requestId = 0;
    Body body{DeviceAuth{}};
};

// Error codes a Reply's error document may carry.
namespace error_code {
inline constexpr std::string_view kNotAuthenticated = "NOT_AUTHENTICATED";
inline constexpr std::string_view kBadRequest = "BAD_REQUEST";
inline constexpr std::string_view kUnknownEvent = "UNKNOWN_EVENT";
inline constexpr std::string_view kRefused = "REFUSED";
inline constexpr std::string_view kTooManyRequests = "TOO_MANY_REQUESTS";
inline constexpr std::string_view kInternal = "INTERNAL";
}  // namespace error_code

struct ErrorDocument {
    std::string code;
    std::string message;

    bool operator==(const ErrorDocument&) const = default;
};

struct Reply {
    std::int64_t requestId = 0;
    std::optional<ErrorDocument> error;
    // The script data object as compact JSON text; "{}" when the answer carries nothing.
    std::string scriptData = "{}";
};

struct PushedMessage {
    std::string data;  // the "data" object as compact JSON text; it holds "MESSAGE_TYPE"
};

struct LoginEnded {
    std::string reason;
};

struct UploadComplete {
    std::string uploadId;
    std::string matchId;  // the match the upload address was asked for; empty when none was named
};

using ServerMessage = std::variant<Reply, PushedMessage, LoginEnded, UploadComplete>;

std::string Encode(const ClientMessage& message);
std::string Encode(const ServerMessage& message);
ClientMessage DecodeClientMessage(std::string_view text);
ServerMessage DecodeServerMessage(std::string_view text);

// Reply helpers for the two outcomes.
Reply Success(std::int64_t requestId, std::string scriptData = "{}");
Reply Failure(std::int64_t requestId, std::string_view code, std::string message);

}  // namespace ombrel::protocol::wire
