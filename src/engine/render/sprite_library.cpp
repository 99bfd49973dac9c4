#include "engine/render/sprite_library.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <vector>

#include <glm/common.hpp>

#include "core/file_text.h"

namespace ombrel::render {

namespace {

// Raster sizes are rounded up to 2^(k/4) pixels: at most 19% more pixels than asked for.
constexpr float kStepsPerDoubling = 4;

std::string_view SvgTag(std::string_view document) {
    const auto start = document.find("<svg");
    if (start == std::string_view::npos) return {};
    const auto end = document.find('>', start);
    return document.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

std::string_view Attribute(std::string_view tag, std::string_view name) {
    for (size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
        const bool startsWord = at > 0 && (tag[at - 1] == ' ' || tag[at - 1] == '\n' || tag[at - 1] == '\t');
        size_t p = at + name.size();
        while (p < tag.size() && tag[p] == ' ')
            ++p;
        if (!startsWord || p >= tag.size() || tag[p] != '=') continue;
        ++p;
        while (p < tag.size() && tag[p] == ' ')
            ++p;
        if (p >= tag.size() || (tag[p] != '"' && tag[p] != '\'')) continue;
        const auto close = tag.find(tag[p], p + 1);
        if (close == std::string_view::npos) return {};
        return tag.substr(p + 1, close - p - 1);
    }
    return {};
}

std::vector<float> Numbers(std::string_view text) {
    std::vector<float> numbers;
    size_t p = 0;
    while (p < text.size()) {
        while (p < text.size() && (text[p] == ' ' || text[p] == ','))
            ++p;
        if (p >= text.size()) break;
        float value = 0;
        const auto [end, error] = std::from_chars(text.data() + p, text.data() + text.size(), value);
        if (error != std::errc{}) break;
        numbers.push_back(value);
        p = static_cast<size_t>(end - text.data());
        while (p < text.size() && std::isalpha(static_cast<unsigned char>(text[p])))
            ++p;  // "px"
    }
    return numbers;
}

// Names come from layouts and data; they stay inside the sprite folder.
bool ValidName(std::string_view name) {
    return !name.empty() && name.front() != '/' && name.find("..") == std::string_view::npos;
}

int RoundUpToStep(float pixels) {
    const float clamped = std::max(pixels, 1.0f);
    const float step = std::ceil(std::log2(clamped) * kStepsPerDoubling - 1e-4f);
    return static_cast<int>(std::ceil(std::exp2(step / kStepsPerDoubling)));
}

}  // namespace

SvgInfo ReadSvgInfo(std::string_view document, const std::string& name) {
    const auto tag = SvgTag(document);
    if (tag.empty()) throw ImageError("The sprite " + name + " is not an SVG picture (no <svg> element).");
    SvgInfo info;
    const auto width = Numbers(Attribute(tag, "width"));
    const auto height = Numbers(Attribute(tag, "height"));
    const auto viewBox = Numbers(Attribute(tag, "viewBox"));
    if (width.size() == 1 && height.size() == 1) {
        info.size = {width[0], height[0]};
    } else if (viewBox.size() == 4) {
        info.size = {viewBox[2], viewBox[3]};
    }
    if (info.size.x <= 0 || info.size.y <= 0) {
        throw ImageError("The sprite " + name +
                         " gives no size: its <svg> element needs width and height or a viewBox.");
    }
    const auto slice = Numbers(Attribute(tag, "data-slice"));
    if (slice.size() == 1) {
        info.border = {slice[0], slice[0], slice[0], slice[0]};
    } else if (slice.size() == 4) {
        info.border = {slice[0], slice[1], slice[2], slice[3]};
    } else if (!slice.empty()) {
        throw ImageError("The sprite " + name + " has a data-slice of " + std::to_string(slice.size()) +
                         " numbers; it takes one or four.");
    }
    return info;
}

SpriteLibrary::SpriteLibrary(std::filesystem::path root, TextureAtlas& atlas)
    : root_(std::move(root)), atlas_(atlas) {
    ReadAliases();
}

void SpriteLibrary::ReadAliases() {
    const auto file = root_ / "aliases.txt";
    std::ifstream in(file);
    if (!in) return;
    auto trim = [](std::string_view text) {
        const auto first = text.find_first_not_of(" \t\r");
        if (first == std::string_view::npos) return std::string_view{};
        return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
    };
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        const std::string_view text = trim(std::string_view(line).substr(0, line.find('#')));
        if (text.empty()) continue;
        const auto equals = text.find('=');
        const std::string_view alias = trim(text.substr(0, equals == std::string_view::npos ? 0 : equals));
        const std::string_view target =
            equals == std::string_view::npos ? std::string_view{} : trim(text.substr(equals + 1));
        if (!ValidName(alias) || !ValidName(target)) {
            throw ImageError(file.string() + ":" + std::to_string(number) + ": expected \"alias = sprite\".");
        }
        if (!aliases_.emplace(std::string(alias), std::string(target)).second) {
            throw ImageError(file.string() + ":" + std::to_string(number) + ": " + std::string(alias) +
                             " is named twice.");
        }
    }
}

std::string_view SpriteLibrary::Resolve(std::string_view name) const {
    const auto found = aliases_.find(name);
    return found == aliases_.end() ? name : std::string_view(found->second);
}

std::filesystem::path SpriteLibrary::FileOf(std::string_view name) const {
    return root_ / (std::string(name) + ".svg");
}

bool SpriteLibrary::Exists(std::string_view alias) const {
    const std::string_view name = Resolve(alias);
    if (sources_.contains(name)) return true;
    std::error_code error;
    return ValidName(name) && std::filesystem::is_regular_file(FileOf(name), error);
}

const SpriteLibrary::Source& SpriteLibrary::Load(std::string_view alias) {
    const std::string_view name = Resolve(alias);
    if (auto found = sources_.find(name); found != sources_.end()) return found->second;
    if (!ValidName(name)) {
        throw ImageError("\"" + std::string(name) + "\" is not a sprite name.");
    }
    const auto file = FileOf(name);
    std::optional<std::string> text = ReadWholeFile(file);
    if (!text) throw ImageError("There is no sprite " + std::string(name) + " (" + file.string() + ").");
    Source source{std::move(*text), {}};
    source.info = ReadSvgInfo(source.document, file.string());
    return sources_.emplace(std::string(name), std::move(source)).first->second;
}

const SvgInfo& SpriteLibrary::Info(std::string_view name) {
    return Load(name).info;
}

const Sprite& SpriteLibrary::Get(std::string_view name, float pixelsPerUnit) {
    const auto& info = Load(name).info;
    return GetSized(name, info.size * std::max(pixelsPerUnit, 0.01f));
}

const Sprite& SpriteLibrary::GetSized(std::string_view alias, glm::vec2 pixels) {
    const std::string_view name = Resolve(alias);
    const Source& source = Load(name);
    const glm::vec2 size = source.info.size;
    // Keep the picture's own proportions, sized by whichever side asks for more.
    const float scale = std::max(pixels.x / size.x, pixels.y / size.y);
    const int limit = atlas_.PageSize() - 2;
    const float longest = std::max(size.x, size.y) * scale;
    const float stepped = std::min(static_cast<float>(RoundUpToStep(longest)), static_cast<float>(limit));
    const float rasterScale = stepped / std::max(size.x, size.y);
    const glm::ivec2 raster =
        glm::clamp(glm::ivec2(glm::round(size * rasterScale)), glm::ivec2(1), glm::ivec2(limit));

    std::string key = std::string(name) + "@" + std::to_string(raster.x) + "x" + std::to_string(raster.y);
    if (auto found = rasters_.find(key); found != rasters_.end()) return found->second;
    const Image image = Image::LoadSvgText(source.document, raster, FileOf(name).string());
    const auto region = atlas_.Add(image);
    if (!region) throw ImageError("The sprite atlas is full; " + std::string(name) + " cannot be added.");
    return rasters_.emplace(std::move(key), Sprite{*region, size, source.info.border}).first->second;
}

}  // namespace ombrel::render
