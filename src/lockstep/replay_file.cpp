/*
 * Writes a recorded match as JSON text, reads it back with every field checked, and hands its
 * inputs out tick by tick. FromJson pulls the fields through a FieldReader, which remembers the
 * first fault and answers later keyed lookups with empty values, so the code runs straight down
 * and tests the outcome at the end. Fields that bound others are read first: the player count and
 * the last tick come before the inputs they limit. The strict order by tick and player enforced
 * there is what lets ReplayInputProvider walk the list with a single cursor.
 */
#include "lockstep/replay_file.h"

#include <charconv>

#include "lockstep/base64.h"
#include "lockstep/json_text.h"

namespace ombrel::lockstep {
namespace {

constexpr std::string_view kFormat = "ombrel-replay";
constexpr std::int32_t kMaxPlayers = 6;
constexpr std::int32_t kMaxTickRate = 1000;

json::Value Bytes(std::span<const std::uint8_t> bytes) {
    return json::Value{EncodeBase64(bytes)};
}
json::Value Int(std::int64_t n) {
    return json::Value{n};
}

// Checksums travel as hexadecimal text because Int takes a signed 64-bit number and the upper half
// of the unsigned range does not fit it. A 64-bit value needs at most 16 digits, so the buffer
// always suffices, and the string is built from the end pointer, not from a terminator. 255
// becomes "ff".
std::string Hex(std::uint64_t value) {
    char buffer[17];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, 16).ptr;
    return std::string(buffer, end);
}

// "'key' what", built by appending only.
std::string Named(std::string_view key, std::string_view what) {
    std::string text;
    text.reserve(key.size() + what.size() + 2);
    text += '\'';
    text.append(key);
    text += '\'';
    text.append(what);
    return text;
}

// Reads the fields of one document, stopping at the first fault.
class FieldReader {
public:
    explicit FieldReader(std::string where) : where_(std::move(where)) {}
    bool Ok() const { return error_.empty(); }
    const std::string& Error() const { return error_; }

    // Both bounds are inclusive. After a fault the answer is 0, which may lie outside the bounds,
    // so the value means something only while Ok() holds.
    std::int64_t Integer(const json::Value& from, std::string_view key, std::int64_t low, std::int64_t high) {
        const json::Value* value = Member(from, key);
        if (value == nullptr) return 0;
        const std::int64_t* n = value->AsInt();
        if (n == nullptr || *n < low || *n > high) {
            Fail(Named(key, " must be a whole number from ") + std::to_string(low) + " to " +
                 std::to_string(high));
            return 0;
        }
        return *n;
    }
    std::vector<std::uint8_t> Bytes(const json::Value& from, std::string_view key) {
        const json::Value* value = Member(from, key);
        if (value == nullptr) return {};
        return BytesOf(*value, key);
    }
    // Split from Bytes so that list elements, which have no key of their own, can be decoded too;
    // the key is then used only to word the error.
    std::vector<std::uint8_t> BytesOf(const json::Value& value, std::string_view key) {
        const std::string* text = value.AsString();
        if (text == nullptr) {
            Fail(Named(key, " must be base64 text"));
            return {};
        }
        Result<std::vector<std::uint8_t>> bytes = DecodeBase64(*text);
        if (!bytes) {
            Fail(Named(key, ": ") + bytes.Error());
            return {};
        }
        return std::move(*bytes);
    }
    // Null stands for a missing member, a member of another type or an earlier fault, so a caller
    // can skip its loop on null and leave the reporting to the final check.
    const json::Array* ArrayOf(const json::Value& from, std::string_view key) {
        const json::Value* value = Member(from, key);
        if (value == nullptr) return nullptr;
        if (value->AsArray() == nullptr) Fail(Named(key, " must be a list"));
        return value->AsArray();
    }
    std::uint64_t HexNumber(const json::Value& from, std::string_view key) {
        const json::Value* value = Member(from, key);
        if (value == nullptr) return 0;
        const std::string* text = value->AsString();
        std::uint64_t n = 0;
        if (text == nullptr || text->empty() ||
            std::from_chars(text->data(), text->data() + text->size(), n, 16).ptr !=
                text->data() + text->size()) {
            Fail(Named(key, " must be a hexadecimal number"));
        }
        return n;
    }
    void Fail(const std::string& what) {
        // Only the first fault is kept, since later ones may merely follow from it. The prefix is
        // taken at this moment, so a later SetWhere does not change a recorded error.
        if (error_.empty()) error_ = where_ + ": " + what;
    }
    void SetWhere(std::string where) { where_ = std::move(where); }

private:
    const json::Value* Member(const json::Value& from, std::string_view key) {
        // Once a fault is recorded no further member is looked up. This makes the keyed readers
        // return at once with an empty value.
        if (!Ok()) return nullptr;
        const json::Value* value = from.Find(key);
        if (value == nullptr) Fail(Named(key, " is missing"));
        return value;
    }

