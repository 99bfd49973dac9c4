/*
 * Follows drops from the moment they are asked for until they land, and checks what unit creation
 * gives to the units. Drops enter by a player's command, by a signal or through the unit factory,
 * wait in the slots of DropCommandStructs while their timers run, and then launch a spell or put
 * troops on the board. Most tests build a battle from a configuration and a few cards, start it
 * with a given amount of energy, and tick it until the effect shows. Events, slots and units are
 * then read straight from the frame.
 */
#include <gtest/gtest.h>

#include "actions_fixture.h"
#include "sim/level_scaling.h"
#include "sim/systems/drop_queue.h"
#include "sim/systems/unit_factory.h"

namespace ombrel::sim::testing {
namespace {

namespace fp = lockstep::fp;

CommandDropUnit Drop(std::string id, FPVector2 at, std::int32_t level = 1) {
    CommandDropUnit c;
    c.unitID = std::move(id);
    c.unitLevel = level;
    c.DropPositionX = at.X;
    c.DropPositionY = at.Y;
    return c;
}

// Ticks until the predicate holds, at most `limit` ticks; returns the ticks taken.
template <class Pred>
int TicksUntil(ActionsBattle& battle, Pred done, int limit = 200) {
    // The predicate is tested after each tick, never before the first, so a condition that already
    // holds still takes one tick and answers 1. Running out of ticks gives -1, which no expected
    // count equals.
    for (int i = 1; i <= limit; ++i) {
        battle.Tick();
        if (done()) return i;
    }
    return -1;
}

TEST(Drops, APodCostsOneMoreAndLandsItsGroupMirroredForPlayerOne) {
    ActionsBattle battle(OnlineMatchConfig(), {Troop("trio_u", 11, [](UnitDataAsset& u) { u.Amount = 3; })});
    battle.StartMatch(4);
    const CommandDropUnit drop = Drop("trio_u", At(5, 2));
    // Tick takes player 0's command first and player 1's second, so this drop belongs to player 1.
    battle.Tick(nullptr, &drop);
    EXPECT_EQ(battle.f().Global().Player1Energy, 0);  // a 3-energy card needs 4 as a pod
    ASSERT_EQ(battle.Events<EventPlayerLaunchDropPod>().size(), 1u);
    EXPECT_EQ(battle.Events<EventDropUnitCommandProcessed>()[0]->unitCode(), 11);
    // Right after the command there is only a pod on its way; the units do not exist until it
    // lands.
    EXPECT_TRUE(battle.Units().empty());

    // The arrival tick counts, so a one-second pod lands on the tick its timer reaches 1.
    const FP dt = battle.f().DeltaTime();
    // Rounds the division up in whole raw units and takes off the tick that carried the command.
    // With a raw one of 100 and a raw step of 30, for example, (100 + 29) / 30 gives 4, so 3 more
    // ticks are expected.
    const int expected = static_cast<int>((fp::One.Raw() + dt.Raw() - 1) / dt.Raw()) - 1;
    EXPECT_EQ(TicksUntil(battle, [&] { return !battle.Units().empty(); }), expected);
    const std::vector<Unit*> units = battle.Units();
    ASSERT_EQ(units.size(), 3u);
    const FP oneAndHalf = fp::One + fp::_0_50;
    // Around the drop point (5, 2), the first two units stand one below and one above. The third
    // stands 1.5 further towards player 1's own end of the board, at x 6.5.
    EXPECT_EQ(units[0]->transform.Position, At(5, 1));
    EXPECT_EQ(units[1]->transform.Position, At(5, 3));
    EXPECT_EQ(units[2]->transform.Position, (FPVector2{Fx(5) + oneAndHalf, Fx(2)}));
    for (const Unit* unit : units) {
        EXPECT_TRUE(unit->fields.droped);
        EXPECT_EQ(unit->fields.deployTimer, fp::_0_50 + fp::_0_20);
        EXPECT_FALSE(unit->fields._TargetNode.IsNull());
    }
    // Landing gives the slot back to the queue.
    EXPECT_FALSE(battle.f().Global().DropCommandStructs[0].IsActive);
}

TEST(Drops, TroopsBeyondFiveLandInTheFiveFormationAndNoneCountsAsOne) {
    // Each pair holds the card's Amount and the number of units that should land: 0 still lands
    // one, and 7 is cut to 5.
    for (const auto& [amount, landed] : {std::pair{0, 1}, std::pair{7, 5}}) {
        ActionsBattle battle(BotMatchConfig(),
                             {Troop("crowd_u", 13, [amount](UnitDataAsset& u) { u.Amount = amount; })});
        battle.StartMatch(10);
        const CommandDropUnit drop = Drop("crowd_u", At(-5, 0));
        battle.Tick(&drop);
        // The result can be ignored, since a timeout leaves the board empty and the size check
        // then fails.
        TicksUntil(battle, [&] { return !battle.Units().empty(); });
        EXPECT_EQ(battle.Units().size(), static_cast<std::size_t>(landed)) << amount;
    }
}

TEST(Drops, EventDropsWaitOutTheirDelayBeforeLaunching) {
    ActionsBattle battle(BotMatchConfig(), {Spell("nuke_u", 39)});
    battle.StartMatch(0);
    // The drop is queued straight from a signal for player index -1, so no one pays for it; the
    // match starts with zero energy and the drop goes through all the same.
    battle.f().Signals().OnDropEventUnit(39, 3, -1, Fx(2), Fx(1), fp::_0_20 + fp::Hundredth);
    EXPECT_EQ(battle.f().Global().Player0Energy, 0);
    const int ticks = TicksUntil(battle, [&] { return !battle.Events<EventPlayerLaunchSpell>().empty(); });
    const FP dt = battle.f().DeltaTime();
    // The same rounding up as for the pod, but nothing is taken off: the signal comes between
    // ticks, so the first tick counted is also the first to run the delay down.
    EXPECT_EQ(ticks, static_cast<int>(((fp::_0_20 + fp::Hundredth).Raw() + dt.Raw() - 1) / dt.Raw()));
    EXPECT_EQ(battle.Events<EventPlayerLaunchSpell>()[0]->PlayerID(), PlayerRef::FromIndex(-1));
    // An unknown code queues nothing.
    battle.f().Signals().OnDropEventUnit(999, 1, 0, Fx(0), Fx(0), fp::Zero);
    int active = 0;
    for (const auto& slot : battle.f().Global().DropCommandStructs)
        active += slot.IsActive;
    // The launched spell still holds its slot while it falls, so exactly one slot in use means
    // that code 999 added none.
    EXPECT_EQ(active, 1);
}

TEST(Drops, SpellsHurtOnlyEnemiesThatAreNeitherSpawningNorTriggers) {
    ActionsBattle battle(
        OnlineMatchConfig(),
        {Spell("bolt_u", 20,
               [](UnitDataAsset& u) {
                   u.AlteredStates = {{E_AlteredState::SHIELD_DAMAGE, false, {}, Fx(3), Fx(100)}};
               }),
         Troop("trooper_u", 10),
         Troop("pickup_u", 201, [](UnitDataAsset& u) { u.UnitType = E_UnitType::TRIGGER; })});
    battle.StartMatch(10);
    Unit* enemy = battle.SpawnUnitAt("trooper_u", 1, At(4, 0), 2);
    Unit* spawning = battle.SpawnUnitAt("trooper_u", 1, At(4, 1));
    Unit* own = battle.SpawnUnitAt("trooper_u", 0, At(4, -1));
    battle.SpawnUnitAt("pickup_u", 1, At(3, 0));
    Unit* far = battle.SpawnUnitAt("trooper_u", 1, At(9, 9));
    // New units start out spawning, which would shield all of them from the spell. These three are
    // set walking, so the own unit is spared for its owner and the far one for its distance, while
    // the unit at (4, 1) stays as it was created.
    enemy->fields.UnitState = own->fields.UnitState = far->fields.UnitState = E_UnitState::WALKING;
    // Keeps the compiler from warning about a variable that is otherwise unused.
    static_cast<void>(spawning);

    // Spells may fall anywhere on the board, also in a match between two people.
    const CommandDropUnit drop = Drop("bolt_u", At(4, 0), 3);
    battle.Tick(&drop);
    EXPECT_EQ(battle.Events<EventPlayerLaunchSpell>().size(), 1u);
    // A spell costs the plain 3 of its card, 10 - 3 = 7, without the extra point that a troop pod
    // takes.
    EXPECT_EQ(battle.f().Global().Player0Energy, 7);
    TicksUntil(battle, [&] { return !battle.probe().damages.empty(); });
    ASSERT_EQ(battle.probe().damages.size(), 1u);
    const SignalProbe::Damage& hit = battle.probe().damages[0];
    EXPECT_EQ(hit.unit, enemy->Handle());
    EXPECT_EQ(hit.code, 20);
    // The damage grows with the level the spell was played at, 3, from the card's base of 50.
    EXPECT_EQ(hit.amount, ScaleCreationStat(FP::FromInt(50), 3));
    // The shield it carries grows with the level of the unit it lands on.
    EXPECT_EQ(hit.states.AlteredStates[0].Multiplier, ScaleCreationStat(Fx(100), 2));
}

TEST(Drops, ASpellWithoutDamageStillLeavesItsSkills) {
    SkillData lingering;
    lingering.SkillID = E_SkillID::SKILL_DAMAGE;
    lingering.SkillType = E_SkillType::ALWAYS;
    lingering.SkillMode = E_SkillMode::NEARBY;
    lingering.FloatParam2 = Fx(3);
    lingering.FloatParam3 = Fx(5);
    ActionsBattle battle(BotMatchConfig(), {Spell("fog_u", 21, [&](UnitDataAsset& u) {
                             u.MainDmg = 0;
                             u.SkillData = {lingering};
                         })});
    battle.StartMatch(10);
    const CommandDropUnit drop = Drop("fog_u", At(1, 1));
    battle.Tick(&drop);
    // The skill's own event shows that it was created, and the greater-than-zero check fails on
    // the -1 of a timeout. The empty damage list then shows that the spell itself dealt no hit.
    EXPECT_GT(TicksUntil(battle, [&] { return !battle.Events<EventSkillInitDamage>().empty(); }), 0);
    EXPECT_TRUE(battle.probe().damages.empty());
    // Without a trigger or a life of its own, the spell's skill lasts one pass.
    EXPECT_TRUE(battle.Skills().empty());
}

TEST(Drops, CommandedSpellLevelsAreCapped) {
    ActionsBattle battle(BotMatchConfig(), {Spell("bolt_u", 20)});
    battle.StartMatch(10);
    const CommandDropUnit drop = Drop("bolt_u", At(1, 1), 2000000000);
    battle.Tick(&drop);
    // The slot already holds 9 after the command's own tick, so the cap is applied on queuing and
    // not on landing.
    EXPECT_EQ(battle.f().Global().DropCommandStructs[0].UnitLevel, 9);
}

TEST(Drops, BombardmentLinesTheLanesInThreeWavesForPlayerZero) {
    ActionsBattle battle(BotMatchConfig(), {Troop("bombardment_u", 50,
                                                  [](UnitDataAsset& u) {
                                                      SkillData order;
                                                      // The bombardment card names its shell by code; 51
                                                      // is the spell card given below.
                                                      order.IntParam1 = 51;
                                                      u.SkillData = {order};
                                                  }),
                                            Spell("shell_u", 51)});
    battle.StartMatch(10);
    UnitSpawnRequest request;
    request.playerID = 1;
    request.unitID = "bombardment_u";
    request.unitLevel = 4;
    request.droping = true;
    // For this card the factory puts no unit on the board but fills drop slots instead. The
    // request names player 1, yet the slots are checked to belong to player 0.
    UnitFactory::CreateUnit(battle.f(), request);
    EXPECT_TRUE(battle.Units().empty());
    // No tick runs between the request and this loop, so the slots still show their full delays,
    // in slot order.
    std::vector<FP> delays;
    for (const auto& slot : battle.f().Global().DropCommandStructs) {
        if (!slot.IsActive) continue;
        EXPECT_EQ(slot.PlayerOwner, PlayerRef::FromIndex(0));
        EXPECT_EQ(slot.UnitLevel, 4);
        delays.push_back(slot.DelayTime);
    }
    // Ten shells in all: one after 0.01 seconds, then three each after 0.21, 0.41 and 0.61. The
    // times are built by repeated addition, so that they carry the same rounding as step-by-step
    // sums.
    const FP first = fp::Hundredth;
    const FP second = first + fp::_0_20;
    const FP third = second + fp::_0_20;
    const FP fourth = third + fp::_0_20;
    EXPECT_EQ(delays,
              (std::vector<FP>{first, second, second, second, third, third, third, fourth, fourth, fourth}));
}

TEST(Drops, CollectablesCountTowardsTheBigBotAndFreeTheirSpot) {
    RuntimeConfig config = BotMatchConfig();
    config.gameMode = "ONLINE_EVENT_BOT";
    config.gameSubMode = "MEGA_BOT";
    config.triggersRequired = 2;
    config.megabotLevel = 3;
    ActionsBattle battle(config, {Troop("megabot_u", 44)});
    battle.StartMatch(10);
    Globals& g = battle.f().Global();
    g.RivalTriggerPositionsSpawned[2] = true;
    // The first player owns the side on which the item lay, the second picked it up: the rival's
    // spot 2 becomes free and player 0's count rises to 1.
    battle.f().Signals().OnTriggerCollectable(PlayerRef::FromIndex(1), PlayerRef::FromIndex(0), 2);
    EXPECT_FALSE(g.RivalTriggerPositionsSpawned[2]);
    EXPECT_EQ(g.Player0EventItems, 1);
    // A pick-up made by a skill stands on no spot; nothing outside the five is touched.
    battle.f().Signals().OnTriggerCollectable(PlayerRef::FromIndex(0), PlayerRef::FromIndex(0), -1);
    // The second item reaches the required 2, so the count goes back to zero and the big bot
    // appears for the collector at the configured level 3.
    EXPECT_EQ(g.Player0EventItems, 0);
    ASSERT_EQ(battle.Units().size(), 1u);
    EXPECT_EQ(battle.Units()[0]->fields.PlayerOwner, PlayerRef::FromIndex(0));
    EXPECT_EQ(battle.Units()[0]->fields.Level, 3);
    EXPECT_EQ(battle.Units()[0]->transform.Position, At(-12, 0));
    // Walks the event list from the newest to the oldest. It works here because no tick has
    // emptied the list since the signals were raised.
    const auto announced = [](Frame& f) {
        int count = 0;
        for (const lockstep::Event* e = f.EventList().Head(); e != nullptr; e = e->NextOlder()) {
            count += dynamic_cast<const EventMegabotSpawned*>(e) != nullptr;
        }
        return count;
    };
    EXPECT_EQ(announced(battle.f()), 1);

    // Without a big bot among the cards, nothing is announced, but the count starts again.
    ActionsBattle bare(config, {});
    bare.StartMatch();
    // Two items again reach the required number, this time with no card to create the bot from.
    for (int i = 0; i < 2; ++i) {
        bare.f().Signals().OnTriggerCollectable(PlayerRef::FromIndex(0), PlayerRef::FromIndex(1), 1);
    }
    EXPECT_EQ(announced(bare.f()), 0);
    EXPECT_EQ(bare.f().Global().Player1EventItems, 0);
}

TEST(Drops, EnergyPickUpsGiveAPointUnlessTheBarIsFull) {
    RuntimeConfig config = BotMatchConfig();
    config.gameMode = "ONLINE_EVENT_BOT";
    config.gameSubMode = "ENERGY_SUPPLY";
    ActionsBattle battle(config, {});
    battle.StartMatch(9);
    battle.f().Signals().OnTriggerCollectable(PlayerRef::FromIndex(0), PlayerRef::FromIndex(1), 0);
    battle.f().Signals().OnTriggerEnergy(PlayerRef::FromIndex(1));
    // Starting from 9, the two signals for player 1 leave the bar at 10 and not at 11.
    EXPECT_EQ(battle.f().Global().Player1Energy, 10);
    // Index -1 is neither player; the call only has to return without harm.
    battle.f().Signals().OnTriggerEnergy(PlayerRef::FromIndex(-1));
}

TEST(UnitCreation, DroppedUnitsTargetTheNodeAheadOfThemOnTheirSide) {
    ActionsBattle battle(BotMatchConfig(), {Troop("trooper_u", 10)});
    battle.StartMatch();
    // Creates a unit and returns the id of the node it heads for. A handle that leads nowhere
    // gives an empty text, so the comparison fails instead of the test crashing.
    const auto targetOf = [&](int player, FPVector2 at) {
        Unit* unit = battle.SpawnUnitAt("trooper_u", player, at);
        const PathNodeAsset* node = battle.f().Resolve(unit->fields._TargetNode);
        return node == nullptr ? std::string{} : node->Guid();
    };
    // Nearest J0 (-8, 0) whose first child for player 0 is TOP (0, 6): between them in x, the
    // player-0 unit walks on to TOP, the player-1 unit back to J0.
    EXPECT_EQ(targetOf(0, At(-7, 0.5)), "TOP");
    // At x -9 the unit has not yet reached J0 at -8, so J0 itself is still ahead of it.
    EXPECT_EQ(targetOf(0, At(-9, 0.5)), "J0");
    // Switching the first directable node turns J0's way from TOP to BOT for units created
    // afterwards.
    battle.f().Global().DirectablePathNodesState[0] = true;
    EXPECT_EQ(targetOf(0, At(-7, -0.5)), "BOT");
    // Nearest the rival spawn, which has no child of its own for player 0: the node itself.
    EXPECT_EQ(targetOf(0, At(11.5, 0)), MapNodesAsset::kRivalSpawnPoint);
}

}  // namespace
}  // namespace ombrel::sim::testing

