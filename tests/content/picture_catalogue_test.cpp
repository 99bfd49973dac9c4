// The small shared pictures that screens look up by catalogue name all have a drawing behind them,
// for every arena, chest, event, role, medal, pack and badge piece the game knows.

#include "core/enum_names.h"
#include "core/io/json_value.h"
#include "data/game_meta_data_db.h"
#include "data/resources_db.h"
#include "engine/render/sprite_library.h"
#include "engine/render/texture_atlas.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace ombrel::content {
namespace {

namespace fs = std::filesystem;

// Names without a drawing are gathered in one list instead of failing one by one, so a single
// message gives the first of them and the total.
TEST(PictureCatalogue, EveryNameTheCatalogueHandsOutHasADrawing) {
    render::TextureAtlas atlas{256, 1};
    render::SpriteLibrary sprites(fs::path(OMBREL_ASSET_DIR) / "sprites", atlas);
    data::GameMetaDataDB meta;
    // Just enough metadata for the catalogue: nine empty arenas, matching the loops to 9 below,
    // and a league start of 5, where the second arena loop begins.
    auto doc = io::JsonDocument::Parse(R"([{"DataID":"CardUpgradeCost","DataContent":[1]},
        {"DataID":"ArenaRankings","DataContent":[{},{},{},{},{},{},{},{},{}]},
        {"DataID":"SeasonsConfig","ArenaLeagueStart":5}])",
                                       "meta");
    std::vector<io::JsonIn> list = {doc.Root().At(0), doc.Root().At(1), doc.Root().At(2)};
    meta.ParseGameMetaData(list);
    std::vector<std::string> missing;
    data::ResourcesDB resources;
    // The lookup both answers whether a path exists and records the ones that don't. A name that
    // is also checked through expect can therefore be listed twice, so the total counts failed
    // lookups, not distinct pictures.
    resources.InitLoadResources(meta, [&](std::string_view path) {
        if (!sprites.Exists(path)) missing.emplace_back(path);
        return sprites.Exists(path);
    });
    auto expect = [&](const std::string& name) {
        if (!sprites.Exists(name)) missing.push_back(name);
    };
    for (int arena = 0; arena < 9; ++arena)
        expect(resources.GetArenaIcon(arena));
    for (int arena = 5; arena < 9; ++arena)
        expect(resources.GetArenaIconSimp(arena));
    ForEachEnumMember<protocol::E_Medals>([&](auto medal, std::string_view name) {
        if (name != "NONE") expect(resources.GetMedalImage(medal));
    });
    ForEachEnumMember<protocol::E_GameSubMode>([&](auto mode, std::string_view name) {
        if (name != "NONE") expect(resources.GetEventImage(mode));
    });
    // NONE needs no filter here: a role without an icon comes back as a null pointer and is passed
    // over.
    ForEachEnumMember<protocol::E_UnitArchetype>([&](auto role, std::string_view) {
        if (const std::string* icon = resources.GetArchetypeIcon(role)) expect(*icon);
    });
    // The bounds of this loop and the four after it are plain numbers, so entries added to the
    // catalogue beyond them go unchecked until the bounds are raised.
    for (int i = 0; i < 4; ++i)
        expect(resources.GetCoinIcon(i));
    for (int i = 0; i < 7; ++i)
        expect(resources.GetCoreIcon(i));
    for (int i = 0; i < 16; ++i)
        expect(resources.GetClanColor(i));
    for (int i = 0; i < 9; ++i)
        expect(resources.GetClanFrame(i));
    for (int i = 0; i < 10; ++i)
        expect(resources.GetClanSymbol(i));
    // The card frames the battle's card buttons wear, by rarity and for turrets, and the card back.
    ForEachEnumMember<protocol::E_CardRarity>([&](auto, std::string_view name) {
        if (name == "NONE") return;
        // The path is built from the enum's spelling, so renaming a rarity means renaming both of
        // its frames, or their aliases, as well.
        expect("UnitFrames/card_frame_" + std::string(name));
        expect("UnitFrames/turret_frame_" + std::string(name));
    });
    expect("UnitIcons/card_back");
    EXPECT_TRUE(missing.empty()) << "first missing: " << (missing.empty() ? "" : missing.front()) << " of "
                                 << missing.size();
    // An alias reads as the drawing it names.
    EXPECT_EQ(sprites.Info("ChestsIcons/GOLD_O").size, sprites.Info("chests/gold_open").size);
}

// Three faults are tried in turn: a line without an equals sign, the same alias given twice, and a
// target that climbs out of the sprite folder.
TEST(PictureCatalogue, ABrokenAliasFileIsRefusedWithItsLine) {
    const fs::path root = fs::temp_directory_path() / "ombrel_alias_test";
    fs::create_directories(root);
    render::TextureAtlas atlas{256, 1};
    for (const char* text : {"good = a\nbroken line\n", "x = a\nx = b\n", "up = ../outside\n"}) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the library reads it. Opening it again truncates the file, which leaves nothing of the
        // previous case.
        std::ofstream(root / "aliases.txt") << text;
        try {
            render::SpriteLibrary sprites(root, atlas);
            // ADD_FAILURE records the fault without leaving the loop, so the remaining texts are
            // still tried.
            ADD_FAILURE() << "accepted: " << text;
        } catch (const render::ImageError& error) {
            EXPECT_NE(std::string(error.what()).find("aliases.txt:"), std::string::npos) << error.what();
        }
    }
    fs::remove_all(root);
}

}  // namespace
}  // namespace ombrel::content
