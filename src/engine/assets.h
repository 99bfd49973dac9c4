#pragma once
// Where the game's assets live, and the one way to turn an asset name into a file. Names are
// relative ("scenes/Menus.xml"); a name that is absolute or climbs out with ".." is refused, since
// some names (template ids, unit ids) come from downloaded data.

#include <filesystem>
#include <string_view>

namespace ombrel::engine {

class Assets {
public:
    // The folder the program was built with, unless OMBREL_ASSETS names another or SetRoot was called.
    static const std::filesystem::path& Root();
    static void SetRoot(std::filesystem::path root);

    // The file of an asset name; throws AssetError for an unsafe name.
    static std::filesystem::path Resolve(std::string_view name);
    static bool IsSafeName(std::string_view name);
};

}  // namespace ombrel::engine
