#pragma once
// The room service: where two players of the same application version meet for a battle, and
// the relay their battle runs over. It keeps, per version, the rooms with their properties and
// members, answers random joins through a lobby's ranking filter and named joins, echoes every
// property change to every member in one order, and runs a room's lock-step relay once its
// members have proposed their start. It knows its connections only as RoomPeer, so the network
// code stays out of it. Its connections live on several network threads and its beat on another:
// one lock takes every call in turn, and a peer must accept its sends from any of these threads.
//
// Only logged-in players meet here: a greeting carries the room ticket of the player's login on
// the game connection, which the ticket check turns into the player's id (or refuses). A room
// never seats one player twice, so nobody plays, and is paid, against themselves.

#include "protocol/room_wire.h"
#include "server/rooms/relay_match.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ombrel::server::rooms {

class RoomPeer {
public:
    virtual ~RoomPeer() = default;
    virtual void SendText(std::string frame) = 0;
    virtual void SendBinary(std::vector<std::uint8_t> message) = 0;
};

class RoomService {
public:
    using Clock = std::chrono::steady_clock;

    struct Limits {
        std::size_t maxConnections = 20000;  // past this, a newcomer hears "MaxConcurrentUsers"
        std::int32_t maxPlayersPerRoom = 2;
        std::int32_t maxPlayerTtlMs = 5 * 60 * 1000;
        RelayMatch::Options relay;
    };

    // The player holding a room ticket, or nothing for a ticket of no live login.
    using TicketCheck = std::function<std::optional<std::string>(std::string_view ticket)>;

    RoomService();
    explicit RoomService(Limits limits);
    ~RoomService();

    // Until a check is set, every greeting is refused.
    void SetTicketCheck(TicketCheck check) { ticketCheck_ = std::move(check); }

    // False when the frame is no room call at all, or comes out of order: the connection must close.
    bool OnText(RoomPeer& peer, std::string_view frame, Clock::time_point now);
    void OnBinary(RoomPeer& peer, std::span<const std::uint8_t> message, Clock::time_point now);
    void OnClosed(RoomPeer& peer, Clock::time_point now);
    // Closes the relays' due ticks and frees the seats whose keep has run out.
    void Update(Clock::time_point now);

    std::size_t Connections() const;
    std::size_t Rooms() const;

private:
    struct Member;
    struct Room;
    struct Pool;

    bool Handle(Member& member, protocol::rooms::ClientFrame frame, Clock::time_point now);
    void Hello(Member& member, protocol::rooms::Hello hello);
    void JoinRandom(Member& member, const protocol::rooms::JoinRandom& call);
    void Create(Member& member, protocol::rooms::Create call);
    void Join(Member& member, const std::string& name);
    void Enter(Member& member, Room& room, bool created);
    void Leave(Member& member, bool inactive, Clock::time_point now);
    void SetPlayerProperties(Member& member, const protocol::rooms::Properties& changes);
    void SetRoom(Member& member, std::optional<bool> open, std::optional<bool> visible,
                 const protocol::rooms::Properties& changes);
    void Propose(Member& member, protocol::rooms::ProposeStart proposal, Clock::time_point now);
    void BeginMatch(Room& room, Clock::time_point now);
    void ToRoom(Room& room, const protocol::rooms::ServiceFrame& frame);
    void Send(Member& member, const protocol::rooms::ServiceFrame& frame);
    protocol::rooms::Room Snapshot(const Room& room) const;
    void DropRoomIfEmpty(Room& room);

    mutable std::mutex mutex_;
    Limits limits_;
    TicketCheck ticketCheck_;
    std::map<RoomPeer*, std::unique_ptr<Member>> members_;
    std::map<std::string, std::unique_ptr<Pool>, std::less<>> pools_;
    std::size_t greeted_ = 0;
    std::uint64_t nextRoomOrder_ = 1;
};

}  // namespace ombrel::server::rooms
