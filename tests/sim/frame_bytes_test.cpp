/*
 * Checks how a frame turns into bytes, into a checksum and into a text dump, and how it is rebuilt
 * from bytes. Populate puts one shared mix of data into the pools, the globals and the player
 * data; three of the tests start from it. The restored frame must match the original both in
 * memory and in what its pools do next, and refused bytes must leave the target frame as it was.
 */
#include <cstring>

#include <gtest/gtest.h>

#include "sim_fixture.h"

namespace ombrel::sim {
namespace {

using lockstep::FP;
using testing::Battle;

// A frame with some of everything: live, pending-free and reused slots, globals and player data.
void Populate(Frame& f) {
    for (int i = 0; i < 5; ++i) {
        Unit* u = f.CreateUnit();
        u->transform.Position = {FP::FromInt(i), FP::FromRaw(-3 - i)};
        u->dynamic.CurrentHealth = 100 + i;
        u->dynamic.Buffs[3].isActive = true;
        // Raw values count steps of 1/65536, so -98304 is -1.5: a negative fraction, where a lost
        // sign or lost low bits would show.
        u->dynamic.Buffs[3].Value = FP::FromRaw(-98304);
        u->fields.CurrentUnitTarget = EntityRef{2, 4, EntityTypes::Turret};
        u->fields.PlayerOwner = lockstep::PlayerRef::FromIndex(i % 2);
    }
    // Slots are handed out from 0 upward here, so Units[1] holds the second unit made. The cleanup
    // has to follow, because a destroyed slot stays pending until then; together they leave a
    // freed slot between live ones.
    f.DestroyUnit(f.GetUnit(f.Entities().Units[1].Handle()));
    f.PostSimulateCleanup();
    f.CreateTurret()->fields.Loc = E_TurretLoc::RIVAL_BOT;
    f.CreateUnitSkill()->fields.AlteredStateInfo.AlteredStates[4].StateType = E_AlteredState::SHIELD_REFLEX;
    Globals& g = f.Global();
    g.DropCommandStructs[49].IsActive = true;
    g.DamageDelayStructs[7].UnitDynamicData.Buffs[9].AuxValue = FP::FromInt(-2);
    g.DirectablePathNodesState[5] = true;
    g.Player1Energy = 9;
    // After three leading bytes the last four are read low byte first: 0x78 0x56 0x34 0x12 gives
    // the ActorId 0x12345678 that the round-trip test expects.
    const std::uint8_t data[] = {1, 2, 3, 0x78, 0x56, 0x34, 0x12};
    f.UpdatePlayerData(1, data);
}

TEST(FrameBytes, RoundTripRestoresBothBlocksByteForByte) {
    Battle b = Battle::Start();
    Populate(*b.frame);
    const std::vector<std::uint8_t> bytes = b.frame->Serialize();
    Frame restored(b.context);
    ASSERT_TRUE(restored.Deserialize(bytes).Ok());
    // memcmp compares padding as well, so the blocks must agree in every byte and not just in
    // their fields.
    EXPECT_EQ(std::memcmp(&restored.Global(), &b.frame->Global(), sizeof(Globals)), 0);
    EXPECT_EQ(std::memcmp(&restored.Entities(), &b.frame->Entities(), sizeof(EntityBlock)), 0);
    EXPECT_EQ(restored.CalculateChecksum(), b.frame->CalculateChecksum());
    ASSERT_EQ(restored.PlayerDatas().count(1), 1u);
    EXPECT_EQ(restored.PlayerDatas().at(1).ActorId, 0x12345678);
    // The restored pools go on exactly as the original would.
    EXPECT_EQ(restored.CreateUnit(), &restored.Entities().Units[1]);
}

TEST(FrameBytes, ChecksumFollowsTheBlocksAndTheCrossPlatformSwitch) {
    Battle memory = Battle::Start();
    Frame other(memory.context);
    // A bare frame has not been through the systems' OnInit. Running it by hand, in list order,
    // brings the frame to the state of a started battle, on which the equal checksum below rests.
    for (int i = 0; i < memory.context->Systems().Size(); ++i)
        memory.context->Systems().At(i).OnInit(other);
    EXPECT_EQ(memory.frame->CalculateChecksum(), other.CalculateChecksum());
    const std::uint8_t data[] = {9, 9, 9, 9};
    other.UpdatePlayerData(0, data);
    EXPECT_EQ(memory.frame->CalculateChecksum(), other.CalculateChecksum())
        << "the memory image ignores player data";
    // One raw step, 1/65536, is the smallest change the timer can hold, and it must already alter
    // the checksum.
    other.Global().MatchTimer = FP::FromRaw(1);
    EXPECT_NE(memory.frame->CalculateChecksum(), other.CalculateChecksum());

    MatchSettings crossPlatform;
    crossPlatform.CrossPlatformChecksum = true;
    Battle bytesA = Battle::Start(testing::OrdinaryConfig(), nullptr, crossPlatform);
    Battle bytesB = Battle::Start(testing::OrdinaryConfig(), nullptr, crossPlatform);
    EXPECT_EQ(bytesA.frame->CalculateChecksum(), bytesB.frame->CalculateChecksum());
    // The same bytes that left the memory checksum alone must change this one: with
    // CrossPlatformChecksum set, player data counts.
    bytesB.frame->UpdatePlayerData(0, data);
    EXPECT_NE(bytesA.frame->CalculateChecksum(), bytesB.frame->CalculateChecksum());

    Battle seeded = Battle::Start(testing::OrdinaryConfig(8));
    EXPECT_NE(memory.frame->CalculateChecksum(), seeded.frame->CalculateChecksum())
        << "the seed is in the globals";
}

TEST(FrameBytes, RefusesTruncatedGarbageAndBrokenPoolsWithoutChangingTheFrame) {
    Battle b = Battle::Start();
    Populate(*b.frame);
    const std::vector<std::uint8_t> good = b.frame->Serialize();
    // One target takes the bad inputs in turn, so anything an earlier refusal left in the blocks
    // would show in the later comparisons too.
    Frame target(b.context);
    const std::uint64_t before = target.CalculateChecksum();

    std::vector<std::vector<std::uint8_t>> bad;
    bad.emplace_back(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2));
    bad.emplace_back(good.begin(), good.end() - 1);
    bad.push_back({0xFF, 0xFF, 0xFF, 0x7F});
    bad.push_back({});
    // A used list that loops on itself: flip the unit pool's first links in a valid byte form.
    {
        Frame loop(b.context);
        loop.CopyFrom(*b.frame);
        Unit& head = loop.Entities().Units[static_cast<std::size_t>(loop.Entities().Headers[0].UsedPtr)];
        // The byte form stays whole, so length checks can't catch this; the links themselves have
        // to be followed, with a bound, since this list has no end.
        head.header._next = head.header._ref._index;
        bad.push_back(loop.Serialize());
    }
    {
        Frame outside(b.context);
        outside.CopyFrom(*b.frame);
        // The free list now starts at an index that is no slot of its pool; the next creation from
        // it would write outside.
        outside.Entities().Headers[2].FreePtr = 500;
        bad.push_back(outside.Serialize());
    }
    // A free slot carrying stale data, which a later creation would pick up.
    {
        Frame stale(b.context);
        stale.CopyFrom(*b.frame);
        // Populate makes just five units, so slot 200 was never used. The flag check confirms that
        // it is free before it is made dirty.
        Unit& free = stale.Entities().Units[200];
        ASSERT_EQ(free.header._flags, EntityFlags::None);
        free.dynamic.CurrentHealth = 77;
        bad.push_back(stale.Serialize());
    }
    for (const auto& bytes : bad) {
        const auto r = target.Deserialize(bytes);
        EXPECT_FALSE(r.Ok());
        EXPECT_FALSE(r.Error().empty());
        EXPECT_EQ(target.CalculateChecksum(), before);
    }
}

TEST(FrameBytes, DumpNamesTheConfigurationPlayersAndEverySlot) {
    Battle b = Battle::Start();
    Populate(*b.frame);
    const std::string dump = b.frame->DumpFrame();
    // Only substrings are looked for, so the order of the dump is left open. Units[0] was made
    // first and has health 100 + 0. Count is 5 although four units are live, so it does not fall
    // when a slot is released.
    for (const char* part :
         {"RuntimeConfig", "Seed: 7", "Map.Guid: MapNodes", "RecordingFlags: None", "RuntimePlayer 1",
          "Globals.Player1Energy: 9", "Globals.DirectablePathNodesState[5]: true",
          "Units[0].dynamic.CurrentHealth: 100", "Turrets[0].fields.Loc: RIVAL_BOT (2)",
          "Headers[0].Count: 5", "UnitSkills[127].header"}) {
        EXPECT_NE(dump.find(part), std::string::npos) << part;
    }
}

}  // namespace
}  // namespace ombrel::sim
