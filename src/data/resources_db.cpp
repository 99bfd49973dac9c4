/*
 * Builds tables from game keys to picture paths once, then answers lookups from them.
 * InitLoadResources must run first: it walks the arena list and the enumerations, asks `exists`
 * about the arena and chest pictures, and stores either the wanted path or a fallback. The getters
 * then go through Lookup for keyed maps or Piece for numbered lists, and both throw when nothing
 * is stored. Returned references and pointers lead into these tables, so they must not be kept
 * past ClearDictionaries.
 */
#include "data/resources_db.h"

#include "core/enum_names.h"
#include "data/game_meta_data_db.h"

#include <algorithm>
#include <stdexcept>

namespace ombrel::data {
namespace {

// Uses find and not operator[], which could not be used on a const map and would otherwise add an
// empty path for an unknown key. `what` only words the error.
template <class Key>
const std::string& Lookup(const std::map<Key, std::string>& map, Key key, const char* what) {
    auto it = map.find(key);
    if (it == map.end()) throw std::out_of_range(std::string("no ") + what + " for that key");
    return it->second;
}

const std::string& Piece(const std::vector<std::string>& pieces, std::int32_t index, const char* what) {
    // Clamping comes before the cast, since a negative number cast to size_t would become huge and
    // be refused. With 4 pieces, -3 gives piece 0, 3 gives the last one and 4 throws; an empty
    // list throws for any index.
    std::size_t at = static_cast<std::size_t>(std::max(index, 0));
    if (at >= pieces.size()) throw std::out_of_range(std::string("no ") + what + " " + std::to_string(index));
    return pieces[at];
}

// Counts from 0, so a stem of "ShopIcons/coins" with count 4 ends at "ShopIcons/coins3". The paths
// are not checked for existence.
std::vector<std::string> Numbered(std::string_view stem, int count) {
    std::vector<std::string> paths;
    for (int i = 0; i < count; ++i)
        paths.push_back(std::string(stem) + std::to_string(i));
    return paths;
}

// Skips the member by its name, so it works for any described enumeration that calls its empty
// value NONE. As a result NONE has no entry in the maps, and getters that accept it must handle it
// before looking it up.
template <DescribedEnum E, class Fn>
void ForEachButNone(Fn&& fn) {
    ForEachEnumMember<E>([&](E value, std::string_view name) {
        if (name != "NONE") fn(value, std::string(name));
    });
}

}  // namespace

void ResourcesDB::InitLoadResources(const GameMetaDataDB& meta, const ResourceExists& exists) {
    if (loaded_) throw std::logic_error("the picture catalogue is already filled");
    // The fallback path is taken as it is, without asking `exists` about it.
    auto orFallback = [&](std::string path, const char* fallback) {
        return exists(path) ? path : std::string(fallback);
    };
    std::int32_t arenas =
        meta.ArenaRankings ? static_cast<std::int32_t>(meta.ArenaRankings->ArenaRankings.size()) : 0;
    // Without a seasons configuration the league starts past the last arena, so no league icons
    // are stored.
    std::int32_t leagueStart = meta.SeasonsConfig ? meta.SeasonsConfig->ArenaLeagueStart : arenas;

    for (std::int32_t a = 0; a < arenas; ++a)
        arenasIcon_[a] = orFallback("ArenaIcons/Arena_" + std::to_string(a), "ArenaIcons/Arena_0");
    // Keys stay absolute arena numbers: with 12 arenas and a league start of 10, entries 10 and 11
    // are filled. A negative start is raised to 0.
    for (std::int32_t b = std::max(leagueStart, 0); b < arenas; ++b)
        arenasIconSimp_[b] =
            orFallback("ArenaIcons/Simp/Arena_" + std::to_string(b) + "s", "ArenaIcons/Arena_0");
    ForEachButNone<protocol::E_Medals>(
        [&](auto medal, const std::string& name) { medalIcons_[medal] = "MedalIcons/Medal_" + name; });
    ForEachButNone<protocol::E_ChestType>([&](auto chest, const std::string& name) {
        // The closed and opened pictures fall back separately, so a chest may have its own closed
        // picture and the wooden opened one.
        chestsIcon_[chest] = {orFallback("ChestsIcons/" + name, "ChestsIcons/WOODEN"),
                              orFallback("ChestsIcons/" + name + "_O", "ChestsIcons/WOODEN_O")};
    });
    ForEachButNone<protocol::E_GameSubMode>(
        [&](auto mode, const std::string& name) { eventsImages_[mode] = "EventsImages/" + name; });
    ForEachButNone<protocol::E_UnitArchetype>([&](auto archetype, const std::string& name) {
        archetypeImages_[archetype] = "ArchetypeIcons/" + name;
    });
    coinsIcons_ = Numbered("ShopIcons/coins", 4);
    coresIcons_ = Numbered("ShopIcons/cores", 7);
    clanColors_ = Numbered("ClanBadge/Colors/ClanColor", 16);
    clanFrames_ = Numbered("ClanBadge/Frames/ClanFrame", 9);
    clanSymbols_ = Numbered("ClanBadge/Symbols/ClanSymbol", 10);
    // Set last, so an exception during filling leaves the catalogue unloaded and a second attempt
    // overwrites the entries already stored.
    loaded_ = true;
}

// Assigning a fresh object empties every table and resets loaded_ together, which is what allows
// InitLoadResources to run again.
void ResourcesDB::ClearDictionaries() {
    *this = ResourcesDB{};
}

const std::string& ResourcesDB::GetArenaIcon(std::int32_t arena) const {
    return Lookup(arenasIcon_, arena, "arena icon");
}
const std::string& ResourcesDB::GetArenaIconSimp(std::int32_t arena) const {
    return Lookup(arenasIconSimp_, arena, "league arena icon");
}

const std::string& ResourcesDB::GetChestIcon(protocol::E_ChestType type, bool opened) const {
    // NONE was skipped during filling, so without this step it would throw.
    if (type == protocol::E_ChestType::NONE) type = protocol::E_ChestType::WOODEN;
    auto it = chestsIcon_.find(type);
    if (it == chestsIcon_.end()) throw std::out_of_range("no chest picture for that type");
    return opened ? it->second.opened : it->second.normal;
}

const std::string& ResourcesDB::GetEventImage(protocol::E_GameSubMode mode) const {
    return Lookup(eventsImages_, mode, "event picture");
}

const std::string* ResourcesDB::GetArchetypeIcon(protocol::E_UnitArchetype archetype) const {
    if (archetype == protocol::E_UnitArchetype::NONE) return nullptr;
    return &Lookup(archetypeImages_, archetype, "archetype icon");
}

const std::string& ResourcesDB::GetMedalImage(protocol::E_Medals medal) const {
    return Lookup(medalIcons_, medal, "medal picture");
}

const std::string* ResourcesDB::GetResourceIcon(protocol::E_Currencies currency, std::int32_t amount) const {
    // Each threshold belongs to the higher picture: 2499 gives 2 and 2500 gives 3. Amounts below
    // 500, negative ones included, give 0. The tests must run from the largest down, or the first
    // match would hide the others.
    if (currency == protocol::E_Currencies::HARD_CURRENCY) {
        std::int32_t index = amount >= 14000  ? 5
                             : amount >= 6500 ? 4
                             : amount >= 2500 ? 3
                             : amount >= 1200 ? 2
                             : amount >= 500  ? 1
                                              : 0;
        return &GetCoreIcon(index);
    }
    if (currency == protocol::E_Currencies::SOFT_CURRENCY) {
        std::int32_t index = amount >= 100000 ? 2 : amount >= 1000 ? 1 : 0;
        return &GetCoinIcon(index);
    }
    return nullptr;
}

const std::string& ResourcesDB::GetCoinIcon(std::int32_t index) const {
    return Piece(coinsIcons_, index, "coin picture");
}
const std::string& ResourcesDB::GetCoreIcon(std::int32_t index) const {
    return Piece(coresIcons_, index, "core picture");
}
const std::string& ResourcesDB::GetClanColor(std::int32_t index) const {
    return Piece(clanColors_, index, "badge colour");
}
const std::string& ResourcesDB::GetClanFrame(std::int32_t index) const {
    return Piece(clanFrames_, index, "badge frame");
}
const std::string& ResourcesDB::GetClanSymbol(std::int32_t index) const {
    return Piece(clanSymbols_, index, "badge symbol");
}

// Static and independent of the tables, so it works before filling. Other currencies get 1 in all
// four components.
Colour ResourcesDB::GetResourceColor(protocol::E_Currencies currency) {
    if (currency == protocol::E_Currencies::HARD_CURRENCY) return CoresColor;
    if (currency == protocol::E_Currencies::SOFT_CURRENCY) return CoinsColor;
    return Colour{1, 1, 1, 1};
}

}  // namespace ombrel::data
