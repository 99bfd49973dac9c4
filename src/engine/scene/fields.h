#pragma once
// The designer values of one component in a scene or template file, read by name. Reading marks a
// field as used; after Configure, any field left unread fails the load with the file and line, and a
// value that does not parse fails the same way.

#include <filesystem>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

namespace ombrel::engine {

class Fields {
public:
    Fields() = default;
    Fields(std::filesystem::path file, int line, std::vector<std::pair<std::string, std::string>> values)
        : file_(std::move(file)), line_(line), values_(std::move(values)) {}

    bool Has(std::string_view name) const;
    std::string Text(std::string_view name, std::string fallback = {}) const;
    int Int(std::string_view name, int fallback = 0) const;
    float Float(std::string_view name, float fallback = 0) const;
    bool Bool(std::string_view name, bool fallback = false) const;
    glm::vec2 Vec2(std::string_view name, glm::vec2 fallback = glm::vec2(0)) const;
    glm::vec3 Vec3(std::string_view name, glm::vec3 fallback = glm::vec3(0)) const;
    glm::vec4 Vec4(std::string_view name, glm::vec4 fallback = glm::vec4(0)) const;
    // A colour written "#RRGGBB" or "#RRGGBBAA".
    glm::vec4 Colour(std::string_view name, glm::vec4 fallback = glm::vec4(1)) const;
    std::string RequireText(std::string_view name) const;

    std::vector<std::string> Unread() const;
    [[noreturn]] void Fail(std::string_view problem) const;
    const std::filesystem::path& File() const { return file_; }
    int Line() const { return line_; }

    // Parses a list of numbers separated by blanks or commas; false when it is not one.
    static bool ParseFloats(std::string_view text, std::span<float> out);

private:
    const std::string* Find(std::string_view name) const;

    std::filesystem::path file_;
    int line_ = 0;
    std::vector<std::pair<std::string, std::string>> values_;
    mutable std::set<std::string, std::less<>> read_;
};

}  // namespace ombrel::engine
