#pragma once
// Where connections meet the game: it reads each client frame, keeps who is logged in on which
// connection (a second login ends the first), hands events to the game service, pushes messages
// to logged-in players, and issues and redeems replay upload tickets. It knows connections only
// through ClientConnection, so the network code stays out of it, and it runs on the network
// thread; everything that touches the storage goes through the commit queue, and is answered
// once its batch is on disk. Each connection's messages are served one after another, in the
// order they came, so a player's requests see each other's changes as the player sent them.

#include "protocol/envelope.h"
#include "server/game_service.h"
#include "server/storage/commit_queue.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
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
    ConnectionHub(GameService& service, storage::CommitQueue& commits, std::string baseUrl);

    // Takes one frame; false when it was not a message at all, or when the connection has sent
    // far more than it waited for, and the connection must close.
    bool OnFrame(const std::shared_ptr<ClientConnection>& from, std::string_view frame);
    void OnClosed(const ClientConnection* connection);

    // Sends a pushed message to a player if logged in; false when nobody received it.
    bool Push(const std::string& userId, const protocol::wire::ServerMessage& message);

    // Each login carries a room ticket, with which the same player greets the room service; it
    // lives as long as that login. The player holding a ticket, or nothing.
    std::optional<std::string> PlayerOfRoomTicket(std::string_view ticket) const;

    // Stores a replay sent to an upload ticket, tells its uploader, and hands `done` the upload id
    // once it is on disk. A ticket that could not be stored stays good for another try.
    struct Upload {
        enum class Outcome { Stored, UnknownTicket, NotStored } outcome = Outcome::UnknownTicket;
        std::string uploadId;
    };
    void RedeemUpload(const std::string& ticket, std::string bytes, std::function<void(Upload)> done);
    // Hands `done` the replay's bytes, or nothing.
    void LoadReplay(const std::string& uploadId, std::function<void(std::optional<std::string>)> done);

private:
    // One connection's messages waiting their turn.
    struct Line {
        std::weak_ptr<ClientConnection> connection;
        std::deque<protocol::wire::ClientMessage> waiting;
        bool busy = false;  // a message of this line is with the storage
        bool closed = false;
    };
    struct UploadTicket {
        std::string userId;
        std::string matchId;
    };

    void Pump(const std::shared_ptr<Line>& line);
    void Dispatch(const std::shared_ptr<Line>& line, protocol::wire::ClientMessage message);
    // Answers a message at once; nothing when the message needs the storage.
    std::optional<protocol::wire::Reply> AnswerAtOnce(const std::string& userId,
                                                      const protocol::wire::ClientMessage& message);
    void ServeEvent(const std::shared_ptr<Line>& line, const std::string& userId, std::int64_t requestId,
                    protocol::EventRequest request);
    void LogIn(const std::shared_ptr<Line>& line, std::int64_t requestId, std::string deviceId,
               std::string resumes = {});
    protocol::wire::Reply CompleteLogIn(const std::shared_ptr<ClientConnection>& from, std::int64_t requestId,
                                        const Login& login);
    // Ends a line's turn with its reply and lets its next message go.
    void Reply(const std::shared_ptr<Line>& line, const protocol::wire::Reply& reply);
    void PushAll(std::vector<Outgoing>& pushes);
    void EndRoomTicket(const std::string& userId);

    GameService& service_;
    storage::CommitQueue& commits_;
    std::string baseUrl_;
    std::map<const ClientConnection*, std::shared_ptr<Line>> lines_;
    std::map<const ClientConnection*, std::string> userOf_;
    std::map<std::string, std::weak_ptr<ClientConnection>, std::less<>> connectionOf_;

    std::map<std::string, UploadTicket, std::less<>> tickets_;
    // The room service reads the tickets from its own threads.
    mutable std::mutex roomTicketMutex_;
    std::map<std::string, std::string, std::less<>> roomTicketOf_;  // user id -> ticket
    std::map<std::string, std::string, std::less<>> playerOfRoomTicket_;
};

}  // namespace ombrel::server
