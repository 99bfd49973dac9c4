/*
 * Loads the term tables from XML, picks a language and answers lookups in it. Loading is strict
 * and throws with the file and line at fault, while lookups are lenient and fall back to English
 * and then to the key. The current language starts from the system locale, gives way to a saved
 * choice, and afterwards changes through SetLanguage, which also tells the listeners. The game
 * reaches its texts through one installed instance that this code does not own.
 */
#include "engine/text/localization.h"

#include <algorithm>
#include <cstdlib>

#include <pugixml.hpp>

#include "core/file_text.h"
#include "core/log.h"
#include "engine/asset_error.h"
#include "engine/settings/atomic_file.h"

namespace ombrel::engine {
namespace {

// In the order of the Language enum, since positions are cast to and from it. The codes serve both
// as attribute names in the tables and as the start of a locale name.
constexpr std::array<const char*, kLanguageCount> kCodes = {"en", "es", "fr", "ca", "de"};
// Also the words written to the saved choice file, so renaming one makes earlier choices of it
// unreadable.
constexpr std::array<std::string_view, kLanguageCount> kNames = {"English", "Spanish", "French", "Catalan",
                                                                 "Deutsch"};

std::size_t Index(Language language) {
    return static_cast<std::size_t>(language);
}

// Null until Install is called. Being local to the function, the pointer is ready whenever it is
// first used.
Localization*& Installed() {
    static Localization* localization = nullptr;
    return localization;
}

int LineOf(const std::string& text, std::ptrdiff_t offset) {
    int line = 1;
    for (std::ptrdiff_t i = 0; i < offset && i < static_cast<std::ptrdiff_t>(text.size()); ++i) {
        line += text[static_cast<std::size_t>(i)] == '\n' ? 1 : 0;
    }
    return line;
}

}  // namespace

Localization::Localization() : current_(SystemLanguage()) {}

Localization::Localization(const std::filesystem::path& textsFolder,
                           std::optional<std::filesystem::path> profileFolder)
    : current_(SystemLanguage()) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(textsFolder, error)) {
        if (entry.path().extension() == ".xml") files.push_back(entry.path());
    }
    // A folder that cannot be opened gives an empty loop and sets the error, which tells it apart
    // from a folder without tables.
    if (error) throw AssetError(textsFolder, "the texts folder cannot be read");
    // Directory order is unspecified. Sorting makes the result repeatable when two files define
    // the same term, as the later one wins.
    std::sort(files.begin(), files.end());
    for (const auto& file : files)
        LoadTable(file);
    if (profileFolder) {
        // Must be set before ReadSavedChoice, which reads through it.
        choiceFile_ = *profileFolder / "language";
        if (std::optional<Language> saved = ReadSavedChoice()) current_ = *saved;
    }
}

// Merges into what is already loaded: a term of the same category and name is replaced, and the
// others stay.
void Localization::LoadTable(const std::filesystem::path& file) {
    const std::optional<std::string> text = ReadWholeFile(file);
    if (!text) throw AssetError(file, "the file is missing or cannot be read");
    pugi::xml_document document;
    // The parser works on its own copy, so the text stays intact for turning offsets into line
    // numbers.
    const pugi::xml_parse_result parsed = document.load_buffer(text->data(), text->size());
    if (!parsed) {
        throw AssetError(file, LineOf(*text, parsed.offset),
                         std::string("not well-formed XML: ") + parsed.description());
    }
    const pugi::xml_node root = document.child("texts");
    // Reading from a missing root is harmless in pugixml and gives an empty string, so one check
    // below covers both cases.
    const std::string category = root.attribute("category").value();
    if (!root || category.empty()) throw AssetError(file, "the document must be <texts category=\"...\">");
    std::vector<std::string>& names = categories_[category];
    for (const pugi::xml_node& node : root.children()) {
        if (node.type() != pugi::node_element) continue;
        const int line = LineOf(*text, node.offset_debug());
        if (std::string_view(node.name()) != "term")
            throw AssetError(file, line, "only <term> elements belong here");
        const std::string name = node.attribute("name").value();
        if (name.empty()) throw AssetError(file, line, "a <term> needs a name");
        Term term;
        for (const pugi::xml_attribute& attribute : node.attributes()) {
            const std::string_view key = attribute.name();
            if (key == "name") continue;
            auto code = std::find(kCodes.begin(), kCodes.end(), key);
            if (code == kCodes.end())
                throw AssetError(file, line, "unknown language \"" + std::string(key) + "\"");
            // An attribute that is present but empty counts as a translation: de="" shows nothing
            // in German, while leaving de out shows the English.
            term.texts[static_cast<std::size_t>(code - kCodes.begin())] = attribute.value();
        }
        // Find relies on this: every stored term has an English text to fall back on.
        if (!term.texts[Index(Language::English)])
            throw AssetError(file, line, "the term \"" + name + "\" has no English text");
        // A repeated name keeps its first place in the list, though its texts are replaced below.
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
        terms_[category + "/" + name] = std::move(term);
    }
}

