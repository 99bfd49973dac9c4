#pragma once
// A picture in memory: 8-bit RGBA, straight alpha, rows from the top. It is what SVG sprites are
// rasterised into, what the glyph cache packs, and what a screenshot reads back.

#include <cstdint>
#include <filesystem>
#include <glm/vec2.hpp>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/render/color.h"

namespace ombrel::render {

class ImageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Image {
public:
    Image() = default;
    Image(int width, int height, Color fill = colors::Transparent);

    int Width() const { return width_; }
    int Height() const { return height_; }
    glm::ivec2 Size() const { return {width_, height_}; }
    bool Empty() const { return width_ == 0 || height_ == 0; }

    std::span<uint8_t> Pixels() { return pixels_; }
    std::span<const uint8_t> Pixels() const { return pixels_; }
    std::span<uint8_t> Row(int y) { return {pixels_.data() + Stride() * y, Stride()}; }
    std::span<const uint8_t> Row(int y) const { return {pixels_.data() + Stride() * y, Stride()}; }
    size_t Stride() const { return static_cast<size_t>(width_) * 4; }

    Color At(int x, int y) const;
    void Set(int x, int y, Color color);
    void FlipVertically();
    // Copies `source` so that its top-left pixel lands on (x, y); parts outside are cut off.
    void Blit(const Image& source, int x, int y);

    static Image LoadSvgText(const std::string& document, glm::ivec2 size, const std::string& name);
    // Throws ImageError naming the file when it cannot be written.
    void SavePng(const std::filesystem::path& file) const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
};

}  // namespace ombrel::render
