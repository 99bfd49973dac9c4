/*
 * Translates room frames between typed variants and JSON text, in both directions. Encoding visits
 * the variant, builds an object and lets Dump add the frame's "type". Decoding parses the text,
 * reads "type" and builds the matching struct through small checked accessors. Any failed check
 * throws RoomWireError, so a caller gets either a whole frame or none. The checks cover shape,
 * kind and size, while the meaning of a value, such as whether an actor exists, is left to the
 * receiver. Key names must match on both sides, so change an encoder and its decoder together.
 */
#include "protocol/room_wire.h"

#include "core/overloaded.h"

#include <nlohmann/json.hpp>

#include <array>
#include <limits>

namespace ombrel::protocol::rooms {
namespace {

using json = nlohmann::json;

// Marked noreturn because several functions end in a call to it without returning a value.
[[noreturn]] void Fail(const std::string& what) {
    throw RoomWireError("room frame: " + what);
}

// A character's position is the 6-bit value it stands for, so the order must not change.
constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string ToBase64(const std::vector<std::uint8_t>& bytes) {
    std::string out;
    // Rounds up to whole groups of four characters: 4 bytes give (4 + 2) / 3 * 4 = 8.
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        // Three bytes are packed into 24 bits and cut into four 6-bit pieces. Missing bytes at the
        // end count as zero bits.
        std::uint32_t chunk = std::uint32_t{bytes[i]} << 16;
        if (i + 1 < bytes.size()) chunk |= std::uint32_t{bytes[i + 1]} << 8;
        if (i + 2 < bytes.size()) chunk |= bytes[i + 2];
        out += kAlphabet[(chunk >> 18) & 63];
        out += kAlphabet[(chunk >> 12) & 63];
        // The single byte 0x4D gives the pieces 19 and 16, then two paddings: "TQ==". With two
        // bytes in the last group, just the final character is padding.
        out += i + 1 < bytes.size() ? kAlphabet[(chunk >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? kAlphabet[chunk & 63] : '=';
    }
    return out;
}

std::vector<std::uint8_t> FromBase64(std::string_view text) {
    // Padding is mandatory, so each valid text has a length divisible by four. The loop below
    // relies on this when it reads four characters at a time. An empty text passes and gives no
    // bytes.
    if (text.size() % 4 != 0) Fail("bytes are not base64");
    std::array<int, 256> value{};
    // Without the fill, unknown characters would hold 0, which is the value of 'A', and be
    // accepted.
    value.fill(-1);
    for (std::size_t i = 0; i < kAlphabet.size(); ++i)
        value[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int>(i);
    std::vector<std::uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        std::uint32_t chunk = 0;
        int padding = 0;
        for (std::size_t j = 0; j < 4; ++j) {
            const char c = text[i + j];
            // Padding counts in the last two places of the last group and nowhere else. In any
            // other place '=' falls through to the table, where it is -1, and fails.
            if (c == '=' && i + 4 == text.size() && j >= 2) {
                ++padding;
                chunk <<= 6;
                continue;
            }
            const int v = value[static_cast<unsigned char>(c)];
            // The second condition refuses a letter after padding, as in "TQ=A".
            if (v < 0 || padding > 0) Fail("bytes are not base64");
            chunk = (chunk << 6) | static_cast<std::uint32_t>(v);
        }
        // Each cast keeps the low 8 bits. For "TQ==" the chunk is 0x4D0000 and padding is 2, so
        // one byte, 0x4D, comes out.
        out.push_back(static_cast<std::uint8_t>(chunk >> 16));
        if (padding < 2) out.push_back(static_cast<std::uint8_t>(chunk >> 8));
        if (padding < 1) out.push_back(static_cast<std::uint8_t>(chunk));
    }
    return out;
}

// Reading with checks: every accessor names the member that was missing or of the wrong kind.
const json& Member(const json& object, const char* key) {
    // Separates "not an object" from "key missing", which a failed find alone would not tell
    // apart. The reference returned below points into the parsed document, so the document must
    // outlive it.
    if (!object.is_object()) Fail("expected an object holding \"" + std::string(key) + "\"");
    auto found = object.find(key);
    if (found == object.end()) Fail("\"" + std::string(key) + "\" is missing");
    return *found;
}

// The limit is in bytes, not characters. Callers that pass none get the whole frame's limit.
std::string Text(const json& object, const char* key, std::size_t maxBytes = kMaxTextFrameBytes) {
    const json& value = Member(object, key);
    if (!value.is_string()) Fail("\"" + std::string(key) + "\" is not a text");
    auto text = value.get<std::string>();
    if (text.size() > maxBytes) Fail("\"" + std::string(key) + "\" is too long");
    return text;
}

std::int32_t Int(const json& value, const std::string& what) {
    // A number written with a fraction is refused even when it is whole, such as 3.0.
    if (!value.is_number_integer()) Fail(what + " is not a whole number");
    const auto number = value.get<std::int64_t>();
    // The value is read as 64 bits first so that 2147483648 is reported as out of range and not
    // cut down silently.
    if (number < std::numeric_limits<std::int32_t>::min() ||
        number > std::numeric_limits<std::int32_t>::max())
        Fail(what + " is out of range");
    return static_cast<std::int32_t>(number);
}
std::int32_t Int(const json& object, const char* key) {
    // The two overloads differ in their second argument: a std::string describes a value already
    // in hand, while a char pointer is a key to look up. Passing a literal as the description
    // would pick the lookup.
    return Int(Member(object, key), "\"" + std::string(key) + "\"");
}

// For values wider than 32 bits, such as the server time in Welcome.
std::int64_t Int64(const json& object, const char* key) {
    const json& value = Member(object, key);
    if (!value.is_number_integer()) Fail("\"" + std::string(key) + "\" is not a whole number");
    return value.get<std::int64_t>();
}

bool Bool(const json& object, const char* key) {
    const json& value = Member(object, key);
    if (!value.is_boolean()) Fail("\"" + std::string(key) + "\" is not true or false");
    return value.get<bool>();
}

std::optional<bool> MaybeBool(const json& object, const char* key) {
    // An absent key is a valid answer here, but a key that is present with another kind of value,
    // null included, still fails.
    if (!object.contains(key)) return std::nullopt;
    return Bool(object, key);
}

json ValueJson(const PropertyValue& value) {
    // The tag keeps kinds apart that JSON alone would blur: an empty list of numbers and an empty
    // list of texts are both []. Lower case marks a single value and upper case a list. Adding an
    // alternative to PropertyValue needs a case here and a matching branch in ReadValue.
    return std::visit(Overloaded{
                          [](bool v) {
                              return json::array({"b", v});
                          },
                          [](std::int32_t v) {
                              return json::array({"i", v});
                          },
                          [](const std::string& v) {
                              return json::array({"s", v});
                          },
                          [](const std::vector<std::int32_t>& v) {
                              return json::array({"I", v});
                          },
                          [](const std::vector<std::string>& v) {
                              return json::array({"S", v});
                          },
                      },
                      value);
}

PropertyValue ReadValue(const json& pair, const std::string& key) {
    // The order matters: the size is known to be 2 before the first element is looked at.
    if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string())
        Fail("property \"" + key + "\" is not a typed pair");
    const std::string kind = pair[0].get<std::string>();
    const json& v = pair[1];
    const std::string what = "property \"" + key + "\"";
    if (kind == "b") {
        if (!v.is_boolean()) Fail(what + " is not true or false");
        return v.get<bool>();
    }
    if (kind == "i") return Int(v, what);
    if (kind == "s") {
        // A single text may take four times the bytes allowed for a name, while each item of a
        // text list is held to the name limit itself. The kind is tested first because get_ref
        // throws its own exception on anything but a string.
        if (!v.is_string() || v.get_ref<const std::string&>().size() > kMaxNameBytes * 4)
            Fail(what + " is not a short text");
        return v.get<std::string>();
    }
    if (kind == "I" || kind == "S") {
        // The count is checked before any item is copied.
        if (!v.is_array() || v.size() > kMaxPropertyList) Fail(what + " is not a short list");
        if (kind == "I") {
            std::vector<std::int32_t> list;
            for (const json& item : v)
                list.push_back(Int(item, what));
            return list;
        }
        std::vector<std::string> list;
        for (const json& item : v) {
            if (!item.is_string() || item.get_ref<const std::string&>().size() > kMaxNameBytes)
                Fail(what + " holds a long or odd item");
            list.push_back(item.get<std::string>());
        }
        return list;
    }
    Fail(what + " has the unknown kind \"" + kind + "\"");
}

json PropertiesJson(const Properties& properties) {
    // Started as an object so that an empty table is written as {}. A null would be refused by
    // ReadProperties.
    json object = json::object();
    for (const auto& [key, value] : properties)
        object[key] = ValueJson(value);
    return object;
}

Properties ReadProperties(const json& object, const char* key) {
    const json& table = Member(object, key);
    if (!table.is_object()) Fail("\"" + std::string(key) + "\" is not an object");
    // Tested before any value is decoded, so an oversized table costs no further work.
    if (table.size() > kMaxProperties) Fail("\"" + std::string(key) + "\" holds too many properties");
    Properties properties;
    for (const auto& [name, value] : table.items()) {
        if (name.empty() || name.size() > kMaxNameBytes) Fail("a property name is empty or too long");
        // A parsed JSON object holds each key once, so emplace does not meet a name twice here.
        properties.emplace(name, ReadValue(value, name));
    }
    return properties;
}

json LobbyJson(const Lobby& lobby) {
    return {{"name", lobby.name}, {"type", lobby.type == LobbyType::SqlFilter ? "SqlFilter" : "Default"}};
}

Lobby ReadLobby(const json& object) {
    // Takes the whole frame and finds "lobby" itself, as ReadRoom and ReadOptions do with their
    // own keys.
    const json& value = Member(object, "lobby");
    Lobby lobby;
    lobby.name = Text(value, "name", kMaxNameBytes);
    const std::string type = Text(value, "type", kMaxNameBytes);
    // Matched exactly against the two names LobbyJson writes. The struct's initial type is kept
    // for "Default".
    if (type == "SqlFilter")
        lobby.type = LobbyType::SqlFilter;
    else if (type != "Default")
        Fail("unknown lobby type \"" + type + "\"");
    return lobby;
}

json PlayerJson(const Player& player) {
    return {{"actor", player.actor},
            {"nickName", player.nickName},
            {"properties", PropertiesJson(player.properties)}};
}

Player ReadPlayer(const json& value) {
    // Takes the player object itself, not its parent, since players occur both in a room's list
    // and alone under "player". The braces evaluate from left to right, so a frame with several
    // faults reports the first in this order.
    return Player{Int(value, "actor"), Text(value, "nickName", kMaxNameBytes),
                  ReadProperties(value, "properties")};
}

json RoomJson(const Room& room) {
    // An explicit array, so a room without players gives [] and not null, which ReadRoom would
    // refuse.
    json players = json::array();
    for (const Player& player : room.players)
        players.push_back(PlayerJson(player));
    return {{"name", room.name},          {"open", room.isOpen},
            {"visible", room.isVisible},  {"maxPlayers", room.maxPlayers},
            {"master", room.masterActor}, {"properties", PropertiesJson(room.properties)},
            {"players", players}};
}

Room ReadRoom(const json& object) {
    const json& value = Member(object, "room");
    Room room;
    room.name = Text(value, "name", kMaxNameBytes);
    room.isOpen = Bool(value, "open");
    room.isVisible = Bool(value, "visible");
    room.maxPlayers = Int(value, "maxPlayers");
    room.masterActor = Int(value, "master");
    room.properties = ReadProperties(value, "properties");
    const json& players = Member(value, "players");
    // The kind is tested before the size, and both before any player is read. Eight entries pass
    // and nine fail.
    if (!players.is_array() || players.size() > 8) Fail("\"players\" is not a short list");
    for (const json& player : players)
        room.players.push_back(ReadPlayer(player));
    return room;
}

json OptionsJson(const Options& options) {
    return {{"visible", options.isVisible},
            {"open", options.isOpen},
            {"maxPlayers", options.maxPlayers},
            {"playerTtlMs", options.playerTtlMs},
            {"properties", PropertiesJson(options.customProperties)},
            {"listed", options.listedInLobby}};
}

Options ReadOptions(const json& object) {
    const json& value = Member(object, "options");
    Options options;
    options.isVisible = Bool(value, "visible");
    options.isOpen = Bool(value, "open");
    options.maxPlayers = Int(value, "maxPlayers");
    options.playerTtlMs = Int(value, "playerTtlMs");
    options.customProperties = ReadProperties(value, "properties");
    // Names of properties, not their values. An empty list is valid, but the key itself must be
    // present.
    const json& listed = Member(value, "listed");
    if (!listed.is_array() || listed.size() > kMaxProperties) Fail("\"listed\" is not a short list");
    for (const json& name : listed) {
        if (!name.is_string()) Fail("\"listed\" holds something other than names");
        options.listedInLobby.push_back(name.get<std::string>());
    }
    return options;
}

std::string Dump(json& object, std::string_view type) {
    // Writes into the caller's object and would overwrite a "type" already there, so no frame may
    // use that key for a field.
    object["type"] = type;
    // Compact output. The replace handler turns invalid UTF-8 into the replacement character,
    // where the default would throw, so a badly encoded nickname is altered but the frame still
    // goes out.
    return object.dump(-1, ' ', false, json::error_handler_t::replace);
}

json Parse(std::string_view text) {
    // Comes before parsing, so the parser never works on an oversized text.
    if (text.size() > kMaxTextFrameBytes) Fail("the frame is too long");
    // The false argument turns off the library's exceptions: broken text returns a discarded
    // value, which the next line turns into a RoomWireError.
    json object = json::parse(text, nullptr, false);
    if (object.is_discarded() || !object.is_object()) Fail("not a JSON object");
    return object;
}

}  // namespace

std::string Encode(const ClientFrame& frame) {
    // Cases without fields use this empty object as it is, and SetRoomFlags adds to it. The others
    // replace it whole.
    json o = json::object();
    return std::visit(
        Overloaded{
            [&](const Hello& m) {
                o = {{"appVersion", m.appVersion},
                     {"nickName", m.nickName},
                     {"properties", PropertiesJson(m.properties)},
                     {"ticket", m.ticket}};
                return Dump(o, "Hello");
            },
            [&](const SetName& m) {
                o = {{"nickName", m.nickName}};
                return Dump(o, "SetName");
            },
            [&](const SetPlayerProps& m) {
                o = {{"changes", PropertiesJson(m.changes)}};
                return Dump(o, "SetPlayerProps");
            },
            [&](const JoinLobby& m) {
                o = {{"lobby", LobbyJson(m.lobby)}};
                return Dump(o, "JoinLobby");
            },
            [&](const LeaveLobby&) { return Dump(o, "LeaveLobby"); },
            [&](const JoinRandom& m) {
                o = {{"lobby", LobbyJson(m.lobby)},
                     {"expectedMaxPlayers", m.expectedMaxPlayers},
                     {"filter", m.filter}};
                return Dump(o, "JoinRandom");
            },
            [&](const Create& m) {
                o = {{"name", m.name}, {"options", OptionsJson(m.options)}, {"lobby", LobbyJson(m.lobby)}};
                return Dump(o, "Create");
            },
            [&](const Join& m) {
                o = {{"name", m.name}};
                return Dump(o, "Join");
            },
            [&](const Leave& m) {
                o = {{"inactive", m.inactive}};
                return Dump(o, "Leave");
            },
            [&](const SetRoomFlags& m) {
                // An unset flag is left out and not sent as false, and MaybeBool reads the gap
                // back as unset. The receiver can thus tell "close the room" from "leave it as it
                // is".
                if (m.open) o["open"] = *m.open;
                if (m.visible) o["visible"] = *m.visible;
                return Dump(o, "SetRoomFlags");
            },
            [&](const SetRoomProps& m) {
                o = {{"changes", PropertiesJson(m.changes)}};
                return Dump(o, "SetRoomProps");
            },
            [&](const ProposeStart& m) {
                // One base64 text per entry, in the order of playerData, which the decoder
                // preserves.
                json data = json::array();
                for (const auto& bytes : m.playerData)
                    data.push_back(ToBase64(bytes));
                o = {{"config", ToBase64(m.config)}, {"playerData", data}, {"tickRate", m.tickRate}};
                return Dump(o, "ProposeStart");
            },
        },
        frame);
}

std::string Encode(const ServiceFrame& frame) {
    json o = json::object();
    return std::visit(
        Overloaded{
            [&](const Welcome& m) {
                // A whole number, since Int64 refuses fractions on the other side.
                o = {{"serverTime", m.serverTime}};
                return Dump(o, "Welcome");
            },
            [&](const Refused& m) {
                o = {{"cause", m.cause}};
                return Dump(o, "Refused");
            },
            [&](const LobbyJoined&) { return Dump(o, "LobbyJoined"); },
            [&](const LobbyLeft&) { return Dump(o, "LobbyLeft"); },
            [&](const JoinRandomFailed& m) {
                o = {{"message", m.message}};
                return Dump(o, "JoinRandomFailed");
            },
            [&](const JoinFailed& m) {
                o = {{"message", m.message}};
                return Dump(o, "JoinFailed");
            },
            [&](const CreateFailed& m) {
                o = {{"message", m.message}};
                return Dump(o, "CreateFailed");
            },
            [&](const Created& m) {
                // Created and Joined have the same fields, so "type" is what tells them apart
                // after encoding.
                o = {{"room", RoomJson(m.room)}, {"actor", m.actor}};
                return Dump(o, "Created");
            },
            [&](const Joined& m) {
                o = {{"room", RoomJson(m.room)}, {"actor", m.actor}};
                return Dump(o, "Joined");
            },
            [&](const Left&) { return Dump(o, "Left"); },
            [&](const PlayerEntered& m) {
                o = {{"player", PlayerJson(m.player)}};
                return Dump(o, "PlayerEntered");
            },
            [&](const PlayerLeft& m) {
                o = {{"actor", m.actor}};
                return Dump(o, "PlayerLeft");
            },
            [&](const MasterChanged& m) {
                o = {{"actor", m.actor}};
                return Dump(o, "MasterChanged");
            },
            [&](const RoomChanged& m) {
                // Both flags are always written, unlike in SetRoomFlags, because the decoder
                // requires them here.
                o = {{"open", m.open}, {"visible", m.visible}, {"changes", PropertiesJson(m.changes)}};
                return Dump(o, "RoomChanged");
            },
            [&](const PlayerChanged& m) {
                o = {{"actor", m.actor}, {"changes", PropertiesJson(m.changes)}};
                return Dump(o, "PlayerChanged");
            },
        },
        frame);
}

ClientFrame DecodeClientFrame(std::string_view text) {
    const json o = Parse(text);
    const std::string type = Text(o, "type", kMaxNameBytes);
    // The names compared here must equal those passed to Dump, including case. A missing "ticket"
    // becomes an empty text, whereas the other three fields are required.
    if (type == "Hello")
        return Hello{Text(o, "appVersion", kMaxNameBytes), Text(o, "nickName", kMaxNameBytes),
                     ReadProperties(o, "properties"),
                     o.contains("ticket") ? Text(o, "ticket", kMaxNameBytes) : std::string()};
    if (type == "SetName") return SetName{Text(o, "nickName", kMaxNameBytes)};
    if (type == "SetPlayerProps") return SetPlayerProps{ReadProperties(o, "changes")};
    if (type == "JoinLobby") return JoinLobby{ReadLobby(o)};
    if (type == "LeaveLobby") return LeaveLobby{};
    // The filter may take 256 bytes, a limit of its own instead of the one for names.
    if (type == "JoinRandom")
        return JoinRandom{ReadLobby(o), Int(o, "expectedMaxPlayers"), Text(o, "filter", 256)};
    if (type == "Create") return Create{Text(o, "name", kMaxNameBytes), ReadOptions(o), ReadLobby(o)};
    if (type == "Join") return Join{Text(o, "name", kMaxNameBytes)};
    if (type == "Leave") return Leave{Bool(o, "inactive")};
    // Both keys may be missing, which gives a frame that changes neither flag.
    if (type == "SetRoomFlags") return SetRoomFlags{MaybeBool(o, "open"), MaybeBool(o, "visible")};
    if (type == "SetRoomProps") return SetRoomProps{ReadProperties(o, "changes")};
    if (type == "ProposeStart") {
        ProposeStart start;
        // Base64 takes four characters for three bytes, so 3000 bytes need 4000 characters of the
        // frame's limit.
        start.config = FromBase64(Text(o, "config"));
        const json& data = Member(o, "playerData");
        // At most eight entries, the same bound as for a room's players.
        if (!data.is_array() || data.size() > 8) Fail("\"playerData\" is not a short list");
        for (const json& item : data) {
            if (!item.is_string()) Fail("\"playerData\" holds something other than bytes");
            start.playerData.push_back(FromBase64(item.get<std::string>()));
        }
        start.tickRate = Int(o, "tickRate");
        return start;
    }
    // Reached for unknown names and also for service frames, since each decoder knows just its own
    // direction.
    Fail("\"" + type + "\" is not a client frame");
}

ServiceFrame DecodeServiceFrame(std::string_view text) {
    const json o = Parse(text);
    const std::string type = Text(o, "type", kMaxNameBytes);
    if (type == "Welcome") return Welcome{Int64(o, "serverTime")};
    if (type == "Refused") return Refused{Text(o, "cause", kMaxNameBytes)};
    if (type == "LobbyJoined") return LobbyJoined{};
    if (type == "LobbyLeft") return LobbyLeft{};
    // The failure messages carry no tighter limit than the frame itself, while the cause of
    // Refused is held to the name limit.
    if (type == "JoinRandomFailed") return JoinRandomFailed{Text(o, "message")};
    if (type == "JoinFailed") return JoinFailed{Text(o, "message")};
    if (type == "CreateFailed") return CreateFailed{Text(o, "message")};
    if (type == "Created") return Created{ReadRoom(o), Int(o, "actor")};
    if (type == "Joined") return Joined{ReadRoom(o), Int(o, "actor")};
    if (type == "Left") return Left{};
    // Unwraps "player" first, because ReadPlayer expects the player object and not the frame.
    if (type == "PlayerEntered") return PlayerEntered{ReadPlayer(Member(o, "player"))};
    if (type == "PlayerLeft") return PlayerLeft{Int(o, "actor")};
    if (type == "MasterChanged") return MasterChanged{Int(o, "actor")};
    // Here Bool, not MaybeBool: a missing flag is a fault.
    if (type == "RoomChanged")
        return RoomChanged{Bool(o, "open"), Bool(o, "visible"), ReadProperties(o, "changes")};
    if (type == "PlayerChanged") return PlayerChanged{Int(o, "actor"), ReadProperties(o, "changes")};
    Fail("\"" + type + "\" is not a service frame");
}

}  // namespace ombrel::protocol::rooms
