// A battle that runs every pool full must go on ticking: creations that find no slot are skipped
// alike on every device, and the battle stays the same battle when rolled back all the time.

#include <gtest/gtest.h>

#include "battle_driver.h"
#include "lockstep/local_runner.h"
#include "sim/battle_simulation.h"
#include "sim/frame.h"

namespace ombrel::sim {
namespace {

struct Peaks {
    int units = 0;
    int skills = 0;
    int projectiles = 0;
    int ticks = 0;
    std::uint64_t checksum = 0;
    std::size_t desyncs = 0;
};

// Both sides drop five-unit cards and spells as fast as the queue takes them, with energy to spare.
Peaks Flood(bool rollback) {
    static const auto assets = fixtures::BattleAssets();
    RuntimeConfig c = driving::BattleConfig({"ONLINE_BOT", nullptr}, 9, 30);
    c.initialEnergy = 10;
    c.k_energyRegenTime = fixtures::D(0.02);
    lockstep::StartParameters start;
    start.Config = c.ToByteArray();
    lockstep::RunnerOptions options;
    options.RollbackAlways = rollback;
    options.RollbackDepth = 1;
    auto runner = lockstep::LocalRunner::Create(BattleSimulation::Factory(assets), start, options, 0);
    EXPECT_TRUE(runner.Ok());
    Peaks peaks;
    // Mostly troops; a spell now and then, which would otherwise take all the energy.
    const char* cards[] = {"medic_u", "archer_u", "medic_u", "laser_u",
                           "medic_u", "archer_u", "medic_u", "heal_s"};
    for (int tick = 0; tick < 61 * 18; ++tick) {
        for (int player = 0; player < 2; ++player) {
            CommandDropUnit drop;
            drop.unitID = cards[(tick + player) % 8];
            drop.unitLevel = 3;
            drop.DropPositionX = lockstep::FP::FromInt(player == 0 ? -2 - tick % 9 : 2 + tick % 9);
            drop.DropPositionY = lockstep::FP::FromInt(tick % 13 - 6);
            static_cast<void>((*runner)->SendCommand(player, drop));
        }
        (*runner)->RunTicks(1);
        const Frame& f = static_cast<const Frame&>((*runner)->VerifiedFrame());
        int units = 0, skills = 0, projectiles = 0;
        for (const Unit& s : f.Entities().Units)
            units += s.header.IsActive();
        for (const UnitSkill& s : f.Entities().UnitSkills)
            skills += s.header.IsActive();
        for (const Projectile& s : f.Entities().Projectiles)
            projectiles += s.header.IsActive();
        peaks.units = std::max(peaks.units, units);
        peaks.skills = std::max(peaks.skills, skills);
        peaks.projectiles = std::max(peaks.projectiles, projectiles);
    }
    peaks.ticks = (*runner)->VerifiedTick();
    peaks.checksum = (*runner)->VerifiedFrame().Checksum();
    peaks.desyncs = (*runner)->Desyncs().size();
    return peaks;
}

TEST(FullPools, AFloodedBattleKeepsTickingAndStaysTheSameWhenRolledBack) {
    const Peaks straight = Flood(false);
    EXPECT_EQ(straight.ticks, 61 * 18);
    EXPECT_GE(straight.units, 200) << "the unit pool ran (nearly) full";
    EXPECT_LE(straight.units, Unit::kMaxCount);
    EXPECT_GE(straight.skills, 100) << "the skill pool ran (nearly) full";
    EXPECT_LE(straight.skills, UnitSkill::kMaxCount);
    const Peaks rolled = Flood(true);
    EXPECT_EQ(rolled.desyncs, 0u);
    EXPECT_EQ(rolled.checksum, straight.checksum);
}

}  // namespace
}  // namespace ombrel::sim