namespace ombrel::sim::testing {
namespace {

TEST(UnitCreation, HordeBalanceStrengthensOnlyTheBotsSideAndSlowsEveryBigBot) {
    RuntimeConfig config = BotMatchConfig();
    config.gameMode = "HORDE";
    config.HordeBalanceHPPercent = Fx(50);
    config.HordeBalanceDamagePercent = Fx(20);
    config.HordeBalanceSpeedPercent = Fx(20);
    config.HordeMegabotDecreaseSpeedPercentage = Fx(25);
    ActionsBattle battle(
        config, {Troop("trooper_u", 10), Troop("megabot_u", 44, [](UnitDataAsset& u) { u.Speed = Fx(2); })});
    battle.StartMatch();
    const Unit& mine = *battle.SpawnUnitAt("trooper_u", 0, At(-5, 0));
    const Unit& bots = *battle.SpawnUnitAt("trooper_u", 1, At(5, 0));
    // Fifty percent more on a base of 100 gives the bot's unit 150, while player 0's unit keeps
    // the plain value.
    EXPECT_EQ(mine.dynamic.MaxRealHealth, 100);
    EXPECT_EQ(bots.dynamic.MaxRealHealth, 150);
    EXPECT_EQ(bots.dynamic.CurrentHealth, 150);
    // A fifth of 10 comes to just under 2 in fixed point, and the stat truncates.
    EXPECT_EQ(bots.dynamic.MainAttackRealDamage, 11);
    EXPECT_EQ(mine.dynamic.MainAttackRealDamage, 10);
    EXPECT_EQ(bots.dynamic.Speed, Fx(1) + (Fx(20) / 100) * Fx(1));
    // The multiplication comes before the division because fixed-point division drops a remainder,
    // and another order could differ in the last bit. Here 75 * 2 / 100 gives 1.5; the bot's own
    // bonus is then taken from that slowed speed, about 1.8.
    const FP slowed = (FP::FromInt(100) - Fx(25)) * Fx(2) / 100;
    EXPECT_EQ(battle.SpawnUnitAt("megabot_u", 0, At(-5, 2))->dynamic.Speed, slowed);
    EXPECT_EQ(battle.SpawnUnitAt("megabot_u", 1, At(5, 2))->dynamic.Speed, slowed + (Fx(20) / 100) * slowed);
}

}  // namespace
}  // namespace ombrel::sim::testing
