#pragma once
// The player's cards and decks. A deck names its cards by unit id in slot order (a complete deck
// has eight) and its two turrets; the owned cards carry how many copies are held and the level.
// Every record here lists its fields once (BOOST_DESCRIBE_STRUCT) and takes its JSON form from
// that list, with the field names as keys (core/io/json_mapping.h).

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace ombrel::protocol {

struct PlayerDeck {
    std::string DeckID;
    std::string TopTurret;
    std::string BotTurret;
    std::vector<std::string> DeckUnits;
};
BOOST_DESCRIBE_STRUCT(PlayerDeck, (), (DeckID, TopTurret, BotTurret, DeckUnits))

struct PlayerUnitData {
    std::string UnitID;
    std::int32_t UnitAmount = 0;
    std::int32_t UnitLevel = 0;  // in display terms
    bool IsNew = false;
};
BOOST_DESCRIBE_STRUCT(PlayerUnitData, (), (UnitID, UnitAmount, UnitLevel, IsNew))

struct PlayerUnits {
    std::int32_t ActiveDeckID = 0;  // a position in Decks, not a DeckID
    std::vector<PlayerDeck> Decks;
    std::vector<PlayerUnitData> UnlockedUnits;
};
BOOST_DESCRIBE_STRUCT(PlayerUnits, (), (ActiveDeckID, Decks, UnlockedUnits))

// A card with a level, as battles, histories and profiles show it. The field name's spelling is
// part of the format.
struct DeckUnit {
    std::string DeckIUnitID;
    std::int32_t Level = 0;
};
BOOST_DESCRIBE_STRUCT(DeckUnit, (), (DeckIUnitID, Level))

}  // namespace ombrel::protocol