    std::string where_;
    std::string error_;
};

}  // namespace

std::string ReplayFile::ToJson() const {
    json::Object root;
    root["format"] = json::Value{std::string(kFormat)};
    root["version"] = Int(kVersion);
    root["tickRate"] = Int(Start.TickRate);
    root["playerCount"] = Int(Start.PlayerCount);
    root["recordingFlags"] = Int(static_cast<std::int64_t>(Recording));
    root["startConfig"] = Bytes(Start.Config);
    json::Array players;
    for (const auto& data : Start.PlayerData)
        players.push_back(Bytes(data));
    root["playerData"] = json::Value{std::move(players)};
    root["lastTick"] = Int(LastTick);
    json::Array inputs;
    for (const ReplayInput& input : Inputs) {
        json::Object entry;
        entry["tick"] = Int(input.Tick);
        entry["player"] = Int(input.Player);
        entry["flags"] = Int(static_cast<std::int64_t>(input.Flags));
        entry["command"] = Bytes(input.Command);
        inputs.push_back(json::Value{std::move(entry)});
    }
    root["inputHistory"] = json::Value{std::move(inputs)};
    json::Array checksums;
    for (const ReplayChecksum& checksum : Checksums) {
        json::Object entry;
        entry["tick"] = Int(checksum.Tick);
        entry["value"] = json::Value{Hex(checksum.Value)};
        checksums.push_back(json::Value{std::move(entry)});
    }
    root["checksums"] = json::Value{std::move(checksums)};
    return json::Write(json::Value{std::move(root)});
}

