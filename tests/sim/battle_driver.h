/*
 * Supplies the two inputs of a driven battle: a configuration for a short match, and a source of
 * commands that is asked for one player at a time and answers with null when that player does
 * nothing. Every choice comes from one generator shared by both players, so a battle can be
 * repeated only with the same seed and the same order of calls. The stream never looks at the
 * state of the battle, so even an ordinary command may come at a moment when it cannot be carried
 * out.
 */
#pragma once
// Drives whole battles through the runners: a seeded stream of commands for both players that is
// mostly ordinary play (cards from a deck, drops in one's own half, turrets on one's own spots,
// one's own lane switches, chat) mixed with hostile values a peer could send (unknown and
// wrong-type cards, the rival's spots and junctions, points off the board, absurd levels).

#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "lockstep/command.h"
#include "sim/commands.h"
#include "sim/runtime_config.h"
#include "unit_fixtures.h"

namespace ombrel::sim::driving {

using lockstep::FP;

// Holds bare pointers, not copies, so the strings must live as long as the Mode; string literals
// do.
struct Mode {
    const char* gameMode;
    const char* subMode;  // nullptr for none
};

inline RuntimeConfig BattleConfig(Mode mode, std::int32_t seed, std::int32_t matchSeconds = 24) {
    RuntimeConfig c;
    c.Seed = seed;
    c.Map = "MapNodes";
    c.gameMode = mode.gameMode;
    if (mode.subMode != nullptr) c.gameSubMode = mode.subMode;
    c.initialEnergy = 6;
    c.matchTime = matchSeconds;
    // Multiplies before dividing, as 2 / 3 alone would be 0 in whole numbers. The default of 24
    // gives 16 here and 8 for the overtime; 25 gives 50 / 3 = 16 and again 8.
    c.doubleElixirTime = matchSeconds * 2 / 3;
    c.overTimeTime = matchSeconds / 3;
    c.k_energyRegenTime = fixtures::D(0.8);
    c.MovementSpeedMultiplier = lockstep::fp::One;
    c.AttackSpeedMultiplier = lockstep::fp::One;
    c.OvertimeMovementSpeedMultiplier = fixtures::D(1.5);
    c.OvertimeAttackSpeedMultiplier = fixtures::D(1.5);
    c.OvertimeEnergyRegenMultiplier = FP::FromInt(3);
    // Odd seeds switch this on and even ones off, so a run over consecutive seeds covers both.
    c.OvertimeDisableTurrets = (seed & 1) != 0;
    c.maxUnitLevel = 9;
    c.triggerSpawnTime = 3;
    c.triggersRequired = 2;
    c.megabotLevel = 3;
    c.RandomNodesTime = FP::FromInt(4);
    c.NuclearTime = FP::FromInt(3);
    c.NuclearLevel = 12;
    c.HordeEnergyRegenMultiplier = fixtures::D(1.2);
    c.HordeBalanceHPPercent = FP::FromInt(20);
    c.HordeBalanceDamagePercent = FP::FromInt(10);
    c.HordeBalanceEnergyPercent = FP::FromInt(15);
    return c;
}

class CommandStream {
public:
    // One command in `every` ticks per player, on average; a tenth of them hostile unless
    // `hostile` is false.
    explicit CommandStream(std::uint32_t seed, int every = 6, bool hostile = true)
        : rng_(seed), every_(every), hostile_(hostile) {}

    std::unique_ptr<lockstep::Command> Next(int player) {
        // With the default of 6, one call in six goes on, and one in ten of those turns hostile,
        // which is about one in 60 calls.
        if (Pick(every_) != 0) return nullptr;
        // With `hostile_` off, the second draw is skipped altogether. The same seed then gives a
        // different stream, not the same one without its hostile commands.
        return hostile_ && Pick(10) == 0 ? Hostile(player) : Ordinary(player);
    }

private:
    // Gives 0 to n - 1; n must be above zero, or the remainder divides by zero. The standard fixes
    // the output of mt19937 but not that of its distributions, so a plain remainder repeats on
    // every platform.
    int Pick(int n) { return static_cast<int>(rng_() % static_cast<std::uint32_t>(n)); }
    // Works on raw values, with no floating point: 64 steps of 1024 raw add up to 65536 for each
    // whole unit of the span. Between(-9, 9) picks one of 1152 steps, so the largest offset is
    // 1151 * 1024, one step short of the full span. `hi` must be above `lo`.
    FP Between(int lo, int hi) { return FP::FromRaw(FP::FromInt(lo).Raw() + Pick((hi - lo) * 64) * 1024); }

