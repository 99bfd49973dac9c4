/*
 * Builds a UnitDB from a four-card JSON catalogue and checks its lookups by id, code, type, arena
 * and rarity, along with the maxima derived from the cards. A second test sends faulty documents
 * to a filled catalogue and expects the old contents to survive. The last one checks the level
 * formulas on their own, since the maxima are computed with the same scaling.
 */
#include "data/unit_db.h"
#include "core/io/json_value.h"
#include "data/data_error.h"
#include "data/unit_scaling.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ombrel::data {
namespace {

using protocol::E_UnitType;

// May be called again on a filled UnitDB; the test of bad documents relies on that.
void Build(UnitDB& db, const std::string& json) {
    auto doc = io::JsonDocument::Parse(json, "units");
    std::vector<io::JsonIn> units;
    for (std::size_t i = 0; i < doc.Root().Size(); ++i)
        units.push_back(doc.Root().At(i));
    db.InitUnitsData(units);
}

// The cards are chosen for their edges: lower-case names, a target that is no enum member, an
// empty one and absent ones, an attack interval of 0, and HP above the cap. No card has Arena 1,
// which leaves a gap for the arena lookups.
constexpr const char* kUnits = R"([
    {"ID":"RUSH_U","Code":1,"Type":"troop","SubType":"runner","Rarity":"common","Archetype":"RUNNER","Arena":0,
     "HP":100,"MainDmg":10,"MainAtckSpeed":0.5,"Collectable":true},
    {"ID":"FIREBALL_S","Code":2,"Type":"SPELL","SubType":"SPELL_DAMAGE","Rarity":"RARE","Archetype":"spell",
     "Target":"bogus","Arena":2,"MainDmg":300,"Collectable":true},
    {"ID":"BLANK_U","Code":4,"Type":"TROOP","SubType":"MELEE","Rarity":"COMMON","Target":"","Arena":5},
    {"ID":"TITAN_U","Code":3,"Type":"TROOP","SubType":"MELEE","Rarity":"LEGENDARY","Arena":0,"HP":3000,"MainDmg":50,
     "MainAtckSpeed":0,"Collectable":true,
     "SkillData":[{"SkillID":"skill_spawn","SkillTrigger":"DEATH","SkillType":"ONE_SHOT","SkillMode":"NONE","SkillBuffType":"NONE"}]}])";

TEST(UnitDB, CatalogueIndexesCardsAndReadsTheirNames) {
    UnitDB db;
    Build(db, kUnits);
    const auto& rush = db.GetUnitData("RUSH_U");
    EXPECT_EQ(rush.TypeEnum, E_UnitType::TROOP) << "types are upper-cased before the lookup";
    EXPECT_EQ(rush.Target, "ENEMY");
    EXPECT_EQ(rush.TargetEnum, protocol::E_UnitTarget::ENEMY);
    EXPECT_EQ(rush.ArchetypeEnum, protocol::E_UnitArchetype::RUNNER);
    const auto& fireball = db.GetUnitDataByCode(2);
    EXPECT_EQ(fireball.ArchetypeEnum, protocol::E_UnitArchetype::NONE) << "archetypes are exact";
    // The text stays as written while the enum falls back to ENEMY, so the two can disagree. Only
    // an absent target also gets the text ENEMY, as with RUSH_U.
    EXPECT_EQ(fireball.Target, "bogus");
    EXPECT_EQ(fireball.TargetEnum, protocol::E_UnitTarget::ENEMY);
    EXPECT_EQ(db.GetUnitData("BLANK_U").Target, "") << "an empty target is not an absent one";
    EXPECT_EQ(db.GetUnitData("BLANK_U").TargetEnum, protocol::E_UnitTarget::ENEMY);
    EXPECT_EQ(db.GetUnitData("TITAN_U").SkillData[0].SkillIDEnum, protocol::E_SkillID::SKILL_SPAWN);

    // NONE as a type means no filter, and ids come back in document order.
    EXPECT_EQ(db.GetUnitsID(E_UnitType::NONE),
              (std::vector<std::string>{"RUSH_U", "FIREBALL_S", "BLANK_U", "TITAN_U"}));
    EXPECT_EQ(db.GetUnitsID(E_UnitType::SPELL), (std::vector<std::string>{"FIREBALL_S"}));
    ASSERT_NE(db.GetArenaUnitsID(0), nullptr);
    EXPECT_EQ(db.GetArenaUnitsID(0)->size(), 2u);
    // An arena without cards answers null, not an empty list, so callers must check before using
    // it.
    EXPECT_EQ(db.GetArenaUnitsID(1), nullptr);
    // This lookup is cumulative: arena 1 has no cards of its own but includes the two from arena
    // 0. At arena 9 all four are unlocked, and the TROOP filter drops FIREBALL_S.
    EXPECT_EQ(db.GetUnlockedUnitsAtArena(1, E_UnitType::NONE).size(), 2u);
    EXPECT_EQ(db.GetUnlockedUnitsAtArena(9, E_UnitType::TROOP).size(), 3u);
    EXPECT_EQ(db.GetUnitsIDByRarityArena(protocol::E_CardRarity::RARE, 2).size(), 1u);
    // The result depends on rarity: 9 becomes 1 for a legendary. An unknown id answers 10 here
    // instead of throwing as GetUnitData does.
    EXPECT_EQ(db.GetUnitInternalLevel("TITAN_U", 9), 1);
    EXPECT_EQ(db.GetUnitInternalLevel("NOPE", 9), 10);
    EXPECT_THROW(db.GetUnitData("NOPE"), std::out_of_range);

    EXPECT_EQ(db.MaxHP, 2500) << "a legendary troop of 3000 is clamped";
    EXPECT_EQ(db.MaxSpellAttack, GetRealValue(300, 6));
    // Shows that the cut to an integer comes after the division. 10 at level 9 is about 23.58;
    // over 0.5 s that is 47.16, so 47. Cutting first would give 23 * 2 = 46, hence the + 1.
    EXPECT_EQ(db.MaxDPS, static_cast<float>(GetRealValue(10, 9) * 2 + 1))
        << "the common runner leads; a zero interval counts 0";
    EXPECT_FLOAT_EQ(db.GetHPFillValue(1250), 0.5f);

    db.ClearDictionaries();
    EXPECT_TRUE(db.Empty());
    EXPECT_THROW(db.GetUnitData("RUSH_U"), std::out_of_range);
}

