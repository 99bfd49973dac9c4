/*
 * Turns relay messages into bytes and back, with one description of the fields serving both
 * directions. Encode writes a 16-bit type number and hands the message to the Fields overload for
 * its type; Decode reads that number and picks the matching Read, which runs the same Fields over
 * a reading stream. The order of calls inside a Fields function is therefore the wire layout. A
 * value out of range is recorded on the stream instead of being returned, and Read checks the
 * outcome once the fields are through.
 */
#include "lockstep/relay_messages.h"

#include "lockstep/bit_stream.h"

namespace ombrel::lockstep::relay {
namespace {

void Limit(BitStream& s, std::size_t size, std::size_t limit, const char* what) {
    if (size > limit)
        s.Fail(std::string(what) + " of " + std::to_string(size) + " bytes exceeds " + std::to_string(limit));
}

void Range(BitStream& s, std::int64_t value, std::int64_t low, std::int64_t high, const char* what) {
    if (value < low || value > high)
        s.Fail(std::string(what) + " " + std::to_string(value) + " is out of range");
}

// The length is tested after the serialize call so that one line covers both directions: the size
// being written, or the size just read.
void Bytes(BitStream& s, std::vector<std::uint8_t>& bytes, std::size_t limit, const char* what) {
    s.Serialize(bytes);
    Limit(s, bytes.size(), limit, what);
}

void Text(BitStream& s, std::string& text, std::size_t limit) {
    // Dumps are long: they travel as a byte array rather than a 16-bit counted text.
    std::vector<std::uint8_t> bytes(text.begin(), text.end());
    Bytes(s, bytes, limit, "a dump");
    // When writing, the text is only the source of the byte array and is left as it was.
    if (s.Reading()) text.assign(bytes.begin(), bytes.end());
}

void Fields(BitStream& s, Input& m) {
    s.Serialize(m.Tick);
    Bytes(s, m.Command, kMaxCommandBytes, "a command");
}
void Fields(BitStream& s, Checksum& m) {
    s.Serialize(m.Tick);
    s.Serialize(m.Value);
}
void Fields(BitStream& s, Dump& m) {
    s.Serialize(m.Tick);
    Text(s, m.Text, kMaxDumpBytes);
}
void Fields(BitStream& s, Ping& m) {
    s.Serialize(m.SentAtMicros);
}
void Fields(BitStream& s, Pong& m) {
    s.Serialize(m.SentAtMicros);
}
void Fields(BitStream& s, Start& m) {
    StartParameters& p = m.Parameters;
    s.Serialize(m.Player);
    s.Serialize(m.InputDelayTicks);
    s.Serialize(p.PlayerCount);
    s.Serialize(p.TickRate);
    Range(s, p.PlayerCount, 1, kMaxPlayers, "a player count of");
    // The player count is checked first because it bounds the index: with 4 players the index must
    // lie from 0 to 3.
    Range(s, m.Player, 0, p.PlayerCount - 1, "the player index");
    Range(s, m.InputDelayTicks, 0, 60, "an input delay of");
    Range(s, p.TickRate, 1, 1000, "a tick rate of");
    Bytes(s, p.Config, kMaxConfigBytes, "a start configuration");
    // When writing, the count comes from the list; when reading, the next call replaces it with
    // the count from the wire.
    std::int32_t count = static_cast<std::int32_t>(p.PlayerData.size());
    s.Serialize(count);
    Range(s, count, 0, p.PlayerCount, "a player data count of");
    // Leave before resizing if anything has failed so far. A refused count of -1 would otherwise
    // become an enormous size when converted to size_t.
    if (!s.Ok()) return;
    p.PlayerData.resize(static_cast<std::size_t>(count));
    for (auto& data : p.PlayerData)
        Bytes(s, data, kMaxConfigBytes, "player data");
}
void Fields(BitStream& s, TickFinal& m) {
    s.Serialize(m.Tick);
    Range(s, m.Tick, 1, 0x7FFFFFFF, "tick");
    std::int32_t count = static_cast<std::int32_t>(m.Players.size());
    s.Serialize(count);
    Range(s, count, 1, kMaxPlayers, "a player count of");
    if (!s.Ok()) return;
    m.Players.resize(static_cast<std::size_t>(count));
    for (FinalInput& input : m.Players) {
        // The flags pass through a 32-bit local because the bit call works on a plain integer,
        // while only 8 bits go on the wire. Writing them back afterwards matters when reading and
        // changes nothing when writing.
        std::uint32_t flags = static_cast<std::uint8_t>(input.Flags);
        s.SerializeBits(flags, 8);
        input.Flags = static_cast<InputFlags>(flags);
        Bytes(s, input.Command, kMaxCommandBytes, "a command");
    }
}
void Fields(BitStream& s, PeerChecksum& m) {
    s.Serialize(m.Player);
    Range(s, m.Player, 0, kMaxPlayers - 1, "the player index");
    s.Serialize(m.Tick);
    s.Serialize(m.Value);
}
void Fields(BitStream& s, PeerDump& m) {
    s.Serialize(m.Player);
    Range(s, m.Player, 0, kMaxPlayers - 1, "the player index");
    s.Serialize(m.Tick);
    Text(s, m.Text, kMaxDumpBytes);
}

template <class T>
constexpr MessageType TypeOf();
template <>
constexpr MessageType TypeOf<Input>() {
    return MessageType::Input;
}
template <>
constexpr MessageType TypeOf<Checksum>() {
    return MessageType::Checksum;
}
template <>
constexpr MessageType TypeOf<Dump>() {
    return MessageType::Dump;
}
template <>
constexpr MessageType TypeOf<Ping>() {
    return MessageType::Ping;
}
template <>
constexpr MessageType TypeOf<Start>() {
    return MessageType::Start;
}
template <>
constexpr MessageType TypeOf<TickFinal>() {
    return MessageType::TickFinal;
}
template <>
constexpr MessageType TypeOf<PeerChecksum>() {
    return MessageType::PeerChecksum;
}
template <>
constexpr MessageType TypeOf<PeerDump>() {
    return MessageType::PeerDump;
}
template <>
constexpr MessageType TypeOf<Pong>() {
    return MessageType::Pong;
}

template <class T>
Result<Message> Read(BitStream& s) {
    T message;
    Fields(s, message);
    if (!s.Ok())
        return Result<Message>::Failure("relay message " + std::to_string(static_cast<int>(TypeOf<T>())) +
                                        ": " + s.Error());
    // The fields must use up the whole input. Without this test a message with extra data behind
    // its last field would be accepted and the extra silently ignored.
    if (!s.AtEnd())
        return Result<Message>::Failure("relay message " + std::to_string(static_cast<int>(TypeOf<T>())) +
                                        " has trailing bytes");
    return Message{std::move(message)};
}

}  // namespace

std::vector<std::uint8_t> Encode(const Message& message) {
    BitStream s = BitStream::Writer(64);
    std::visit(
        [&s](const auto& m) {
            using T = std::decay_t<decltype(m)>;
            s.WriteBits(static_cast<std::uint32_t>(TypeOf<T>()), 16);
            // Fields takes its message by mutable reference since it also reads, so the constant
            // message is copied first.
            T copy = m;
            Fields(s, copy);
        },
        message);
    return s.TakeBytes();
}

Result<Message> Decode(std::span<const std::uint8_t> bytes) {
    BitStream s = BitStream::Reader(bytes);
    const auto type = static_cast<MessageType>(s.ReadBits(16));
    if (!s.Ok()) return Result<Message>::Failure("relay message: " + s.Error());
    switch (type) {
        case MessageType::Input:
            return Read<Input>(s);
        case MessageType::Checksum:
            return Read<Checksum>(s);
        case MessageType::Dump:
            return Read<Dump>(s);
        case MessageType::Ping:
            return Read<Ping>(s);
        case MessageType::Start:
            return Read<Start>(s);
        case MessageType::TickFinal:
            return Read<TickFinal>(s);
        case MessageType::PeerChecksum:
            return Read<PeerChecksum>(s);
        case MessageType::PeerDump:
            return Read<PeerDump>(s);
        case MessageType::Pong:
            return Read<Pong>(s);
    }
    // Reached when the number matches no enumerator, for example 5, which lies in the gap between
    // the two groups of types. The switch has no default, so a new enumerator needs a case here as
    // well as a TypeOf.
    return Result<Message>::Failure("unknown relay message type " + std::to_string(static_cast<int>(type)));
}

}  // namespace ombrel::lockstep::relay
