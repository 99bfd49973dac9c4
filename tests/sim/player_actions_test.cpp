/*
 * Drives the energy bar and the player commands through small battles and checks what each tick
 * leaves behind: energy, units, turrets, junction states and events. The helpers at the top build
 * cards and commands; a test starts a match, passes up to one command per player to Tick and then
 * reads the frame. Events belong to the latest tick, so a plain Tick before the one under test
 * clears those raised by the set-up. Commands are passed by address and must live until Tick
 * returns.
 */
#include <gtest/gtest.h>

#include "actions_fixture.h"
#include "sim/systems/command_rules.h"
#include "sim/systems/player_energy.h"
#include "sim/systems/unit_factory.h"

namespace ombrel::sim::testing {
namespace {

namespace fp = lockstep::fp;

// One card of each kind that the rules tell apart. The tests below rely on their costs: the group
// of three takes 3 energy (10 to 7) and the turret takes 4 (10 to 6).
std::vector<UnitCard> StandardCards() {
    return {Troop("trooper_u", 10), Troop("trio_u", 11, [](UnitDataAsset& u) { u.Amount = 3; }),
            Spell("bolt_u", 20), TurretCard("tower_u", 30)};
}

CommandSpawnUnit Spawn(std::string id, std::int32_t level = 1) {
    CommandSpawnUnit c;
    c.unitID = std::move(id);
    c.unitLevel = level;
    return c;
}

CommandDropUnit Drop(std::string id, FPVector2 at, std::int32_t level = 1) {
    CommandDropUnit c;
    c.unitID = std::move(id);
    c.unitLevel = level;
    c.DropPositionX = at.X;
    c.DropPositionY = at.Y;
    return c;
}

// In this namespace the helper hides the entity type of the same name, which is why the last test
// writes sim::Turret for the type.
CommandSpawnTurret Turret(std::string id, E_TurretLoc loc) {
    CommandSpawnTurret c;
    c.unitID = std::move(id);
    c.unitLevel = 1;
    c.turretLocEnum = loc;
    return c;
}

TEST(PlayerEnergy, ChangesFollowTheBarRules) {
    struct Case {
        std::int32_t energy;
        std::int32_t change;
        bool applied;
        std::int32_t after;
        bool progressKept;
    };
    // Spending exactly what one has leaves 0; spending from a full bar restarts the clock; a full
    // bar refuses gains; a change of 0 is applied and reported.
    for (const Case c :
         {Case{3, -3, true, 0, true}, Case{2, -3, false, 2, true}, Case{10, -3, true, 7, false},
          Case{9, -3, true, 6, true}, Case{10, 1, false, 10, true}, Case{4, 0, true, 4, true}}) {
        ActionsBattle battle(BotMatchConfig(), {});
        battle.StartMatch(c.energy);
        battle.Tick();  // clear the set-up events
        // Half a second of progress serves as a marker: it is still there if the clock ran on and
        // gone if the change restarted it. No tick follows, so regeneration cannot disturb it.
        battle.f().Global().Player0IncreasingTime = Fx(0.5);
        EXPECT_EQ(PlayerEnergy::ChangeEnergy(battle.f(), 0, c.change, false), c.applied);
        EXPECT_EQ(battle.f().Global().Player0Energy, c.after);
        EXPECT_EQ(battle.f().Global().Player0IncreasingTime == Fx(0.5), c.progressKept)
            << c.energy << " " << c.change;
    }
}

// An initial energy of 0 is the edge case: the grant changes nothing, yet each player must still
// get an event, with the amount 0. The signal is sent directly and no tick follows, so the list
// holds what the set-up raised.
TEST(PlayerEnergy, SetUpGrantsInitialEnergyWithOneEventEach) {
    RuntimeConfig config = BotMatchConfig();
    config.initialEnergy = 0;
    ActionsBattle battle(config, {});
    battle.f().Signals().OnMatchSetup();
    EXPECT_EQ(battle.f().Global().EnergyRegenMultiplier, fp::One);
    int events = 0;
    for (const lockstep::Event* e = battle.f().EventList().Head(); e != nullptr; e = e->NextOlder()) {
        const auto* changed = dynamic_cast<const EventPlayerEnergyChanged*>(e);
        // Walking the raw list and not a filtered one makes an event of any other type fail the
        // test.
        ASSERT_NE(changed, nullptr);
        EXPECT_EQ(changed->EnergyAmmount(), 0);
        ++events;
    }
    EXPECT_EQ(events, 2);
}

TEST(PlayerEnergy, RegenerationDropsTheExcessAndHonoursTheMultiplier) {
    ActionsBattle battle(BotMatchConfig(), {});
    battle.StartMatch(3);
    const FP dt = battle.f().DeltaTime();
    // Just short of the two-second threshold: the next tick passes it by a fraction.
    battle.f().Global().Player0IncreasingTime = Fx(2) - dt / 2;
    // The clock goes from 2 - dt/2 to 2 + dt/2 seconds. Passing the threshold adds one energy, and
    // the extra dt/2 is thrown away, not carried into the next interval.
    battle.Tick();
    EXPECT_EQ(battle.f().Global().Player0Energy, 4);
    EXPECT_EQ(battle.f().Global().Player0IncreasingTime, fp::Zero);
    ASSERT_EQ(battle.Events<EventPlayerEnergyChanged>().size(), 1u);
    EXPECT_EQ(battle.Events<EventPlayerEnergyChanged>()[0]->EnergyAmmount(), 1);

    battle.f().Global().Player0Energy = 10;
    battle.f().Global().Player0IncreasingTime = Fx(1);
    battle.Tick();
    EXPECT_EQ(battle.f().Global().Player0IncreasingTime, fp::Zero);  // held at a full bar
    EXPECT_TRUE(battle.Events<EventPlayerEnergyChanged>().empty());

    battle.f().Global().EnergyRegenMultiplier = fp::Zero;
    // Player 1 is watched here because player 0 has a full bar: its clock is held at 0 whatever
    // the multiplier is, so it could not show that a multiplier of 0 stops the clock.
    const FP before = battle.f().Global().Player1IncreasingTime;
    battle.Tick();
    EXPECT_EQ(battle.f().Global().Player1IncreasingTime, before);
}

TEST(PlayerEnergy, BotClockAndHordeFactorsApplyToPlayerOneOnly) {
    RuntimeConfig config = BotMatchConfig();
    config.k_energyRegenTimeBot = Fx(1);
    // The bot's own interval of one second replaces the shared two seconds for player 1 alone.
    // With both set to two seconds, the players have the same threshold again.
    EXPECT_EQ(PlayerEnergy::RegenThreshold(config, 0), Fx(2));
    EXPECT_EQ(PlayerEnergy::RegenThreshold(config, 1), Fx(1));
    config.k_energyRegenTimeBot = config.k_energyRegenTime;
    EXPECT_EQ(PlayerEnergy::RegenThreshold(config, 1), Fx(2));

    config.gameMode = "HORDE";
    config.HordeEnergyRegenMultiplier = Fx(2);
    config.HordeBalanceEnergyPercent = Fx(50);
    ActionsBattle battle(config, {});
    battle.StartMatch(0);
    const FP base = battle.f().DeltaTime() * fp::One;
    EXPECT_EQ(PlayerEnergy::RegenStep(battle.f(), 0), base);
    const FP doubled = base * Fx(2);
    // The multiplier of 2 comes first and 50 percent of that result is added, which makes about
    // three times the base step. The sum is spelled out because fixed-point products round, so a
    // plain factor of 3 could differ in the last bits.
    EXPECT_EQ(PlayerEnergy::RegenStep(battle.f(), 1), doubled + (Fx(50) / 100) * doubled);
}

TEST(PlayerActions, SpawnChargesAndStandsGroupsInTheSameFormationFromEitherSpawnPoint) {
    ActionsBattle battle(BotMatchConfig(), StandardCards());
    battle.StartMatch(10);
    const CommandSpawnUnit trio = Spawn("trio_u");
    // One command object serves both players, since the sender follows from the argument's
    // position and not from the command.
    battle.Tick(&trio, &trio);
    EXPECT_EQ(battle.f().Global().Player0Energy, 7);
    EXPECT_EQ(battle.f().Global().Player1Energy, 7);
    const std::vector<Unit*> units = battle.Units();
    ASSERT_EQ(units.size(), 6u);
    // Player 0 stands at its spawn point plus the offsets, player 1 at its own minus the negated
    // ones: the same shape relative to each spawn point.
    const FPVector2 local = At(-12, 0);
    const FPVector2 rival = At(12, 0);
    // The units come in order of creation, three for player 0 and then three for player 1. The
    // first stands at (-12, 1) and (12, 1), the third at (-13.5, 0) and (10.5, 0), so the rival
    // group is shifted and not mirrored.
    EXPECT_EQ(units[0]->transform.Position, local + At(0, 1));
    const FPVector2 back{-(fp::One + fp::_0_50), fp::Zero};
    EXPECT_EQ(units[2]->transform.Position, local + back);
    EXPECT_EQ(units[3]->transform.Position, rival + At(0, 1));
    EXPECT_EQ(units[5]->transform.Position, rival + back);
    EXPECT_EQ(battle.Events<EventUnitInit>().size(), 6u);
    // Events are raised at two rates: one per unit for the initialisation, six in all, but one per
    // command for the processing, two in all.
    ASSERT_EQ(battle.Events<EventSpawnCommandProcessed>().size(), 2u);
    EXPECT_EQ(battle.Events<EventSpawnCommandProcessed>()[0]->unitCode(), 11);
    // Only the first unit of a group asks for the spawn sound, so that three units do not play it
    // three times.
    EXPECT_TRUE(battle.Events<EventUnitInit>()[0]->SpawnSound());
    EXPECT_FALSE(battle.Events<EventUnitInit>()[1]->SpawnSound());
}

TEST(PlayerActions, LevelsAreCappedExceptInHorde) {
    for (const char* mode : {"ONLINE_BOT", "HORDE"}) {
        RuntimeConfig config = BotMatchConfig();
        config.gameMode = mode;
        // The secondary damage is large so that a twentieth of it is still well above zero after
        // truncation to a whole number.
        ActionsBattle battle(config, {Troop("laser_u", 12, [](UnitDataAsset& u) {
                                 u.UnitSubType = E_UnitSubType::LASER;
                                 u.SecondaryDmg = 1000;
                             })});
        battle.StartMatch(10);
        // Level 14 lies above the cap of 9, so the two modes give different results: 9 for the bot
        // match and 14 for the horde.
        const CommandSpawnUnit spawn = Spawn("laser_u", 14);
        battle.Tick(&spawn);
        ASSERT_EQ(battle.Units().size(), 1u);
        const Unit& unit = *battle.Units()[0];
        // A plain == on two character pointers would compare addresses; the view compares the
        // text.
        const bool horde = std::string_view(mode) == "HORDE";
        EXPECT_EQ(unit.fields.Level, horde ? 14 : 9);
        EXPECT_EQ(unit.dynamic.IncreasingDamage, 0);
        // A laser starts at a twentieth of its secondary damage.
        EXPECT_EQ(unit.dynamic.MainAttackRealDamage,
                  static_cast<std::int32_t>(
                      (FP::FromInt(unit.dynamic.SecondaryAttackRealDamage) * fp::_0_05).Raw() >> 16));
    }
}

// Every refusal leaves the energy and the board untouched and raises nothing.
struct Refusal {
    const char* what;
    const char* mode;
    // Runs on the started match before the command is sent and sets up the state that should cause
    // the refusal.
    std::function<void(ActionsBattle&)> prepare;
    // Makes a new command for the case, owned by the test until the tick that receives it is over.
    std::function<std::unique_ptr<lockstep::Command>()> command;
    int sender;
};

TEST(PlayerActions, PeerCommandsAreRefusedBeforeAnyCharge) {
    const auto spawnOf = [](const char* id) {
        // The lambda keeps the pointer and not a copy of the text, so the id has to outlive it, as
        // the string literals in the table do.
        return [id] { return std::make_unique<CommandSpawnUnit>(Spawn(id)); };
    };
    const auto dropOf = [](const char* id, double x, double y) {
        return [=] { return std::make_unique<CommandDropUnit>(Drop(id, At(x, y))); };
    };
    const auto turretAt = [](E_TurretLoc loc) {
        return [loc] { return std::make_unique<CommandSpawnTurret>(Turret("tower_u", loc)); };
    };
    // Casts a plain number to the location type, so that values outside the named spots, such as
    // 9, can be sent.
    const auto raw = [](std::int32_t loc) {
        return [loc] {
            auto c = std::make_unique<CommandSpawnTurret>(Turret("tower_u", E_TurretLoc::NONE));
            c->turretLocEnum = static_cast<E_TurretLoc>(loc);
            return c;
        };
    };
    const auto nothing = [](ActionsBattle&) {};
    const std::vector<Refusal> refusals = {
        {"unknown card", "ONLINE_BOT", nothing, spawnOf("ghost_u"), 0},
        {"spell at the spawn point", "ONLINE_BOT", nothing, spawnOf("bolt_u"), 0},
        {"turret by drop", "ONLINE_BOT", nothing, dropOf("tower_u", -5, 0), 0},
        {"drop off the board", "ONLINE_BOT", nothing, dropOf("trooper_u", -5, 400), 0},
        {"troop drop in the enemy half", "ONLINE", nothing, dropOf("trooper_u", 10, 0), 0},
        {"turret on the opponent's spot", "ONLINE_BOT", nothing, turretAt(E_TurretLoc::RIVAL_TOP), 0},
        {"turret on no spot", "ONLINE_BOT", nothing, raw(0), 0},
        {"turret beyond the spots", "ONLINE_BOT", nothing, raw(9), 1},
        {"turret on a lost spot", "ONLINE_BOT", [](ActionsBattle& b) { b.f().Global().Player0Health = 2; },
         turretAt(E_TurretLoc::LOCAL_TOP), 0},
        {"turret on a built spot", "ONLINE_BOT",
         [](ActionsBattle& b) { UnitFactory::CreateTurret(b.f(), 0, "tower_u", 1, E_TurretLoc::LOCAL_BOT); },
         turretAt(E_TurretLoc::LOCAL_BOT), 0},
        {"spawn with the unit pool full", "ONLINE_BOT",
         [](ActionsBattle& b) {
             // Fills the pool until the rule itself reports no room, so the case does not depend
             // on the pool's size. Player 1 owns the units, and no energy of player 0 is involved.
             while (CommandRules::HasRoomForUnit(b.f()))
                 b.SpawnUnitAt("trooper_u", 1, At(5, 0));
         },
         spawnOf("trooper_u"), 0},
        {"drop with every slot taken", "ONLINE_BOT",
         [](ActionsBattle& b) {
             // Every slot is made active with 100 seconds still to wait, so none becomes free
             // during the two ticks that follow.
             for (auto& slot : b.f().Global().DropCommandStructs) {
                 slot._UnitData = RefTo(b.f().FindUnitData("trooper_u"));
                 slot.IsActive = true;
                 slot.DelayTime = Fx(100);
             }
         },
         dropOf("trooper_u", -5, 0), 0},
    };
    for (const Refusal& r : refusals) {
        RuntimeConfig config = BotMatchConfig();
        config.gameMode = r.mode;
        ActionsBattle battle(config, StandardCards());
        battle.StartMatch(10);
        r.prepare(battle);
        // Clears the events of the set-up and the preparation. The counts are taken after it, so
        // units or turrets made by the preparation belong to the starting state: the turret on the
        // built spot counts as one before and must still be one afterwards.
        battle.Tick();
        const std::size_t units = battle.Units().size();
        const std::size_t turrets = [&] {
            std::size_t n = 0;
            // The range can yield null entries, so the turrets are counted by hand instead of
            // taking its size.
            for (const auto* t : battle.f().GetAllTurrets())
                n += t != nullptr;
            return n;
        }();
        const auto command = r.command();
        if (r.sender == 0) {
            battle.Tick(command.get(), nullptr);
        } else {
            battle.Tick(nullptr, command.get());
        }
        // Both players start with a full bar of 10. A refusal therefore cannot come from a lack of
        // energy, and regeneration in the two ticks cannot hide a charge.
        EXPECT_EQ(battle.f().Global().Energy(r.sender), 10) << r.what;
        EXPECT_EQ(battle.Units().size(), units) << r.what;
        std::size_t turretsAfter = 0;
        for (const auto* t : battle.f().GetAllTurrets())
            turretsAfter += t != nullptr;
        EXPECT_EQ(turretsAfter, turrets) << r.what;
        EXPECT_EQ(battle.EventCount(), 0u) << r.what;
    }
}

TEST(PlayerActions, JunctionsAreTheSendersOwnOnlyBetweenTwoPeople) {
    const auto switchOf = [](std::int32_t id) {
        CommandSwitchNode c;
        c.DirectableNodeID = id;
        return c;
    };
    struct Case {
        const char* mode;
        std::int32_t node;
        bool switched;
    };
    // Bots send their switches as player 0, so outside matches between two people any junction
    // of the six may be switched; numbers beyond them never.
    for (const Case c :
         {Case{"ONLINE", 0, true}, Case{"ONLINE", 5, false}, Case{"FRIENDLY", 5, false},
          Case{"ONLINE_BOT", 5, true}, Case{"ONLINE_BOT", 6, false}, Case{"ONLINE_BOT", -1, false}}) {
        RuntimeConfig config = BotMatchConfig();
        config.gameMode = c.mode;
        ActionsBattle battle(config, {});
        battle.StartMatch();
        // Clears the start events, so the counts below belong to the switch command alone.
        battle.Tick();
        const CommandSwitchNode command = switchOf(c.node);
        battle.Tick(&command);
        EXPECT_EQ(battle.Events<EventSwitchCommandProcessed>().size(), c.switched ? 1u : 0u)
            << c.mode << " " << c.node;
        if (c.switched) {
            EXPECT_TRUE(battle.f().Global().DirectablePathNodesState[static_cast<std::size_t>(c.node)]);
            // The event carries the junction number as a fixed-point value, so the integer id is
            // converted before comparing.
            EXPECT_EQ(battle.Events<EventPlayerNodeChanged>()[0]->DirectableNodeId(), FP::FromInt(c.node));
        }
    }
}

TEST(PlayerActions, DevelopmentAndStartCommandsAreIgnoredBetweenTwoPeople) {
    for (const char* mode : {"ONLINE", "FRIENDLY", "ONLINE_EVENT", "ONLINE_BOT", "TUTORIAL"}) {
        RuntimeConfig config = BotMatchConfig();
        config.gameMode = mode;
        ActionsBattle battle(config, {});
        battle.StartMatch();
        CommandCheapHit hit;
        CommandEnableUnits enable;
        CommandStartMatch start;
        // The hit comes from player 0 and the enabling from player 1 in the same tick, so the rule
        // is tested for both senders at once.
        battle.Tick(&hit, &enable);
        battle.Tick(&start, &start);
        // The expected results follow the configuration's own answer about the mode. The test thus
        // checks that the commands obey that answer, not which modes it covers.
        const bool twoPeople = config.IsTwoHumanMode();
        EXPECT_EQ(battle.probe().baseHits, twoPeople ? std::vector<int>{} : std::vector<int>{1}) << mode;
        EXPECT_EQ(battle.probe().enables.size(), twoPeople ? 0u : 1u) << mode;
        // Only player 0's start command counts, and only outside matches between two people.
        EXPECT_EQ(battle.probe().remoteStarts, twoPeople ? 0 : 1) << mode;
    }
}

TEST(PlayerActions, ChatPassesTheMessageOnUnchanged) {
    ActionsBattle battle(BotMatchConfig(), {});
    battle.StartMatch();
    CommandChatMessage chat;
    // An arbitrary large number shows that the id is neither looked up nor clamped on its way to
    // the event.
    chat.messageID = 123456;
    battle.Tick(nullptr, &chat);
    ASSERT_EQ(battle.Events<EventPlayerChatMessage>().size(), 1u);
    EXPECT_EQ(battle.Events<EventPlayerChatMessage>()[0]->messageID(), 123456);
    // The message came in as the second argument of Tick, so the event must name player index 1.
    EXPECT_EQ(battle.Events<EventPlayerChatMessage>()[0]->PlayerID(), PlayerRef::FromIndex(1));
    EXPECT_EQ(battle.Events<EventChatCommandProcessed>().size(), 1u);
}

TEST(PlayerActions, TurretsTakeTheirSpotAndFaceTheEnemy) {
    ActionsBattle battle(BotMatchConfig(), StandardCards());
    battle.StartMatch(10);
    const CommandSpawnTurret local = Turret("tower_u", E_TurretLoc::LOCAL_BOT);
    const CommandSpawnTurret rival = Turret("tower_u", E_TurretLoc::RIVAL_TOP);
    battle.Tick(&local, &rival);
    EXPECT_EQ(battle.f().Global().Player0Energy, 6);
    std::vector<const sim::Turret*> turrets;
    for (const sim::Turret* t : battle.f().GetAllTurrets())
        turrets.push_back(t);
    // Stops the test here if a turret is missing, because the next line reads index 1.
    ASSERT_EQ(turrets.size(), 2u);
    // Player 0's turret was built first and therefore comes last in the list, at index 1.
    const sim::Turret& mine = *turrets[1];  // newest first
    EXPECT_EQ(mine.transform.Position, At(-9, -4));
    // Minus 90 degrees is turned into radians with the fixed-point constant, so the comparison can
    // be exact and needs no tolerance.
    EXPECT_EQ(mine.transform.Rotation, FP::FromInt(-90) * lockstep::fp::Deg2Rad);
    EXPECT_TRUE(mine.fields.Enabled);
    EXPECT_EQ(battle.Events<EventPlayerTurretBuilt>().size(), 2u);
    EXPECT_EQ(battle.Events<EventTurretInit>().size(), 2u);
}

}  // namespace
}  // namespace ombrel::sim::testing
