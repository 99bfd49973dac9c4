#include "engine/audio/sound_library.h"

namespace ombrel::audio {

namespace {

bool ValidName(std::string_view name) {
    return !name.empty() && name.front() != '/' && name.find("..") == std::string_view::npos;
}

}  // namespace

bool SoundLibrary::Exists(std::string_view name) const {
    std::error_code error;
    return sounds_.contains(name) ||
           (ValidName(name) && std::filesystem::is_regular_file(root_ / (std::string(name) + ".xml"), error));
}

const Sound& SoundLibrary::Get(std::string_view name) {
    if (auto found = sounds_.find(name); found != sounds_.end()) return *found->second;
    if (!ValidName(name)) throw SoundError("\"" + std::string(name) + "\" is not a sound name.");
    const auto file = root_ / (std::string(name) + ".xml");
    if (!std::filesystem::is_regular_file(file)) {
        throw SoundError("There is no sound " + std::string(name) + " (" + file.string() + ").");
    }
    auto sound = std::make_unique<Sound>(Synthesize(LoadSoundRecipe(file)));
    return *sounds_.emplace(std::string(name), std::move(sound)).first->second;
}

}  // namespace ombrel::audio
