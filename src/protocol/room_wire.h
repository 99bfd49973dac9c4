#pragma once
// The room service's wire form, on the game server's port at kRoomsPath. A text frame is one JSON
// object whose "type" says what it carries; a binary frame is one lock-step relay message, which
// the service reads only inside a room whose match has started.
//
// Client to service:
//   Hello            {"appVersion", "nickName", "properties", "ticket"}   first, and only once;
//                    the ticket is the room ticket of the player's login on the game connection
//   SetName          {"nickName"}
//   SetPlayerProps   {"changes"}
//   JoinLobby        {"lobby"}              LeaveLobby {}
//   JoinRandom       {"lobby", "expectedMaxPlayers", "filter"}
//   Create           {"name", "options", "lobby"}
//   Join             {"name"}
//   Leave            {"inactive"}
//   SetRoomFlags     {"open"?, "visible"?}
//   SetRoomProps     {"changes"}
//   ProposeStart     {"config", "playerData", "tickRate"}       bytes as base64
// Service to client:
//   Welcome          {"serverTime"}         Refused {"cause"}: "MaxConcurrentUsers", "BadVersion" or
//                    "NotLoggedIn"
//   LobbyJoined {}   LobbyLeft {}
//   JoinRandomFailed / JoinFailed / CreateFailed {"message"}
//   Created {"room", "actor"}  then  Joined {"room", "actor"}   a joiner gets only Joined
//   Left {}
//   PlayerEntered {"player"}   PlayerLeft {"actor"}   MasterChanged {"actor"}
//   RoomChanged {"open", "visible", "changes"}   PlayerChanged {"actor", "changes"}
//
// Property values are typed pairs: ["b", true], ["i", 5], ["s", "x"], ["I", [1, 2]], ["S", ["a"]],
// so an empty list keeps its kind. Decoding throws RoomWireError naming what was wrong.

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace ombrel::protocol::rooms {

inline constexpr std::string_view kRoomsPath = "/rooms";
// Text frames carry room calls and properties, which are small.
inline constexpr std::size_t kMaxTextFrameBytes = 64 * 1024;
// Binary frames carry relay messages; a frame dump after a disagreement is the largest.
inline constexpr std::size_t kMaxRelayFrameBytes = 4 * 1024 * 1024;
inline constexpr std::size_t kMaxProperties = 32;
inline constexpr std::size_t kMaxPropertyList = 16;
inline constexpr std::size_t kMaxNameBytes = 64;

using PropertyValue =
    std::variant<bool, std::int32_t, std::string, std::vector<std::int32_t>, std::vector<std::string>>;
using Properties = std::map<std::string, PropertyValue, std::less<>>;

struct RoomWireError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

enum class LobbyType {
    Default,    // rooms found by name only
    SqlFilter,  // random joins filter on the rooms' listed properties
};

struct Lobby {
    std::string name = "default";
    LobbyType type = LobbyType::Default;
    bool operator==(const Lobby&) const = default;
};

struct Options {
    bool isVisible = true;
    bool isOpen = true;
    std::int32_t maxPlayers = 2;
    // How long the seat of a member who left stays reserved, in milliseconds.
    std::int32_t playerTtlMs = 0;
    Properties customProperties;
    // The custom properties that a lobby's filter may read.
    std::vector<std::string> listedInLobby;
};

struct Player {
    std::int32_t actor = 0;
    std::string nickName;
    Properties properties;
};

struct Room {
    std::string name;
    bool isOpen = true;
    bool isVisible = true;
    std::int32_t maxPlayers = 2;
    std::int32_t masterActor = 0;
    Properties properties;
    std::vector<Player> players;
};

struct Hello {
    std::string appVersion;
    std::string nickName;
    Properties properties;
    std::string ticket;
};
struct SetName {
    std::string nickName;
};
struct SetPlayerProps {
    Properties changes;
};
struct JoinLobby {
    Lobby lobby;
};
struct LeaveLobby {};
struct JoinRandom {
    Lobby lobby;
    std::int32_t expectedMaxPlayers = 0;
    std::string filter;
};
struct Create {
    std::string name;
    Options options;
    Lobby lobby;
};
struct Join {
    std::string name;
};
struct Leave {
    bool inactive = false;
};
struct SetRoomFlags {
    std::optional<bool> open;
    std::optional<bool> visible;
};
struct SetRoomProps {
    Properties changes;
};
struct ProposeStart {
    std::vector<std::uint8_t> config;
    std::vector<std::vector<std::uint8_t>> playerData;
    std::int32_t tickRate = 60;
};

using ClientFrame = std::variant<Hello, SetName, SetPlayerProps, JoinLobby, LeaveLobby, JoinRandom, Create,
                                 Join, Leave, SetRoomFlags, SetRoomProps, ProposeStart>;

struct Welcome {
    std::int64_t serverTime = 0;
};
struct Refused {
    std::string cause;
};
struct LobbyJoined {};
struct LobbyLeft {};
struct JoinRandomFailed {
    std::string message;
};
struct JoinFailed {
    std::string message;
};
struct CreateFailed {
    std::string message;
};
struct Created {
    Room room;
    std::int32_t actor = 0;
};
struct Joined {
    Room room;
    std::int32_t actor = 0;
};
struct Left {};
struct PlayerEntered {
    Player player;
};
struct PlayerLeft {
    std::int32_t actor = 0;
};
struct MasterChanged {
    std::int32_t actor = 0;
};
struct RoomChanged {
    bool open = true;
    bool visible = true;
    Properties changes;
};
struct PlayerChanged {
    std::int32_t actor = 0;
    Properties changes;
};

using ServiceFrame =
    std::variant<Welcome, Refused, LobbyJoined, LobbyLeft, JoinRandomFailed, JoinFailed, CreateFailed,
                 Created, Joined, Left, PlayerEntered, PlayerLeft, MasterChanged, RoomChanged, PlayerChanged>;

std::string Encode(const ClientFrame& frame);
std::string Encode(const ServiceFrame& frame);
ClientFrame DecodeClientFrame(std::string_view text);
ServiceFrame DecodeServiceFrame(std::string_view text);

}  // namespace ombrel::protocol::rooms
