/*
 * Checks the text tables: how a term and a language become a string, where the current language
 * comes from, and what a faulty table reports. Each test writes its XML into a temporary folder
 * and builds a Localization on it, so no test depends on the game's own texts. The second
 * constructor argument is the place where the chosen language is kept; tests that pass
 * std::nullopt leave no choice behind.
 */
#include "engine/text/localization.h"

#include <gtest/gtest.h>

#include "core/log.h"
#include "engine/asset_error.h"
#include "engine_test_support.h"

namespace ombrel::engine {
namespace {

// The three terms have shrinking coverage: battle has all five languages, cancel only English and
// Spanish, level only English. The fallback checks rest on these gaps, so filling one in would
// empty them of meaning.
constexpr const char* kMenus = R"(<texts category="MainMenusTexts">
  <term name="battle" en="BATTLE" es="BATALLA" fr="COMBAT" ca="BATALLA" de="KAMPF"/>
  <term name="cancel" en="CANCEL" es="CANCELAR"/>
  <term name="level" en="Level"/>
</texts>)";

TEST(Localization, LooksUpTermsWithEnglishAsTheFallbackForEachTerm) {
    testing::TempAssets texts;
    texts.Write("texts/MainMenusTexts.xml", kMenus);
    // With no profile folder the starting language is not fixed by the test, hence the explicit
    // SetLanguage before the first lookup.
    Localization table(texts.Root() / "texts", std::nullopt);
    table.SetLanguage(Language::Deutsch);
    EXPECT_EQ(table.Get("MainMenusTexts/battle"), "KAMPF");
    EXPECT_EQ(table.Get("MainMenusTexts/cancel"), "CANCEL");
    table.SetLanguage(Language::Spanish);
    EXPECT_EQ(table.Get("MainMenusTexts/cancel"), "CANCELAR");
    EXPECT_EQ(table.TermsOf("MainMenusTexts"), (std::vector<std::string>{"battle", "cancel", "level"}));
    EXPECT_TRUE(table.TermsOf("Nothing").empty());

    // The capture must exist before the first lookup of the missing term, because the second one
    // logs nothing.
    log::Capture capture;
    EXPECT_EQ(table.Get("MainMenusTexts/missing"), "MainMenusTexts/missing");
    table.Get("MainMenusTexts/missing");
    EXPECT_EQ(capture.Text(), "No text for the term MainMenusTexts/missing\n");  // logged once
}

TEST(Localization, RemembersTheChosenLanguageItselfAndTellsListeners) {
    testing::TempAssets folder;
    folder.Write("texts/MainMenusTexts.xml", kMenus);
    // Declared outside the block so that the subscription's owner outlives the table.
    Lifetime owner;
    std::vector<Language> changes;
    {
        Localization table(folder.Root() / "texts", folder.Root() / "profile");
        table.languageChanged.Add(owner, [&](Language language) { changes.push_back(language); });
        // Starting from English makes the step to Catalan a real change on a machine of any
        // locale. Whether this first call notifies is left open, which is why only the Catalan
        // entries are counted below.
        table.SetLanguage(Language::English);
        table.SetLanguage(Language::Catalan);
        // Choosing the current language again must not notify a second time.
        table.SetLanguage(Language::Catalan);
    }
    // The first table is gone by now, so the language can only have come from the profile folder.
    Localization reread(folder.Root() / "texts", folder.Root() / "profile");
    EXPECT_EQ(reread.Current(), Language::Catalan);
    // Spanish has the same word for this term, so it is the check of Current() that tells the two
    // apart.
    EXPECT_EQ(reread.Get("MainMenusTexts/battle"), "BATALLA");
    EXPECT_EQ(std::count(changes.begin(), changes.end(), Language::Catalan), 1);
}

TEST(Localization, SystemLocaleDecidesUntilThePlayerChooses) {
    struct Case {
        const char* locale;
        Language expected;
    };
    // Only the language part counts: country, encoding and modifier are ignored. Unsupported,
    // neutral and empty locales give English.
    const Case cases[] = {{"es_ES.UTF-8", Language::Spanish},
                          {"fr_CA", Language::French},
                          {"ca_ES@valencia", Language::Catalan},
                          {"de", Language::Deutsch},
                          {"en_GB.UTF-8", Language::English},
                          {"pt_BR.UTF-8", Language::English},
                          {"C", Language::English},
                          {"", Language::English}};
    for (const Case& c : cases)
        EXPECT_EQ(Localization::FromLocale(c.locale), c.expected) << c.locale;
    // The cast relies on the languages being numbered from 0 without gaps up to kLanguageCount.
    for (int i = 0; i < kLanguageCount; ++i) {
        const auto language = static_cast<Language>(i);
        EXPECT_EQ(Localization::FromName(Localization::Name(language)), language);
    }
    EXPECT_EQ(Localization::Name(Language::Deutsch), "Deutsch");
    EXPECT_FALSE(Localization::FromName("German"));
}

TEST(Localization, BrokenTablesNameTheirFileAndLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"<texts category=\"A\">\n<term name=\"x\" es=\"solo\"/></texts>",
         "A.xml:2: the term \"x\" has no English text"},
        {"<texts category=\"A\">\n<term name=\"x\" en=\"x\" pt=\"x\"/></texts>",
         "A.xml:2: unknown language \"pt\""},
        {"<texts><term name=\"x\" en=\"x\"/></texts>", "A.xml: the document must be"},
        {"<texts category=\"A\"><term en=\"x\"/>", "A.xml:1: not well-formed"},
    };
    for (const auto& [text, expected] : cases) {
        testing::TempAssets folder;
        folder.Write("texts/A.xml", text);
        try {
            Localization table(folder.Root() / "texts", std::nullopt);
            // Reached only when the constructor accepts the broken table.
            ADD_FAILURE() << "loaded " << text;
        } catch (const AssetError& error) {
            EXPECT_NE(std::string(error.what()).find(expected), std::string::npos) << error.what();
        }
    }
}

}  // namespace
}  // namespace ombrel::engine
