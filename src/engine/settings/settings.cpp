/*
 * Keeps whole numbers and texts by key in memory and mirrors them to a JSON file. Load fills the
 * map once at construction, the getters read only the map, and each setter changes it and rewrites
 * the whole file through Save. Instance gives the installed object, or a shared fallback when none
 * is installed.
 */
#include "engine/settings/settings.h"

#include <cstdlib>
#include <limits>

#include <nlohmann/json.hpp>

#include "core/file_text.h"
#include "core/log.h"
#include "engine/settings/atomic_file.h"

namespace ombrel::engine {
namespace {

// A static inside a function is set up on first use, so other static objects may call this during
// startup.
Settings*& Installed() {
    static Settings* settings = nullptr;
    return settings;
}

}  // namespace

Settings::Settings(std::filesystem::path profileFolder) : file_(std::move(profileFolder) / "settings.json") {
    Load();
}

Settings& Settings::Instance() {
    static Settings memoryOnly;
    Settings* installed = Installed();
    return installed ? *installed : memoryOnly;
}

void Settings::Install(Settings* settings) {
    // Only the pointer is kept: the object must outlive its use, or be replaced by installing
    // another or null.
    Installed() = settings;
}

std::filesystem::path Settings::ProfileFolder(const std::optional<std::filesystem::path>& dataDir) {
    if (dataDir && !dataDir->empty()) return *dataDir;
    // Only an absolute path counts: "/data" gives "/data/ombrel", while a relative value falls
    // through to HOME.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
        return std::filesystem::path(xdg) / "ombrel";
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".local" / "share" / "ombrel";
    }
    return std::filesystem::current_path() / "ombrel-profile";
}

void Settings::Load() {
    const std::optional<std::string> text = ReadWholeFile(*file_);
    if (!text) return;  // a first start
    try {
        const nlohmann::json document = nlohmann::json::parse(*text);
        if (!document.is_object()) throw std::runtime_error("the document is not an object");
        // Filled apart from `values_`, so it is all or nothing: with {"volume": 3, "speed": 1.5}
        // the 1.5 is refused and the volume is dropped too.
        std::map<std::string, Value, std::less<>> loaded;
        for (const auto& [key, value] : document.items()) {
            if (value.is_number_integer()) {
                loaded[key] = value.get<std::int64_t>();
            } else if (value.is_string()) {
                loaded[key] = value.get<std::string>();
            } else {
                throw std::runtime_error("\"" + key + "\" is neither a whole number nor a text");
            }
        }
        values_ = std::move(loaded);
    } catch (const std::exception& error) {
        // Keep the damaged file for a look later rather than overwrite it with the next change.
        std::error_code ignored;
        std::filesystem::rename(*file_, file_->string() + ".damaged", ignored);
        log::Warning("The saved settings in " + file_->string() + " were damaged (" + error.what() +
                     "); starting from the defaults");
        values_.clear();
    }
}

void Settings::Save() const {
    if (!file_) return;
    nlohmann::json document = nlohmann::json::object();
    for (const auto& [key, value] : values_) {
        if (const auto* number = std::get_if<std::int64_t>(&value)) {
            document[key] = *number;
        } else {
            document[key] = std::get<std::string>(value);
        }
    }
    if (auto failure = WriteFileAtomically(*file_, document.dump(2) + "\n")) {
        log::Error("Could not save the settings: " + *failure);
    }
}

int Settings::GetInt(std::string_view key, int fallback) const {
    auto found = values_.find(key);
    if (found == values_.end()) return fallback;
    const auto* number = std::get_if<std::int64_t>(&found->second);
    // A stored number that does not fit an int, such as 3000000000 where int has 32 bits, gives
    // the fallback instead of a wrapped value. A text under this key does the same.
    if (!number || *number < std::numeric_limits<int>::min() || *number > std::numeric_limits<int>::max()) {
        return fallback;
    }
    return static_cast<int>(*number);
}

std::string Settings::GetText(std::string_view key, std::string_view fallback) const {
    auto found = values_.find(key);
    if (found == values_.end()) return std::string(fallback);
    const auto* text = std::get_if<std::string>(&found->second);
    return text ? *text : std::string(fallback);
}

bool Settings::Has(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void Settings::SetInt(std::string_view key, int value) {
    values_.insert_or_assign(std::string(key), Value(std::int64_t{value}));
    // Writes the file on every call, even for an unchanged value. If saving fails the error is
    // logged and the new value still holds in memory.
    Save();
}

void Settings::SetText(std::string_view key, std::string_view value) {
    values_.insert_or_assign(std::string(key), Value(std::string(value)));
    Save();
}

void Settings::Remove(std::string_view key) {
    auto found = values_.find(key);
    // An absent key changes nothing, so the file is not written.
    if (found == values_.end()) return;
    values_.erase(found);
    Save();
}

}  // namespace ombrel::engine
