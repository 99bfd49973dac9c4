#pragma once
// The game's texts in five languages, looked up by "Category/term" ("MainMenusTexts/battle").
//
// Tables are the files texts/<Category>.xml, one term to a line:
//   <texts category="MainMenusTexts">
//     <term name="battle" en="BATTLE" es="BATALLA" fr="COMBAT" ca="BATALLA" de="KAMPF"/>
//   </texts>
// A term without a translation falls back to English, term by term. The chosen language is kept in
// its own small file in the profile folder; until the player chooses, the system's locale decides,
// and English when it names none of the five.

#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/callback_list.h"

namespace ombrel::engine {

// In the order the settings screen lists them.
enum class Language { English, Spanish, French, Catalan, Deutsch };
inline constexpr int kLanguageCount = 5;

class Localization {
public:
    // No tables and no saved choice: English, from the system locale only.
    Localization();
    // Reads every table under `textsFolder` (throws AssetError naming a broken file) and the saved
    // choice in `profileFolder`, when one is given.
    Localization(const std::filesystem::path& textsFolder,
                 std::optional<std::filesystem::path> profileFolder);

    // The text in the current language, else in English, else the key itself (logged once).
    std::string Get(std::string_view key) const;
    std::optional<std::string> Find(std::string_view key) const;
    bool Has(std::string_view key) const;
    // The term names of a category, in the order of its file.
    std::vector<std::string> TermsOf(std::string_view category) const;

    Language Current() const { return current_; }
    // Changes and saves the language. Raises languageChanged when it differs.
    void SetLanguage(Language language);
    CallbackList<Language> languageChanged;

    // "English", "Spanish", "French", "Catalan", "Deutsch".
    static std::string_view Name(Language language);
    static std::optional<Language> FromName(std::string_view name);
    // The language of a locale name such as "es_ES.UTF-8"; English for anything else.
    static Language FromLocale(std::string_view locale);
    static Language SystemLanguage();

    // Adds or replaces one table from a file (as the constructor does for each).
    void LoadTable(const std::filesystem::path& file);

    // The table the game reads; install the program's own at start-up.
    static Localization& Instance();
    static void Install(Localization* localization);

private:
    struct Term {
        std::array<std::optional<std::string>, kLanguageCount> texts;
    };
    std::optional<Language> ReadSavedChoice() const;

    std::map<std::string, Term, std::less<>> terms_;
    std::map<std::string, std::vector<std::string>, std::less<>> categories_;
    std::optional<std::filesystem::path> choiceFile_;
    Language current_ = Language::English;
    mutable std::vector<std::string> reportedMissing_;
};

}  // namespace ombrel::engine
