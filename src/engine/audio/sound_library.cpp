/*
 * Makes each named sound once and keeps it, so references from Get stay valid as long as the
 * library lives. Prepare puts a future in pending_, and Get later turns its samples into a Sound
 * in sounds_. The maps have no lock, so one thread must make all the calls.
 */
#include "engine/audio/sound_library.h"

namespace ombrel::audio {

namespace {

bool ValidName(std::string_view name) {
    return !name.empty() && name.front() != '/' && name.find("..") == std::string_view::npos;
}

}  // namespace

bool SoundLibrary::Exists(std::string_view name) const {
    // With an error code, a failing file query counts as "no such sound" instead of throwing.
    std::error_code error;
    return sounds_.contains(name) ||
           (ValidName(name) && std::filesystem::is_regular_file(root_ / (std::string(name) + ".xml"), error));
}

std::filesystem::path SoundLibrary::FileOf(std::string_view name) const {
    if (!ValidName(name)) throw SoundError("\"" + std::string(name) + "\" is not a sound name.");
    auto file = root_ / (std::string(name) + ".xml");
    if (!std::filesystem::is_regular_file(file)) {
        throw SoundError("There is no sound " + std::string(name) + " (" + file.string() + ").");
    }
    return file;
}

const Sound& SoundLibrary::Get(std::string_view name) {
    if (auto found = sounds_.find(name); found != sounds_.end()) return *found->second;
    std::unique_ptr<Sound> sound;
    if (auto pending = pending_.find(name); pending != pending_.end()) {
        std::future<Pcm> samples = std::move(pending->second);
        // Removed before the wait: if the worker failed, samples.get() rethrows its error here and
        // the next Get starts afresh from the file.
        pending_.erase(pending);
        sound = std::make_unique<Sound>(samples.get());
    } else {
        sound = std::make_unique<Sound>(Synthesize(LoadSoundRecipe(FileOf(name))));
    }
    return *sounds_.emplace(std::string(name), std::move(sound)).first->second;
}

void SoundLibrary::Prepare(std::string_view name) {
    if (sounds_.contains(name) || pending_.contains(name) || !Exists(name)) return;
    // The path is worked out on the calling thread and copied into the task, so the worker never
    // touches the library.
    pending_.emplace(std::string(name), std::async(std::launch::async, [file = FileOf(name)] {
                         return Synthesize(LoadSoundRecipe(file));
                     }));
}

}  // namespace ombrel::audio
