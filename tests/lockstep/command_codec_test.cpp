/*
 * Encodes commands to bytes and decodes them back through a codec that picks the concrete type by
 * a leading 16-bit kind number. MakeCodec registers three toy commands in a fixed order, and both
 * tests rely on the numbers this gives. The second test covers the bytes and the command type that
 * the codec must refuse.
 */
#include "lockstep/command_codec.h"

#include <gtest/gtest.h>

namespace ombrel::lockstep {
namespace {

struct BuildTower final : Command {
    std::optional<std::string> Id;
    std::int32_t Level = 0;
    std::int32_t Spot = 0;
    // The order of these calls is the order of the fields in the encoded bytes, so the expected
    // stream in the first test has to follow it.
    void Serialize(BitStream& s) override {
        s.Serialize(Id);
        s.Serialize(Level);
        s.Serialize(Spot);
    }
};

struct Start final : Command {
    void Serialize(BitStream&) override {}
};

struct Move final : Command {
    FPVector2 To;
    void Serialize(BitStream& s) override { s.Serialize(To); }
};

// Kinds come from the registration order, so swapping two lines renumbers the commands. EXPECT is
// used because ASSERT works only in functions returning void.
CommandCodec MakeCodec() {
    CommandCodec codec;
    EXPECT_EQ(codec.Register<BuildTower>(), 1);
    EXPECT_EQ(codec.Register<Start>(), 2);
    EXPECT_EQ(codec.Register<Move>(), 3);
    return codec;
}

TEST(CommandCodec, KindsAreNumberedFromOneAndLeadTheFields) {
    const CommandCodec codec = MakeCodec();
    BuildTower tower;
    tower.Id = "t";
    tower.Level = 3;
    tower.Spot = 4;
    const auto bytes = codec.Encode(tower);
    ASSERT_TRUE(bytes) << bytes.Error();
    // Kind 1 (16 bits), the null bit 0, the count 1 (16 bits), 't', 3 and 4 (32 bits each).
    BitStream expected = BitStream::Writer();
    expected.WriteBits(1, 16);
    expected.WriteBool(false);
    expected.WriteBits(1, 16);
    expected.WriteBits('t', 8);
    expected.WriteInt32(3);
    expected.WriteInt32(4);
    // The fields add up to 105 bits, so the last of the 14 bytes is only partly filled and its
    // padding is compared too.
    EXPECT_TRUE(std::ranges::equal(*bytes, expected.Bytes()));

    Start start;
    // A command without fields is just its 16-bit kind.
    EXPECT_EQ(codec.Encode(start)->size(), 2u);

    const auto decoded = codec.Decode(*bytes);
    ASSERT_TRUE(decoded) << decoded.Error();
    const auto* back = dynamic_cast<const BuildTower*>(decoded->get());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Id, tower.Id);
    EXPECT_EQ(back->Spot, 4);
}

TEST(CommandCodec, RefusesUnknownKindsCutFieldsAndTrailingBytes) {
    const CommandCodec codec = MakeCodec();
    Move move;
    move.To = {FP::FromInt(3), FP::FromInt(-2)};
    const std::vector<std::uint8_t> valid = *codec.Encode(move);

    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* says;
    };
    std::vector<std::uint8_t> trailing = valid;
    trailing.push_back(0);
    // Kind 4 is the first number past the three registered ones.
    const Case cases[] = {
        {"empty", {}, "truncated"},
        {"kind zero", {0, 0}, "unknown command kind 0"},
        {"kind beyond the list", {4, 0}, "unknown command kind 4"},
        {"cut fields", std::vector<std::uint8_t>(valid.begin(), valid.end() - 1), "truncated"},
        {"trailing byte", trailing, "unread bits"},
    };
    for (const Case& c : cases) {
        const auto decoded = codec.Decode(c.bytes);
        ASSERT_FALSE(decoded) << c.name;
        EXPECT_NE(decoded.Error().find(c.says), std::string::npos) << c.name << ": " << decoded.Error();
    }
    // This type is not passed to Register, so the codec has no kind to write for it.
    struct Unregistered final : Command {
        void Serialize(BitStream&) override {}
    } stranger;
    EXPECT_FALSE(codec.Encode(stranger));
}

}  // namespace
}  // namespace ombrel::lockstep