std::optional<std::string> Localization::Find(std::string_view key) const {
    auto found = terms_.find(key);
    if (found == terms_.end()) return std::nullopt;
    const Term& term = found->second;
    if (term.texts[Index(current_)]) return term.texts[Index(current_)];
    return term.texts[Index(Language::English)];
}

bool Localization::Has(std::string_view key) const {
    return Find(key).has_value();
}

std::string Localization::Get(std::string_view key) const {
    if (std::optional<std::string> text = Find(key)) return *text;
    if (std::find(reportedMissing_.begin(), reportedMissing_.end(), key) == reportedMissing_.end()) {
        reportedMissing_.emplace_back(key);
        log::Warning("No text for the term " + std::string(key));
    }
    return std::string(key);
}

// An unknown category gives an empty list, with nothing logged.
std::vector<std::string> Localization::TermsOf(std::string_view category) const {
    auto found = categories_.find(category);
    return found == categories_.end() ? std::vector<std::string>{} : found->second;
}

// Saving comes before the comparison, so picking the language already in use still records it.
// With a Spanish locale and no saved choice, choosing Spanish writes the file but raises no event,
// and the game stays Spanish if the locale later changes. A failed save is logged and the language
// still changes for this run.
void Localization::SetLanguage(Language language) {
    if (choiceFile_) {
        if (auto failure = WriteFileAtomically(*choiceFile_, std::string(Name(language)) + "\n")) {
            log::Error("Could not save the language: " + *failure);
        }
    }
    if (language == current_) return;
    // Set before the listeners run, so the texts they fetch are already in the new language.
    current_ = language;
    languageChanged.Invoke(language);
}

// Needs choiceFile_ to be set. The line end that SetLanguage writes is trimmed, as the name must
// match exactly. A missing file and an unknown name both return nothing, leaving the system's
// language in place.
std::optional<Language> Localization::ReadSavedChoice() const {
    const std::optional<std::string> text = ReadWholeFile(*choiceFile_);
    if (!text) return std::nullopt;
    std::string name = *text;
    while (!name.empty() && (name.back() == '\n' || name.back() == '\r' || name.back() == ' '))
        name.pop_back();
    std::optional<Language> language = FromName(name);
    if (!language)
        log::Warning("The saved language \"" + name + "\" is not one of the game's; using the system's");
    return language;
}

std::string_view Localization::Name(Language language) {
    return kNames[Index(language)];
}

std::optional<Language> Localization::FromName(std::string_view name) {
    auto found = std::find(kNames.begin(), kNames.end(), name);
    if (found == kNames.end()) return std::nullopt;
    return static_cast<Language>(found - kNames.begin());
}

Language Localization::FromLocale(std::string_view locale) {
    // Cuts at the first separator: "es_ES.UTF-8" becomes "es", and "C.UTF-8" becomes "C", which
    // matches no code and ends as English. Without a separator the whole name is kept.
    const std::string_view code = locale.substr(0, std::min(locale.find_first_of("_.@-"), locale.size()));
    for (std::size_t i = 0; i < kCodes.size(); ++i) {
        if (code == kCodes[i]) return static_cast<Language>(i);
    }
    return Language::English;
}

// The first variable that is set and not empty decides alone: LC_ALL=C with LANG=fr_FR gives
// English, not French.
Language Localization::SystemLanguage() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* value = std::getenv(variable); value && *value) return FromLocale(value);
    }
    return Language::English;
}

// Before anything is installed, callers get a table without terms, whose Get returns the keys
// themselves.
Localization& Localization::Instance() {
    static Localization empty;
    Localization* installed = Installed();
    return installed ? *installed : empty;
}

// Keeps only the pointer, so the object must outlive its use; passing null brings back the empty
// table.
void Localization::Install(Localization* localization) {
    Installed() = localization;
}

}  // namespace ombrel::engine
