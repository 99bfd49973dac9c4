/*
 * Checks which picture paths UnitPictures hands out when some pictures are absent. Two units go
 * from JSON into a UnitDB, and Load then asks a predicate backed by a fixed set of paths, so the
 * expectations rest on that set and not on files on disk. Clear comes last because it empties the
 * lookups that the earlier checks need.
 */
#include "data/unit_pictures.h"
#include "core/io/json_value.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace ombrel::data {
namespace {

TEST(UnitPictures, MissingPicturesFallBack) {
    auto doc = io::JsonDocument::Parse(
        R"([{"ID":"RUSH_U","Code":1,"Type":"TROOP","SubType":"RUNNER","Rarity":"COMMON"},
        {"ID":"NEW_U","Code":2,"Type":"TROOP","SubType":"MELEE","Rarity":"EPIC"}])",
        "units");
    std::vector<io::JsonIn> list = {doc.Root().At(0), doc.Root().At(1)};
    UnitDB units;
    units.InitUnitsData(list);
    // NEW_U has neither icon nor prefab here, and no turret frame is listed, so the set itself
    // drives the fallbacks below.
    std::set<std::string> present = {"UnitIcons/RUSH_U", "PREFABS/RUSH_U", "UnitFrames/card_frame_EPIC",
                                     "UnitFrames/frame_overlay_EPIC"};
    UnitPictures pictures;
    pictures.Load(units, [&](std::string_view path) { return present.count(std::string(path)) > 0; });

    EXPECT_EQ(pictures.GetUnitIcon("RUSH_U"), "UnitIcons/RUSH_U");
    EXPECT_EQ(pictures.GetUnitIcon("NEW_U"), "UnitIcons/default");
    EXPECT_EQ(pictures.GetUnitPrefab("RUSH_U"), "PREFABS/RUSH_U");
    // A missing icon has a default to stand in, but a missing prefab comes back as an empty
    // optional that callers must test.
    EXPECT_FALSE(pictures.GetUnitPrefab("NEW_U").has_value());
    EXPECT_THROW(pictures.GetUnitIcon("GONE_U"), std::out_of_range);
    EXPECT_EQ(pictures.GetCardBack(0), "UnitIcons/card_back");
    EXPECT_EQ(pictures.GetCardBack(3), "UnitIcons/card_back2");

    using protocol::E_CardRarity;
    EXPECT_EQ(pictures.GetFrameComponent(E_CardRarity::EPIC, true, false), "UnitFrames/card_frame_EPIC");
    EXPECT_EQ(pictures.GetFrameComponent(E_CardRarity::EPIC, true, true), "UnitFrames/card_frame_COMMON")
        << "a rarity without turret frames shows the common ones";
    EXPECT_EQ(pictures.GetFrameComponent(E_CardRarity::EPIC, false, true), "UnitFrames/frame_overlay_COMMON");
    EXPECT_EQ(pictures.GetFrameComponent(E_CardRarity::LEGENDARY, false, false),
              "UnitFrames/frame_overlay_COMMON");
    // NONE throws, whereas LEGENDARY, just as absent from the set, gets the common overlay.
    EXPECT_THROW(pictures.GetFrameComponent(E_CardRarity::NONE, true, false), std::out_of_range);

    pictures.Clear();
    EXPECT_THROW(pictures.GetUnitIcon("RUSH_U"), std::out_of_range);
}

}  // namespace
}  // namespace ombrel::data
