/*
 * Runs the room client as a state machine over one frame socket. Calls check the state, send a
 * text frame and return; Poll later takes the service's frames, and OnText decodes each and hands
 * it to the matching On overload, which updates the state and the local copy of the room before it
 * tells the listener. Binary frames are relay messages and go to a queue of their own, read by
 * ReceiveRelay. Reset is the common way back to Disconnected, for a disconnect, a refusal and a
 * closed line alike.
 */
#include "platform/rooms/websocket_room_client.h"

#include "core/log.h"
#include "core/overloaded.h"
#include "protocol/room_wire.h"

#include <algorithm>
#include <chrono>
#include <deque>
#include <functional>

namespace ombrel::platform::rooms {
namespace {

namespace wire = protocol::rooms;

RoomPlayer FromWire(const wire::Player& player, std::int32_t localActor) {
    return RoomPlayer{player.actor, player.nickName, player.properties, player.actor == localActor};
}

// The members are converted one by one, since each must be compared with the local actor to set
// its isLocal mark.
RoomState FromWire(const wire::Room& room, std::int32_t localActor) {
    RoomState state{room.name,       room.isOpen, room.isVisible, room.maxPlayers, room.masterActor,
                    room.properties, {}};
    for (const auto& player : room.players)
        state.players.push_back(FromWire(player, localActor));
    return state;
}

class WebSocketRoomClient final : public RoomClient {
public:
    WebSocketRoomClient(ServerAddress address, RoomTicketSource ticket, FrameSocketSettings settings)
        : address_(std::move(address)), ticket_(std::move(ticket)), settings_(std::move(settings)) {
        // The path and the frame limit are the protocol's own and replace whatever the caller
        // passed.
        address_.path = std::string(wire::kRoomsPath);
        settings_.maxIncomingFrameBytes = wire::kMaxRelayFrameBytes;
    }

    void SetCallbacks(RoomCallbacks* callbacks) override { callbacks_ = callbacks; }

    void Poll() override {
        // What this client decided itself (a disconnect) is told here too, never inside the call.
        while (!local_.empty()) {
            // Taken off the queue before it runs, because the callback may itself call Disconnect
            // and queue another.
            auto told = std::move(local_.front());
            local_.pop_front();
            told();
        }
        // The socket is tested anew each round: a callback may have disconnected, which ends the
        // loop, or connected again, and then the loop goes on with the new socket. The event is a
        // local value, so its bytes outlive the socket it came from.
        while (socket_) {
            auto event = socket_->Take();
            if (!event) break;
            switch (event->kind) {
                case FrameSocketEvent::Kind::Opened:
                    SendHello();
                    break;
                case FrameSocketEvent::Kind::Text:
                    OnText(event->bytes);
                    break;
                case FrameSocketEvent::Kind::Binary:
                    relay_.push_back(std::move(event->bytes));
                    break;
                case FrameSocketEvent::Kind::Closed:
                    OnClosed(event->bytes);
                    break;
            }
        }
    }

    bool Connect(std::string appVersion) override {
        if (state_ != ClientState::Disconnected) return false;
        appVersion_ = std::move(appVersion);
        state_ = ClientState::Connecting;
        socket_ = OpenFrameSocket(address_, settings_);
        return true;
    }

    // Destroying the socket means no Closed event will come from it, so the callback is queued
    // here for the next Poll. An attempt still in Connecting is dropped without any callback.
    void Disconnect() override {
        if (state_ == ClientState::Disconnected) return;
        // Read before Reset, which sets the state that IsConnected looks at.
        const bool wasConnected = IsConnected();
        Reset();
        if (wasConnected)
            local_.push_back(
                [this] { Tell(&RoomCallbacks::OnDisconnected, DisconnectCause::ClientDisconnect); });
    }

    ClientState State() const override { return state_; }
    bool InLobby() const override { return inLobby_; }
    std::int64_t ServerTimestamp() const override {
        if (!welcomedAt_) return 0;
        const auto since = std::chrono::steady_clock::now() - *welcomedAt_;
        // The service's time at the welcome plus the local time since: welcomed at 5000 and asked
        // 250 ms later, it gives 5250. The steady clock keeps changes of the device's wall clock
        // out of the sum.
        return serverTimeAtWelcome_ + std::chrono::duration_cast<std::chrono::milliseconds>(since).count();
    }

