/*
 * Runs the rooms in which players meet and hands their battle traffic to a relay. A text frame is
 * decoded, tied to its connection's Member and dispatched by Handle; the first must be a hello,
 * which fixes the user and the app version whose pool of rooms the member can reach. Entering a
 * room adds a seat, and once every place is filled and every player has proposed a start,
 * BeginMatch makes the relay that OnBinary then feeds. All this state is shared under one mutex,
 * held while peers are sent to, and Update must be called regularly to move relays on and free
 * expired seats.
 */
#include "server/rooms/room_service.h"

#include "core/overloaded.h"
#include "server/rooms/ranking_filter.h"

#include <algorithm>
#include <cctype>

namespace ombrel::server::rooms {
namespace {

namespace wire = protocol::rooms;

// Room names become match ids and travel in invitations: letters, digits and a few marks only.
bool IsRoomName(std::string_view name) {
    if (name.empty() || name.size() > wire::kMaxNameBytes) return false;
    return std::ranges::all_of(name, [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.' || c == '#';
    });
}

// A full set still takes new values for the keys it holds; a new key is dropped without an error,
// so merging never takes the set past the limit.
void MergeBounded(wire::Properties& into, const wire::Properties& changes) {
    for (const auto& [key, value] : changes) {
        if (into.size() >= wire::kMaxProperties && !into.contains(key)) continue;
        into.insert_or_assign(key, value);
    }
}

}  // namespace

// One connection, made at its first readable frame. `peer` and `room` are borrowed pointers.
// Outside a room, `room` is null and `actor` is 0, which never names a seat because actor numbers
// start at 1.
struct RoomService::Member {
    RoomPeer* peer = nullptr;
    bool greeted = false;
    std::string userId;
    std::string appVersion;
    std::string nickName;
    wire::Properties properties;
    bool inLobby = false;
    Room* room = nullptr;
    std::int32_t actor = 0;
};

// Seats stay in the order of entry, which decides who becomes master next. Actor numbers only go
// up, so a player who comes back gets a new one. Members and the relay's callback hold plain
// pointers to a room, so it must stay at one address; the pool's unique_ptr sees to that.
struct RoomService::Room {
    struct Seat {
        std::int32_t actor = 0;
        std::string userId;
        Member* member = nullptr;  // null once the player left; the seat is kept until `keptUntil`
        Clock::time_point keptUntil;
        std::string nickName;
        wire::Properties properties;
    };

    Pool* pool = nullptr;
    std::string name;
    wire::Lobby lobby;
    wire::Options options;
    wire::Properties properties;
    std::uint64_t order = 0;
    std::int32_t master = 0;
    std::int32_t nextActor = 1;
    std::vector<Seat> seats;
    std::map<std::int32_t, wire::ProposeStart> proposals;
    std::unique_ptr<RelayMatch> relay;
    std::vector<std::int32_t> relayActors;  // relay player index -> actor

