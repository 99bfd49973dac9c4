#pragma once
// Cards named in the game's own scripts (the tutorial rival's units, the fixed bot deck, the
// learning bot's tables) are looked up in the catalogue whatever their letter case, so a script
// and the downloaded catalogue agree on a card however either spells it.

#include <string>
#include <string_view>

namespace ombrel::match {

// The catalogue's spelling of a card id, or the id itself when the catalogue has no such card.
std::string CatalogueId(std::string_view id);
bool SameCard(std::string_view a, std::string_view b);

}  // namespace ombrel::match
