#pragma once
// Sounds by name: "ui/BUTTON_PRESSED" is the recipe assets/sounds/ui/BUTTON_PRESSED.xml, synthesised the first
// time it is asked for and kept.

#include <filesystem>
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
    const Sound& Get(std::string_view name);
    bool Exists(std::string_view name) const;

private:
    std::filesystem::path root_;
    std::map<std::string, std::unique_ptr<Sound>, std::less<>> sounds_;
};

}  // namespace ombrel::audio
