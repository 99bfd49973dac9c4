/*
 * Turns device bytes into one typed message, and relay messages into bytes. Reader moves a
 * position through the input and gives nothing when a field does not fit; DecodeDeviceMessage
 * chooses the fields by the leading type, and Finished checks that no byte is left. On the way
 * out, an encoder starts a Writer with its type, chains the fields in wire order and takes the
 * buffer.
 */
#include "server/rooms/relay_codec.h"

namespace ombrel::server::rooms {
namespace {

// Only kInput to kPing are decoded. The values from 10 up are written by the relay, so a device
// that sends one is refused.
enum Type : std::uint16_t {
    kInput = 1,
    kChecksum = 2,
    kDump = 3,
    kPing = 4,
    kStart = 10,
    kTickFinal = 11,
    kPeerChecksum = 12,
    kPeerDump = 13,
    kPong = 14,
};

class Writer {
public:
    explicit Writer(std::uint16_t type) { Little(type, 2); }
    Writer& Int(std::int32_t value) { return Little(static_cast<std::uint32_t>(value), 4); }
    Writer& U64(std::uint64_t value) { return Little(value, 8); }
    Writer& U8(std::uint8_t value) { return Little(value, 1); }
    Writer& Bytes(std::span<const std::uint8_t> bytes) {
        Int(static_cast<std::int32_t>(bytes.size()));
        out_.insert(out_.end(), bytes.begin(), bytes.end());
        return *this;
    }
    std::vector<std::uint8_t> Take() { return std::move(out_); }

private:
    // Type 10 goes out as 0A 00; shifting, unlike copying memory, gives the same bytes on any
    // processor.
    Writer& Little(std::uint64_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out_.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
        return *this;
    }
    std::vector<std::uint8_t> out_;
};

class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : in_(bytes) {}
    std::optional<std::uint64_t> Little(std::size_t bytes) {
        // at_ never passes the size, so the subtraction cannot wrap. A failed read leaves the
        // position where it was.
        if (in_.size() - at_ < bytes) return std::nullopt;
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < bytes; ++i)
            value |= std::uint64_t{in_[at_ + i]} << (8 * i);
        at_ += bytes;
        return value;
    }
    std::optional<std::int32_t> Int() {
        auto value = Little(4);
        if (!value) return std::nullopt;
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(*value));
    }
    std::optional<std::vector<std::uint8_t>> Bytes(std::size_t limit) {
        auto size = Little(4);
        // The length is tested before the copy, so a wrong one costs no allocation. A negative
        // length reads as a huge unsigned number and fails the limit.
        if (!size || *size > limit || *size > in_.size() - at_) return std::nullopt;
        std::vector<std::uint8_t> bytes(in_.begin() + static_cast<std::ptrdiff_t>(at_),
                                        in_.begin() + static_cast<std::ptrdiff_t>(at_ + *size));
        at_ += *size;
        return bytes;
    }
    bool AtEnd() const { return at_ == in_.size(); }

private:
    std::span<const std::uint8_t> in_;
    std::size_t at_ = 0;
};

template <class T>
std::optional<DeviceMessage> Finished(const Reader& reader, T message) {
    // A ping is exactly 10 bytes, 2 of type and 8 of time; with an eleventh it is refused.
    if (!reader.AtEnd()) return std::nullopt;
    return DeviceMessage{std::move(message)};
}

}  // namespace

std::optional<DeviceMessage> DecodeDeviceMessage(std::span<const std::uint8_t> bytes) {
    Reader reader(bytes);
    auto type = reader.Little(2);
    if (!type) return std::nullopt;
    switch (*type) {
        case kInput: {
            auto tick = reader.Int();
            auto command = reader.Bytes(kMaxCommandBytes);
            // One test after both reads is enough: if the tick is cut short, the length after it
            // cannot be read either.
            if (!tick || !command) return std::nullopt;
            return Finished(reader, RelayInput{*tick, std::move(*command)});
        }
        case kChecksum: {
            auto tick = reader.Int();
            auto value = reader.Little(8);
            if (!tick || !value) return std::nullopt;
            return Finished(reader, RelayChecksum{*tick, *value});
        }
        case kDump: {
            auto tick = reader.Int();
            auto text = reader.Bytes(kMaxDumpBytes);
            if (!tick || !text) return std::nullopt;
            return Finished(reader, RelayDump{*tick, std::move(*text)});
        }
        case kPing: {
            auto sentAt = reader.Little(8);
            if (!sentAt) return std::nullopt;
            return Finished(reader, RelayPing{*sentAt});
        }
        default:
            return std::nullopt;
    }
}

std::vector<std::uint8_t> Encode(const RelayStart& m) {
    Writer writer(kStart);
    writer.Int(m.player).Int(m.inputDelayTicks).Int(m.playerCount).Int(m.tickRate).Bytes(m.config);
    writer.Int(static_cast<std::int32_t>(m.playerData.size()));
    for (const auto& data : m.playerData)
        writer.Bytes(data);
    return writer.Take();
}

// A player has no number on the wire: the place in the list is the player index. Two players
// without commands make 20 bytes: 2 for the type, 4 for the tick, 4 for the count and 5 for each
// player.
std::vector<std::uint8_t> Encode(const RelayTickFinal& m) {
    Writer writer(kTickFinal);
    writer.Int(m.tick).Int(static_cast<std::int32_t>(m.players.size()));
    for (const auto& input : m.players)
        writer.U8(static_cast<std::uint8_t>(input.flags)).Bytes(input.command);
    return writer.Take();
}

std::vector<std::uint8_t> EncodePeerChecksum(std::int32_t player, const RelayChecksum& checksum) {
    return Writer(kPeerChecksum).Int(player).Int(checksum.tick).U64(checksum.value).Take();
}

std::vector<std::uint8_t> EncodePeerDump(std::int32_t player, const RelayDump& dump) {
    return Writer(kPeerDump).Int(player).Int(dump.tick).Bytes(dump.text).Take();
}

std::vector<std::uint8_t> EncodePong(const RelayPing& ping) {
    return Writer(kPong).U64(ping.sentAt).Take();
}

}  // namespace ombrel::server::rooms
