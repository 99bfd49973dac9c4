#pragma once
// The game's typefaces, found where the system installed them: a heavy display face for titles,
// a plain face (and its bold) for running text, and an icon face. Characters a face lacks come
// from fallback faces (wide-coverage sans, then a face for Chinese, Japanese and Korean), so a
// nickname in any script shows.
//
// Measurements come from each font opened at a fixed reference size and scale linearly; the
// fonts are unhinted, so a layout is the same whatever size its glyphs are rasterised at.

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

struct _TTF_Font;

namespace ombrel::text {

class FontError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class Face { Title, Body, Bold, Icons };

// Index of one font file: a face's own or a fallback.
using FontId = int;

// Vertical metrics per unit of font size (multiply by the size in canvas units).
struct LineMetrics {
    float ascent = 0;
    float descent = 0;  // positive, below the baseline
    float lineHeight = 0;
};

struct GlyphMetrics {
    float advance = 0;  // per unit of size
    // The ink box relative to the pen on the baseline, y up, per unit of size.
    float minX = 0;
    float maxX = 0;
    float minY = 0;
    float maxY = 0;
};

class FontLibrary {
public:
    // Looks in the XDG data folders' "fonts" trees. Throws FontError naming the file of any of
    // the game's own faces that is not installed.
    FontLibrary();
    explicit FontLibrary(std::vector<std::filesystem::path> fontFolders);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The font that draws `c` for `face`: the face's own, or the first fallback that has it, or
    // the face's own when none has it (it then shows its missing-glyph box).
    FontId Resolve(Face face, char32_t c);
    bool Provides(FontId font, char32_t c);
    LineMetrics Lines(Face face);
    GlyphMetrics Glyph(FontId font, char32_t c);
    float Kerning(FontId font, char32_t previous, char32_t c);

    // The font opened at `pixels` (and with an outline of `outline` pixels), for rasterising.
    _TTF_Font* Open(FontId font, int pixels, int outline = 0);
    const std::filesystem::path& File(FontId font) const { return files_[static_cast<size_t>(font)].path; }
    int FontCount() const { return static_cast<int>(files_.size()); }

    // The code point of a named icon of the icon face ("home", "settings"); nothing if unknown.
    std::optional<char32_t> Icon(std::string_view name) const;

private:
    struct FontFile {
        std::filesystem::path path;
        _TTF_Font* reference = nullptr;
        std::map<char32_t, GlyphMetrics> glyphs;
    };

    FontId Add(const std::filesystem::path& path);
    void LoadIconNames(const std::vector<std::filesystem::path>& folders);

    std::vector<FontFile> files_;
    FontId faces_[4] = {};
    std::vector<FontId> fallbacks_;
    std::map<std::tuple<FontId, int, int>, _TTF_Font*> opened_;
    std::map<std::string, char32_t, std::less<>> icons_;
};

}  // namespace ombrel::text
