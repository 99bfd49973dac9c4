/*
 * Finds the font files on disk, opens each at one reference size and answers the questions text
 * layout asks about glyphs. The constructor does the searching and fills the list of files; a
 * font's id is its position in that list, which only grows, so ids stay valid for the library's
 * lifetime. A caller first resolves a character to an id, then passes that id on for metrics,
 * kerning or a handle at a real pixel size. Glyph metrics and sized handles are kept after their
 * first use.
 */
#include "engine/text/font_library.h"

#include <SDL2/SDL_ttf.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "core/log.h"

namespace ombrel::text {

namespace {

// Measuring at 128 pixels keeps rounding of the integer metrics under 1% of a pixel per glyph at
// the sizes the interface uses.
constexpr int kReferencePixels = 128;
// Turns reference pixels into units of font size: an advance of 64 pixels becomes 0.5, which is 20
// units at size 40.
constexpr float kPerPixel = 1.0f / kReferencePixels;

// In the order of the Face enum, whose value indexes faces_; reordering one without the other
// swaps typefaces.
constexpr const char* kFaceFiles[] = {"LeagueSpartan-Black.otf", "Roboto-Regular.ttf", "Roboto-Bold.ttf",
                                      "MaterialIcons-Regular.ttf"};
// In order of preference: Resolve takes the first one that has the character.
constexpr const char* kFallbackFiles[] = {"DejaVuSans.ttf", "DroidSansFallbackFull.ttf",
                                          "DroidSansFallback.ttf"};

// The order matters, because FindFile returns the first match: a font in the user's folder wins
// over one of the same name in a system folder. Empty pieces of the list are skipped, so "/a::/b"
// gives /a/fonts and /b/fonts.
std::vector<std::filesystem::path> XdgFontFolders() {
    std::vector<std::filesystem::path> folders;
    if (const char* home = std::getenv("XDG_DATA_HOME"); home != nullptr && *home != '\0') {
        folders.emplace_back(std::filesystem::path(home) / "fonts");
    }
    std::string dirs = "/usr/local/share:/usr/share";
    if (const char* env = std::getenv("XDG_DATA_DIRS"); env != nullptr && *env != '\0') dirs = env;
    std::stringstream list(dirs);
    for (std::string dir; std::getline(list, dir, ':');) {
        if (!dir.empty()) folders.emplace_back(std::filesystem::path(dir) / "fonts");
    }
    return folders;
}

// Matches the exact file name at any depth. A folder that does not exist is passed over, and an
// error while walking one ends the search there and moves on to the next, without throwing.
std::optional<std::filesystem::path> FindFile(const std::vector<std::filesystem::path>& folders,
                                              std::string_view name) {
    for (const auto& folder : folders) {
        std::error_code error;
        if (!std::filesystem::is_directory(folder, error)) continue;
        for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
             !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
            if (it->path().filename() == name) return it->path();
        }
    }
    return std::nullopt;
}

// The renderer's state is global to the process, so a second library finds it running and does not
// start it again.
void EnsureTtf() {
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        throw FontError(std::string("The font renderer cannot start: ") + TTF_GetError());
    }
}

}  // namespace

FontLibrary::FontLibrary() : FontLibrary(XdgFontFolders()) {}

// A missing face of the game's own stops construction, while a missing fallback is merely left
// out. The faces are added first, so they hold ids 0 to 3 and the fallbacks follow from 4.
FontLibrary::FontLibrary(std::vector<std::filesystem::path> fontFolders) {
    EnsureTtf();
    for (size_t face = 0; face < std::size(kFaceFiles); ++face) {
        const auto path = FindFile(fontFolders, kFaceFiles[face]);
        if (!path) {
            throw FontError(std::string("The font ") + kFaceFiles[face] +
                            " is not installed; install the packages of packages.txt.");
        }
        faces_[face] = Add(*path);
    }
    for (const char* name : kFallbackFiles) {
        if (const auto path = FindFile(fontFolders, name)) fallbacks_.push_back(Add(*path));
    }
    if (fallbacks_.empty())
        log::Warning("No fallback font is installed; text in other scripts will show boxes.");
    LoadIconNames(fontFolders);
}

// The reference handles and the sized ones are separate, so each is closed once. Pointers handed
// out by Open end here.
FontLibrary::~FontLibrary() {
    for (auto& [key, font] : opened_)
        TTF_CloseFont(font);
    for (auto& file : files_)
        TTF_CloseFont(file.reference);
}

