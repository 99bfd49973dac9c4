/*
 * Owns the assets in a vector and finds them through a map from id to vector index. Load runs the
 * providers, which call Add, then closes the set, sorts it by id, rebuilds the indexes and runs
 * the hooks. Lookups by id or identifier go through the map, while a lookup by path scans the
 * vector.
 */
#include "lockstep/asset_database.h"

#include <algorithm>

namespace ombrel::lockstep {

Result<Done> Asset::OnLoaded(const AssetDatabase&) {
    return Success();
}

AssetId AssetDatabase::IdForGuid(std::string_view guid) {
    // 32-bit FNV-1a, folded into the positive range and kept off zero (the null reference).
    std::uint32_t hash = 2166136261u;
    for (const char c : guid) {
        // The cast keeps bytes above 0x7F from being sign-extended where char is signed, which
        // would give another id on such platforms.
        hash ^= static_cast<std::uint8_t>(c);
        hash *= 16777619u;
    }
    const auto id = static_cast<AssetId>(hash & 0x7FFFFFFFu);
    // A hash of 0x80000000 loses its top bit, becomes 0 and is moved to 1. Clashes this causes are
    // caught in Add like any other.
    return id == 0 ? 1 : id;
}

Result<AssetId> AssetDatabase::Add(std::unique_ptr<Asset> asset) {
    if (!asset) return Result<AssetId>::Failure("no asset given");
    if (loaded_)
        return Result<AssetId>::Failure("asset '" + asset->Guid() + "' added after loading finished");
    if (asset->Guid().empty())
        return Result<AssetId>::Failure("an asset from '" + asset->Path() + "' has no identifier");
    const AssetId id = IdForGuid(asset->Guid());
    if (const auto found = byId_.find(id); found != byId_.end()) {
        const Asset& other = *assets_[found->second];
        if (other.Guid() == asset->Guid())
            return Result<AssetId>::Failure("asset '" + asset->Guid() + "' added twice");
        return Result<AssetId>::Failure("assets '" + other.Guid() + "' and '" + asset->Guid() +
                                        "' share the id " + std::to_string(id) + "; rename one");
    }
    // Set only after every check has passed, so a refused asset never enters the map or the
    // vector.
    asset->id_ = id;
    byId_.emplace(id, assets_.size());
    assets_.push_back(std::move(asset));
    return id;
}

Result<Done> AssetDatabase::Load(std::span<const Provider> providers) {
    if (loaded_) return Result<Done>::Failure("the asset database is already loaded");
    for (const Provider& provider : providers) {
        if (Result<Done> added = provider(*this); !added) return added;
    }
    // Later additions from a hook would change what other hooks saw, so the set is closed first.
    loaded_ = true;
    std::sort(assets_.begin(), assets_.end(), [](const auto& a, const auto& b) { return a->Id() < b->Id(); });
    // Sorting moved the assets, so the indexes stored by Add are stale and must be rewritten
    // before a hook calls Find.
    for (std::size_t i = 0; i < assets_.size(); ++i)
        byId_[assets_[i]->Id()] = i;
    for (const auto& asset : assets_) {
        if (Result<Done> hooked = asset->OnLoaded(*this); !hooked) {
            // The set is already closed here, so after a failed hook another Load is refused.
            return Result<Done>::Failure("asset '" + asset->Guid() + "': " + hooked.Error());
        }
    }
    return Success();
}

const Asset* AssetDatabase::Find(AssetId id) const {
    const auto found = byId_.find(id);
    return found == byId_.end() ? nullptr : assets_[found->second].get();
}

const Asset* AssetDatabase::FindByGuid(std::string_view guid) const {
    const Asset* asset = Find(IdForGuid(guid));
    // Two identifiers can hash to one id, so the text is compared too; an unknown identifier must
    // not return the asset that holds its id.
    return asset != nullptr && asset->Guid() == guid ? asset : nullptr;
}

const Asset* AssetDatabase::FindByPath(std::string_view path) const {
    for (const auto& asset : assets_) {
        if (asset->Path() == path) return asset.get();
    }
    return nullptr;
}

std::vector<const Asset*> AssetDatabase::All() const {
    std::vector<const Asset*> all;
    all.reserve(assets_.size());
    for (const auto& asset : assets_)
        all.push_back(asset.get());
    // Before Load has sorted the vector it is still in the order of adding, so the copy is sorted
    // here.
    std::sort(all.begin(), all.end(), [](const Asset* a, const Asset* b) { return a->Id() < b->Id(); });
    return all;
}

}  // namespace ombrel::lockstep