    std::int32_t Present() const {
        return static_cast<std::int32_t>(
            std::ranges::count_if(seats, [](const Seat& s) { return s.member != nullptr; }));
    }
    // Kept seats count: a room for 2 with one player present and one seat kept is full.
    bool Full() const { return static_cast<std::int32_t>(seats.size()) >= options.maxPlayers; }
    // A kept seat counts too: a player who stepped out may not come back as the rival.
    bool Seats(const std::string& userId) const {
        return std::ranges::find(seats, userId, &Seat::userId) != seats.end();
    }
    // The pointer holds only until a seat is next added or erased.
    Seat* SeatOf(std::int32_t actor) {
        auto found = std::ranges::find(seats, actor, &Seat::actor);
        return found == seats.end() ? nullptr : &*found;
    }
};

// The rooms of one app version. Players of different versions never meet, and a room name needs to
// be unique only within its pool.
struct RoomService::Pool {
    std::map<std::string, std::unique_ptr<Room>, std::less<>> rooms;
};

RoomService::RoomService() : RoomService(Limits{}) {}
RoomService::RoomService(Limits limits) : limits_(limits) {}
// Defined here, where Member, Room and Pool are complete, because unique_ptr needs the full type
// to delete it.
RoomService::~RoomService() = default;

std::size_t RoomService::Connections() const {
    std::lock_guard lock(mutex_);
    // Includes connections not yet greeted; the limit in Hello goes by greeted_ instead.
    return members_.size();
}

std::size_t RoomService::Rooms() const {
    std::lock_guard lock(mutex_);
    std::size_t count = 0;
    for (const auto& [version, pool] : pools_)
        count += pool->rooms.size();
    return count;
}

bool RoomService::OnText(RoomPeer& peer, std::string_view text, Clock::time_point now) {
    wire::ClientFrame frame;
    try {
        // Decoding touches no shared state, so it runs before the lock is taken, and an unreadable
        // frame creates no member.
        frame = wire::DecodeClientFrame(text);
    } catch (const wire::RoomWireError&) {
        return false;
    }
    std::lock_guard lock(mutex_);
    auto& slot = members_[&peer];
    if (!slot) {
        slot = std::make_unique<Member>();
        slot->peer = &peer;
    }
    return Handle(*slot, std::move(frame), now);
}

bool RoomService::Handle(Member& member, wire::ClientFrame frame, Clock::time_point now) {
    // Any other first frame is refused. A refused hello leaves `greeted` false, and that is the
    // result the caller gets.
    if (!member.greeted) {
        auto* hello = std::get_if<wire::Hello>(&frame);
        if (!hello) return false;
        Hello(member, std::move(*hello));
        return member.greeted;
    }
    return std::visit(Overloaded{
                          [&](wire::Hello&) { return false; },  // once only
                          [&](wire::SetName& m) {
                              member.nickName = std::move(m.nickName);
                              // Snapshots read the seat's copy, so players who enter later see the
                              // new name; no frame tells those already in the room.
                              if (member.room)
                                  if (auto* seat = member.room->SeatOf(member.actor))
                                      seat->nickName = member.nickName;
                              return true;
                          },
                          [&](wire::SetPlayerProps& m) {
                              SetPlayerProperties(member, m.changes);
                              return true;
                          },
                          [&](wire::JoinLobby&) {
                              member.inLobby = true;
                              Send(member, wire::LobbyJoined{});
                              return true;
                          },
                          [&](wire::LeaveLobby&) {
                              if (member.inLobby) Send(member, wire::LobbyLeft{});
                              member.inLobby = false;
                              return true;
                          },
                          [&](wire::JoinRandom& m) {
                              JoinRandom(member, m);
                              return true;
                          },
                          [&](wire::Create& m) {
                              Create(member, std::move(m));
                              return true;
                          },
                          [&](wire::Join& m) {
                              Join(member, m.name);
                              return true;
                          },
                          [&](wire::Leave& m) {
                              if (member.room) {
                                  Leave(member, m.inactive, now);
                                  // Sent after the seat is given up, so the leaver gets this frame
                                  // and not the PlayerLeft that goes to the others.
                                  Send(member, wire::Left{});
                              }
                              return true;
                          },
                          [&](wire::SetRoomFlags& m) {
                              SetRoom(member, m.open, m.visible, {});
                              return true;
                          },
                          [&](wire::SetRoomProps& m) {
                              SetRoom(member, std::nullopt, std::nullopt, m.changes);
                              return true;
                          },
                          [&](wire::ProposeStart& m) {
                              Propose(member, std::move(m), now);
                              return true;
                          },
                      },
                      frame);
}

void RoomService::Hello(Member& member, wire::Hello hello) {
    if (hello.appVersion.empty()) {
        Send(member, wire::Refused{"BadVersion"});
        return;
    }
    // The user id comes from the ticket check alone, and with no check set every hello is refused.
    // The check runs under the mutex, so a slow one holds up all other connections.
    std::optional<std::string> userId = ticketCheck_ ? ticketCheck_(hello.ticket) : std::nullopt;
    if (!userId) {
        Send(member, wire::Refused{"NotLoggedIn"});
        return;
    }
    if (greeted_ >= limits_.maxConnections) {
        Send(member, wire::Refused{"MaxConcurrentUsers"});
        return;
    }
    member.greeted = true;
    member.userId = std::move(*userId);
    // OnClosed takes this back for greeted members only, so refused connections never upset the
    // count.
    ++greeted_;
    member.appVersion = std::move(hello.appVersion);
    member.nickName = std::move(hello.nickName);
    MergeBounded(member.properties, hello.properties);
    // Wall-clock time, because the steady clock behind `now` means nothing on another device.
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    Send(member, wire::Welcome{std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count()});
}

void RoomService::SetPlayerProperties(Member& member, const wire::Properties& changes) {
    MergeBounded(member.properties, changes);
    if (!member.room) return;
    // Two copies are kept: the member's goes along into the next room, the seat's is what this
    // room shows.
    if (auto* seat = member.room->SeatOf(member.actor)) MergeBounded(seat->properties, changes);
    ToRoom(*member.room, wire::PlayerChanged{member.actor, changes});
}

void RoomService::JoinRandom(Member& member, const wire::JoinRandom& call) {
    if (member.room) return Send(member, wire::JoinRandomFailed{"already in a room"});
    auto filter = ParseRankingFilter(call.filter);
    if (!filter) return Send(member, wire::JoinRandomFailed{"the filter is not understood"});
    auto pool = pools_.find(member.appVersion);
    Room* best = nullptr;
    if (pool != pools_.end()) {
        for (auto& [name, room] : pool->second->rooms) {
            // Being invisible only hides a room from this search; Join still enters it by name
            // while it is open and has a place.
            if (!(room->lobby == call.lobby) || !room->options.isVisible || !room->options.isOpen ||
                room->Full())
                continue;
            if (room->Seats(member.userId)) continue;
            // 0 asks for any size. Otherwise the size is compared as Create left it, after its
            // limits.
            if (call.expectedMaxPlayers != 0 && room->options.maxPlayers != call.expectedMaxPlayers) continue;
            if (!filter->key.empty() && room->lobby.type != wire::LobbyType::SqlFilter) continue;
            const auto& listed = room->options.listedInLobby;
            // A filter can only use a property that the room lists in the lobby; an unlisted key
            // rules the room out even if its value would fit.
            const bool keyListed =
                filter->key.empty() || std::ranges::find(listed, filter->key) != listed.end();
            if (!keyListed) continue;
            // Stays empty when the property is absent or is not a 32-bit integer, and a filter
            // with a key then does not match.
            std::optional<std::int32_t> value;
            if (!filter->key.empty()) {
                auto found = room->properties.find(filter->key);
                if (found != room->properties.end())
                    if (const auto* number = std::get_if<std::int32_t>(&found->second)) value = *number;
            }
            if (!filter->Matches(value)) continue;
            // Rooms fill in the order they were made, so the longest wait ends first.
            if (!best || room->order < best->order) best = room.get();
        }
    }
    if (!best) return Send(member, wire::JoinRandomFailed{"no room matches"});
    Enter(member, *best, false);
}

void RoomService::Create(Member& member, wire::Create call) {
    if (member.room) return Send(member, wire::CreateFailed{"already in a room"});
    if (!IsRoomName(call.name))
        return Send(member, wire::CreateFailed{"a room name is letters, digits and - _ . #"});
    // The first Create of a version makes its pool, which stays when its last room goes.
    auto& pool = pools_[member.appVersion];
    if (!pool) pool = std::make_unique<Pool>();
    if (pool->rooms.contains(call.name))
        return Send(member, wire::CreateFailed{"a room of that name exists"});
    auto room = std::make_unique<Room>();
    room->pool = pool.get();
    room->name = call.name;
    room->lobby = std::move(call.lobby);
    room->options = std::move(call.options);
    auto& options = room->options;
    // A size of zero or less, or one above the limit, becomes the limit and is not refused: with a
    // limit of 6, both 0 and 9 give 6.
    if (options.maxPlayers <= 0 || options.maxPlayers > limits_.maxPlayersPerRoom)
        options.maxPlayers = limits_.maxPlayersPerRoom;
    options.playerTtlMs = std::clamp(options.playerTtlMs, 0, limits_.maxPlayerTtlMs);
    MergeBounded(room->properties, options.customProperties);
    room->order = nextRoomOrder_++;
    // Taken before the pointer is moved into the map. The move leaves the Room itself in place, so
    // the reference is still good for Enter.
    Room& made = *room;
    pool->rooms.emplace(made.name, std::move(room));
    Enter(member, made, true);
}

void RoomService::Join(Member& member, const std::string& name) {
    if (member.room) return Send(member, wire::JoinFailed{"already in a room"});
    auto pool = pools_.find(member.appVersion);
    if (pool == pools_.end()) return Send(member, wire::JoinFailed{"no such room"});
    auto found = pool->second->rooms.find(name);
    if (found == pool->second->rooms.end()) return Send(member, wire::JoinFailed{"no such room"});
    Room& room = *found->second;
    if (!room.options.isOpen || room.Full())
        return Send(member, wire::JoinFailed{"the room is closed or full"});
    if (room.Seats(member.userId))
        return Send(member, wire::JoinFailed{"you hold a seat in that room already"});
    Enter(member, room, false);
}

void RoomService::Enter(Member& member, Room& room, bool created) {
    Room::Seat seat;
    seat.actor = room.nextActor++;
    seat.userId = member.userId;
    seat.member = &member;
    seat.nickName = member.nickName;
    seat.properties = member.properties;
    // The seat is added before the snapshot is taken, so newcomers find themselves in it.
    room.seats.push_back(seat);
    if (created) room.master = seat.actor;
    member.room = &room;
    member.actor = seat.actor;
    // No LobbyLeft is sent for this, and a LeaveLobby that follows gets no answer.
    member.inLobby = false;
    const wire::Room snapshot = Snapshot(room);
    // The creator gets both frames, Created first, with the same snapshot and actor.
    if (created) Send(member, wire::Created{snapshot, seat.actor});
    Send(member, wire::Joined{snapshot, seat.actor});
    const wire::Player newcomer{seat.actor, seat.nickName, seat.properties};
    for (auto& other : room.seats)
        if (other.member && other.member != &member) Send(*other.member, wire::PlayerEntered{newcomer});
}

// The order matters: the seat is emptied or erased before PlayerLeft goes out, so the leaver is
// not among those told, and the room is dropped last because nothing may touch it afterwards.
// Calling this for a member outside a room does nothing.
void RoomService::Leave(Member& member, bool inactive, Clock::time_point now) {
    Room* room = member.room;
    member.room = nullptr;
    if (!room) return;
    const std::int32_t actor = member.actor;
    member.actor = 0;
    auto seat = std::ranges::find(room->seats, actor, &Room::Seat::actor);
    if (seat == room->seats.end()) return;
    // The seat stays taken for the keep, so nobody else fills a match that is still being settled.
    if (inactive && room->options.playerTtlMs > 0) {
        seat->member = nullptr;
        seat->keptUntil = now + std::chrono::milliseconds(room->options.playerTtlMs);
    } else {
        room->seats.erase(seat);
    }
    // A match must not start from the proposal of a player who has gone.
    room->proposals.erase(actor);
    if (room->relay) {
        auto index = std::ranges::find(room->relayActors, actor);
        if (index != room->relayActors.end())
            room->relay->Leave(static_cast<std::int32_t>(index - room->relayActors.begin()));
    }
    ToRoom(*room, wire::PlayerLeft{actor});
    // The role passes to the longest-seated player still present; if there is none, the room is
    // about to be dropped.
    if (room->master == actor) {
        auto next =
            std::ranges::find_if(room->seats, [](const Room::Seat& s) { return s.member != nullptr; });
        if (next != room->seats.end()) {
            room->master = next->actor;
            ToRoom(*room, wire::MasterChanged{room->master});
        }
    }
    DropRoomIfEmpty(*room);
}

void RoomService::DropRoomIfEmpty(Room& room) {
    // Kept seats do not hold a room open: when the last present player goes, they and the relay go
    // with it.
    if (room.Present() > 0) return;
    room.pool->rooms.erase(room.name);  // destroys `room`
}

void RoomService::SetRoom(Member& member, std::optional<bool> open, std::optional<bool> visible,
                          const wire::Properties& changes) {
    if (!member.room) return;
    Room& room = *member.room;
    if (open) room.options.isOpen = *open;
    if (visible) room.options.isVisible = *visible;
    MergeBounded(room.properties, changes);
    // Carries both flags as they now stand, even if one or neither was changed, and goes to the
    // sender too.
    ToRoom(room, wire::RoomChanged{room.options.isOpen, room.options.isVisible, changes});
}

void RoomService::Propose(Member& member, wire::ProposeStart proposal, Clock::time_point now) {
    // A room plays one match: its relay, once made, stays until the room is destroyed, and later
    // proposals are ignored.
    if (!member.room || member.room->relay) return;
    Room& room = *member.room;
    room.proposals[member.actor] = std::move(proposal);
    // Each place needs a present player with a proposal, so a room for 2 with one player inside
    // waits. The test runs only when a proposal arrives; a second one from the same player
    // replaces the first.
    const bool everyone = room.Present() == room.options.maxPlayers &&
                          std::ranges::all_of(room.seats, [&](const Room::Seat& s) {
                              return s.member && room.proposals.contains(s.actor);
                          });
    if (everyone) BeginMatch(room, now);
}

void RoomService::BeginMatch(Room& room, Clock::time_point now) {
    // Both devices must run one configuration: the master client's proposal stands for everyone.
    auto chosen = room.proposals.find(room.master);
    // Propose has just found a proposal for every seat, so there is a first one to fall back on.
    if (chosen == room.proposals.end()) chosen = room.proposals.begin();
    RelayStart start;
    start.tickRate = std::clamp(chosen->second.tickRate, 1, 1000);
    start.config = chosen->second.config;
    start.playerData = chosen->second.playerData;
    // The list must be complete before the RelayMatch is made: its constructor already sends the
    // start messages, and the callback below looks up each receiver here.
    room.relayActors.clear();
    std::vector<bool> present;
    for (const auto& seat : room.seats) {
        room.relayActors.push_back(seat.actor);
        present.push_back(seat.member != nullptr);
    }
    // Surplus entries are cut, so 3 for 2 seats become 2; a shorter list is left as it is.
    if (start.playerData.size() > present.size()) start.playerData.resize(present.size());
    Room* target = &room;
    room.relay = std::make_unique<RelayMatch>(
        std::move(start), std::move(present),
        [this, target](std::int32_t player, const std::vector<std::uint8_t>& message) {
            // The relay counts players by their index at the start, the service by actor. If the
            // seat has since been kept without a player, or erased, the message is dropped.
            // `target` outlives the callback because the room owns the relay.
            const std::int32_t actor = target->relayActors.at(static_cast<std::size_t>(player));
            if (auto* seat = target->SeatOf(actor); seat && seat->member)
                seat->member->peer->SendBinary(message);
        },
        now, limits_.relay);
}

void RoomService::OnBinary(RoomPeer& peer, std::span<const std::uint8_t> message, Clock::time_point now) {
    std::lock_guard lock(mutex_);
    auto found = members_.find(&peer);
    if (found == members_.end() || !found->second->room || !found->second->room->relay) return;
    Member& member = *found->second;
    Room& room = *member.room;
    // A player who entered after the start has no index in the match, so their messages are
    // ignored.
    auto index = std::ranges::find(room.relayActors, member.actor);
    if (index == room.relayActors.end()) return;
    room.relay->OnMessage(static_cast<std::int32_t>(index - room.relayActors.begin()), message, now);
}

void RoomService::OnClosed(RoomPeer& peer, Clock::time_point now) {
    std::lock_guard lock(mutex_);
    auto found = members_.find(&peer);
    if (found == members_.end()) return;
    // Leave comes before the erase, because a seat and its room still point at the member. A lost
    // connection counts as inactive, so the seat is kept if the room keeps seats.
    Leave(*found->second, true, now);
    if (found->second->greeted) --greeted_;
    members_.erase(found);
}

void RoomService::Update(Clock::time_point now) {
    std::lock_guard lock(mutex_);
    for (auto& [version, pool] : pools_) {
        for (auto& [name, room] : pool->rooms) {
            if (room->relay) room->relay->Update(now);
            // Erasing an expired seat makes room for a new player. It cannot leave a room without
            // players, since one with nobody present was dropped in Leave, and the relay's indices
            // hold because they lead to actors and not to places in `seats`.
            std::erase_if(room->seats, [&](const Room::Seat& s) { return !s.member && s.keptUntil <= now; });
        }
    }
}

void RoomService::ToRoom(Room& room, const wire::ServiceFrame& frame) {
    // Encoded once, then the same text goes to each player present.
    const std::string text = wire::Encode(frame);
    for (auto& seat : room.seats)
        if (seat.member) seat.member->peer->SendText(text);
}

void RoomService::Send(Member& member, const wire::ServiceFrame& frame) {
    member.peer->SendText(wire::Encode(frame));
}

wire::Room RoomService::Snapshot(const Room& room) const {
    wire::Room snapshot;
    snapshot.name = room.name;
    snapshot.isOpen = room.options.isOpen;
    snapshot.isVisible = room.options.isVisible;
    snapshot.maxPlayers = room.options.maxPlayers;
    snapshot.masterActor = room.master;
    snapshot.properties = room.properties;
    // Kept seats are left out, so a room for 2 may show one player and still refuse a second.
    for (const auto& seat : room.seats)
        if (seat.member) snapshot.players.push_back({seat.actor, seat.nickName, seat.properties});
    return snapshot;
}

}  // namespace ombrel::server::rooms
