/*
 * Stores pixels in one byte array without padding between rows, and exchanges them with SDL
 * surfaces. An SVG is rasterised to a surface, converted to RGBA and copied in row by row; saving
 * lends the array to a surface instead. Blit cuts to both pictures, whereas At and Set need
 * coordinates inside the picture.
 */
#include "engine/render/image.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "core/file_text.h"

namespace ombrel::render {

namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

uint8_t Byte(float value) {
    // Adding a half before the cast rounds to the nearest step: 0.5 gives 127.5, then 128.
    return static_cast<uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
}

Image FromSurface(SDL_Surface* raw) {
    // RGBA32 means the bytes R, G, B, A in memory on any byte order, as pixels_ holds them. The
    // caller still owns `raw`.
    SurfacePtr converted(SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0));
    if (!converted) throw ImageError(std::string("A picture could not be converted: ") + SDL_GetError());
    Image image(converted->w, converted->h);
    SDL_LockSurface(converted.get());
    for (int y = 0; y < converted->h; ++y) {
        // SDL may pad its rows, so the source advances by pitch and the copy takes only Stride()
        // bytes.
        const auto* source = static_cast<const uint8_t*>(converted->pixels) + y * converted->pitch;
        std::memcpy(image.Row(y).data(), source, image.Stride());
    }
    SDL_UnlockSurface(converted.get());
    return image;
}

}  // namespace

// Negative sizes become 0. Stride() reads width_, which must therefore be declared before pixels_.
Image::Image(int width, int height, Color fill)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      pixels_(Stride() * static_cast<size_t>(height_)) {
    const uint8_t bytes[4] = {Byte(fill.r), Byte(fill.g), Byte(fill.b), Byte(fill.a)};
    for (size_t i = 0; i < pixels_.size(); i += 4)
        std::memcpy(&pixels_[i], bytes, 4);
}

Color Image::At(int x, int y) const {
    const uint8_t* p = &pixels_[Stride() * y + static_cast<size_t>(x) * 4];
    return Color::Rgb8(p[0], p[1], p[2], p[3]);
}

void Image::Set(int x, int y, Color color) {
    uint8_t* p = &pixels_[Stride() * y + static_cast<size_t>(x) * 4];
    p[0] = Byte(color.r);
    p[1] = Byte(color.g);
    p[2] = Byte(color.b);
    p[3] = Byte(color.a);
}

void Image::FlipVertically() {
    // The middle row of an odd height stays put: 5 rows swap 0 with 4 and 1 with 3.
    for (int top = 0, bottom = height_ - 1; top < bottom; ++top, --bottom) {
        std::swap_ranges(Row(top).begin(), Row(top).end(), Row(bottom).begin());
    }
}

void Image::Blit(const Image& source, int x, int y) {
    // Both limits are columns of the source. A picture 10 wide placed at x = -3 on one 5 wide
    // gives left 3 and right 8, so five columns land on 0..4.
    const int left = std::max(0, -x);
    const int right = std::min(source.width_, width_ - x);
    if (right <= left) return;
    for (int row = std::max(0, -y); row < source.height_ && row + y < height_; ++row) {
        std::memcpy(&Row(row + y)[static_cast<size_t>(x + left) * 4],
                    &source.Row(row)[static_cast<size_t>(left) * 4], static_cast<size_t>(right - left) * 4);
    }
}

Image Image::LoadSvgText(const std::string& document, glm::ivec2 size, const std::string& name) {
    SDL_RWops* stream = SDL_RWFromConstMem(document.data(), static_cast<int>(document.size()));
    SurfacePtr surface(IMG_LoadSizedSVG_RW(stream, size.x, size.y));
    // Closed before the result is checked, so a failed load releases the stream too.
    SDL_RWclose(stream);
    if (!surface)
        throw ImageError("The sprite " + name + " is not a readable SVG picture: " + IMG_GetError());
    return FromSurface(surface.get());
}

void Image::SavePng(const std::filesystem::path& file) const {
    // The surface borrows pixels_ and does not free them; the cast only satisfies SDL's signature,
    // as saving just reads.
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(pixels_.data()), width_,
                                                          height_, 32, static_cast<int>(Stride()),
                                                          SDL_PIXELFORMAT_RGBA32));
    if (!surface || IMG_SavePNG(surface.get(), file.c_str()) != 0) {
        throw ImageError("The picture " + file.string() + " cannot be written: " + IMG_GetError());
    }
}

}  // namespace ombrel::render