    std::unique_ptr<lockstep::Command> Ordinary(int player) {
        const auto& troops = fixtures::DeckTroops();
        const auto& spells = fixtures::DeckSpells();
        // Ten equal draws set the mix: three for spawning, three for dropping, one for a turret,
        // two for a switch and one for chat.
        switch (Pick(10)) {
            case 0:
            case 1:
            case 2: {
                auto c = std::make_unique<CommandSpawnUnit>();
                c->unitID = troops[static_cast<std::size_t>(Pick(static_cast<int>(troops.size())))];
                // Levels 1 to 9, the range up to the maxUnitLevel that BattleConfig sets.
                c->unitLevel = 1 + Pick(9);
                return c;
            }
            case 3:
            case 4:
            case 5: {
                auto c = std::make_unique<CommandDropUnit>();
                const bool spell = Pick(2) == 0;
                c->unitID = spell ? spells[static_cast<std::size_t>(Pick(static_cast<int>(spells.size())))]
                                  : troops[static_cast<std::size_t>(Pick(static_cast<int>(troops.size())))];
                c->unitLevel = 1 + Pick(9);
                c->DropPositionX = player == 0 ? Between(-14, -1) : Between(1, 14);
                c->DropPositionY = Between(-9, 9);
                // Negating mirrors the drop across the middle: player 0 draws from the left, and
                // -5 becomes 5.
                if (spell) c->DropPositionX = -c->DropPositionX;  // spells go where the rival stands
                return c;
            }
            case 6: {
                auto c = std::make_unique<CommandSpawnTurret>();
                c->unitID = fixtures::DeckTurret();
                c->unitLevel = 1 + Pick(9);
                c->turretLocEnum = player == 0 ? (Pick(2) ? E_TurretLoc::LOCAL_TOP : E_TurretLoc::LOCAL_BOT)
                                               : (Pick(2) ? E_TurretLoc::RIVAL_TOP : E_TurretLoc::RIVAL_BOT);
                return c;
            }
            case 7:
            case 8: {
                auto c = std::make_unique<CommandSwitchNode>();
                // Together the rows hold each number from 0 to 5 once, so no switch belongs to
                // both players. The hostile switch ids below are picked against this table.
                const std::int32_t own[2][3] = {{0, 1, 4}, {5, 3, 2}};
                c->DirectableNodeID = own[player == 0 ? 0 : 1][Pick(3)];
                return c;
            }
            default: {
                auto c = std::make_unique<CommandChatMessage>();
                c->messageID = Pick(12);
                return c;
            }
        }
    }

    std::unique_ptr<lockstep::Command> Hostile(int player) {
        // All of these lie outside 1 to 9. The two extremes also catch arithmetic done before a
        // range check, as adding 1 to INT32_MAX or taking 1 from INT32_MIN overflows.
        const std::int32_t levels[] = {0, -7, 99, INT32_MAX, INT32_MIN};
        switch (Pick(8)) {
            case 0: {
                auto c = std::make_unique<CommandSpawnUnit>();
                const char* ids[] = {"zap_s", "tower_t", "ghost_u", "", "megabot_u", "bombardment_u"};
                c->unitID = ids[Pick(6)];
                // A third of these carry no id at all, which is a different case from the empty
                // string in the list.
                if (Pick(3) == 0) c->unitID = std::nullopt;
                c->unitLevel = levels[Pick(5)];
                return c;
            }
            case 1: {
                auto c = std::make_unique<CommandDropUnit>();
                c->unitID = Pick(2) ? "grunt_u" : "tower_t";
                c->unitLevel = levels[Pick(5)];
                // The raw extremes overflow in simple sums, and the smallest one cannot even be
                // negated. 14 and -14 are the outer ends of ordinary drops, and 40 lies well
                // beyond them.
                const FP wild[] = {FP::FromRaw(INT64_MAX), FP::FromRaw(INT64_MIN), FP::FromInt(14),
                                   FP::FromInt(-14), FP::FromInt(40)};
                c->DropPositionX = wild[Pick(5)];
                c->DropPositionY = wild[Pick(5)];
                return c;
            }
            case 2: {
                auto c = std::make_unique<CommandSpawnTurret>();
                c->unitID = Pick(2) ? "tower_t" : "grunt_u";
                c->unitLevel = 3;
                const std::int32_t locs[] = {-1, 0, 5, 77, player == 0 ? 1 : 3};
                c->turretLocEnum = static_cast<E_TurretLoc>(locs[Pick(5)]);
                return c;
            }
            case 3: {
                auto c = std::make_unique<CommandSwitchNode>();
                // The first four lie outside 0 to 5; the last is a real switch that belongs to the
                // other player, 5 for player 0 and 0 for player 1.
                const std::int32_t ids[] = {-1, 6, 1000, INT32_MIN, player == 0 ? 5 : 0};
                c->DirectableNodeID = ids[Pick(5)];
                return c;
            }
            case 4: {
                auto c = std::make_unique<CommandEnableUnits>();
                c->Enable = true;
                return c;
            }
            case 5:
                return std::make_unique<CommandStartMatch>();
            case 6: {
                // Rare, or a bot match would end at once.
                if (Pick(20) != 0) return nullptr;
                auto c = std::make_unique<CommandCheapHit>();
                c->PlayerID = player;
                return c;
            }
            default: {
                auto c = std::make_unique<CommandChatMessage>();
                // Uses all 32 bits of the draw, so negative numbers turn up as often as positive
                // ones, against 0 to 11 in ordinary play.
                c->messageID = static_cast<std::int32_t>(rng_());
                return c;
            }
        }
    }

    std::mt19937 rng_;
    // Must be at least 1, since Pick divides by it; at 1 every call goes on to choose a command.
    int every_;
    bool hostile_;
};

}  // namespace ombrel::sim::driving
