/*
 * Packs values into bytes bit by bit and unpacks them again, with one position counter serving
 * either direction. The Serialize overloads pick the write or read routine by mode, and those for
 * larger values are built on WriteBits and ReadBits. Reads pass through Require, which checks the
 * remaining length and refuses everything once an error is stored. That stored error text is the
 * whole failure state, so the first message stays and later reads give zero or empty.
 */
#include "lockstep/bit_stream.h"

#include <algorithm>

namespace ombrel::lockstep {
namespace {

constexpr std::uint32_t LowMask(int bits) {
    // Shifting a 32-bit value by 32 is undefined, so the full width is handled apart.
    return bits >= 32 ? 0xFFFFFFFFu : (1u << bits) - 1u;
}

}  // namespace

BitStream BitStream::Writer(std::size_t reserveBytes) {
    BitStream stream(Mode::Write);
    // Sized rather than reserved, because WriteBits ORs into bytes that must already exist and be
    // zero; bitPosition_ tells how many are in use.
    stream.output_.resize(std::max<std::size_t>(reserveBytes, 64));
    return stream;
}

BitStream BitStream::Reader(std::span<const std::uint8_t> bytes) {
    BitStream stream(Mode::Read);
    stream.input_ = bytes;
    return stream;
}

void BitStream::Fail(std::string_view message) {
    // An empty error_ means the stream is sound, so an empty message is replaced by a text that
    // still marks the failure.
    if (error_.empty()) error_ = message.empty() ? std::string("bit stream failed") : std::string(message);
}

bool BitStream::Require(std::size_t bits, std::string_view what) {
    if (!Ok()) return false;
    if (bits <= BitsLeft()) return true;
    Fail("truncated data: " + std::string(what) + " needs " + std::to_string(bits) + " bits at bit " +
         std::to_string(bitPosition_) + " but only " + std::to_string(BitsLeft()) + " remain");
    return false;
}

void BitStream::WriteBits(std::uint32_t value, int bits) {
    const std::uint64_t masked = value & LowMask(bits);
    const std::size_t first = bitPosition_ / 8;
    const std::size_t offset = bitPosition_ % 8;
    bitPosition_ += static_cast<std::size_t>(bits);
    // The buffer runs ahead of the bytes in use and stays zero there, so five bytes can always be
    // topped up without asking how many the new bits reach.
    if (output_.size() < first + 8) output_.resize(std::max(output_.size() * 2, first + 64));
    // The offset is at most 7, so 32 bits reach at most bit 39 and fit five bytes. Writing the
    // 3-bit value 5 at bit 6 gives 5 << 6 = 0x140: 0x40 is merged into the first byte and 0x01
    // into the next.
    const std::uint64_t placed = masked << offset;
    std::uint8_t* out = output_.data() + first;
    for (std::size_t i = 0; i < 5; ++i)
        out[i] = static_cast<std::uint8_t>(out[i] | (placed >> (8 * i)));
}

std::uint32_t BitStream::ReadBits(int bits) {
    if (!Require(static_cast<std::size_t>(bits), "a value")) return 0;
    const std::size_t first = bitPosition_ / 8;
    const std::size_t offset = bitPosition_ % 8;
    // Counts only the bytes the value touches, so the last byte of the input is never overrun.
    // Three bits at offset 6 need (6 + 3 + 7) / 8 = 2 bytes.
    const std::size_t bytes = (offset + static_cast<std::size_t>(bits) + 7) / 8;
    std::uint64_t chunk = 0;
    for (std::size_t i = 0; i < bytes; ++i)
        chunk |= std::uint64_t{input_[first + i]} << (8 * i);
    bitPosition_ += static_cast<std::size_t>(bits);
    return static_cast<std::uint32_t>((chunk >> offset) & LowMask(bits));
}

void BitStream::WriteFP(FP value) {
    const auto raw = static_cast<std::uint64_t>(value.Raw());
    WriteBits(static_cast<std::uint32_t>(raw), 32);
    WriteBits(static_cast<std::uint32_t>(raw >> 32), 32);
}

FP BitStream::ReadFP() {
    // Both words are asked for at once, so a shortage can't leave a number half read.
    if (!Require(64, "a fixed-point number")) return fp::Zero;
    const std::uint64_t low = ReadBits(32);
    const std::uint64_t high = ReadBits(32);
    return FP::FromRaw(static_cast<std::int64_t>(low | (high << 32)));
}

void BitStream::WriteText(const std::optional<std::string>& text) {
    if (!text) {
        WriteBool(true);
        return;
    }
    // Checked before the null bit, so a text that is refused leaves no bits behind.
    if (text->size() > kMaxTextBytes) {
        Fail("a text of " + std::to_string(text->size()) + " bytes is longer than the " +
             std::to_string(kMaxTextBytes) + " a text may hold");
        return;
    }
    WriteBool(false);
    WriteBits(static_cast<std::uint32_t>(text->size()), 16);
    for (const char c : *text)
        WriteBits(static_cast<std::uint8_t>(c), 8);
}

std::optional<std::string> BitStream::ReadText() {
    // Needed before ReadBool, which gives false on a failed stream, and false here means that a
    // text follows.
    if (!Require(1, "a text")) return std::nullopt;
    if (ReadBool()) return std::nullopt;
    const std::uint32_t count = ReadBits(16);
    // If the count itself could not be read it is 0, but the stream has failed by then, so Require
    // still refuses and the result is no text rather than an empty one.
    if (!Require(std::size_t{count} * 8, "a text of " + std::to_string(count) + " bytes"))
        return std::nullopt;
    std::string text(count, '\0');
    for (char& c : text)
        c = static_cast<char>(ReadBits(8));
    if (!IsValidUtf8(text)) {
        Fail("a text at bit " + std::to_string(bitPosition_) + " is not valid UTF-8");
        return std::nullopt;
    }
    return text;
}

void BitStream::WriteBytes(std::span<const std::uint8_t> bytes) {
    WriteBits(static_cast<std::uint32_t>(bytes.size()), 32);
    for (const std::uint8_t b : bytes)
        WriteBits(b, 8);
}

std::vector<std::uint8_t> BitStream::ReadBytes() {
    const std::uint32_t count = ReadBits(32);
    // The length is checked against what is left before anything is allocated.
    if (!Require(std::size_t{count} * 8, "a byte array of " + std::to_string(count) + " bytes")) return {};
    std::vector<std::uint8_t> bytes(count);
    for (std::uint8_t& b : bytes)
        b = static_cast<std::uint8_t>(ReadBits(8));
    return bytes;
}

void BitStream::Serialize(std::int32_t& value) {
    if (Writing()) {
        WriteInt32(value);
    } else {
        value = ReadInt32();
    }
}

void BitStream::Serialize(std::uint32_t& value) {
    if (Writing()) {
        WriteBits(value, 32);
    } else {
        value = ReadBits(32);
    }
}

void BitStream::Serialize(std::int64_t& value) {
    // Carried as a raw fixed-point value, so that 64-bit integers share its layout of two words,
    // low word first.
    FP asFixed = FP::FromRaw(value);
    Serialize(asFixed);
    value = asFixed.Raw();
}

void BitStream::Serialize(std::uint64_t& value) {
    FP asFixed = FP::FromRaw(static_cast<std::int64_t>(value));
    Serialize(asFixed);
    value = static_cast<std::uint64_t>(asFixed.Raw());
}

void BitStream::Serialize(bool& value) {
    if (Writing()) {
        WriteBool(value);
    } else {
        value = ReadBool();
    }
}

void BitStream::Serialize(FP& value) {
    if (Writing()) {
        WriteFP(value);
    } else {
        value = ReadFP();
    }
}

void BitStream::Serialize(FPVector2& value) {
    Serialize(value.X);
    Serialize(value.Y);
}

void BitStream::Serialize(std::optional<std::string>& value) {
    if (Writing()) {
        WriteText(value);
    } else {
        value = ReadText();
    }
}

void BitStream::Serialize(std::string& value) {
    if (Writing()) {
        // The string converts to an optional that holds a value, so the null bit is written as 0
        // even for an empty string.
        WriteText(value);
    } else {
        value = ReadText().value_or(std::string());
    }
}

void BitStream::Serialize(std::vector<std::uint8_t>& bytes) {
    if (Writing()) {
        WriteBytes(bytes);
    } else {
        bytes = ReadBytes();
    }
}

void BitStream::SerializeBits(std::uint32_t& value, int bits) {
    if (Writing()) {
        WriteBits(value, bits);
    } else {
        value = ReadBits(bits);
    }
}

// Takes one code point per pass: the lead byte gives the length and the top bits, and each
// following byte adds six more. E2 82 AC starts with 2, grows to 0x82 and ends as 0x20AC. Empty
// text is valid.
bool IsValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<std::uint8_t>(text[i]);
        int length = 0;
        std::uint32_t code = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            code = lead & 0x1Fu;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            code = lead & 0x0Fu;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            code = lead & 0x07u;
        } else {
            // Reached by a stray continuation byte (0x80 to 0xBF) and by leads from 0xF8 up.
            return false;
        }
        // Must come before the loop, which would otherwise read past the end of a text cut inside
        // a character.
        if (i + static_cast<std::size_t>(length) > text.size()) return false;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<std::uint8_t>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) return false;
            code = (code << 6) | (next & 0x3Fu);
        }
        constexpr std::uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        // The table is indexed by length and holds the smallest code that needs that many bytes.
        // C0 80 decodes to 0, below 0x80, and is refused as overlong. The upper limit is needed
        // because four bytes can express up to 0x1FFFFF.
        if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += static_cast<std::size_t>(length);
    }
    return true;
}

}  // namespace ombrel::lockstep
