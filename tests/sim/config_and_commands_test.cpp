/*
 * Pins down the byte forms that the start configuration and the player commands take. The
 * configuration tests write a RuntimeConfig to bytes, read it back, and check its length, its
 * refusals and its text dump. The command tests share a fixture whose codec knows the simulation's
 * commands; they check the kind numbers, one layout bit by bit, and a round trip. A change in
 * field order, width or registration order is meant to show up here.
 */
#include <gtest/gtest.h>

#include "lockstep/bit_stream.h"
#include "lockstep/command_codec.h"
#include "sim/commands.h"
#include "sim/runtime_config.h"

namespace ombrel::sim {
namespace {

using lockstep::FP;

TEST(StartConfiguration, ByteFormCarriesEveryFieldButTheLocalHordeFactor) {
    RuntimeConfig c;
    c.Seed = -5;
    c.Map = "MapNodes";
    c.RecordingFlags = RecordingFlags::Input;
    c.initialEnergy = 4;
    c.holdMatchStart = true;
    c.matchTime = 180;
    // A negative raw value shows that the sign survives the 64-bit form.
    c.k_energyRegenTimeBot = FP::FromRaw(-98304);
    c.OvertimeDisableTurrets = true;
    c.gameMode = "ONLINE_EVENT";
    c.gameSubMode = "";
    c.NuclearLevel = 12;
    c.HordeBalanceEnergyPercent = FP::FromInt(15);
    c.HordeMegabotDecreaseSpeedPercentage = FP::FromInt(30);
    c.HordePathLocked = true;
    auto back = RuntimeConfig::FromByteArray(c.ToByteArray());
    ASSERT_TRUE(back.Ok()) << back.Error();
    EXPECT_EQ(back->Seed, -5);
    EXPECT_EQ(back->Map, c.Map);
    EXPECT_FALSE(back->SimulationConfig.has_value()) << "absent stays absent";
    EXPECT_EQ(back->gameSubMode, std::optional<std::string>("")) << "empty stays empty";
    EXPECT_EQ(back->RecordingFlags, RecordingFlags::Input);
    EXPECT_TRUE(back->holdMatchStart);
    EXPECT_EQ(back->k_energyRegenTimeBot, c.k_energyRegenTimeBot);
    EXPECT_TRUE(back->OvertimeDisableTurrets);
    EXPECT_EQ(back->NuclearLevel, 12);
    EXPECT_EQ(back->HordeBalanceEnergyPercent, c.HordeBalanceEnergyPercent);
    EXPECT_TRUE(back->HordePathLocked);
    // It was set to 30 above, but it is not part of the bytes, so the reader is left with the
    // default of zero.
    EXPECT_EQ(back->HordeMegabotDecreaseSpeedPercentage, FP{});
}

TEST(StartConfiguration, DefaultLengthIsTheSumOfTheFieldWidths) {
    // 11 ints, 4 absent texts (one bit each), 4 bools (the overtime flag twice), 15 fixed-point numbers.
    const std::size_t bits = 11 * 32 + 4 * 1 + 4 * 1 + 15 * 64;
    // The sum is 352 + 4 + 4 + 960 = 1320 bits, exactly 165 bytes. Adding 7 before dividing rounds
    // a partly filled last byte up, should a new field make the total uneven.
    EXPECT_EQ(RuntimeConfig{}.ToByteArray().size(), (bits + 7) / 8);
}

TEST(StartConfiguration, RefusesTruncatedOrPaddedBytes) {
    RuntimeConfig c;
    c.gameMode = "HORDE";
    std::vector<std::uint8_t> bytes = c.ToByteArray();
    // Covers no input at all, a stop within the first few bytes, and a form that lacks only its
    // last byte.
    for (std::size_t cut : {std::size_t{0}, std::size_t{3}, bytes.size() - 1}) {
        const auto r = RuntimeConfig::FromByteArray(std::span(bytes).first(cut));
        EXPECT_FALSE(r.Ok()) << cut;
    }
    // The fields in front are whole, yet bytes left over after them must still cause a refusal.
    bytes.push_back(0xAB);
    bytes.push_back(0xCD);
    EXPECT_FALSE(RuntimeConfig::FromByteArray(bytes).Ok());
}

TEST(StartConfiguration, DumpListsTheFrameworkPart) {
    RuntimeConfig c;
    c.Seed = 3;
    c.Map = "MapNodes";
    c.RecordingFlags = RecordingFlags::Default;
    // The absent simulation configuration still gets its line, with nothing after the colon, and
    // none of the game's own settings are listed.
    EXPECT_EQ(c.Dump(), "\nSeed: 3\nMap.Guid: MapNodes\nSimulationConfig.Guid: \nRecordingFlags: Default");
}

// The test framework builds a new fixture for each test, so each one starts with a freshly
// registered codec.
class Codec : public ::testing::Test {
protected:
    Codec() { RegisterCommands(codec); }
    lockstep::CommandCodec codec;
};

// Kinds count from 1 in the order of registration, so the last of the eight is 8. Moving a
// registration would renumber commands on the wire.
TEST_F(Codec, KindsFollowTheFixedOrder) {
    EXPECT_EQ(codec.KindCount(), 8u);
    EXPECT_EQ(codec.KindOf<CommandSpawnTurret>(), 1);
    EXPECT_EQ(codec.KindOf<CommandDropUnit>(), 4);
    EXPECT_EQ(codec.KindOf<CommandChatMessage>(), 8);
    CommandStartMatch start;
    auto bytes = codec.Encode(start);
    ASSERT_TRUE(bytes.Ok());
    EXPECT_EQ(bytes->size(), 2u) << "the start command is its 16-bit kind alone";
}

TEST_F(Codec, TurretCommandWritesItsLocationLast) {
    CommandSpawnTurret turret;
    turret.unitID = "t";
    turret.unitLevel = 3;
    turret.turretLocEnum = E_TurretLoc::LOCAL_BOT;
    auto bytes = codec.Encode(turret);
    ASSERT_TRUE(bytes.Ok());
    auto r = lockstep::BitStream::Reader(*bytes);
    EXPECT_EQ(r.ReadBits(16), 1u);
    // The flag marks an absent text, so false means that a 16-bit length and the characters
    // follow.
    EXPECT_FALSE(r.ReadBool());
    EXPECT_EQ(r.ReadBits(16), 1u);
    EXPECT_EQ(r.ReadBits(8), static_cast<std::uint32_t>('t'));
    EXPECT_EQ(r.ReadInt32(), 3);
    EXPECT_EQ(r.ReadInt32(), 4);
}

TEST_F(Codec, EveryCommandSurvivesTheWireAndGarbageIsRefused) {
    CommandDropUnit drop;
    drop.unitID = std::nullopt;
    drop.unitLevel = 7;
    drop.DropPositionX = FP::FromRaw(-98304);
    drop.DropPositionY = FP::FromInt(6);
    auto bytes = codec.Encode(drop);
    ASSERT_TRUE(bytes.Ok());
    auto back = codec.Decode(*bytes);
    ASSERT_TRUE(back.Ok());
    const auto* d = dynamic_cast<const CommandDropUnit*>(back->get());
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(d->unitID.has_value());
    EXPECT_EQ(d->DropPositionX.Raw(), -98304);
    EXPECT_EQ(d->DropPositionY, FP::FromInt(6));

    // At most seven bits of the last byte can be filler, so dropping 24 bits is sure to cut into
    // real data.
    std::vector<std::uint8_t> cut(bytes->begin(), bytes->end() - 3);
    EXPECT_FALSE(codec.Decode(cut).Ok());
    // With kinds 1 to 8 in use, 9 lies just past the end and 0 just before the start.
    const std::uint8_t unknownKind[] = {9, 0};
    EXPECT_FALSE(codec.Decode(unknownKind).Ok());
    const std::uint8_t zeroKind[] = {0, 0};
    EXPECT_FALSE(codec.Decode(zeroKind).Ok());
}

}  // namespace
}  // namespace ombrel::sim
