/*
 * Follows unit records from JSON through UnitDB into the battle's asset database, and checks the
 * conversions on the way. Floats become fixed-point numbers with 16 fractional bits, names become
 * enum values, and absent fields take defaults. FillAssets registers the built units under their
 * id with Data appended, which is the key the tests look them up by. A last test holds the shared
 * enumerations and the battle's own to the same names and numbers.
 */
#include "core/enum_names.h"
#include "core/io/json_value.h"
#include "data/data_error.h"
#include "data/unit_asset_builder.h"
#include "data/unit_db.h"
#include "protocol/shared_enums.h"

#include <gtest/gtest.h>

#include <vector>

namespace ombrel::data {
namespace {

// Takes a JSON array and hands its elements to InitUnitsData while the parsed document is still in
// scope. The defaults stand in for fields a record leaves out.
void Build(UnitDB& db, const char* json, const UnitAssetDefaults& defaults) {
    auto doc = io::JsonDocument::Parse(json, "units");
    std::vector<io::JsonIn> units;
    for (std::size_t i = 0; i < doc.Root().Size(); ++i)
        units.push_back(doc.Root().At(i));
    db.InitUnitsData(units, defaults);
}

// The raw value is the float times 65536, cut toward zero: 0.3 gives 19660.8 and is stored as
// 19660, 1.1 gives 72089.6 and is stored as 72089. Rounding instead would shift both by one.
TEST(UnitAssets, FloatsBecomeTheSameFixedPointEverywhere) {
    struct Case {
        float value;
        std::int64_t raw;
    };
    for (const Case& c :
         {Case{0.5f, 32768}, Case{0.3f, 19660}, Case{1.1f, 72089}, Case{-1.5f, -98304}, Case{0, 0}})
        EXPECT_EQ(ToFixed(c.value, "v").Raw(), c.raw) << c.value;
    // 2.0e14 times 65536 is about 1.3e19, beyond the 9.2e18 a signed 64-bit raw value can hold.
    // NaN has no integer value either, so both must throw before the conversion.
    EXPECT_THROW(ToFixed(2.0e14f, "Speed"), DataError);
    EXPECT_THROW(ToFixed(std::numeric_limits<float>::quiet_NaN(), "Speed"), DataError);
}

TEST(UnitAssets, AssetsTakeTheRecordsValuesAndTheGeneralDefaults) {
    UnitDB db;
    Build(db, R"([
        {"ID":"MORTAR_U","Code":12,"Type":"TROOP","SubType":"RANGED","Rarity":"RARE","Target":"all","Speed":0.3,
         "MinAtckRange":0.5,"MainAtckSpeed":1.1,"HP":300,"ProjectileHeight":2,
         "AlteredStateData":[{"StateType":"stun","Timer":1.5,"Multiplier":0.5,"isMainWeapon":true}],
         "SkillData":[{"SkillID":"SKILL_SPAWN","SkillTrigger":"death","SkillType":"ONE_SHOT","SkillMode":"AREA_SPAWN",
                       "SkillBuffType":"NONE","FloatParam1":0.3,"IntParam1":2}]},
        {"ID":"RUSH_U","Code":13,"Type":"TROOP","SubType":"RUNNER","Rarity":"COMMON"}])",
          UnitAssetDefaults{3.0f, -9.5f, 0.25f});

    // The default is written into the record itself, so readers of UnitDB and of the asset see the
    // same delay: 0.25 here, 0.25 * 65536 = 16384 there.
    EXPECT_EQ(db.GetUnitData("RUSH_U").TargetDelay, 0.25f) << "the record shows the default it was given";

