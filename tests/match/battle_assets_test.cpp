// The battle's asset database against the unit catalogue it was filled from: a restart clears the
// catalogue and the next start-up builds it again, perhaps from changed documents, and the next
// battle must play with the new stats.
#include "match/battle_assets.h"
#include "core/io/json_value.h"
#include "data/unit_db.h"
#include "match/battle_services.h"
#include "sim/assets/unit_data_asset.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ombrel::match {
namespace {

void Build(data::UnitDB& units, int hp) {
    const std::string text = R"([{"ID":"rush_u","Code":1,"Type":"TROOP","SubType":"RUNNER","Rarity":"COMMON",
        "HP":)" + std::to_string(hp) +
                             R"(,"MainDmg":45,"MainAtckSpeed":1.0,"AtckRange":0.8,"Speed":3.0}])";
    const io::JsonDocument document = io::JsonDocument::Parse(text, "units");
    std::vector<io::JsonIn> list{document.Root().At(0)};
    units.InitUnitsData(list);
}

TEST(BattleAssets, ARebuiltCatalogueReplacesTheAssetsOfTheOldOne) {
    data::UnitDB units;
    BattleServices saved = BattleServices::Current();
    BattleServices::Current() = BattleServices{};
    BattleServices::Current().units = &units;

    Build(units, 300);
    const auto first = BattleAssets::Ensure();
    ASSERT_TRUE(first->GetByGuid<sim::UnitDataAsset>("rush_uData"));
    EXPECT_EQ(first->GetByGuid<sim::UnitDataAsset>("rush_uData")->HP, 300);
    EXPECT_EQ(BattleAssets::Ensure(), first) << "an unchanged catalogue keeps its database";

    units.ClearDictionaries();
    Build(units, 520);
    const auto second = BattleAssets::Ensure();
    ASSERT_TRUE(second->GetByGuid<sim::UnitDataAsset>("rush_uData"));
    EXPECT_EQ(second->GetByGuid<sim::UnitDataAsset>("rush_uData")->HP, 520);

    units.ClearDictionaries();
    EXPECT_FALSE(BattleAssets::Ensure()->GetByGuid<sim::UnitDataAsset>("rush_uData"))
        << "a cleared catalogue leaves no unit behind";
    BattleServices::Current() = saved;
}

}  // namespace
}  // namespace ombrel::match
