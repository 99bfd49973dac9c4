// Walks every name the game asks for by itself (sounds, effects, card texts) and checks that each one
// resolves to a file that loads, and that every text reads the same placeholders in every language
// it is written in. A missing file here would be a silent card or an empty spot in a battle.

#include "core/enum_names.h"
#include "core/io/json_value.h"
#include "engine/audio/sound_recipe.h"
#include "engine/render/particle_effect.h"
#include "engine/render/sprite_library.h"
#include "engine/render/texture_atlas.h"
#include "protocol/sound_enums.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace ombrel::content {
namespace {

namespace fs = std::filesystem;
const fs::path kAssets = OMBREL_ASSET_DIR;

std::vector<std::string> CatalogueIds() {
    std::ifstream in(kAssets / "game" / "units.json");
    std::stringstream text;
    text << in.rdbuf();
    const io::JsonDocument doc = io::JsonDocument::Parse(text.str(), "units.json");
    std::vector<std::string> ids;
    for (std::size_t i = 0; i < doc.Root().Size(); ++i) ids.push_back(doc.Root().At(i).Get("ID").String());
    return ids;
}

template <class E>
std::vector<std::string> Members(std::set<std::string_view> skipped = {}) {
    std::vector<std::string> names;
    ForEachEnumMember<E>([&](E, std::string_view name) {
        if (name != "NONE" && !skipped.contains(name)) names.emplace_back(name);
    });
    return names;
}

TEST(AssetIndex, EverySoundMemberHasARecipeThatReads) {
    struct Family {
        std::string folder;
        std::vector<std::string> names;
    };
    const std::vector<Family> families = {
        {"music", Members<protocol::E_BackgroundMusic>({"RANDOM"})},
        {"music", Members<protocol::E_StingerMusic>()},
        {"generic", Members<protocol::E_GenericSFX>()},
        {"impact", Members<protocol::E_ImpactSFX>()},
        {"ui", Members<protocol::E_UISound>()},
        {"spawn", Members<protocol::E_SpawnSFX>()},
        {"attack", Members<protocol::E_AttackSFX>({"NONE1", "NONE2"})},  // kept silent on purpose
    };
    int count = 0;
    for (const Family& family : families) {
        for (const std::string& name : family.names) {
            const fs::path file = kAssets / "sounds" / family.folder / (name + ".xml");
            SCOPED_TRACE(file.string());
            ASSERT_TRUE(fs::exists(file));
            const audio::SoundRecipe recipe = audio::LoadSoundRecipe(file);
            EXPECT_FALSE(recipe.voices.empty());
            EXPECT_EQ(recipe.loop, name.starts_with("BG_")) << "only background tracks loop";
            ++count;
        }
    }
    EXPECT_GT(count, 150);
}

TEST(AssetIndex, EveryOneShotEffectLoadsAndEndsByItself) {
    render::TextureAtlas atlas;
    render::SpriteLibrary sprites(kAssets / "sprites", atlas);
    render::EffectLibrary effects(kAssets / "effects", sprites);
    std::vector<std::string> names = Members<protocol::E_OneShotFX>();
    for (const auto& entry : fs::recursive_directory_iterator(kAssets / "effects")) {
        const fs::path relative = fs::relative(entry.path(), kAssets / "effects");
        if (relative.has_parent_path()) names.push_back((relative.parent_path() / relative.stem()).generic_string());
    }
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        render::ParticleEffect effect = effects.Make(name);
        effect.Play();
        for (int i = 0; i < 120; ++i) effect.Update(0.05f, glm::mat4(1));
        EXPECT_FALSE(effect.IsPlaying()) << "pooled effects must end within six seconds";
    }
}

// Placeholders such as {0} and {1}, as a set: a translation may order them as its grammar wants.
std::multiset<std::string> Placeholders(std::string_view text) {
    static const std::regex kPlaceholder(R"(\{\d+\})");
    std::multiset<std::string> found;
    const std::string s(text);
    for (auto it = std::sregex_iterator(s.begin(), s.end(), kPlaceholder); it != std::sregex_iterator(); ++it)
        found.insert(it->str());
    return found;
}

TEST(AssetIndex, EveryTextReadsTheSamePlaceholdersInEachLanguage) {
    for (const auto& entry : fs::directory_iterator(kAssets / "texts")) {
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file(entry.path().c_str())) << entry.path();
        for (const pugi::xml_node term : doc.child("texts").children("term")) {
            const auto english = Placeholders(term.attribute("en").value());
            for (const pugi::xml_attribute language : term.attributes()) {
                const std::string_view key = language.name();
                if (key == "name" || key == "en") continue;
                EXPECT_EQ(Placeholders(language.value()), english)
                    << entry.path().filename() << " " << term.attribute("name").value() << " in " << key;
            }
        }
    }
}

TEST(AssetIndex, EveryCardIsNamedAndDescribedInEnglishAndGerman) {
    for (const char* category : {"UnitsTexts", "UnitsDescTexts"}) {
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file((kAssets / "texts" / (std::string(category) + ".xml")).c_str())) << category;
        std::set<std::string> written;
        for (const pugi::xml_node term : doc.child("texts").children("term")) {
            if (*term.attribute("en").value() && *term.attribute("de").value()) written.insert(term.attribute("name").value());
        }
        for (const std::string& id : CatalogueIds()) EXPECT_TRUE(written.contains(id)) << category << "/" << id;
    }
}

}  // namespace
}  // namespace ombrel::content