    void SetPlayerName(std::string nickName) override {
        // Stored in every state, so a name set before connecting travels with the hello.
        local_player_.nickName = nickName;
        if (IsConnected()) Send(wire::SetName{std::move(nickName)});
    }

    void SetPlayerProperties(Properties changes) override {
        // In a room the change is applied when the service echoes it, in the room's one order.
        if (!room_) MergeProperties(local_player_.properties, changes);
        if (IsConnected()) Send(wire::SetPlayerProps{std::move(changes)});
    }

    const RoomPlayer& LocalPlayer() const override { return local_player_; }

    bool JoinLobby(LobbyRef lobby) override {
        if (state_ != ClientState::ConnectedToMaster) return false;
        Send(wire::JoinLobby{std::move(lobby)});
        return true;
    }
    bool LeaveLobby() override {
        if (!inLobby_ || !IsConnected()) return false;
        Send(wire::LeaveLobby{});
        return true;
    }

    bool JoinRandomRoom(LobbyRef lobby, std::int32_t expectedMaxPlayers, std::string sqlFilter) override {
        if (state_ != ClientState::ConnectedToMaster) return false;
        // Leaving ConnectedToMaster at once makes a second join or creation return false until the
        // service has answered this one.
        state_ = ClientState::Joining;
        Send(wire::JoinRandom{std::move(lobby), expectedMaxPlayers, std::move(sqlFilter)});
        return true;
    }

    bool CreateRoom(std::string name, RoomOptions options, LobbyRef lobby) override {
        if (state_ != ClientState::ConnectedToMaster) return false;
        state_ = ClientState::Joining;
        Send(wire::Create{std::move(name), std::move(options), std::move(lobby)});
        return true;
    }

    bool JoinRoom(std::string name) override {
        if (state_ != ClientState::ConnectedToMaster) return false;
        state_ = ClientState::Joining;
        Send(wire::Join{std::move(name)});
        return true;
    }

    bool LeaveRoom(bool becomeInactive) override {
        if (state_ != ClientState::InRoom) return false;
        state_ = ClientState::Leaving;
        // The room is forgotten before the service confirms. Room and player changes still on
        // their way then find no room_ and are ignored, and new joins are refused until Left ends
        // the Leaving state.
        room_.reset();
        relay_.clear();
        Send(wire::Leave{becomeInactive});
        return true;
    }

    const RoomState* CurrentRoom() const override { return room_ ? &*room_ : nullptr; }
    void SetRoomOpen(bool open) override {
        // Only the flag being changed is filled in; the other goes as nothing. The local copy
        // changes when RoomChanged arrives.
        if (room_) Send(wire::SetRoomFlags{open, std::nullopt});
    }
    void SetRoomVisible(bool visible) override {
        if (room_) Send(wire::SetRoomFlags{std::nullopt, visible});
    }
    void SetRoomProperties(Properties changes) override {
        if (room_) Send(wire::SetRoomProps{std::move(changes)});
    }

    void ProposeStart(StartProposal proposal) override {
        if (room_)
            Send(wire::ProposeStart{std::move(proposal.config), std::move(proposal.playerData),
                                    proposal.tickRate});
    }
    void SendRelay(std::vector<std::uint8_t> message) override {
        // Relay bytes go out as they are, without wire::Encode; the string is only the socket's
        // container for them.
        if (room_ && socket_) socket_->SendBinary(std::string(message.begin(), message.end()));
    }
    std::optional<std::vector<std::uint8_t>> ReceiveRelay() override {
        // The relay is read by the battle's runner, which may run before this frame's Poll.
        while (room_ && socket_ && socket_->NextIsBinary())
            relay_.push_back(socket_->Take()->bytes);
        if (relay_.empty()) return std::nullopt;
        std::string bytes = std::move(relay_.front());
        relay_.pop_front();
        return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
    }

private:
    // Two separate packs, because the member's parameter types and the types of the given values
    // need not match: a callback taking const RoomPlayer& may be given a plain RoomPlayer, which a
    // single pack would fail to deduce.
    template <class... Args, class... Given>
    void Tell(void (RoomCallbacks::*member)(Args...), Given&&... given) {
        if (callbacks_) (callbacks_->*member)(std::forward<Given>(given)...);
    }

