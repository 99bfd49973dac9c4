/*
 * Holds one asset root for the whole program and joins checked names onto it. RootPath picks the
 * root on its first call, so a change to OMBREL_ASSETS after that has no effect. SetRoot replaces
 * it for later Resolve calls, while paths already resolved keep the old root.
 */
#include "engine/assets.h"

#include <cstdlib>
#include <string>

#include "engine/asset_error.h"

namespace ombrel::engine {
namespace {

std::filesystem::path& RootPath() {
    static std::filesystem::path root = [] {
        if (const char* override = std::getenv("OMBREL_ASSETS"); override && *override) {
            return std::filesystem::path(override);
        }
        return std::filesystem::path(OMBREL_ASSET_DIR);
    }();
    return root;
}

}  // namespace

const std::filesystem::path& Assets::Root() {
    return RootPath();
}

void Assets::SetRoot(std::filesystem::path root) {
    RootPath() = std::move(root);
}

bool Assets::IsSafeName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos) return false;
    if (name.find('\0') != std::string_view::npos) return false;
    // Parts are compared whole: "a/../b" is refused, while "a..b" passes as an ordinary name.
    for (const auto& part : std::filesystem::path(name)) {
        if (part == ".." || part == ".") return false;
    }
    return true;
}

std::filesystem::path Assets::Resolve(std::string_view name) {
    if (!IsSafeName(name)) throw AssetError(std::string(name), "not a valid asset name");
    return Root() / std::filesystem::path(name);
}

}  // namespace ombrel::engine
