/*
 * Matches card ids whatever their letter case. CatalogueId checks a few spellings against the unit
 * catalogue and returns the one it knows, while SameCard compares two ids directly and needs no
 * catalogue.
 */
#include "match/card_ids.h"

#include <algorithm>
#include <cctype>

#include "data/unit_db.h"
#include "match/battle_services.h"

namespace ombrel::match {

namespace {

std::string Cased(std::string_view id, int (*convert)(int)) {
    std::string out(id);
    // The cast to unsigned char matters: the C case functions are undefined for negative values
    // other than EOF.
    std::transform(out.begin(), out.end(), out.begin(),
                   [convert](char c) { return static_cast<char>(convert(static_cast<unsigned char>(c))); });
    return out;
}

bool Has(const data::UnitDB& units, const std::string& id) {
    try {
        static_cast<void>(units.GetUnitData(id));
        return true;
    } catch (const std::out_of_range&) {
        return false;
    }
}

}  // namespace

std::string CatalogueId(std::string_view id) {
    const data::UnitDB* units = BattleServices::Current().units;
    if (units == nullptr) return std::string(id);
    // For "Blaster_T" this tries the id as given, then "BLASTER_T", then "blaster_t"; a mixed-case
    // catalogue id is found only when given exactly.
    for (const std::string& candidate : {std::string(id), Cased(id, ::toupper), Cased(id, ::tolower)}) {
        if (Has(*units, candidate)) return candidate;
    }
    return std::string(id);
}

bool SameCard(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace ombrel::match
