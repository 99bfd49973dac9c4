/*
 * Takes decoded client messages through one queue per connection and answers them in order, either
 * at once from memory or after a job on the commit queue. Such a job works on the service or
 * database and leaves its result in a shared object; its completion then updates the hub's maps
 * and sends replies and pushes. userOf_ and connectionOf_ mirror each other and tie a player to
 * one live connection. Only the room-ticket maps have a mutex, so calls and completions that use
 * the other maps must not run concurrently.
 */
#include "server/connection_hub.h"

#include "core/io/io_error.h"
#include "core/io/json_access.h"
#include "core/log.h"
#include "server/device_secret.h"
#include "server/request_error.h"
#include "server/storage/replay_store.h"

namespace ombrel::server {
namespace {

namespace wire = protocol::wire;

// A connection may run this far ahead of its answers. The request budget keeps an honest client
// well below it; only a stalled storage lets a line grow this long.
constexpr std::size_t kMaxWaitingMessages = 256;

// Anything but letters, digits, '_' and '-' is refused in ids that become URL paths.
bool IsPlainId(std::string_view id) {
    // The cast below matters because std::isalnum is undefined for negative char values. "0" and
    // "NONE" pass this test, so a caller that gives them a special meaning must check for them
    // itself.
    if (id.empty() || id.size() > 64) return false;
    for (char c : id)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
    return true;
}

wire::Reply NotStored(std::int64_t requestId) {
    return wire::Failure(requestId, wire::error_code::kInternal, "the change could not be stored; try again");
}

}  // namespace

ConnectionHub::ConnectionHub(GameService& service, storage::CommitQueue& commits, std::string baseUrl)
    : service_(service), commits_(commits), baseUrl_(std::move(baseUrl)) {}

// Returns false for a frame that cannot be decoded or a queue that is full; in both cases the
// message is dropped without a reply, and the caller decides what becomes of the connection.
bool ConnectionHub::OnFrame(const std::shared_ptr<ClientConnection>& from, std::string_view frame) {
    wire::ClientMessage message;
    try {
        message = wire::DecodeClientMessage(frame);
    } catch (const io::JsonError&) {
        return false;
    }
    // Lines are keyed by the connection's address, so OnClosed must run before that address can be
    // used again, or a new connection would inherit the old state.
    auto& line = lines_[from.get()];
    if (!line) line = std::make_shared<Line>(Line{from, {}, false, false});
    if (line->waiting.size() >= kMaxWaitingMessages) return false;
    line->waiting.push_back(std::move(message));
    Pump(line);
    return true;
}

// Runs until a message needs the commit queue. With an upload address, an event and a download
// address waiting, the first is answered at once, the event sets busy and ends the loop, and the
// third waits until Reply clears busy and pumps again.
void ConnectionHub::Pump(const std::shared_ptr<Line>& line) {
    while (!line->busy && !line->closed && !line->waiting.empty()) {
        wire::ClientMessage message = std::move(line->waiting.front());
        line->waiting.pop_front();
        Dispatch(line, std::move(message));
    }
}

// The order of the tests decides what is allowed before login: a device login is accepted at any
// time, a games service message logs in when it carries a device id and the connection has no
// player yet, and everything else is refused until a player is known.
void ConnectionHub::Dispatch(const std::shared_ptr<Line>& line, wire::ClientMessage message) {
    auto from = line->connection.lock();
    if (!from) return;
    const std::int64_t id = message.requestId;
    if (auto* auth = std::get_if<wire::DeviceAuth>(&message.body))
        return LogIn(line, id, std::move(auth->deviceId), std::move(auth->resumes));
    auto user = userOf_.find(from.get());
    if (auto* connect = std::get_if<wire::GamesServiceAuth>(&message.body);
        connect && user == userOf_.end() && !connect->deviceId.empty()) {
        if (connect->authCode.empty())
            return from->Deliver(wire::Encode(
                wire::ServerMessage{wire::Failure(id, wire::error_code::kBadRequest, "no code")}));
        return LogIn(line, id, std::move(connect->deviceId));
    }
    if (user == userOf_.end())
        return from->Deliver(wire::Encode(
            wire::ServerMessage{wire::Failure(id, wire::error_code::kNotAuthenticated, "log in first")}));
    if (auto* event = std::get_if<protocol::EventRequest>(&message.body))
        return ServeEvent(line, user->second, id, std::move(*event));
    // A message kind that AnswerAtOnce does not know gives nullopt and gets no reply.
    if (auto reply = AnswerAtOnce(user->second, message))
        from->Deliver(wire::Encode(wire::ServerMessage{*reply}));
}

// Handles what needs no storage. It leaves busy alone, so Pump goes straight on to the next
// message.
std::optional<wire::Reply> ConnectionHub::AnswerAtOnce(const std::string& userId,
                                                       const wire::ClientMessage& message) {
    const std::int64_t id = message.requestId;
    if (const auto* connect = std::get_if<wire::GamesServiceAuth>(&message.body)) {
        // No games service stands behind this server: a connect is accepted as a no-op for a
        // logged-in player, so long as it carries a code at all.
        if (connect->authCode.empty()) return wire::Failure(id, wire::error_code::kBadRequest, "no code");
        return wire::Success(id, nlohmann::json{{"userId", userId}}.dump());
    }
    if (const auto* upload = std::get_if<wire::UploadAddress>(&message.body)) {
        // An empty match id is accepted here, although IsPlainId refuses it.
        if (!IsPlainId(upload->matchId) && !upload->matchId.empty())
            return wire::Failure(id, wire::error_code::kBadRequest, "a match id is letters, digits, - and _");
        std::string ticket = RandomId("T", 32);
        // The ticket remembers who asked and for which match, so RedeemUpload needs nothing but
        // the ticket and the bytes.
        tickets_[ticket] = {userId, upload->matchId};
        nlohmann::json data = {{"uploadUrl", baseUrl_ + std::string(wire::kUploadPathPrefix) + ticket}};
        return wire::Success(id, data.dump());
    }
    if (const auto* download = std::get_if<wire::DownloadAddress>(&message.body)) {
        if (!IsPlainId(download->uploadId) || download->uploadId == "0" || download->uploadId == "NONE")
            return wire::Failure(id, wire::error_code::kBadRequest, "not an upload id");
        nlohmann::json data = {
            {"url", baseUrl_ + std::string(wire::kDownloadPathPrefix) + download->uploadId}};
        return wire::Success(id, data.dump());
    }
    return std::nullopt;
}

void ConnectionHub::ServeEvent(const std::shared_ptr<Line>& line, const std::string& userId,
                               std::int64_t requestId, protocol::EventRequest request) {
    // Holds back this connection's later messages until Reply runs, so they see the effect of this
    // one and replies keep the order of the requests. Every path that sets busy must end in Reply
    // unless the line is closed.
    line->busy = true;
    // Shared by the job, which fills it, and the completion, which reads it. The captured line
    // likewise outlives its removal from lines_ when the connection closes in the meantime.
    auto served = std::make_shared<GameService::Served>();
    commits_.Submit([&service = service_, served, userId, requestId,
                     request = std::move(request)] { *served = service.Handle(userId, requestId, request); },
                    [this, line, served, requestId](bool durable) {
                        // The pushes are dropped along with the result, so nobody is told of a
                        // change that was not stored.
                        if (!durable) return Reply(line, NotStored(requestId));
                        // Others hear of a change before its author reads the reply.
                        PushAll(served->pushes);
                        Reply(line, served->reply);
                    });
}

// The job turns exceptions into a refusal and leaves login empty. The completion therefore has to
// check both durable and login, since a refused login can still come with a successful commit.
void ConnectionHub::LogIn(const std::shared_ptr<Line>& line, std::int64_t requestId, std::string deviceId,
                          std::string resumes) {
    line->busy = true;
    struct Outcome {
        std::optional<Login> login;
        wire::Reply refusal;
    };
    auto outcome = std::make_shared<Outcome>();
    commits_.Submit(
        [&service = service_, outcome, requestId, deviceId = std::move(deviceId),
         resumes = std::move(resumes)] {
            try {
                outcome->login = service.Authenticate(deviceId, resumes);
            } catch (const RequestError& e) {
                outcome->refusal = wire::Failure(requestId, e.Code(), e.what());
            } catch (const std::exception& e) {
                log::Error(std::string("a login failed: ") + e.what());
                outcome->refusal = NotStored(requestId);
            }
        },
        [this, line, outcome, requestId](bool durable) {
            if (!durable) return Reply(line, NotStored(requestId));
            if (!outcome->login) return Reply(line, outcome->refusal);
            auto from = line->connection.lock();
            // A connection that closed while its login was being stored never logs in.
            if (!from || line->closed) return;
            Reply(line, CompleteLogIn(from, requestId, *outcome->login));
        });
}

// First releases the player this connection held before, then ends the connection that held the
// new player, and only then binds the two. Runs while the line is still busy, so no later message
// sees a half-made login.
wire::Reply ConnectionHub::CompleteLogIn(const std::shared_ptr<ClientConnection>& from,
                                         std::int64_t requestId, const Login& login) {
    if (auto previous = userOf_.find(from.get());
        previous != userOf_.end() && previous->second != login.userId) {
        connectionOf_.erase(previous->second);
        EndRoomTicket(previous->second);
    }
    if (auto other = connectionOf_.find(login.userId); other != connectionOf_.end()) {
        if (auto connection = other->second.lock(); connection && connection != from) {
            // Erased before Finish, so that when the old connection closes, OnClosed finds no
            // player for it and does not report the player as disconnected.
            userOf_.erase(connection.get());
            connection->Finish(
                wire::Encode(wire::ServerMessage{wire::LoginEnded{"another device logged in"}}));
        }
    }
    userOf_[from.get()] = login.userId;
    connectionOf_[login.userId] = from;
    // A player has one room ticket at a time, and a new login voids the earlier one. EndRoomTicket
    // takes the mutex itself, so it is called before the lock below.
    EndRoomTicket(login.userId);
    std::string roomTicket = RandomId("K", 32);
    {
        std::lock_guard lock(roomTicketMutex_);
        roomTicketOf_[login.userId] = roomTicket;
        playerOfRoomTicket_[roomTicket] = login.userId;
    }
    nlohmann::json data = {{"userId", login.userId},       {"displayName", login.displayName},
                           {"newPlayer", login.newPlayer}, {"roomTicket", roomTicket},
                           {"loginId", login.loginId},     {"resumed", login.resumed}};
    if (login.resumed) {
        // Queued behind any going-offline of the dropped line the server heard of late.
        auto pushes = std::make_shared<std::vector<Outgoing>>();
        commits_.Submit(
            [&service = service_, pushes, userId = login.userId] { *pushes = service.Resumed(userId); },
            [this, pushes](bool durable) {
                if (durable) PushAll(*pushes);
            });
    }
    return wire::Success(requestId, data.dump());
}

// Ends the busy period that ServeEvent or LogIn began. The reply goes out before Pump dispatches
// the next message, and a closed line gets nothing.
void ConnectionHub::Reply(const std::shared_ptr<Line>& line, const wire::Reply& reply) {
    line->busy = false;
    if (auto connection = line->connection.lock(); connection && !line->closed)
        connection->Deliver(wire::Encode(wire::ServerMessage{reply}));
    Pump(line);
}

// Moves the data out, so the list is spent afterwards. Players who are not connected are skipped,
// as the result of Push is ignored.
void ConnectionHub::PushAll(std::vector<Outgoing>& pushes) {
    for (auto& push : pushes)
        Push(push.userId, wire::PushedMessage{std::move(push.data)});
}

void ConnectionHub::OnClosed(const ClientConnection* connection) {
    if (auto line = lines_.find(connection); line != lines_.end()) {
        // A completion may still hold this Line, and the flag tells it not to deliver, log in or
        // pump.
        line->second->closed = true;
        line->second->waiting.clear();
        lines_.erase(line);
    }
    auto user = userOf_.find(connection);
    if (user == userOf_.end()) return;
    // A copy, because erasing the entry destroys the string it came from.
    const std::string userId = user->second;
    userOf_.erase(user);
    auto live = connectionOf_.find(userId);
    if (live == connectionOf_.end()) return;
    // The player may already be on a newer connection, which must stay registered. An expired
    // pointer counts as this connection, and the player goes offline.
    if (auto held = live->second.lock(); held && held.get() != connection) return;
    connectionOf_.erase(live);
    EndRoomTicket(userId);
    auto pushes = std::make_shared<std::vector<Outgoing>>();
    commits_.Submit([&service = service_, pushes, userId] { *pushes = service.Disconnected(userId); },
                    [this, pushes](bool durable) {
                        if (durable) PushAll(*pushes);
                    });
}

void ConnectionHub::EndRoomTicket(const std::string& userId) {
    std::lock_guard lock(roomTicketMutex_);
    auto ticket = roomTicketOf_.find(userId);
    if (ticket == roomTicketOf_.end()) return;
    // The reverse entry goes first, while the iterator that supplies its key is still valid.
    playerOfRoomTicket_.erase(ticket->second);
    roomTicketOf_.erase(ticket);
}

// Looking a ticket up does not use it up: it stays valid until EndRoomTicket. The id is returned
// as a copy, so it can be used after the lock is released.
std::optional<std::string> ConnectionHub::PlayerOfRoomTicket(std::string_view ticket) const {
    std::lock_guard lock(roomTicketMutex_);
    auto found = playerOfRoomTicket_.find(ticket);
    if (found == playerOfRoomTicket_.end()) return std::nullopt;
    return found->second;
}

// Returns false when the player has no live connection; true means the message was handed to the
// connection, not that it arrived.
bool ConnectionHub::Push(const std::string& userId, const wire::ServerMessage& message) {
    auto it = connectionOf_.find(userId);
    if (it == connectionOf_.end()) return false;
    auto connection = it->second.lock();
    if (!connection) return false;
    connection->Deliver(wire::Encode(message));
    return true;
}

void ConnectionHub::RedeemUpload(const std::string& ticket, std::string bytes,
                                 std::function<void(Upload)> done) {
    auto it = tickets_.find(ticket);
    if (it == tickets_.end()) return done({Upload::Outcome::UnknownTicket, {}});
    UploadTicket redeemed = it->second;
    // Taken out before the job is queued, so a second request with the same ticket gets
    // UnknownTicket while the first is being stored. The completion puts it back on failure, which
    // lets the client try again.
    tickets_.erase(it);
    // Starts as NotStored, so an exception in the job needs no further handling to count as a
    // failure.
    auto upload = std::make_shared<Upload>(Upload{Upload::Outcome::NotStored, RandomId("R", 24)});
    commits_.Submit(
        [&db = service_.Database(), redeemed, upload, bytes = std::move(bytes)] {
            storage::ReplayStore replays(db);
            try {
                db.Transact(
                    [&] { replays.Save(upload->uploadId, redeemed.userId, redeemed.matchId, bytes); });
                upload->outcome = Upload::Outcome::Stored;
            } catch (const std::exception& e) {
                log::Error(std::string("a replay could not be stored: ") + e.what());
            }
        },
        [this, ticket, redeemed, upload, done = std::move(done)](bool durable) {
            // Both tests are needed: the job catches its own exception, so a failed save does not
            // have to show in durable.
            if (!durable || upload->outcome != Upload::Outcome::Stored) {
                tickets_[ticket] = redeemed;
                return done({Upload::Outcome::NotStored, {}});
            }
            // Reaches the player on the game connection if there is one; done gets the result
            // either way.
            Push(redeemed.userId, wire::UploadComplete{upload->uploadId, redeemed.matchId});
            done(*upload);
        });
}

// A malformed id and a failed read both give nullopt, so done cannot tell them apart. The
// completion ignores durable because the job writes nothing.
void ConnectionHub::LoadReplay(const std::string& uploadId,
                               std::function<void(std::optional<std::string>)> done) {
    if (!IsPlainId(uploadId)) return done(std::nullopt);
    auto bytes = std::make_shared<std::optional<std::string>>();
    commits_.Submit(
        [&db = service_.Database(), uploadId, bytes] {
            storage::ReplayStore replays(db);
            try {
                db.Transact([&] { *bytes = replays.Load(uploadId); });
            } catch (const std::exception& e) {
                log::Error(std::string("a replay could not be read: ") + e.what());
            }
        },
        [bytes, done = std::move(done)](bool) { done(std::move(*bytes)); });
}

}  // namespace ombrel::server
