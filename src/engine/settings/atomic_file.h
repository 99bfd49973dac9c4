#pragma once
// Writing a small file so that it is always either the old version or the new one, never half of
// each: the text goes to a temporary file beside it, is flushed to the disk, and replaces the old
// file in one rename. A crash or a full disk in the middle leaves the old file as it was.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace ombrel::engine {

// Returns the reason on failure. The file is readable by its owner only.
std::optional<std::string> WriteFileAtomically(const std::filesystem::path& file, std::string_view contents);

}  // namespace ombrel::engine
