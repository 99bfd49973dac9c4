#pragma once
// The game's one line to its server. A call goes out (a device or games-service login, an event
// request, a request for a replay transfer address) and exactly one reply comes back for it: the
// script data the server answered with, or an error document. Replies and pushed messages are queued by
// whatever carries them and handed out by Poll() on the main thread, in the order the server sent them and
// never inside the sending call, so a caller's state is always settled before its answer runs.
//
// A line that drops once it has been open is opened again, sooner at first and then less often
// (kFirstReopen, doubling up to kLongestReopen), until the server is back. Each call's fate:
// - A call the line carried when it dropped fails with a lineLost reply. The server may or may not
//   have carried it out, and a purchase sent twice could be paid twice, so it is never sent again:
//   the caller hears of the failure and the player may try again.
// - A call sent while the line is down is held, and sent once the line is open again and the
//   login taken up, in the order the calls were made. The no-connection overlay times it meanwhile.
// - The line back, the connection first logs the same device in again, as a resumed login, and
//   tells the listener the new login's data (its room ticket) before any held call goes out.
// - A line that never opened, a login the server ended, a resumed login the server refused, and
//   Shutdown() end the connection for good: every call then fails at once, and nobody waits for
//   ever. Shutdown() forgets every handler uncalled, for a game that is going away.

#include "protocol/event_request.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <variant>

namespace ombrel::platform {

struct DeviceLogin {
    std::string deviceId;
};
// Links the logged-in player to a games-service account with the service's one-time code.
struct GamesServiceLogin {
    std::string authCode;
    // Set for a start that logs in through the games service rather than linking a login.
    std::string deviceId;
};
struct UploadAddressCall {
    std::string matchId;
};
struct DownloadAddressCall {
    std::string uploadId;
};

using BackendCall = std::variant<DeviceLogin, GamesServiceLogin, protocol::EventRequest, UploadAddressCall,
                                 DownloadAddressCall>;

struct BackendReply {
    // The error document as JSON text; nothing when the server carried the call out.
    std::optional<std::string> error;
    // The script data object as JSON text.
    std::string scriptData = "{}";
    // The server never answered: the connection had ended when the call went out, or the line
    // dropped while it waited. Such a failure says nothing about the game's data, only about the
    // connection.
    bool lineLost = false;

    bool Failed() const { return error.has_value(); }
    static BackendReply Success(std::string scriptData) {
        return BackendReply{std::nullopt, std::move(scriptData)};
    }
    static BackendReply Failure(std::string errorJson) { return BackendReply{std::move(errorJson), "{}"}; }
    static BackendReply LineLost(std::string errorJson) {
        return BackendReply{std::move(errorJson), "{}", true};
    }
};

// What the server says unasked. Called from Poll() only.
class BackendPushListener {
public:
    virtual ~BackendPushListener() = default;
    virtual void OnAvailability(bool available) = 0;
    virtual void OnScriptMessage(const std::string& dataJson) = 0;
    // `matchId` is the match whose upload address the file was sent to; empty if none was named.
    virtual void OnUploadComplete(const std::string& uploadId, const std::string& matchId) = 0;
    virtual void OnLoginEnded() = 0;
    // The line dropped and is open again, and the login was taken up with the same device: the
    // login's reply (its user id and its new room ticket), given before any held call is sent.
    virtual void OnLoginResumed(const std::string& scriptDataJson) = 0;
};

class BackendConnection {
public:
    using ReplyHandler = std::function<void(BackendReply)>;
    // A server restarting is back within a few seconds; one that is gone for long is asked no
    // more often than this, so many games waiting on it do not keep it from coming up.
    static constexpr std::chrono::milliseconds kFirstReopen{500};
    static constexpr std::chrono::milliseconds kLongestReopen{8000};

    virtual ~BackendConnection() = default;
    // Opens the line; availability is reported through the listener once it is known.
    virtual void Start() = 0;
    virtual void SetPushListener(BackendPushListener* listener) = 0;
    virtual void Send(BackendCall call, ReplyHandler onReply) = 0;
    // Runs every reply and push that has arrived, in arrival order.
    virtual void Poll() = 0;
    virtual void Shutdown() = 0;
};

}  // namespace ombrel::platform