    void Send(const wire::ClientFrame& frame) {
        // Without a socket the frame is dropped, not kept for a later connection.
        if (socket_) socket_->SendText(wire::Encode(frame));
    }

    void SendHello() {
        // The ticket source is asked each time a line opens, so every connection gets its answer
        // of that moment; with no source the ticket is empty.
        Send(wire::Hello{appVersion_, local_player_.nickName, local_player_.properties,
                         ticket_ ? ticket_() : std::string()});
    }

    // Clears what belongs to one connection. The player's name and properties, the version, the
    // listener and the queued local callbacks stay, so the next hello can introduce the same
    // player.
    void Reset() {
        socket_.reset();
        state_ = ClientState::Disconnected;
        room_.reset();
        relay_.clear();
        inLobby_ = false;
        welcomedAt_.reset();
        local_player_.actorNumber = 0;
        local_player_.isLocal = true;
    }

    void OnClosed(const std::string& reason) {
        // Tells a lost line from one that never got as far as the welcome; after Reset both would
        // look disconnected.
        const bool wasConnected = IsConnected();
        log::Info("The room service's line closed: " + reason);
        Reset();
        if (wasConnected)
            Tell(&RoomCallbacks::OnDisconnected, DisconnectCause::ConnectionLost);
        else
            Tell(&RoomCallbacks::OnFailedToConnect, DisconnectCause::ServerUnreachable);
    }

    void OnText(const std::string& text) {
        wire::ServiceFrame frame;
        try {
            frame = wire::DecodeServiceFrame(text);
        } catch (const wire::RoomWireError& error) {
            log::Warning(std::string("The room service sent a frame that is no known form: ") + error.what());
            // One unreadable frame is skipped and the line stays up.
            return;
        }
        // Picks the On overload by the frame's type, so every alternative of ServiceFrame needs
        // one for this to compile.
        std::visit([this](auto& m) { On(m); }, frame);
    }

