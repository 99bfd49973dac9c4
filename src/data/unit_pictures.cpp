/*
 * Resolves picture paths for the whole catalogue at once, so that the getters only look them up.
 * Load asks `exists` about each candidate path and stores either that path or its fallback, keyed
 * by unit id or by rarity. It must run after the catalogue is built, and again after a rebuild,
 * because the getters throw for keys it has not seen.
 */
#include "data/unit_pictures.h"

#include "core/enum_names.h"

#include <stdexcept>

namespace ombrel::data {

void UnitPictures::Load(const UnitDB& units, const ResourcesDB::ResourceExists& exists) {
    Clear();
    cardBack_ = "UnitIcons/card_back";
    cardBack2_ = "UnitIcons/card_back2";
    for (const auto& unit : units.UnitsData()) {
        std::string icon = "UnitIcons/" + unit.ID;
        icons_[unit.ID] = exists(icon) ? icon : "UnitIcons/default";
        std::string prefab = "PREFABS/" + unit.ID;
        // An entry is stored even without a model, so GetUnitPrefab can tell a known unit with no
        // model from an unknown unit.
        prefabs_[unit.ID] = exists(prefab) ? std::optional<std::string>(prefab) : std::nullopt;
    }
    ForEachEnumMember<protocol::E_CardRarity>([&](protocol::E_CardRarity rarity, std::string_view name) {
        // NONE gets no entry, so asking GetFrameComponent for it throws.
        if (rarity == protocol::E_CardRarity::NONE) return;
        auto pick = [&](const std::string& path, const char* fallback) {
            return exists(path) ? path : std::string(fallback);
        };
        std::string n(name);
        // The order follows the fields of FrameComponents. A missing turret piece falls back to
        // the plain COMMON piece, not to a turret one.
        frames_[rarity] = {pick("UnitFrames/card_frame_" + n, "UnitFrames/card_frame_COMMON"),
                           pick("UnitFrames/frame_overlay_" + n, "UnitFrames/frame_overlay_COMMON"),
                           pick("UnitFrames/turret_frame_" + n, "UnitFrames/card_frame_COMMON"),
                           pick("UnitFrames/turret_overlay_" + n, "UnitFrames/frame_overlay_COMMON")};
    });
}

void UnitPictures::Clear() {
    icons_.clear();
    prefabs_.clear();
    frames_.clear();
}

// The returned reference lasts until the next Load or Clear.
const std::string& UnitPictures::GetUnitIcon(std::string_view id) const {
    auto it = icons_.find(std::string(id));
    if (it == icons_.end()) throw std::out_of_range("no icon for unit \"" + std::string(id) + "\"");
    return it->second;
}

const std::optional<std::string>& UnitPictures::GetUnitPrefab(std::string_view id) const {
    auto it = prefabs_.find(std::string(id));
    if (it == prefabs_.end()) throw std::out_of_range("no model entry for unit \"" + std::string(id) + "\"");
    return it->second;
}

const std::string& UnitPictures::GetFrameComponent(protocol::E_CardRarity rarity, bool frame,
                                                   bool turret) const {
    auto it = frames_.find(rarity);
    if (it == frames_.end()) throw std::out_of_range("no card frame for that rarity");
    if (frame) return turret ? it->second.frame_turret : it->second.frame;
    return turret ? it->second.overlay_turret : it->second.overlay;
}

}  // namespace ombrel::data