TEST(UnitDB, ABadDocumentStopsTheBuildAndKeepsTheCatalogue) {
    UnitDB db;
    Build(db, kUnits);
    // In order: an unknown type, a code used twice, an id used twice, an id with path characters,
    // an unknown skill trigger, an unknown state, and a code given as text. Unlike an unknown
    // target, which falls back, these stop the build.
    const char* bad[] = {
        R"([{"ID":"A","Code":1,"Type":"TROOPS","SubType":"MELEE","Rarity":"COMMON"}])",
        R"([{"ID":"A","Code":1,"Type":"TROOP","SubType":"MELEE","Rarity":"COMMON"},{"ID":"B","Code":1,"Type":"TROOP","SubType":"MELEE","Rarity":"COMMON"}])",
        R"([{"ID":"A","Code":1,"Type":"TROOP","SubType":"MELEE","Rarity":"COMMON"},{"ID":"A","Code":2,"Type":"TROOP","SubType":"MELEE","Rarity":"COMMON"}])",
        R"([{"ID":"../../etc","Code":1,"Type":"TROOP","SubType":"MELEE","Rarity":"COMMON"}])",
        R"([{"ID":"A","Code":1,"Type":"TROOP","SubType":"MELEE","Rarity":"COMMON","SkillData":[{"SkillID":"SKILL_BUFF","SkillTrigger":"SOON"}]}])",
        R"([{"ID":"A","Code":1,"Type":"TROOP","SubType":"MELEE","Rarity":"COMMON","AlteredStateData":[{"StateType":"SLEEPY"}]}])",
        R"([{"ID":"A","Code":"1"}])",
    };
    for (const char* units : bad) {
        EXPECT_THROW(Build(db, units), DataError) << units;
        // The old four cards and the old maximum must both remain, so a build may replace the
        // catalogue only after every record has passed.
        EXPECT_EQ(db.UnitsData().size(), 4u) << units;
        EXPECT_EQ(db.MaxHP, 2500);
    }
}

// Each level multiplies by 1.1. An increase is the difference between two finished values, 110 -
// 100 = 10, not a scaled step of its own.
TEST(UnitScaling, LevelsCompoundInSinglePrecisionAndTruncateOnce) {
    EXPECT_EQ(GetRealValue(100, 0), 100);
    EXPECT_EQ(GetRealValue(100, 1), 110);
    EXPECT_EQ(GetRealValueIncrease(100, 0), 10);
    EXPECT_EQ(GetRealValue(100, 9), 235);  // 1.1^9 = 2.3579...

    protocol::UnitData unit;
    unit.MainDmg = 30;
    unit.SecondaryDmg = 12;
    unit.MainAtckSpeed = 1.5f;
    unit.SecondaryAtckSpeed = 0.25f;
    EXPECT_EQ(GetDPS(unit, 0), 20);
    // 12 / 1.5 = 8, whereas the secondary interval of 0.25 would give 48.
    EXPECT_EQ(GetSecondaryDPS(unit, 0), 8) << "over the main interval, not the secondary one";
    // Level 1 raises the damage to 33, and 33 / 1.5 = 22, which is 2 more than the 20 of level 0.
    EXPECT_EQ(GetDPSIncrease(unit, 0), 2);
    EXPECT_EQ(GetFakeLaserDPS(unit, 0), 33);
    // An interval of 0 has to be caught before the division; the answer is 0 at any level.
    unit.MainAtckSpeed = 0;
    EXPECT_EQ(GetDPS(unit, 3), 0);
    EXPECT_EQ(GetSecondaryDPSIncrease(unit, 3), 0);
    EXPECT_EQ(GetRealValue(3.0e9f, 0), 0) << "beyond an int answers 0";

    protocol::SkillData skill;
    skill.FloatParam1 = 2.0f;
    // The subtype picks the growth: over the base of 2, two levels add 1.0 for SPELL_BUFF and 0.6
    // for SPELL_ICE.
    EXPECT_FLOAT_EQ(GetRealSkillDuration(skill, protocol::E_UnitSubType::SPELL_BUFF, 2), 3.0f);
    EXPECT_FLOAT_EQ(GetRealSkillDuration(skill, protocol::E_UnitSubType::SPELL_ICE, 2), 2.6f);
}

}  // namespace
}  // namespace ombrel::data