FontId FontLibrary::Add(const std::filesystem::path& path) {
    TTF_Font* font = TTF_OpenFont(path.c_str(), kReferencePixels);
    if (font == nullptr) throw FontError("The font " + path.string() + " cannot be read: " + TTF_GetError());
    TTF_SetFontKerning(font, 1);
    files_.push_back({path, font, {}});
    return static_cast<FontId>(files_.size() - 1);
}

// The icon face's names live in the stylesheet shipped beside it, as lines like "home": e88a,
void FontLibrary::LoadIconNames(const std::vector<std::filesystem::path>& folders) {
    // Each folder ends in "fonts", so its parent is the data folder: /usr/share/fonts leads to
    // /usr/share/fonts-material-design-icons-iconfont. Where the stylesheet is absent the stream
    // fails to open and the line loop does not run.
    for (const auto& folder : folders) {
        std::ifstream in(folder.parent_path() / "fonts-material-design-icons-iconfont" / "scss" /
                         "_variables.scss");
        for (std::string line; std::getline(in, line);) {
            const auto open = line.find('"');
            const auto close = line.find('"', open + 1);
            const auto colon = line.find(':', close);
            if (open == std::string::npos || close == std::string::npos || colon == std::string::npos)
                continue;
            // For a line "home": e88a, the number starts after the colon; strtoul skips the space
            // and stops at the comma, giving 0xE88A. It returns 0 when no hex digits follow, which
            // the next check drops along with values beyond Unicode's last code point.
            const auto value = std::strtoul(line.c_str() + colon + 1, nullptr, 16);
            if (value > 0 && value <= 0x10FFFF)
                icons_[line.substr(open + 1, close - open - 1)] = static_cast<char32_t>(value);
        }
        // The first folder that yields names settles it; names from several stylesheets are not
        // mixed.
        if (!icons_.empty()) return;
    }
}

std::optional<char32_t> FontLibrary::Icon(std::string_view name) const {
    if (auto found = icons_.find(name); found != icons_.end()) return found->second;
    return std::nullopt;
}

bool FontLibrary::Provides(FontId font, char32_t c) {
    return TTF_GlyphIsProvided32(files_[static_cast<size_t>(font)].reference, c) != 0;
}

// Control characters such as a newline stay with the face's own font, so they do not start a
// search through the fallbacks. Icons never fall back either, as their code points mean something
// only in the icon face.
FontId FontLibrary::Resolve(Face face, char32_t c) {
    const FontId own = faces_[static_cast<int>(face)];
    if (face == Face::Icons || c < 0x20 || Provides(own, c)) return own;
    for (FontId fallback : fallbacks_) {
        if (Provides(fallback, c)) return fallback;
    }
    return own;
}

LineMetrics FontLibrary::Lines(Face face) {
    TTF_Font* font = files_[static_cast<size_t>(faces_[static_cast<int>(face)])].reference;
    return {TTF_FontAscent(font) * kPerPixel, -TTF_FontDescent(font) * kPerPixel,
            TTF_FontLineSkip(font) * kPerPixel};
}

// A glyph the font cannot measure is stored too, with all metrics zero, so it takes no room and is
// not asked for again.
GlyphMetrics FontLibrary::Glyph(FontId font, char32_t c) {
    FontFile& file = files_[static_cast<size_t>(font)];
    if (auto found = file.glyphs.find(c); found != file.glyphs.end()) return found->second;
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    GlyphMetrics metrics;
    if (TTF_GlyphMetrics32(file.reference, c, &minX, &maxX, &minY, &maxY, &advance) == 0) {
        metrics = {advance * kPerPixel, minX * kPerPixel, maxX * kPerPixel, minY * kPerPixel,
                   maxY * kPerPixel};
    }
    file.glyphs.emplace(c, metrics);
    return metrics;
}

float FontLibrary::Kerning(FontId font, char32_t previous, char32_t c) {
    return TTF_GetFontKerningSizeGlyphs32(files_[static_cast<size_t>(font)].reference, previous, c) *
           kPerPixel;
}

// The library owns the handle, so callers must not close it. The outline is part of the key
// because it is a setting of the handle itself: sharing one handle would give plain glyphs the
// outline last set.
_TTF_Font* FontLibrary::Open(FontId font, int pixels, int outline) {
    const auto key = std::make_tuple(font, pixels, outline);
    if (auto found = opened_.find(key); found != opened_.end()) return found->second;
    TTF_Font* opened = TTF_OpenFont(File(font).c_str(), pixels);
    if (opened == nullptr)
        throw FontError("The font " + File(font).string() + " cannot be read: " + TTF_GetError());
    TTF_SetFontOutline(opened, outline);
    opened_.emplace(key, opened);
    return opened;
}

}  // namespace ombrel::text