    void On(const wire::Welcome& m) {
        serverTimeAtWelcome_ = m.serverTime;
        // Taken together with serverTime, as ServerTimestamp counts from this pair.
        welcomedAt_ = std::chrono::steady_clock::now();
        state_ = ClientState::ConnectedToMaster;
        Tell(&RoomCallbacks::OnConnectedToMaster);
    }
    void On(const wire::Refused& m) {
        // Reset comes before the callback, so a listener may call Connect from inside it and not
        // have the new socket torn down afterwards.
        Reset();
        if (m.cause == "MaxConcurrentUsers")
            Tell(&RoomCallbacks::OnConcurrentUserLimit);
        else
            Tell(&RoomCallbacks::OnFailedToConnect, DisconnectCause::ConnectionRefused);
    }
    void On(const wire::LobbyJoined&) { inLobby_ = true; }
    void On(const wire::LobbyLeft&) { inLobby_ = false; }
    void On(const wire::JoinRandomFailed& m) { Failed(&RoomCallbacks::OnJoinRandomFailed, m.message); }
    void On(const wire::JoinFailed& m) { Failed(&RoomCallbacks::OnJoinRoomFailed, m.message); }
    void On(const wire::CreateFailed& m) { Failed(&RoomCallbacks::OnCreateRoomFailed, m.message); }
    void Failed(void (RoomCallbacks::*member)(const std::string&), const std::string& message) {
        // The state is restored before the listener hears of the failure, so it can answer a
        // failed random join with CreateRoom in the same callback.
        if (state_ == ClientState::Joining) state_ = ClientState::ConnectedToMaster;
        Tell(member, message);
    }
    void On(const wire::Created& m) {
        Entered(m.room, m.actor);
        Tell(&RoomCallbacks::OnCreatedRoom);
    }
    void On(const wire::Joined& m) {
        Entered(m.room, m.actor);
        Tell(&RoomCallbacks::OnJoinedRoom);
    }
    // Replaces the whole local room with the service's picture, and sets the state first so that
    // the callback that follows already finds CurrentRoom and the local actor number in place.
    void Entered(const wire::Room& room, std::int32_t actor) {
        local_player_.actorNumber = actor;
        room_ = FromWire(room, actor);
        inLobby_ = false;
        state_ = ClientState::InRoom;
    }
    void On(const wire::Left&) {
        if (state_ == ClientState::Leaving) state_ = ClientState::ConnectedToMaster;
        local_player_.actorNumber = 0;
        Tell(&RoomCallbacks::OnLeftRoom);
    }
    void On(const wire::PlayerEntered& m) {
        if (!room_) return;
        room_->players.push_back(FromWire(m.player, local_player_.actorNumber));
        std::ranges::sort(room_->players, {}, &RoomPlayer::actorNumber);
        // Looked up after the sort, which may have moved the new member: 2 joining 1 and 3 ends up
        // in the middle. The listener gets a copy, because a callback that leaves the room
        // destroys the list.
        const RoomPlayer entered = *room_->Player(m.player.actor);
        Tell(&RoomCallbacks::OnPlayerEntered, entered);
    }
    void On(const wire::PlayerLeft& m) {
        if (!room_) return;
        auto found = std::ranges::find(room_->players, m.actor, &RoomPlayer::actorNumber);
        if (found == room_->players.end()) return;
        // Copied before the erase, so the listener can still read who left while the room no
        // longer counts them.
        const RoomPlayer left = *found;
        room_->players.erase(found);
        Tell(&RoomCallbacks::OnPlayerLeft, left);
    }
    void On(const wire::MasterChanged& m) {
        if (!room_) return;
        room_->masterActor = m.actor;
        // The new master is recorded even when no such member is listed; only the callback is
        // skipped then.
        if (const RoomPlayer* master = room_->Player(m.actor)) {
            const RoomPlayer copy = *master;
            Tell(&RoomCallbacks::OnMasterClientSwitched, copy);
        }
    }
    void On(const wire::RoomChanged& m) {
        if (!room_) return;
        room_->isOpen = m.open;
        room_->isVisible = m.visible;
        // Keys not named in the changes keep their values, while both flags are overwritten each
        // time.
        MergeProperties(room_->properties, m.changes);
        Tell(&RoomCallbacks::OnRoomPropertiesChanged, m.changes);
    }
    void On(const wire::PlayerChanged& m) {
        if (!room_) return;
        auto found = std::ranges::find(room_->players, m.actor, &RoomPlayer::actorNumber);
        if (found == room_->players.end()) return;
        MergeProperties(found->properties, m.changes);
        // The local player is held twice, in the room's list and in local_player_. Both take the
        // change, so it is still there after the room is gone.
        if (m.actor == local_player_.actorNumber) MergeProperties(local_player_.properties, m.changes);
        const RoomPlayer changed = *found;
        Tell(&RoomCallbacks::OnPlayerPropertiesChanged, changed, m.changes);
    }

    ServerAddress address_;
    RoomTicketSource ticket_;
    FrameSocketSettings settings_;
    std::unique_ptr<FrameSocket> socket_;
    RoomCallbacks* callbacks_ = nullptr;
    ClientState state_ = ClientState::Disconnected;
    std::string appVersion_;
    RoomPlayer local_player_{0, {}, {}, true};
    std::optional<RoomState> room_;
    // Relay messages not yet read, oldest first; emptied on leaving a room and by Reset.
    std::deque<std::string> relay_;
    std::deque<std::function<void()>> local_;
    bool inLobby_ = false;
    std::int64_t serverTimeAtWelcome_ = 0;
    // Empty until a welcome arrives and again after Reset, which is what makes ServerTimestamp
    // give 0.
    std::optional<std::chrono::steady_clock::time_point> welcomedAt_;
};

}  // namespace

std::unique_ptr<RoomClient> MakeWebSocketRoomClient(ServerAddress gameServer, RoomTicketSource ticket,
                                                    FrameSocketSettings settings) {
    return std::make_unique<WebSocketRoomClient>(std::move(gameServer), std::move(ticket),
                                                 std::move(settings));
}

}  // namespace ombrel::platform::rooms
