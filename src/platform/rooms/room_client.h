#pragma once
// The game's client of its room service: the place where two players meet for a battle and then
// exchange the lock-step relay's messages.
//
// A client connects with an application version; only clients of equal versions ever meet, so
// event battles and development builds keep pools of their own. Once connected (and ready), it
// may join a random room in a lobby, filtered by the rooms' listed properties ("C0 BETWEEN lo AND
// hi" on the creator's trophies), create a room (visible in its lobby, or invisible and reached
// only by name), or join one by name. A room holds at most two players; its creator is the master
// client until it leaves.
//
// Everything the service says arrives through RoomCallbacks, from Poll() on the main thread, in
// the order the service sent it, never inside the call that asked. Requests are answered only
// through callbacks: a creator hears "room created" and then "room joined"; a property change,
// of the room or of a player, is applied locally only when the service echoes it, to its writer
// too, so every member sees the same changes in the same order. A member who leaves (or whose
// line drops) is reported as "player left" at once, although its seat stays reserved for the
// room's player time-to-live.
//
// The relay: after both members have proposed their start parameters, the service picks one
// proposal (the master client's) and sends every member the same start; from then on relay
// messages travel in order beside the room's own (see room_relay_transport.h).

#include "platform/rooms/room_properties.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ombrel::platform::rooms {

// Lobbies and room options are the service's own records: what the game asks for travels as it is.
using LobbyKind = protocol::rooms::LobbyType;
using LobbyRef = protocol::rooms::Lobby;
using RoomOptions = protocol::rooms::Options;

struct RoomPlayer {
    std::int32_t actorNumber = 0;
    std::string nickName;
    Properties properties;
    bool isLocal = false;
};

struct RoomState {
    std::string name;
    bool isOpen = true;
    bool isVisible = true;
    std::int32_t maxPlayers = 2;
    std::int32_t masterActor = 0;
    Properties properties;
    std::vector<RoomPlayer> players;  // the members present now, by actor number

    const RoomPlayer* Player(std::int32_t actorNumber) const;
    std::int32_t PlayerCount() const { return static_cast<std::int32_t>(players.size()); }
};

enum class ClientState {
    Disconnected,
    Connecting,
    ConnectedToMaster,  // connected and ready: may join or create
    Joining,            // a join or creation is on its way
    InRoom,
    Leaving,
};

// Why the client is not (or no longer) connected.
enum class DisconnectCause {
    None,
    ServerUnreachable,   // no answer, or no such address
    ConnectionRefused,   // the service would not take this client (bad version)
    MaxConcurrentUsers,  // the service is full
    ConnectionLost,      // the line dropped after it was up
    ClientDisconnect,    // this client asked to leave
};

std::string_view DisconnectCauseName(DisconnectCause cause);

// Every member is empty, so a listener overrides only what it needs.
class RoomCallbacks {
public:
    virtual ~RoomCallbacks() = default;
    virtual void OnConnectedToMaster() {}
    virtual void OnFailedToConnect(DisconnectCause) {}
    virtual void OnConcurrentUserLimit() {}
    // The line dropped, or the client disconnected, after it was connected.
    virtual void OnDisconnected(DisconnectCause) {}
    virtual void OnJoinRandomFailed(const std::string& /*message*/) {}
    virtual void OnJoinRoomFailed(const std::string& /*message*/) {}
    virtual void OnCreateRoomFailed(const std::string& /*message*/) {}
    virtual void OnCreatedRoom() {}
    virtual void OnJoinedRoom() {}
    virtual void OnLeftRoom() {}
    virtual void OnPlayerEntered(const RoomPlayer&) {}
    virtual void OnPlayerLeft(const RoomPlayer&) {}
    virtual void OnMasterClientSwitched(const RoomPlayer&) {}
    virtual void OnRoomPropertiesChanged(const Properties& /*changed*/) {}
    virtual void OnPlayerPropertiesChanged(const RoomPlayer&, const Properties& /*changed*/) {}
};

// What a member proposes as the match's start: the byte form of its start configuration, each
// player's own data, and the tick rate. The relay uses the master client's proposal for everyone.
struct StartProposal {
    std::vector<std::uint8_t> config;
    std::vector<std::vector<std::uint8_t>> playerData;
    std::int32_t tickRate = 60;
};

class RoomClient {
public:
    virtual ~RoomClient() = default;

    // One listener at a time; null stops the callbacks.
    virtual void SetCallbacks(RoomCallbacks* callbacks) = 0;
    // Runs what has arrived, in arrival order. Call once per frame.
    virtual void Poll() = 0;

    // False when the client is not disconnected; the answer is a callback otherwise.
    virtual bool Connect(std::string appVersion) = 0;
    virtual void Disconnect() = 0;

    virtual ClientState State() const = 0;
    bool IsConnected() const {
        return State() != ClientState::Disconnected && State() != ClientState::Connecting;
    }
    bool IsConnectedAndReady() const {
        return State() == ClientState::ConnectedToMaster || State() == ClientState::InRoom;
    }
    bool InRoom() const { return State() == ClientState::InRoom; }
    virtual bool InLobby() const = 0;
    // The service's clock in milliseconds, estimated from its answers; 0 before connecting.
    virtual std::int64_t ServerTimestamp() const = 0;

    // The local player: its name and properties travel to the service and to every room it joins.
    virtual void SetPlayerName(std::string nickName) = 0;
    virtual void SetPlayerProperties(Properties changes) = 0;
    virtual const RoomPlayer& LocalPlayer() const = 0;

    virtual bool JoinLobby(LobbyRef lobby) = 0;
    virtual bool LeaveLobby() = 0;
    // `sqlFilter` may be empty; else "C0 BETWEEN lo AND hi". `expectedMaxPlayers` 0 takes any size.
    virtual bool JoinRandomRoom(LobbyRef lobby, std::int32_t expectedMaxPlayers, std::string sqlFilter) = 0;
    virtual bool CreateRoom(std::string name, RoomOptions options, LobbyRef lobby) = 0;
    virtual bool JoinRoom(std::string name) = 0;
    // `becomeInactive` keeps the seat reserved for the room's player time-to-live.
    virtual bool LeaveRoom(bool becomeInactive) = 0;

    // The room this client is in; null outside a room.
    virtual const RoomState* CurrentRoom() const = 0;
    bool IsMasterClient() const {
        const RoomState* room = CurrentRoom();
        return room && room->masterActor == LocalPlayer().actorNumber;
    }
    virtual void SetRoomOpen(bool open) = 0;
    virtual void SetRoomVisible(bool visible) = 0;
    virtual void SetRoomProperties(Properties changes) = 0;

    // The relay, inside the current room.
    virtual void ProposeStart(StartProposal proposal) = 0;
    virtual void SendRelay(std::vector<std::uint8_t> message) = 0;
    virtual std::optional<std::vector<std::uint8_t>> ReceiveRelay() = 0;
};

// A property of the current room, of type T; nothing outside a room or for another type.
template <class T>
std::optional<T> TryGetRoomProperty(const RoomClient& client, std::string_view key) {
    const RoomState* room = client.CurrentRoom();
    if (!room) return std::nullopt;
    return TryGetProperty<T>(room->properties, key);
}

}  // namespace ombrel::platform::rooms
