#pragma once
// The small pictures many screens share: arena icons, chest pictures closed and opened, event
// pictures, archetype icons, medals, gold and core packs and the pieces of squad badges. The
// catalogue resolves each key to the resource path to draw once, after the start-up downloads
// (arena icons depend on the arena list), applying the fallbacks for missing pictures; screens
// load the picture by that path. A lookup with a key it does not hold is std::out_of_range.

#include "data/unit_db.h"
#include "protocol/shared_enums.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace ombrel::data {

class GameMetaDataDB;

struct ChestSprites {
    std::string normal;
    std::string opened;
};

class ResourcesDB {
public:
    // Tells whether the game's resources hold a picture at that path.
    using ResourceExists = std::function<bool(std::string_view path)>;

    static constexpr Colour CoinsColor{248 / 255.0f, 203 / 255.0f, 78 / 255.0f, 1};
    static constexpr Colour CoresColor{0, 142 / 255.0f, 252 / 255.0f, 1};

    // Filling twice without clearing is a std::logic_error; it needs the arena list and seasons.
    void InitLoadResources(const GameMetaDataDB& meta, const ResourceExists& exists);
    void ClearDictionaries();
    bool Loaded() const { return loaded_; }

    const std::string& GetArenaIcon(std::int32_t arena) const;
    const std::string& GetArenaIconSimp(std::int32_t arena) const;
    const std::string& GetChestIcon(protocol::E_ChestType type, bool opened) const;  // NONE counts as WOODEN
    const std::string& GetEventImage(protocol::E_GameSubMode mode) const;
    const std::string* GetArchetypeIcon(protocol::E_UnitArchetype archetype) const;  // none for NONE
    const std::string& GetMedalImage(protocol::E_Medals medal) const;
    // The pack picture for an amount of gold or cores; none for other currencies.
    const std::string* GetResourceIcon(protocol::E_Currencies currency, std::int32_t amount) const;
    const std::string& GetCoinIcon(std::int32_t index) const;
    const std::string& GetCoreIcon(std::int32_t index) const;
    // A negative index draws piece 0; one above the range is an error.
    const std::string& GetClanColor(std::int32_t index) const;
    const std::string& GetClanFrame(std::int32_t index) const;
    const std::string& GetClanSymbol(std::int32_t index) const;
    static Colour GetResourceColor(protocol::E_Currencies currency);

private:
    bool loaded_ = false;
    std::map<std::int32_t, std::string> arenasIcon_;
    std::map<std::int32_t, std::string> arenasIconSimp_;
    std::map<protocol::E_ChestType, ChestSprites> chestsIcon_;
    std::map<protocol::E_GameSubMode, std::string> eventsImages_;
    std::map<protocol::E_UnitArchetype, std::string> archetypeImages_;
    std::map<protocol::E_Medals, std::string> medalIcons_;
    std::vector<std::string> coinsIcons_, coresIcons_, clanColors_, clanFrames_, clanSymbols_;
};

}  // namespace ombrel::data
