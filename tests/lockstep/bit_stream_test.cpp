/*
 * Checks the bit stream that packs values for storage or transfer, from exact bit layout to
 * damaged input. A sample struct with one Serialize routine is written to bytes and read back, so
 * both directions share one field order. Other tests build bytes by hand or cut valid ones short,
 * and expect the reader to report an error and then stand still.
 */
#include "lockstep/bit_stream.h"

#include <gtest/gtest.h>

namespace ombrel::lockstep {
namespace {

struct Sample {
    std::int32_t Count = 0;
    bool Flag = false;
    FP Amount;
    FPVector2 Where;
    std::optional<std::string> Name;
    std::string Label;
    std::vector<std::uint8_t> Blob;
    std::uint64_t Wide = 0;
    enum class Colour { Red = 1, Blue = 7 } Tint = Colour::Red;

    // The stream's mode decides whether each call writes the field or fills it. The order of calls
    // is the layout, so a field moved here moves for writer and reader alike.
    void Serialize(BitStream& s) {
        s.Serialize(Count);
        s.Serialize(Flag);
        s.Serialize(Amount);
        s.Serialize(Where);
        s.Serialize(Name);
        s.Serialize(Label);
        s.Serialize(Blob);
        s.Serialize(Wide);
        s.Serialize(Tint);
    }
    bool operator==(const Sample&) const = default;
};

// Takes a copy because Serialize is not const: the same routine must be able to assign the fields
// when reading.
std::vector<std::uint8_t> Write(Sample sample) {
    BitStream writer = BitStream::Writer();
    sample.Serialize(writer);
    EXPECT_TRUE(writer.Ok()) << writer.Error();
    return writer.TakeBytes();
}

TEST(BitStream, OneRoutineWritesAndReadsEveryType) {
    // The raw amount -98304 is -1.5 times 65536. The name holds a non-ASCII letter, the label is
    // empty, and the wide number sets both its top and bottom bit, so a lost half would show.
    const Sample original{-42, true,        FP::FromRaw(-98304),   {fp::_0_25, -fp::One}, std::string("Ünit"),
                          "",  {1, 2, 255}, 0x8000000000000001ULL, Sample::Colour::Blue};
    const std::vector<std::uint8_t> bytes = Write(original);
    BitStream reader = BitStream::Reader(bytes);
    Sample copy;
    copy.Serialize(reader);
    ASSERT_TRUE(reader.Ok()) << reader.Error();
    EXPECT_EQ(copy, original);
    EXPECT_TRUE(reader.AtEnd());
}

TEST(BitStream, LaysOutBitsLowestFirst) {
    BitStream writer = BitStream::Writer();
    writer.WriteBool(true);
    writer.WriteBits(0x2D, 7);  // fills the first byte
    writer.WriteFP(FP::FromRaw(-98304));
    const auto bytes = writer.TakeBytes();
    ASSERT_EQ(bytes.size(), 9u);
    // The bool takes bit 0 and 0x2D is shifted up by one to 0x5A; together they give 0x5B.
    EXPECT_EQ(bytes[0], 0x5B);  // 1 then 0101101
    // -1.5: the low word 0xFFFE8000 first, then the high word of all ones.
    const std::vector<std::uint8_t> fixed(bytes.begin() + 1, bytes.end());
    EXPECT_EQ(fixed, (std::vector<std::uint8_t>{0x00, 0x80, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
}

TEST(BitStream, NullAndEmptyTextsStayApart) {
    BitStream writer = BitStream::Writer();
    writer.WriteText(std::nullopt);
    writer.WriteText(std::string());
    // Null costs only its one flag bit; the empty text costs a flag and a 16-bit length of zero.
    EXPECT_EQ(writer.BitPosition(), 1u + 1u + 16u);
    const auto bytes = writer.TakeBytes();
    BitStream reader = BitStream::Reader(bytes);
    EXPECT_EQ(reader.ReadText(), std::nullopt);
    EXPECT_EQ(reader.ReadText(), std::optional<std::string>(""));
    EXPECT_TRUE(reader.Ok());
}

TEST(BitStream, EveryCutOfAValidStreamIsReportedAndNeverOverread) {
    const Sample original{
        7, true, fp::One, {}, std::string("drop"), "pod", {9, 9, 9}, 5, Sample::Colour::Blue};
    const std::vector<std::uint8_t> bytes = Write(original);
    // Stops one byte short of the full size, since the whole stream is valid. Even the last byte
    // carries written bits, so losing it alone must fail.
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        // A copy of exactly `length` bytes, so the sanitizer catches any read beyond it.
        const std::vector<std::uint8_t> cut(bytes.begin(),
                                            bytes.begin() + static_cast<std::ptrdiff_t>(length));
        BitStream reader = BitStream::Reader(cut);
        Sample copy;
        copy.Serialize(reader);
        EXPECT_FALSE(reader.Ok()) << "cut at " << length;
        EXPECT_NE(reader.Error().find("truncated"), std::string::npos) << reader.Error();
    }
}

std::vector<std::uint8_t> OverlongText() {
    BitStream writer = BitStream::Writer();
    // False marks the text as present; the 16-bit length of 2 then covers the two bytes that
    // follow.
    writer.WriteBool(false);
    writer.WriteBits(2, 16);
    writer.WriteBits(0xC0, 8);  // 0xC0 0x80: an overlong encoding of zero
    writer.WriteBits(0x80, 8);
    return writer.TakeBytes();
}

TEST(BitStream, HostileLengthsAndTextsAreRefused) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        bool text;
    };
    // In the last case the lowest bit of 0xFE is 0, so a text is present, and the next 16 bits are
    // all ones: a length of 65535 with only seven bits left.
    const Case cases[] = {
        // A byte array claiming four billion bytes must fail before allocating anything.
        {"huge array", {0xFF, 0xFF, 0xFF, 0xFF, 1, 2}, false},
        {"overlong utf-8", OverlongText(), true},
        {"text longer than the data", {0xFE, 0xFF, 0x01}, true},
    };
    for (const Case& c : cases) {
        BitStream reader = BitStream::Reader(c.bytes);
        if (c.text) {
            EXPECT_EQ(reader.ReadText(), std::nullopt) << c.name;
        } else {
            EXPECT_TRUE(reader.ReadBytes().empty()) << c.name;
        }
        // An absent text or an empty array is also a valid value, so only Ok tells failure from
        // data.
        EXPECT_FALSE(reader.Ok()) << c.name;
        // After a failure every read is zero and nothing advances.
        const std::size_t at = reader.BitPosition();
        EXPECT_EQ(reader.ReadInt32(), 0);
        EXPECT_EQ(reader.BitPosition(), at);
    }
    BitStream writer = BitStream::Writer();
    // The limit binds the writer too: one byte over it fails the stream.
    writer.WriteText(std::string(BitStream::kMaxTextBytes + 1, 'x'));
    EXPECT_FALSE(writer.Ok());
}

TEST(BitStream, Utf8CheckerAcceptsTextAndRefusesBrokenSequences) {
    EXPECT_TRUE(IsValidUtf8("plain"));
    EXPECT_TRUE(IsValidUtf8("\xC3\xBC\xE2\x82\xAC\xF0\x9F\x98\x80"));  // ü € emoji
    EXPECT_FALSE(IsValidUtf8("\xC3"));                                 // cut
    EXPECT_FALSE(IsValidUtf8("\xED\xA0\x80"));                         // a surrogate
    EXPECT_FALSE(IsValidUtf8("\xF4\x90\x80\x80"));                     // past U+10FFFF
    // A continuation byte with no lead byte before it.
    EXPECT_FALSE(IsValidUtf8("\x80"));
}

}  // namespace
}  // namespace ombrel::lockstep
