#pragma once
// Reading a whole file into memory: every loader of the game's data, art and settings starts so.

#include <filesystem>
#include <optional>
#include <string>

namespace ombrel {

// The whole file, byte for byte, or nothing when it does not exist or cannot be read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file);

}  // namespace ombrel
