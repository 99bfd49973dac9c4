#pragma once
// Sounds by name: "ui/BUTTON_PRESSED" is the recipe assets/sounds/ui/BUTTON_PRESSED.xml, synthesised the
// first time it is asked for and kept. A long track can be prepared ahead on a worker thread, so that the
// frame which first plays it does not stall while it is made.

#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/mixer.h"

namespace ombrel::audio {

class SoundLibrary {
public:
    explicit SoundLibrary(std::filesystem::path root) : root_(std::move(root)) {}

    // Throws SoundError naming the file when the recipe is missing or malformed.
    // Waits for the sound when it is being prepared.
    const Sound& Get(std::string_view name);
    bool Exists(std::string_view name) const;

    // Starts making the sound in the background; a name already made or under way, or one that
    // does not name a recipe, is left for Get (which reports the latter).
    void Prepare(std::string_view name);

private:
    std::filesystem::path FileOf(std::string_view name) const;

    std::filesystem::path root_;
    std::map<std::string, std::unique_ptr<Sound>, std::less<>> sounds_;
    // Only the samples are made away from the main thread; the mixer's chunk is made by Get.
    std::map<std::string, std::future<Pcm>, std::less<>> pending_;
};

}  // namespace ombrel::audio
