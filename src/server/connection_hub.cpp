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

template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

// Anything but letters, digits, '_' and '-' is refused in ids that become URL paths.
bool IsPlainId(std::string_view id) {
    if (id.empty() || id.size() > 64) return false;
    for (char c : id)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
    return true;
}

}  // namespace

ConnectionHub::ConnectionHub(GameService& service, std::string baseUrl)
    : service_(service), baseUrl_(std::move(baseUrl)) {}

bool ConnectionHub::OnFrame(const std::shared_ptr<ClientConnection>& from, std::string_view frame) {
    wire::ClientMessage message;
    try {
        message = wire::DecodeClientMessage(frame);
    } catch (const io::JsonError&) {
        return false;
    }
    from->Deliver(wire::Encode(wire::ServerMessage{Serve(from, message)}));
    return true;
}

wire::Reply ConnectionHub::Serve(const std::shared_ptr<ClientConnection>& from, const wire::ClientMessage& message) {
    const std::int64_t id = message.requestId;
    if (const auto* auth = std::get_if<wire::DeviceAuth>(&message.body)) return LogIn(from, id, *auth);
    auto user = userOf_.find(from.get());
    if (user == userOf_.end()) return wire::Failure(id, wire::error_code::kNotAuthenticated, "log in first");
    const std::string& userId = user->second;
    return std::visit(
        Overloaded{
            [&](const wire::DeviceAuth&) { return wire::Failure(id, wire::error_code::kInternal, ""); },
            [&](const wire::GamesServiceAuth& m) {
                // No games service stands behind this server: a connect is accepted as a no-op
                // for a logged-in player, so long as it carries a code at all.
                if (m.authCode.empty()) return wire::Failure(id, wire::error_code::kBadRequest, "no code");
                return wire::Success(id, nlohmann::json{{"userId", userId}}.dump());
            },
            [&](const protocol::EventRequest& m) {
                auto served = service_.Handle(userId, id, m);
                // Others hear of a change before its author reads the reply.
                for (auto& push : served.pushes) Push(push.userId, wire::PushedMessage{std::move(push.data)});
                return served.reply;
            },
            [&](const wire::UploadAddress& m) {
                if (!IsPlainId(m.matchId) && !m.matchId.empty())
                    return wire::Failure(id, wire::error_code::kBadRequest, "a match id is letters, digits, - and _");
                std::string ticket = RandomId("T", 32);
                tickets_[ticket] = {userId, m.matchId};
                nlohmann::json data = {{"uploadUrl", baseUrl_ + std::string(wire::kUploadPathPrefix) + ticket}};
                return wire::Success(id, data.dump());
            },
            [&](const wire::DownloadAddress& m) {
                if (!IsPlainId(m.uploadId) || m.uploadId == "0" || m.uploadId == "NONE")
                    return wire::Failure(id, wire::error_code::kBadRequest, "not an upload id");
                nlohmann::json data = {{"url", baseUrl_ + std::string(wire::kDownloadPathPrefix) + m.uploadId}};
                return wire::Success(id, data.dump());
            },
        },
        message.body);
}

wire::Reply ConnectionHub::LogIn(const std::shared_ptr<ClientConnection>& from, std::int64_t requestId,
                                 const wire::DeviceAuth& auth) {
    Login login;
    try {
        login = service_.Authenticate(auth.deviceId);
    } catch (const RequestError& e) {
        return wire::Failure(requestId, e.Code(), e.what());
    }
    if (auto previous = userOf_.find(from.get());
        previous != userOf_.end() && previous->second != login.userId) {
        connectionOf_.erase(previous->second);
        EndRoomTicket(previous->second);
    }
    if (auto other = connectionOf_.find(login.userId); other != connectionOf_.end()) {
        if (auto connection = other->second.lock(); connection && connection != from) {
            userOf_.erase(connection.get());
            connection->Finish(wire::Encode(wire::ServerMessage{wire::LoginEnded{"another device logged in"}}));
        }
    }
    userOf_[from.get()] = login.userId;
    connectionOf_[login.userId] = from;
    EndRoomTicket(login.userId);
    std::string roomTicket = RandomId("K", 32);
    roomTicketOf_[login.userId] = roomTicket;
    playerOfRoomTicket_[roomTicket] = login.userId;
    nlohmann::json data = {{"userId", login.userId},
                           {"displayName", login.displayName},
                           {"newPlayer", login.newPlayer},
                           {"roomTicket", roomTicket}};
    return wire::Success(requestId, data.dump());
}

void ConnectionHub::OnClosed(const ClientConnection* connection) {
    auto user = userOf_.find(connection);
    if (user == userOf_.end()) return;
    if (auto live = connectionOf_.find(user->second); live != connectionOf_.end()) {
        auto held = live->second.lock();
        if (!held || held.get() == connection) {
            connectionOf_.erase(live);
            EndRoomTicket(user->second);
            for (auto& push : service_.Disconnected(user->second))
                Push(push.userId, wire::PushedMessage{std::move(push.data)});
        }
    }
    userOf_.erase(user);
}

void ConnectionHub::EndRoomTicket(const std::string& userId) {
    auto ticket = roomTicketOf_.find(userId);
    if (ticket == roomTicketOf_.end()) return;
    playerOfRoomTicket_.erase(ticket->second);
    roomTicketOf_.erase(ticket);
}

std::optional<std::string> ConnectionHub::PlayerOfRoomTicket(std::string_view ticket) const {
    auto found = playerOfRoomTicket_.find(ticket);
    if (found == playerOfRoomTicket_.end()) return std::nullopt;
    return found->second;
}

bool ConnectionHub::Push(const std::string& userId, const wire::ServerMessage& message) {
    auto it = connectionOf_.find(userId);
    if (it == connectionOf_.end()) return false;
    auto connection = it->second.lock();
    if (!connection) return false;
    connection->Deliver(wire::Encode(message));
    return true;
}

bool ConnectionHub::IsOnline(const std::string& userId) const {
    auto it = connectionOf_.find(userId);
    return it != connectionOf_.end() && !it->second.expired();
}

std::optional<std::string> ConnectionHub::RedeemUpload(const std::string& ticket, const std::string& bytes) {
    auto it = tickets_.find(ticket);
    if (it == tickets_.end()) return std::nullopt;
    UploadTicket redeemed = it->second;
    tickets_.erase(it);
    std::string uploadId = RandomId("R", 24);
    storage::ReplayStore replays(service_.Database());
    service_.Database().Transact([&] { replays.Save(uploadId, redeemed.userId, redeemed.matchId, bytes); });
    Push(redeemed.userId, wire::UploadComplete{uploadId, redeemed.matchId});
    return uploadId;
}

std::optional<std::string> ConnectionHub::LoadReplay(const std::string& uploadId) {
    if (!IsPlainId(uploadId)) return std::nullopt;
    storage::ReplayStore replays(service_.Database());
    std::optional<std::string> bytes;
    service_.Database().Transact([&] { bytes = replays.Load(uploadId); });
    return bytes;
}

}  // namespace ombrel::server
