/*
 * Turns the text values of one component into typed ones. The getters look a field up through
 * Find, which also records its name as read. An absent field gives the fallback (RequireText fails
 * instead), and text that does not parse throws through Fail. Unread lists the names not asked for
 * so far, so it is meaningful only after the getters have run.
 */
#include "engine/scene/fields.h"

#include <charconv>
#include <cstdlib>
#include <span>

#include "engine/asset_error.h"

namespace ombrel::engine {
namespace {

// The whole text must be the number: "12px" stops at the p, short of the end, and fails, as do a
// leading blank, a plus sign and a value too large for int.
bool ParseInt(std::string_view text, int& out) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

// The count must match exactly: for two slots "1, 2" passes, "1" leaves one unfilled and "1 2 3"
// fails at the third. Runs of separators count as one, so "1,,2" is also two numbers. On failure
// out may already be partly written.
bool Fields::ParseFloats(std::string_view text, std::span<float> out) {
    std::size_t filled = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == ',' || text[i] == '\t'))
            ++i;
        if (i == text.size()) break;
        if (filled == out.size()) return false;
        std::size_t j = i;
        while (j < text.size() && text[j] != ' ' && text[j] != ',' && text[j] != '\t')
            ++j;
        auto [end, error] = std::from_chars(text.data() + i, text.data() + j, out[filled]);
        if (error != std::errc() || end != text.data() + j) return false;
        ++filled;
        i = j;
    }
    return filled == out.size();
}

const std::string* Fields::Find(std::string_view name) const {
    // The first of several equal names wins. The read mark goes by name, so the later ones do not
    // show up in Unread.
    for (const auto& [key, value] : values_) {
        if (key == name) {
            read_.emplace(key);
            return &value;
        }
    }
    return nullptr;
}

// Asking counts as reading, so a field that is only tested here is not reported as unread.
bool Fields::Has(std::string_view name) const {
    return Find(name) != nullptr;
}

std::string Fields::Text(std::string_view name, std::string fallback) const {
    const std::string* value = Find(name);
    return value ? *value : fallback;
}

std::string Fields::RequireText(std::string_view name) const {
    const std::string* value = Find(name);
    if (!value) Fail("the field \"" + std::string(name) + "\" is missing");
    return *value;
}

int Fields::Int(std::string_view name, int fallback) const {
    const std::string* value = Find(name);
    if (!value) return fallback;
    int parsed = 0;
    if (!ParseInt(*value, parsed)) Fail("the field \"" + std::string(name) + "\" is not a whole number");
    return parsed;
}

float Fields::Float(std::string_view name, float fallback) const {
    const std::string* value = Find(name);
    if (!value) return fallback;
    float parsed = 0;
    if (!ParseFloats(*value, std::span(&parsed, 1)))
        Fail("the field \"" + std::string(name) + "\" is not a number");
    return parsed;
}

bool Fields::Bool(std::string_view name, bool fallback) const {
    const std::string* value = Find(name);
    if (!value) return fallback;
    if (*value == "true" || *value == "1") return true;
    if (*value == "false" || *value == "0") return false;
    // Other spellings, such as "True", end here; Fail never returns, so no value is needed after
    // it.
    Fail("the field \"" + std::string(name) + "\" is not true or false");
}

glm::vec2 Fields::Vec2(std::string_view name, glm::vec2 fallback) const {
    const std::string* value = Find(name);
    if (!value) return fallback;
    glm::vec2 parsed;
    // Relies on glm keeping x and y next to each other in memory; Vec3 and Vec4 do the same with
    // their components.
    if (!ParseFloats(*value, std::span(&parsed.x, 2)))
        Fail("the field \"" + std::string(name) + "\" is not two numbers");
    return parsed;
}

glm::vec3 Fields::Vec3(std::string_view name, glm::vec3 fallback) const {
    const std::string* value = Find(name);
    if (!value) return fallback;
    glm::vec3 parsed;
    if (!ParseFloats(*value, std::span(&parsed.x, 3))) {
        Fail("the field \"" + std::string(name) + "\" is not three numbers");
    }
    return parsed;
}

glm::vec4 Fields::Vec4(std::string_view name, glm::vec4 fallback) const {
    const std::string* value = Find(name);
    if (!value) return fallback;
    glm::vec4 parsed;
    if (!ParseFloats(*value, std::span(&parsed.x, 4)))
        Fail("the field \"" + std::string(name) + "\" is not four numbers");
    return parsed;
}

glm::vec4 Fields::Colour(std::string_view name, glm::vec4 fallback) const {
    const std::string* value = Find(name);
    if (!value) return fallback;
    const std::string& text = *value;
    // The length is tested first, so an empty text is never indexed, and both lengths leave whole
    // digit pairs after the '#'.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') {
        Fail("the field \"" + std::string(name) + "\" is not a colour like #RRGGBB");
    }
    glm::vec4 colour(1);
    // "#FF8000" gives 255, 128 and 0, stored as 1, about 0.502 and 0; with no fourth pair, alpha
    // keeps the 1 set above.
    for (std::size_t i = 1, c = 0; i < text.size(); i += 2, ++c) {
        int high = HexDigit(text[i]), low = HexDigit(text[i + 1]);
        if (high < 0 || low < 0) Fail("the field \"" + std::string(name) + "\" is not a colour like #RRGGBB");
        colour[static_cast<int>(c)] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return colour;
}

std::vector<std::string> Fields::Unread() const {
    std::vector<std::string> unread;
    for (const auto& [key, value] : values_) {
        if (!read_.contains(key)) unread.push_back(key);
    }
    return unread;
}

void Fields::Fail(std::string_view problem) const {
    throw AssetError(file_, line_, problem);
}

}  // namespace ombrel::engine
