#pragma once
// The bit stream every wire form of the battle is written with: commands, frames, start
// configurations and replays.
//
// One routine per record both writes and reads, according to the stream's mode, so the read
// order is always the write order: a record's `Serialize(BitStream&)` calls `stream.Serialize(field)`
// for each field. Bits are packed into bytes lowest bit first; a multi-bit value goes lowest bit
// first as well.
//
// Encodings: a 32-bit integer is 32 bits two's complement; a bool one bit; a fixed-point number
// its raw 64-bit value as two 32-bit words, low word first; a vector its x then its y; a text a
// null bit (1 = no text), then for a present text a 16-bit count of its UTF-8 bytes and the bytes;
// a byte array a 32-bit length and the bytes.
//
// Reading never goes past the end and never trusts a length: the first shortfall, oversized
// length or malformed text puts the stream into a failed state with a sentence saying what and
// where. From then on every read yields zero or empty and nothing advances, so a record's routine
// can run to its end and the caller checks `Ok()` once. Writing fails only for a text longer than
// the 16-bit count allows.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "lockstep/fixed_point.h"

namespace ombrel::lockstep {

class BitStream {
public:
    enum class Mode { Write, Read };

    static constexpr std::size_t kMaxTextBytes = 0xFFFF;

    // A writing stream with its own growing buffer.
    static BitStream Writer(std::size_t reserveBytes = 64);
    // A reading stream over bytes that must outlive it.
    static BitStream Reader(std::span<const std::uint8_t> bytes);

    Mode GetMode() const { return mode_; }
    bool Writing() const { return mode_ == Mode::Write; }
    bool Reading() const { return mode_ == Mode::Read; }

    bool Ok() const { return error_.empty(); }
    const std::string& Error() const { return error_; }
    // Marks the stream failed; a record uses it to reject a value it read (a bad index).
    // The first failure is kept.
    void Fail(std::string_view message);

    // Both directions.
    void Serialize(std::int32_t& value);
    void Serialize(std::uint32_t& value);
    void Serialize(std::int64_t& value);
    void Serialize(std::uint64_t& value);
    void Serialize(bool& value);
    void Serialize(FP& value);
    void Serialize(FPVector2& value);
    // A text that may be absent: null stays null and empty stays empty.
    void Serialize(std::optional<std::string>& value);
    // A text that is always present; an absent one reads as empty.
    void Serialize(std::string& value);
    void Serialize(std::vector<std::uint8_t>& bytes);
    // Enumerations travel as 32-bit integers.
    template <class E>
    requires std::is_enum_v<E>
    void Serialize(E& value) {
        auto raw = static_cast<std::int32_t>(value);
        Serialize(raw);
        value = static_cast<E>(raw);
    }
    // The lowest `bits` bits (1 to 32) of value.
    void SerializeBits(std::uint32_t& value, int bits);

    // Writing only.
    void WriteBits(std::uint32_t value, int bits);
    void WriteInt32(std::int32_t value) { WriteBits(static_cast<std::uint32_t>(value), 32); }
    void WriteBool(bool value) { WriteBits(value ? 1u : 0u, 1); }
    void WriteFP(FP value);
    void WriteText(const std::optional<std::string>& text);
    void WriteBytes(std::span<const std::uint8_t> bytes);

    // Reading only.
    std::uint32_t ReadBits(int bits);
    std::int32_t ReadInt32() { return static_cast<std::int32_t>(ReadBits(32)); }
    bool ReadBool() { return ReadBits(1) != 0; }
    FP ReadFP();
    std::optional<std::string> ReadText();
    std::vector<std::uint8_t> ReadBytes();

    // Bits written so far, or bits read so far.
    std::size_t BitPosition() const { return bitPosition_; }
    // Reading: bits not yet read (including the padding of the last byte).
    std::size_t BitsLeft() const { return input_.size() * 8 - bitPosition_; }
    // Reading: true when only padding bits of the last byte are left.
    bool AtEnd() const { return BitsLeft() < 8; }

    // Writing: the bytes so far (the last byte padded with zero bits).
    std::span<const std::uint8_t> Bytes() const { return {output_.data(), UsedBytes()}; }
    std::vector<std::uint8_t> TakeBytes() {
        output_.resize(UsedBytes());
        return std::move(output_);
    }

private:
    explicit BitStream(Mode mode) : mode_(mode) {}
    std::size_t UsedBytes() const { return (bitPosition_ + 7) / 8; }
    bool Require(std::size_t bits, std::string_view what);

    Mode mode_;
    std::vector<std::uint8_t> output_;
    std::span<const std::uint8_t> input_;
    std::size_t bitPosition_ = 0;
    std::string error_;
};

// Checks that bytes are well-formed UTF-8 (no overlong forms, no surrogates, nothing past U+10FFFF).
bool IsValidUtf8(std::string_view text);

}  // namespace ombrel::lockstep
