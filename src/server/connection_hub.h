#pragma once
// Where connections meet the game: it reads each client frame, keeps who is logged in on which
// connection (a second login ends the first), hands events to the game service, pushes messages
// to logged-in players, and issues and redeems replay upload tickets. It knows connections only
// through ClientConnection, so the network code stays out of it, and it runs on one thread.

#include "protocol/envelope.h"
#include "server/game_service.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace ombrel::server {

class ClientConnection {
public:
    virtual ~ClientConnection() = default;
    virtual void Deliver(std::string frame) = 0;
    // Sends the last frame and closes the connection.
    virtual void Finish(std::string frame) = 0;
};

class ConnectionHub {
public:
    // `baseUrl` is how clients reach this server's HTTP side ("http://127.0.0.1:7000").
    ConnectionHub(GameService& service, std::string baseUrl);

    // Handles one frame; false when it was not a message at all, and the connection must close.
    bool OnFrame(const std::shared_ptr<ClientConnection>& from, std::string_view frame);
    void OnClosed(const ClientConnection* connection);

    // Sends a pushed message to a player if logged in; false when nobody received it.
    bool Push(const std::string& userId, const protocol::wire::ServerMessage& message);
    bool IsOnline(const std::string& userId) const;

    // Each login carries a room ticket, with which the same player greets the room service; it
    // lives as long as that login. The player holding a ticket, or nothing.
    std::optional<std::string> PlayerOfRoomTicket(std::string_view ticket) const;

    // Stores a replay sent to an upload ticket, tells its uploader, and returns the upload id;
    // nothing for an unknown or used ticket.
    std::optional<std::string> RedeemUpload(const std::string& ticket, const std::string& bytes);
    std::optional<std::string> LoadReplay(const std::string& uploadId);

private:
    protocol::wire::Reply Serve(const std::shared_ptr<ClientConnection>& from,
                                const protocol::wire::ClientMessage& message);
    protocol::wire::Reply LogIn(const std::shared_ptr<ClientConnection>& from, std::int64_t requestId,
                                const protocol::wire::DeviceAuth& auth);

    struct UploadTicket {
        std::string userId;
        std::string matchId;
    };

    GameService& service_;
    std::string baseUrl_;
    std::map<const ClientConnection*, std::string> userOf_;
    std::map<std::string, std::weak_ptr<ClientConnection>, std::less<>> connectionOf_;
    void EndRoomTicket(const std::string& userId);

    std::map<std::string, UploadTicket, std::less<>> tickets_;
    std::map<std::string, std::string, std::less<>> roomTicketOf_;  // user id -> ticket
    std::map<std::string, std::string, std::less<>> playerOfRoomTicket_;
};

}  // namespace ombrel::server
