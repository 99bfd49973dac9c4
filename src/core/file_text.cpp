/*
 * Copies a binary stream into a string; an empty file yields an empty string, so only failures
 * give nullopt.
 */
#include "core/file_text.h"

#include <fstream>
#include <sstream>

namespace ombrel {

std::optional<std::string> ReadWholeFile(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) return std::nullopt;
    std::ostringstream text;
    text << stream.rdbuf();
    if (stream.bad()) return std::nullopt;
    return text.str();
}

}  // namespace ombrel
