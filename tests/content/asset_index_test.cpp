// Walks every name the game asks for by itself (sounds, effects, the card texts, the captions of the
// layouts and the texts named after enumeration members) and checks that each one resolves to a file
// that loads or a term that exists, and that every term is written in each language with the same
// placeholders. A missing file here would be a silent card, an empty spot in a battle or a raw key.

#include "core/enum_names.h"
#include "core/io/json_value.h"
#include "engine/audio/sound_recipe.h"
#include "engine/render/particle_effect.h"
#include "engine/render/sprite_library.h"
#include "engine/render/texture_atlas.h"
#include "protocol/shared_enums.h"
#include "protocol/sound_enums.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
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
    for (std::size_t i = 0; i < doc.Root().Size(); ++i)
        ids.push_back(doc.Root().At(i).Get("ID").String());
    return ids;
}

// What the card information calls each collectible card: turrets and spells by their type, troops by
// how they fight.
std::vector<std::pair<std::string, std::string>> CatalogueKinds() {
    std::ifstream in(kAssets / "game" / "units.json");
    std::stringstream text;
    text << in.rdbuf();
    const io::JsonDocument doc = io::JsonDocument::Parse(text.str(), "units.json");
    std::vector<std::pair<std::string, std::string>> kinds;
    for (std::size_t i = 0; i < doc.Root().Size(); ++i) {
        const io::JsonIn unit = doc.Root().At(i);
        if (!unit.Get("Collectable").Bool()) continue;
        const std::string type = unit.Get("Type").String();
        kinds.emplace_back(unit.Get("ID").String(), type == "TROOP" ? unit.Get("SubType").String() : type);
    }
    return kinds;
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

// Each card's shots, and the bursts of its shells or its spell, name sounds and effects that exist;
// every card that fires has a shot of its own, every spell a burst of its own, and every shot is
// fired by some card.
TEST(AssetIndex, EveryCardFiresAndBurstsWithNamesThatResolve) {
    std::ifstream in(kAssets / "game" / "card_effects.json");
    std::stringstream text;
    text << in.rdbuf();
    const io::JsonDocument table = io::JsonDocument::Parse(text.str(), "card_effects.json");
    const std::vector<std::string> ids = CatalogueIds();
    std::set<std::string> blasts, shotsHeard;
    for (const std::string& id : table.Root().Keys()) {
        SCOPED_TRACE(id);
        EXPECT_NE(std::find(ids.begin(), ids.end(), id), ids.end()) << "not a card";
        const io::JsonIn card = table.Root().Get(id);
        for (const std::string& key : card.Keys()) {
            EXPECT_TRUE(key == "shot" || key == "blast" || key == "impact") << key;
        }
        // A value is one name or a list of them.
        auto names = [&](std::string_view key) {
            std::vector<std::string> found;
            const auto value = card.Find(key);
            if (!value) return found;
            if (!value->IsArray()) return std::vector<std::string>{value->String()};
            EXPECT_GT(value->Size(), 0u) << key;
            for (std::size_t i = 0; i < value->Size(); ++i)
                found.push_back(value->At(i).String());
            return found;
        };
        for (const std::string& shot : names("shot")) {
            EXPECT_TRUE(EnumFromName<protocol::E_AttackSFX>(shot).has_value()) << shot;
            EXPECT_TRUE(fs::exists(kAssets / "sounds" / "attack" / (shot + ".xml"))) << shot;
            shotsHeard.insert(shot);
        }
        const std::vector<std::string> bursts = names("blast");
        for (const std::string& blast : bursts) {
            EXPECT_TRUE(EnumFromName<protocol::E_OneShotFX>(blast).has_value()) << blast;
        }
        if (id.ends_with("_S") && !bursts.empty()) {
            EXPECT_TRUE(blasts.insert(bursts.front()).second) << "two spells burst alike";
        }
        for (const std::string& impact : names("impact")) {
            EXPECT_TRUE(EnumFromName<protocol::E_ImpactSFX>(impact).has_value()) << impact;
        }
    }
    // Every shot the attack folder holds is fired by some card.
    ForEachEnumMember<protocol::E_AttackSFX>([&](auto, std::string_view name) {
        if (name.starts_with("NONE")) return;
        EXPECT_TRUE(shotsHeard.contains(std::string(name))) << name << " is fired by no card";
    });
    std::ifstream units(kAssets / "game" / "units.json");
    std::stringstream unitsText;
    unitsText << units.rdbuf();
    const io::JsonDocument catalogue = io::JsonDocument::Parse(unitsText.str(), "units.json");
    for (std::size_t i = 0; i < catalogue.Root().Size(); ++i) {
        const io::JsonIn unit = catalogue.Root().At(i);
        const std::string id = unit.Get("ID").String();
        const std::string type = unit.Get("Type").String();
        const std::optional<io::JsonIn> card = table.Root().Find(id);
        if ((type == "TROOP" || type == "TURRET") && unit.Get("MainDmg").Int32() > 0) {
            EXPECT_TRUE(card && card->Find("shot")) << id << " fires silently";
        }
        if (type == "SPELL") {
            EXPECT_TRUE(card && card->Find("blast") && card->Find("impact"))
                << id << " bursts like any spell";
        }
    }
}

TEST(AssetIndex, EveryOneShotEffectLoadsAndEndsByItself) {
    render::TextureAtlas atlas;
    render::SpriteLibrary sprites(kAssets / "sprites", atlas);
    render::EffectLibrary effects(kAssets / "effects", sprites);
    std::vector<std::string> names = Members<protocol::E_OneShotFX>();
    // A unit's state effects ("states/") run for as long as the state lasts; every other effect is
    // played once and must end by itself.
    std::vector<std::string> states;
    for (const auto& entry : fs::recursive_directory_iterator(kAssets / "effects")) {
        const fs::path relative = fs::relative(entry.path(), kAssets / "effects");
        if (!relative.has_parent_path() || entry.is_directory()) continue;
        const std::string name = (relative.parent_path() / relative.stem()).generic_string();
        (name.starts_with("states/") ? states : names).push_back(name);
    }
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        render::ParticleEffect effect = effects.Make(name);
        effect.Play();
        for (int i = 0; i < 120; ++i)
            effect.Update(0.05f, glm::mat4(1));
        EXPECT_FALSE(effect.IsPlaying()) << "pooled effects must end within six seconds";
    }
    for (const char* name :
         {"states/Stun", "states/AttackBoost", "states/MovementBoost", "states/FullBoost"}) {
        SCOPED_TRACE(name);
        EXPECT_NE(std::find(states.begin(), states.end(), name), states.end())
            << "the troop template shows it";
        render::ParticleEffect effect = effects.Make(name);
        effect.Play();
        for (int i = 0; i < 120; ++i)
            effect.Update(0.05f, glm::mat4(1));
        EXPECT_TRUE(effect.IsPlaying()) << "a state's effect lasts as long as the state";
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

// The languages the settings offer, by the codes the text tables use.
constexpr std::array<const char*, 5> kLanguages = {"en", "es", "fr", "ca", "de"};

// Every term of every table, as category/name, with its texts by language code.
std::map<std::string, std::map<std::string, std::string>> AllTerms() {
    std::map<std::string, std::map<std::string, std::string>> terms;
    for (const auto& entry : fs::directory_iterator(kAssets / "texts")) {
        pugi::xml_document doc;
        EXPECT_TRUE(doc.load_file(entry.path().c_str())) << entry.path();
        const std::string category = doc.child("texts").attribute("category").value();
        for (const pugi::xml_node term : doc.child("texts").children("term")) {
            auto& texts = terms[category + "/" + term.attribute("name").value()];
            for (const pugi::xml_attribute language : term.attributes())
                if (std::string_view(language.name()) != "name") texts[language.name()] = language.value();
        }
    }
    return terms;
}

TEST(AssetIndex, EveryTermIsWrittenInEachLanguageWithTheSamePlaceholders) {
    const auto terms = AllTerms();
    EXPECT_GT(terms.size(), 900u);
    for (const auto& [name, texts] : terms) {
        const auto english = texts.find("en");
        ASSERT_NE(english, texts.end()) << name;
        if (english->second.empty()) {
            // Left blank on purpose (a banner that shows only when given a text): blank in every language.
            for (const auto& [code, text] : texts)
                EXPECT_TRUE(text.empty()) << name << " in " << code;
            continue;
        }
        for (const char* code : kLanguages) {
            const auto text = texts.find(code);
            if (text == texts.end() || text->second.empty()) {
                ADD_FAILURE() << name << " has no text in " << code;
                continue;
            }
            EXPECT_EQ(Placeholders(text->second), Placeholders(english->second)) << name << " in " << code;
            // A label that a value follows carries its own blank, in every language.
            EXPECT_EQ(text->second.back() == ' ', english->second.back() == ' ') << name << " in " << code;
            EXPECT_EQ(text->second.front() == ' ', english->second.front() == ' ') << name << " in " << code;
        }
    }
}

// The home page shows the training's progress beside the practice button while the training
// lasts, so in no language may the practice battle be called by the training's name.
TEST(AssetIndex, ThePracticeBattleIsNotCalledTheTraining) {
    const auto terms = AllTerms();
    const auto lower = [](std::string text) {
        for (char& c : text)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    };
    for (const char* code : kLanguages) {
        const std::string training = lower(terms.at("TutorialsTexts/training_progress").at(code));
        for (const char* practice : {"MainMenusTexts/practice_button", "MainMenusTexts/practice"}) {
            const std::string text = lower(terms.at(practice).at(code));
            EXPECT_EQ(text.find(training), std::string::npos) << practice << " in " << code << ": " << text;
        }
    }
}

TEST(AssetIndex, EveryNameTheScreensAskForHasItsTexts) {
    const auto terms = AllTerms();
    for (const std::string& id : CatalogueIds()) {
        for (const char* category : {"UnitsTexts/", "UnitsDescTexts/"})
            EXPECT_TRUE(terms.contains(category + id)) << category << id;
    }
    // Screens name chests, medals, events and a card's kind by their enumeration names.
    std::vector<std::string> named;
    ForEachEnumMember<protocol::E_ChestType>(
        [&](auto, std::string_view n) { named.push_back("ChestsTexts/" + std::string(n)); });
    for (const std::string& medal : Members<protocol::E_Medals>())
        for (const char* suffix : {"_name", "_desc", "_desc_unlocked"})
            named.push_back("MedalTexts/" + medal + suffix);
    for (const std::string& mode : Members<protocol::E_GameSubMode>({"HORDE_ZOMBIE", "HORDE_GOLEM"})) {
        named.push_back("EventsTexts/" + mode);
        named.push_back("EventsTexts/" + mode + "_descr");
    }
    for (const char* horde : {"MEGA_BOT", "HORDE_ZOMBIE", "HORDE_GOLEM"})
        named.push_back(std::string("HordesTexts/") + horde);
    for (const auto& [id, kind] : CatalogueKinds())
        named.push_back("UnitInfoTexts/" + kind);
    for (const std::string& term : named)
        EXPECT_TRUE(terms.contains(term)) << term;

    // The screens' layouts name their captions by term; a missing one would show its key.
    int captions = 0;
    for (const auto& entry : fs::recursive_directory_iterator(kAssets / "ui")) {
        if (entry.path().extension() != ".xml") continue;
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file(entry.path().c_str())) << entry.path();
        for (const pugi::xpath_node found : doc.select_nodes("//*[@term]")) {
            const std::string term = found.node().attribute("term").value();
            EXPECT_TRUE(terms.contains(term))
                << fs::relative(entry.path(), kAssets).generic_string() << ": " << term;
            ++captions;
        }
    }
    EXPECT_GT(captions, 100);
}

}  // namespace
}  // namespace ombrel::content