    lockstep::AssetDatabase database;
    ASSERT_TRUE(db.FillAssets(database));
    ASSERT_TRUE(db.FillAssets(database)) << "a second registration adds nothing twice";
    EXPECT_EQ(database.Size(), 2u);
    const auto* mortar = database.GetByGuid<sim::UnitDataAsset>("MORTAR_UData");
    ASSERT_NE(mortar, nullptr);
    EXPECT_EQ(mortar->Code, 12);
    EXPECT_EQ(mortar->Speed.Raw(), 19660);
    EXPECT_EQ(mortar->MainAtckSpeed.Raw(), 72089);
    EXPECT_EQ(mortar->MinAtckRange.Raw(), 32768);
    // The record's own 2 wins over the general default of 3, which RUSH_U gets further down.
    // Gravity is absent from the record and so comes from the defaults.
    EXPECT_EQ(mortar->ProjectileHeight.Raw(), 2 * 65536);
    EXPECT_EQ(mortar->ProjectileGravity.Raw(), static_cast<std::int64_t>(-9.5f * 65536.0f));
    EXPECT_EQ(mortar->TargetDelay.Raw(), 16384);
    // The record says all, stun and death in lower case, so these names are matched without regard
    // to case.
    EXPECT_EQ(mortar->UnitTarget, sim::E_UnitTarget::ALL);
    EXPECT_EQ(mortar->UnitSubType, sim::E_UnitSubType::RANGED);
    ASSERT_EQ(mortar->AlteredStates.size(), 1u);
    EXPECT_EQ(mortar->AlteredStates[0].StateType, sim::E_AlteredState::STUN);
    EXPECT_EQ(mortar->AlteredStates[0].Timer.Raw(), 98304);
    ASSERT_EQ(mortar->SkillData.size(), 1u);
    EXPECT_EQ(mortar->SkillData[0].SkillTrigger, sim::E_SkillTrigger::DEATH);
    EXPECT_EQ(mortar->SkillData[0].SkillMode, sim::E_SkillMode::AREA_SPAWN);
    EXPECT_EQ(mortar->SkillData[0].FloatParam1.Raw(), 19660);
    // The stun belongs to the unit and must not turn up under its skill, which lists no states of
    // its own.
    EXPECT_TRUE(mortar->SkillData[0].AlteredStates.empty());

    const auto* rush = database.GetByGuid<sim::UnitDataAsset>("RUSH_UData");
    ASSERT_NE(rush, nullptr);
    EXPECT_EQ(rush->MinAtckRange.Raw(), -999 * 65536) << "no minimum range";
    EXPECT_EQ(rush->ProjectileHeight.Raw(), 3 * 65536) << "the general default";
    EXPECT_TRUE(rush->SkillData.empty());

    db.ClearDictionaries();
    // A new database is needed to see the effect, as the first one still holds the two units
    // registered before the clear.
    lockstep::AssetDatabase next;
    ASSERT_TRUE(db.FillAssets(next));
    EXPECT_EQ(next.Size(), 0u) << "a cleared catalogue leaves no stale unit behind";
}

TEST(UnitAssets, TheBattlesEnumerationsMatchTheSharedOnes) {
    // The arguments serve only to deduce the two types. Each shared name must exist in the
    // battle's enum with the same number, and the equal counts catch a member that only the battle
    // has. The && order keeps battle from being dereferenced when the name was not found.
    auto same = []<class Shared, class Battle>(Shared, Battle) {
        bool all = EnumCount<Shared>() == EnumCount<Battle>();
        ForEachEnumMember<Shared>([&](Shared value, std::string_view name) {
            auto battle = EnumFromName<Battle>(name);
            all = all && battle && static_cast<int>(*battle) == static_cast<int>(value);
        });
        return all;
    };
    EXPECT_TRUE(same(protocol::E_UnitType{}, sim::E_UnitType{}));
    EXPECT_TRUE(same(protocol::E_UnitSubType{}, sim::E_UnitSubType{}));
    EXPECT_TRUE(same(protocol::E_UnitTarget{}, sim::E_UnitTarget{}));
    EXPECT_TRUE(same(protocol::E_AlteredState{}, sim::E_AlteredState{}));
    EXPECT_TRUE(same(protocol::E_SkillID{}, sim::E_SkillID{}));
    EXPECT_TRUE(same(protocol::E_SkillTrigger{}, sim::E_SkillTrigger{}));
    EXPECT_TRUE(same(protocol::E_SkillType{}, sim::E_SkillType{}));
    EXPECT_TRUE(same(protocol::E_SkillMode{}, sim::E_SkillMode{}));
}

}  // namespace
}  // namespace ombrel::data
