#pragma once
// The few settings the device keeps between runs (privacy accepted, sound and music muted, the
// rate prompt's state...), as whole numbers and texts under string keys. Everything else lives on
// the backend.
//
// Each change is written at once and atomically to settings.json in the profile folder, so a crash
// never loses or half-writes one. A file that cannot be read back is set aside as
// settings.json.damaged, logged, and the game carries on with the defaults.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace ombrel::engine {

class Settings {
public:
    // Kept in memory only: for tests, and until a profile folder is known.
    Settings() = default;
    // Loads from, and saves into, settings.json in `profileFolder`.
    explicit Settings(std::filesystem::path profileFolder);

    int GetInt(std::string_view key, int fallback = 0) const;
    std::string GetText(std::string_view key, std::string_view fallback = {}) const;
    bool Has(std::string_view key) const;
    void SetInt(std::string_view key, int value);
    void SetText(std::string_view key, std::string_view value);
    void Remove(std::string_view key);

    const std::optional<std::filesystem::path>& File() const { return file_; }

    // The player's profile folder: `dataDir` when given (the --data-dir flag), else
    // $XDG_DATA_HOME/ombrel, else ~/.local/share/ombrel.
    static std::filesystem::path ProfileFolder(
        const std::optional<std::filesystem::path>& dataDir = std::nullopt);

    // The settings the game reads; a memory-only store until the program installs its own.
    static Settings& Instance();
    static void Install(Settings* settings);

private:
    using Value = std::variant<std::int64_t, std::string>;

    void Load();
    void Save() const;

    std::optional<std::filesystem::path> file_;
    std::map<std::string, Value, std::less<>> values_;
};

}  // namespace ombrel::engine
