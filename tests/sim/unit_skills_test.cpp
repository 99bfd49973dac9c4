/*
 * Checks how the skills on a unit or turret card are created, switched on, fired and removed
 * during a battle. The tests build cards, start an ActionsBattle, place owners and then raise the
 * frame's signals by hand. A skill object appears together with its owner, a signal or a health
 * check enables it, and a tick lets it act; the probe's records, the events and the skills still
 * alive are then compared with what is expected. Several tests turn on which tick something
 * happens in, so the number and order of Tick calls is part of what they check. The last one calls
 * the duration formula without a battle.
 */
#include <gtest/gtest.h>

#include "actions_fixture.h"
#include "sim/level_scaling.h"
#include "sim/systems/skill_effects.h"
#include "sim/systems/unit_factory.h"

namespace ombrel::sim::testing {
namespace {

namespace fp = lockstep::fp;

// Gives skills common starting values. FloatParam1 serves as the period between two firings and,
// for the one-shot buff below, as the time the buff lasts. The strength, FloatParam3, is left to
// the tests that need one.
SkillData Skill(E_SkillID id, E_SkillTrigger trigger, E_SkillType type, E_SkillMode mode) {
    SkillData s;
    s.SkillID = id;
    s.SkillTrigger = trigger;
    s.SkillType = type;
    s.SkillMode = mode;
    s.FloatParam1 = Fx(1);
    s.FloatParam2 = Fx(4);
    return s;
}

// The lambda owns its copy of the skills, so the card does not depend on the caller's vector. The
// assignment inside copies rather than moves, which keeps the captured list intact if the setup
// runs again.
UnitCard WithSkills(std::string id, std::int32_t code, std::vector<SkillData> skills,
                    std::int32_t initLevel = 1) {
    return Troop(std::move(id), code, [skills = std::move(skills), initLevel](UnitDataAsset& u) {
        u.SkillData = skills;
        u.InitLevel = initLevel;
    });
}

// Writes the state straight into the unit and so skips deployment. Damage tests need this because
// skill damage passes over units that are still spawning, while buffs reach them.
Unit* Walking(Unit* unit) {
    unit->fields.UnitState = E_UnitState::WALKING;
    return unit;
}

TEST(UnitSkills, AOneShotBuffFiresOnItsTriggerForItsOwnSideAndDies) {
    SkillData rally =
        Skill(E_SkillID::SKILL_BUFF, E_SkillTrigger::SPAWN, E_SkillType::ONE_SHOT, E_SkillMode::NEARBY);
    rally.SkillBuffType = E_AlteredState::MOVEMENT;
    rally.FloatParam3 = Fx(1.5);
    ActionsBattle battle(BotMatchConfig(), {WithSkills("drummer_u", 60, {rally}), Troop("trooper_u", 10)});
    battle.StartMatch();
    // The order of placing counts: the drummer, the ally and the enemy become entries 0, 1 and 2
    // of Units(), and the loop below relies on entry 2 being the enemy.
    Unit* drummer = battle.SpawnUnitAt("drummer_u", 0, At(0, 0));
    Unit* ally = battle.SpawnUnitAt("trooper_u", 0, At(1, 0));  // spawning units are buffed too
    battle.SpawnUnitAt("trooper_u", 1, At(-1, 0));
    ASSERT_EQ(battle.Skills().size(), 1u);
    // The skill waits, whatever its clock, until its owner has spawned.
    battle.Ticks(3);
    EXPECT_TRUE(battle.probe().buffs.empty());

    // The signal enables the skill and the following tick fires it. Two records are expected, the
    // drummer's own and the ally's; the enemy stands just as near and gets none.
    battle.f().Signals().OnUnitSpawned(drummer->GetEntityRef());
    battle.Tick();
    ASSERT_EQ(battle.probe().buffs.size(), 2u);
    for (const auto& buff : battle.probe().buffs) {
        EXPECT_NE(buff.unit, battle.Units()[2]->Handle());
        EXPECT_EQ(buff.state, E_AlteredState::MOVEMENT);
        EXPECT_EQ(buff.time, Fx(1));
    }
    EXPECT_EQ(battle.probe().buffs[1].unit, ally->Handle());
    ASSERT_EQ(battle.Events<EventSkillOneShotBuff>().size(), 1u);
    // Firing uses up a one-shot skill with a SPAWN trigger. One with an ATTACK trigger stays, as
    // the next test shows.
    EXPECT_TRUE(battle.Skills().empty());
}

TEST(UnitSkills, AttackSkillsSleepAfterFiringAndNeedAFullPeriodOnceWoken) {
    SkillData burst =
        Skill(E_SkillID::SKILL_DAMAGE, E_SkillTrigger::ATTACK, E_SkillType::ONE_SHOT, E_SkillMode::NEARBY);
    burst.FloatParam3 = Fx(20);
    ActionsBattle battle(BotMatchConfig(), {WithSkills("brute_u", 61, {burst}), Troop("trooper_u", 10)});
    battle.StartMatch();
    Unit* brute = Walking(battle.SpawnUnitAt("brute_u", 0, At(0, 0), 3));
    Walking(battle.SpawnUnitAt("trooper_u", 1, At(1, 0)));
    battle.SpawnUnitAt("trooper_u", 1, At(-1, 0));  // still spawning: never damaged

    // The first attack fires within one tick, without waiting for a period. The single record
    // belongs to the walking enemy, since the other one is still spawning, and carries the
    // strength for level 3 and the brute's code 61.
    battle.f().Signals().OnUnitAttack(brute);
    battle.Tick();
    ASSERT_EQ(battle.probe().damages.size(), 1u);
    EXPECT_EQ(battle.probe().damages[0].amount, ScaleRuntimeStat(Fx(20), 3));
    EXPECT_EQ(battle.probe().damages[0].code, 61);
    // The skill is still there but disabled, waiting for the next attack signal.
    ASSERT_EQ(battle.Skills().size(), 1u);
    EXPECT_FALSE(battle.Skills()[0]->fields.Enabled);

    battle.f().Signals().OnUnitAttack(brute);
    const FP dt = battle.f().DeltaTime();
    // Rounds up to whole ticks. With a step of 1092 raw, 60 ticks add up to 65520, which is 16
    // short of one second (65536), so the result is (65536 + 1091) / 1092 = 61. Rounding down
    // would expect the shot a tick too early.
    const int period = static_cast<int>((Fx(1).Raw() + dt.Raw() - 1) / dt.Raw());
    battle.Ticks(period - 1);
    EXPECT_EQ(battle.probe().damages.size(), 1u);
    battle.Tick();
    EXPECT_EQ(battle.probe().damages.size(), 2u);
}

TEST(UnitSkills, StunsAndShieldsHoldShieldSkillsOffUntilBothHaveEnded) {
    SkillData guard =
        Skill(E_SkillID::SKILL_BUFF, E_SkillTrigger::SPAWN, E_SkillType::ALWAYS, E_SkillMode::NEARBY);
    guard.SkillBuffType = E_AlteredState::SHIELD_DAMAGE;
    guard.FloatParam3 = Fx(40);
    ActionsBattle battle(BotMatchConfig(), {WithSkills("warden_u", 62, {guard})});
    battle.StartMatch();
    Unit* warden = battle.SpawnUnitAt("warden_u", 0, At(0, 0), 2);
    // No tick runs in this test, so what it checks is what the signal handlers do at once. The
    // pointer stays usable because switching an ALWAYS skill off does not remove it.
    UnitSkill* skill = battle.Skills()[0];
    // Shield values follow the owner's level once, at creation.
    EXPECT_EQ(skill->fields.FloatParam3, ScaleRuntimeStat(Fx(40), 2));

    // An untriggered skill ignores stuns.
    battle.f().Signals().UnitStunned(warden);
    EXPECT_FALSE(skill->fields.SkillDisablementInfo.fromStun);
    battle.f().Signals().UnitRestored(warden);

    battle.f().Signals().OnUnitSpawned(warden->GetEntityRef());
    EXPECT_TRUE(skill->fields.Enabled);
    // Two holds overlap here. Ending the stun lifts only its own hold, which is why stun and
    // shield have to be remembered separately: with one shared flag, UnitRestored would enable the
    // skill under a live shield.
    battle.f().Signals().UnitShielded(warden);
    battle.f().Signals().UnitStunned(warden);
    battle.f().Signals().UnitRestored(warden);
    EXPECT_FALSE(skill->fields.Enabled);  // the shield still holds it
    // Plants a running clock. Being switched off has already emptied it, so without this line the
    // check for zero after the next stun would prove nothing.
    skill->fields.ExecutionTime = Fx(0.5);
    battle.f().Signals().UnitUnshielded(warden);
    EXPECT_TRUE(skill->fields.Enabled);
    battle.f().Signals().UnitStunned(warden);
    EXPECT_EQ(skill->fields.ExecutionTime, fp::Zero);  // switching a triggered skill off empties its clock
    battle.f().Signals().UnitRestored(warden);
    EXPECT_TRUE(skill->fields.Enabled);
}

TEST(UnitSkills, HealthThresholdsSwitchOnAtOrBelowTheirPercentage) {
    SkillData lastStand = Skill(E_SkillID::SKILL_BUFF, E_SkillTrigger::HEALTH_PERCENTAGE,
                                E_SkillType::ONE_SHOT, E_SkillMode::NEARBY);
    lastStand.HealthPercentage = 50;
    lastStand.FloatParam3 = Fx(2);
    ActionsBattle battle(BotMatchConfig(), {WithSkills("veteran_u", 63, {lastStand})});
    battle.StartMatch();
    Unit* veteran = battle.SpawnUnitAt("veteran_u", 0, At(0, 0));
    UnitSkill* skill = battle.Skills()[0];
    // With a maximum of 100, a health of 51 is above the threshold of 50 and leaves the skill off,
    // while exactly 50 further down switches it on: the limit is inclusive.
    veteran->dynamic.CurrentHealth = 51;
    battle.Tick();
    EXPECT_FALSE(skill->fields.Enabled);
    // A unit without maximum health has no percentage; it must not stop the tick.
    veteran->dynamic.MaxRealHealth = 0;
    battle.Tick();
    EXPECT_FALSE(skill->fields.Enabled);
    veteran->dynamic.MaxRealHealth = 100;
    veteran->dynamic.CurrentHealth = 50;
    battle.Tick();
    EXPECT_TRUE(skill->fields.Enabled);
    EXPECT_TRUE(battle.probe().buffs.empty());  // switched on in this pass, fires in the next
    battle.Tick();
    EXPECT_EQ(battle.probe().buffs.size(), 1u);
}

// The requested count is clamped: 7 becomes 5, 0 is read as one, a negative count makes none and 3
// passes unchanged. A new battle per row keeps units and events of one count out of the next.
TEST(UnitSkills, SpawnSkillsMakeAtMostFiveMirroredForPlayerOne) {
    struct Case {
        std::int32_t count;
        std::size_t made;
    };
    for (const Case c : {Case{7, 5}, Case{0, 1}, Case{-2, 0}, Case{3, 3}}) {
        SkillData brood =
            Skill(E_SkillID::SKILL_SPAWN, E_SkillTrigger::DEATH, E_SkillType::ONE_SHOT, E_SkillMode::NEARBY);
        brood.IntParam1 = 10;
        brood.IntParam2 = c.count;
        brood.FloatParam2 = Fx(2);
        ActionsBattle battle(BotMatchConfig(),
                             {WithSkills("mother_u", 64, {brood}, 3), Troop("trooper_u", 10)});
        battle.StartMatch();
        Unit* mother = battle.SpawnUnitAt("mother_u", 1, At(5, 1), 2);
        // Destroying the mother sets off the DEATH trigger, and the young appear in the tick that
        // follows. She is gone by then, so Units() holds just the young.
        battle.f().DestroyUnit(mother);
        battle.Tick();
        std::vector<Unit*> young = battle.Units();
        ASSERT_EQ(young.size(), c.made) << c.count;
        EXPECT_EQ(battle.Events<EventSkillUnitSpawn>().size(), c.made);
        // The row with -2 leaves an empty list, so the checks on young[0] must not run.
        if (c.made == 0) continue;
        // Player 1 shifts along -x; the owner's level plus the card's initial level, less one.
        const FPVector2 base = At(3, 1);
        // The mother is placed at level 2 and her card starts at level 3, which gives 2 + 3 - 1 =
        // 4. Her x of 5 less the FloatParam2 shift of 2 likewise gives the 3 in base.
        EXPECT_EQ(young[0]->fields.Level, 2 + 3 - 1);
        EXPECT_EQ(young[0]->fields.InstigatorUnit, mother->GetEntityRef());
        if (c.made == 1) {
            EXPECT_EQ(young[0]->transform.Position, base);
        } else {
            const int n = static_cast<int>(c.made);
            // With more than one unit the formation offset is subtracted from base. The first
            // offset is written out as (0, 1), so it is checked without FormationOffset; the third
            // is checked through it.
            EXPECT_EQ(young[0]->transform.Position, base - At(0, 1));
            EXPECT_EQ(young[2]->transform.Position, base - FormationOffset(battle.f().Global(), n, 2));
        }
    }
}

TEST(UnitSkills, SkillsOfSkillMadeUnitsStartWhereTheirOwnerWasPlaced) {
    SkillData last =
        Skill(E_SkillID::SKILL_DAMAGE, E_SkillTrigger::DEATH, E_SkillType::ONE_SHOT, E_SkillMode::NEARBY);
    last.FloatParam3 = Fx(5);
    ActionsBattle battle(BotMatchConfig(), {WithSkills("bomber_u", 65, {last})});
    battle.StartMatch();
    // The skill has to take over its owner's position when it is created, not in its first pass.
    // Otherwise a unit killed before that pass would leave its burst without the right place.
    Unit* bomber = battle.SpawnUnitAt("bomber_u", 0, At(6, -3));
    ASSERT_EQ(battle.Skills().size(), 1u);
    EXPECT_EQ(battle.Skills()[0]->transform.Position, At(6, -3));
    // Killed before any skill pass: its death burst still goes off where it stood.
    battle.f().DestroyUnit(bomber);
    battle.Tick();
    ASSERT_EQ(battle.Events<EventSkillOneShotDamage>().size(), 1u);
    EXPECT_EQ(battle.Events<EventSkillOneShotDamage>()[0]->position(), At(6, -3));
}

TEST(UnitSkills, AreaDropsLeaveALastingAreaForOnePeriod) {
    SkillData trail =
        Skill(E_SkillID::SKILL_DAMAGE, E_SkillTrigger::SPAWN, E_SkillType::ALWAYS, E_SkillMode::AREA_SPAWN);
    trail.FloatParam3 = Fx(0.5);  // below one: scales to nothing, yet still reaches every enemy
    trail.AlteredStates = {{E_AlteredState::MOVEMENT, false, {}, Fx(2), Fx(0.5)}};
    ActionsBattle battle(BotMatchConfig(), {WithSkills("tar_u", 66, {trail}), Troop("trooper_u", 10)});
    battle.StartMatch();
    Unit* tar = battle.SpawnUnitAt("tar_u", 0, At(0, 0));
    Walking(battle.SpawnUnitAt("trooper_u", 1, At(1, 0)));
    // The card asks for a period of 1, but a skill that drops an area is created with 0.5. The
    // area then has that 0.5 as its period and as its life time.
    EXPECT_EQ(battle.Skills()[0]->fields.FloatParam1, fp::_0_50);
    // Being ALWAYS does not keep a dropping skill alive: it fires once and the area it leaves
    // behind takes its place in the list.
    battle.f().Signals().OnUnitSpawned(tar->GetEntityRef());
    battle.Tick();
    // The dropping skill fired once and is gone; the area waits for the next pass.
    std::vector<UnitSkill*> skills = battle.Skills();
    ASSERT_EQ(skills.size(), 1u);
    // Read this reference only before the next tick, because the area is destroyed later in the
    // test.
    const UnitSkill& area = *skills[0];
    EXPECT_EQ(area.fields.SkillTrigger, E_SkillTrigger::NONE);
    EXPECT_EQ(area.fields.FloatParam1, fp::_0_50);
    EXPECT_EQ(area.fields.AreaLifeTime, fp::_0_50);
    EXPECT_EQ(battle.Events<EventSkillInitDamage>().size(), 1u);
    // An area answers to no owner's signal, not even one naming nobody.
    battle.f().Signals().OnUnitReachedEnemyBase(EntityRef::None());
    EXPECT_EQ(battle.Skills().size(), 1u);
    battle.Tick();  // switched on
    EXPECT_TRUE(battle.probe().damages.empty());
    battle.Tick();  // fires
    ASSERT_EQ(battle.probe().damages.size(), 1u);
    // The strength of 0.5 scales down to zero, yet the hit is still delivered, since it also
    // carries the MOVEMENT state checked next.
    EXPECT_EQ(battle.probe().damages[0].amount, fp::Zero);
    EXPECT_EQ(battle.probe().damages[0].states.AlteredStates[0].StateType, E_AlteredState::MOVEMENT);
    const FP dt = battle.f().DeltaTime();
    // At 1092 raw a tick, 32768 / 1092 rounds down to 30, and 30 ticks make 32760, just short of
    // half a second. The added tick takes the area past its end.
    battle.Ticks(static_cast<int>(fp::_0_50.Raw() / dt.Raw()) + 1);
    EXPECT_TRUE(battle.Skills().empty());
}

TEST(UnitSkills, TurretSkillsDieWithTheTurretsUse) {
    SkillData aura =
        Skill(E_SkillID::SKILL_BUFF, E_SkillTrigger::SPAWN, E_SkillType::ALWAYS, E_SkillMode::NEARBY);
    aura.SkillBuffType = E_AlteredState::ATTACKSPEED;
    aura.FloatParam3 = Fx(1.2);
    // The lambda refers to aura instead of copying it. That holds because aura is declared before
    // battle and therefore outlives it.
    ActionsBattle battle(BotMatchConfig(),
                         {TurretCard("beacon_u", 67, [&](UnitDataAsset& u) { u.SkillData = {aura}; })});
    battle.StartMatch();
    UnitFactory::CreateTurret(battle.f(), 1, "beacon_u", 1, E_TurretLoc::RIVAL_BOT);
    ASSERT_EQ(battle.Skills().size(), 1u);
    EXPECT_EQ(battle.Skills()[0]->fields.OwnerType, E_SkillOwnerType::BOT_TURRET);
    EXPECT_EQ(battle.Skills()[0]->transform.Position, At(9, -4));
    // A tick with the turret in use comes first, so that the removal below can only be put down to
    // the turret being disabled.
    battle.Tick();
    EXPECT_EQ(battle.Skills().size(), 1u);
    for (sim::Turret* turret : battle.f().GetAllTurrets())
        turret->fields.Enabled = false;
    battle.Tick();
    EXPECT_TRUE(battle.Skills().empty());
}

TEST(UnitSkills, AFullSkillPoolSkipsCreationWithoutStoppingTheTick) {
    SkillData aura =
        Skill(E_SkillID::SKILL_BUFF, E_SkillTrigger::SPAWN, E_SkillType::ALWAYS, E_SkillMode::NEARBY);
    aura.FloatParam3 = Fx(1.2);
    ActionsBattle battle(BotMatchConfig(), {WithSkills("drummer_u", 60, {aura, aura, aura})});
    battle.StartMatch();
    // Asks for 50 x 3 = 150 skills, more than the pool holds, with the units spread over a 10 by 5
    // grid and alternating between the two sides. The units themselves must still all be made.
    for (int i = 0; i < 50; ++i)
        battle.SpawnUnitAt("drummer_u", i % 2, At(i % 10, i / 10));
    EXPECT_EQ(battle.Skills().size(), static_cast<std::size_t>(UnitSkill::kMaxCount));
    EXPECT_EQ(battle.Units().size(), 50u);
    // Nothing is compared here: the test passes if a tick over a full pool simply completes.
    battle.Tick();
}

TEST(UnitSkills, SpellSkillsLastLongerWithLevel) {
    // Levels above the first add a fixed time each. SPELL_BUFF adds 0.5, so level 3 gives 2 + 2 x
    // 0.5 = 3; SPELL_ICE adds 0.3, which gives 2.6; level 1 leaves the base of 2 as it is.
    SkillData freeze;
    freeze.FloatParam1 = Fx(2);
    EXPECT_EQ(UnitsSkillSystem::GetRealSkillDuration(freeze, E_UnitSubType::SPELL_BUFF, 3),
              Fx(2) + fp::_0_50 * 2);
    EXPECT_EQ(UnitsSkillSystem::GetRealSkillDuration(freeze, E_UnitSubType::SPELL_ICE, 3),
              Fx(2) + (fp::_0_25 + fp::_0_05) * 2);
    EXPECT_EQ(UnitsSkillSystem::GetRealSkillDuration(freeze, E_UnitSubType::SPELL_ICE, 1), Fx(2));
}

}  // namespace
}  // namespace ombrel::sim::testing