Result<ReplayFile> ReplayFile::FromJson(std::string_view text) {
    using R = Result<ReplayFile>;
    Result<json::Value> parsed = json::Parse(text);
    if (!parsed) return R::Failure("replay: " + parsed.Error());
    const json::Value& root = *parsed;
    if (root.AsObject() == nullptr) return R::Failure("replay: the text is not an object");
    const json::Value* format = root.Find("format");
    if (format == nullptr || format->AsString() == nullptr || *format->AsString() != kFormat) {
        return R::Failure("replay: the text is not a replay");
    }
    FieldReader read("replay");
    ReplayFile replay;
    // Equal bounds accept exactly this version; the returned number is not needed.
    read.Integer(root, "version", kVersion, kVersion);
    replay.Start.TickRate = static_cast<std::int32_t>(read.Integer(root, "tickRate", 1, kMaxTickRate));
    replay.Start.PlayerCount = static_cast<std::int32_t>(read.Integer(root, "playerCount", 1, kMaxPlayers));
    replay.Recording = static_cast<RecordingFlags>(read.Integer(root, "recordingFlags", 0, 255));
    replay.Start.Config = read.Bytes(root, "startConfig");
    if (const json::Array* players = read.ArrayOf(root, "playerData")) {
        // Fewer entries than players are allowed, since Runner::Begin pads the list with empty
        // data; more are refused.
        if (players->size() > static_cast<std::size_t>(replay.Start.PlayerCount))
            read.Fail("more player data than players");
        for (const json::Value& data : *players)
            replay.Start.PlayerData.push_back(read.BytesOf(data, "playerData"));
    }
    replay.LastTick = static_cast<std::int32_t>(read.Integer(root, "lastTick", 0, kMaxTicks));
    if (const json::Array* inputs = read.ArrayOf(root, "inputHistory")) {
        for (std::size_t i = 0; i < inputs->size() && read.Ok(); ++i) {
            // Positions in error texts count from 1, so the first entry is "replay input 1".
            read.SetWhere("replay input " + std::to_string(i + 1));
            const json::Value& entry = (*inputs)[i];
            ReplayInput input;
            // With a last tick of 0 the range from 1 to 0 is empty, so a replay of no ticks can
            // hold no inputs.
            input.Tick = static_cast<std::int32_t>(read.Integer(entry, "tick", 1, replay.LastTick));
            input.Player =
                static_cast<std::int32_t>(read.Integer(entry, "player", 0, replay.Start.PlayerCount - 1));
            input.Flags = static_cast<InputFlags>(read.Integer(entry, "flags", 0, 255));
            input.Command = read.Bytes(entry, "command");
            if (read.Ok() && !replay.Inputs.empty()) {
                const ReplayInput& previous = replay.Inputs.back();
                // Entries must rise strictly by tick, then player. After tick 5, player 2, the
                // entries 5/3 and 6/0 pass, while 5/2 is a repeat and 5/1 is out of order.
                if (input.Tick < previous.Tick ||
                    (input.Tick == previous.Tick && input.Player <= previous.Player)) {
                    read.Fail("inputs are out of order or repeated");
                }
            }
            replay.Inputs.push_back(std::move(input));
        }
    }
    // Put the general prefix back, or a missing checksum list would be blamed on the last input.
    read.SetWhere("replay");
    if (const json::Array* checksums = read.ArrayOf(root, "checksums")) {
        for (std::size_t i = 0; i < checksums->size() && read.Ok(); ++i) {
            read.SetWhere("replay checksum " + std::to_string(i + 1));
            ReplayChecksum checksum;
            checksum.Tick =
                static_cast<std::int32_t>(read.Integer((*checksums)[i], "tick", 1, replay.LastTick));
            checksum.Value = read.HexNumber((*checksums)[i], "value");
            // Ticks must rise strictly but may leave gaps, as checksums are recorded at intervals.
            // The replay runner compares them in a single forward pass and relies on this order.
            if (read.Ok() && !replay.Checksums.empty() && checksum.Tick <= replay.Checksums.back().Tick) {
                read.Fail("checksums are out of order");
            }
            replay.Checksums.push_back(checksum);
        }
    }
    if (!read.Ok()) return R::Failure(read.Error());
    return replay;
}

std::vector<PlayerInput> ReplayInputProvider::Next(const CommandCodec& codec) {
    ++tick_;
    // Players without an entry for this tick keep a default input. The list always has one element
    // per player, even for a tick where nobody did anything.
    std::vector<PlayerInput> players(static_cast<std::size_t>(replay_.Start.PlayerCount));
    // The cursor stops at the first entry of a later tick and waits there until that tick comes.
    // With entries at ticks 3, 3 and 7, the call for tick 3 takes two and the calls for 4 to 6
    // take none.
    while (next_ < replay_.Inputs.size() && replay_.Inputs[next_].Tick == tick_) {
        const ReplayInput& input = replay_.Inputs[next_++];
        // Flags the decoder sets are derived again, exactly as when the match was played.
        const auto recorded = static_cast<InputFlags>(
            static_cast<std::uint8_t>(input.Flags) & ~static_cast<std::uint8_t>(InputFlags::CommandRejected));
        players[static_cast<std::size_t>(input.Player)] = MakePlayerInput(codec, input.Command, recorded);
    }
    return players;
}

}  // namespace ombrel::lockstep
