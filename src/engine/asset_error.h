#pragma once
// The error every loader raises for a broken or missing asset. Its text always begins with the file,
// so that a designer reading the log knows where to look.

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace ombrel::engine {

class AssetError : public std::runtime_error {
public:
    AssetError(const std::filesystem::path& file, std::string_view problem)
        : std::runtime_error(file.generic_string() + ": " + std::string(problem)), file_(file) {}
    AssetError(const std::filesystem::path& file, int line, std::string_view problem)
        : std::runtime_error(file.generic_string() + ":" + std::to_string(line) + ": " +
                             std::string(problem)),
          file_(file) {}

    const std::filesystem::path& File() const { return file_; }

private:
    std::filesystem::path file_;
};

}  // namespace ombrel::engine
