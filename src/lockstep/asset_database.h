#pragma once
// The assets a battle reads: unit data, the lane graph, anything a designer owns.
//
// An asset has a text identifier (`Guid`), a path it was loaded from, and a numeric id that frames
// store in place of a pointer. The id is derived from the text identifier alone, so it is the same
// on every device whatever order the assets were added in, and the same across catalogue changes
// that leave the asset's identifier alone; two identifiers that would share an id are refused.
//
// Loading happens in two phases. Providers add assets (the unit catalogue adds one unit asset per
// unit); once every asset is known, each asset's `OnLoaded` hook runs in id order and may resolve
// references to other assets. After that the database is read-only and may be shared by every
// frame of a match.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "lockstep/bit_stream.h"
#include "lockstep/result.h"

namespace ombrel::lockstep {

using AssetId = std::int32_t;

class AssetDatabase;

class Asset {
public:
    virtual ~Asset() = default;
    Asset(const Asset&) = delete;
    Asset& operator=(const Asset&) = delete;

    const std::string& Guid() const { return guid_; }
    const std::string& Path() const { return path_; }
    AssetId Id() const { return id_; }

protected:
    Asset(std::string guid, std::string path) : guid_(std::move(guid)), path_(std::move(path)) {}

    // Runs once every asset of the database is known; resolves references to other assets.
    // A failure is reported as the load's error.
    virtual Result<Done> OnLoaded(const AssetDatabase& database);

private:
    friend class AssetDatabase;
    std::string guid_;
    std::string path_;
    AssetId id_ = 0;
};

// A reference to an asset of type T as frames store it: just the id; 0 is no asset.
template <class T>
struct AssetRef {
    AssetId Id = 0;

    constexpr bool IsNull() const { return Id == 0; }
    constexpr std::int32_t Hash() const { return Id; }
    void Serialize(BitStream& stream) { stream.Serialize(Id); }
    friend constexpr bool operator==(AssetRef, AssetRef) = default;
};

class AssetDatabase {
public:
    // Adds assets during loading.
    using Provider = std::function<Result<Done>(AssetDatabase&)>;

    // The id an identifier maps to: never 0, never negative.
    static AssetId IdForGuid(std::string_view guid);

    // Adds one asset; refused after loading has finished, for an empty or repeated identifier, and
    // when the identifier's id is already taken by another.
    Result<AssetId> Add(std::unique_ptr<Asset> asset);

    // Runs the providers in order, then every asset's load hook; stops at the first error.
    Result<Done> Load(std::span<const Provider> providers = {});
    bool Loaded() const { return loaded_; }

    const Asset* Find(AssetId id) const;
    const Asset* FindByGuid(std::string_view guid) const;
    const Asset* FindByPath(std::string_view path) const;

    template <class T>
    const T* Get(AssetRef<T> ref) const {
        return dynamic_cast<const T*>(Find(ref.Id));
    }
    template <class T>
    const T* GetByGuid(std::string_view guid) const {
        return dynamic_cast<const T*>(FindByGuid(guid));
    }
    template <class T>
    AssetRef<T> RefOf(const T& asset) const {
        return AssetRef<T>{asset.Id()};
    }

    std::size_t Size() const { return assets_.size(); }
    // Every asset in id order.
    std::vector<const Asset*> All() const;

private:
    std::vector<std::unique_ptr<Asset>> assets_;
    std::unordered_map<AssetId, std::size_t> byId_;
    bool loaded_ = false;
};

}  // namespace ombrel::lockstep
