#pragma once
// The pictures of the cards: each unit's icon and model, the two card backs and the four frame
// pieces of each rarity. Resolved to resource paths once the catalogue is built, with the
// fallbacks for pictures the game does not have: "UnitIcons/default" for an icon, the COMMON
// frame and overlay for a rarity's missing pieces, and no model for a unit without one.

#include "data/resources_db.h"
#include "data/unit_db.h"
#include "protocol/shared_enums.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace ombrel::data {

struct FrameComponents {
    std::string frame;
    std::string overlay;
    std::string frame_turret;
    std::string overlay_turret;
};

class UnitPictures {
public:
    void Load(const UnitDB& units, const ResourcesDB::ResourceExists& exists);
    void Clear();

    // std::out_of_range for a unit the catalogue did not hold at Load.
    const std::string& GetUnitIcon(std::string_view id) const;
    const std::optional<std::string>& GetUnitPrefab(std::string_view id) const;
    const std::string& GetCardBack(int index) const { return index == 0 ? cardBack_ : cardBack2_; }
    const std::string& GetFrameComponent(protocol::E_CardRarity rarity, bool frame, bool turret) const;

private:
    std::unordered_map<std::string, std::string> icons_;
    std::unordered_map<std::string, std::optional<std::string>> prefabs_;
    std::map<protocol::E_CardRarity, FrameComponents> frames_;
    std::string cardBack_;
    std::string cardBack2_;
};

}  // namespace ombrel::data
