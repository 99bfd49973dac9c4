// Tutorial progress and the decks: their cards, their turrets and the active one.

#include "server/handlers/handler_table.h"
#include "server/request_error.h"
#include "server/squads/squad_notices.h"

#include <algorithm>
#include <string>

namespace ombrel::server {
namespace {

constexpr std::int64_t kLastTutorialStep = 6;

std::string UpdateTutorialProgress(RequestContext& context) {
    auto step = static_cast<std::int32_t>(context.Number("TUTORIAL", 1, kLastTutorialStep));
    protocol::PlayerInfo& info = context.player.info;
    // A repeated report is harmless; going back would replay the tutorial's rewards.
    if (step < info.TutorialStep) throw Refused("the tutorial cannot go back");
    info.TutorialStep = step;
    // Finishing the tutorial opens the first arena; it is reached once and never lowered here.
    if (step == kLastTutorialStep && info.CurrentArena < 1) {
        info.CurrentArena = 1;
        // A promotion like any battle's: a squad the player already joined hears of it.
        TellSquadRanking(context, true);
    }
    return R"({"CurrentArena":)" + std::to_string(info.CurrentArena) + "}";
}

std::string UpdateActiveDeck(RequestContext& context) {
    auto& units = context.player.units;
    auto deck = context.Number("DECK_NUMBER", 0, static_cast<std::int64_t>(units.Decks.size()) - 1);
    units.ActiveDeckID = static_cast<std::int32_t>(deck);
    return "{}";
}

constexpr std::int64_t kDeckSize = 8;

protocol::PlayerDeck& DeckOf(RequestContext& context) {
    auto& decks = context.player.units.Decks;
    auto deck = context.Number("DECK_NUMBER", 0, static_cast<std::int64_t>(decks.size()) - 1);
    return decks[static_cast<std::size_t>(deck)];
}

bool Owns(const RequestContext& context, const std::string& unitId) {
    const auto& owned = context.player.units.UnlockedUnits;
    return std::any_of(owned.begin(), owned.end(), [&](const auto& unit) { return unit.UnitID == unitId; });
}

// An owned catalogue unit of the wanted kind: turrets for turret spots, anything else for cards.
std::string OwnedUnit(RequestContext& context, std::string_view attribute, bool turret) {
    std::string id = context.Text(attribute);
    const protocol::UnitData* unit = context.config.FindUnit(id);
    if (!unit || (unit->Type == "TURRET") != turret) throw Refused(id + " cannot go there");
    if (!Owns(context, id)) throw Refused(id + " is not owned");
    return id;
}

std::string UpdateDeckUnits(RequestContext& context) {
    auto& deck = DeckOf(context);
    std::string unit = OwnedUnit(context, "UNIT_ID", false);
    auto position = static_cast<std::size_t>(context.Number("UNIT_POSITION", 0, kDeckSize - 1));
    // Cards added by a chest are already in the deck; the client's echo of them is harmless.
    if (position < deck.DeckUnits.size() && deck.DeckUnits[position] == unit) return "{}";
    if (std::find(deck.DeckUnits.begin(), deck.DeckUnits.end(), unit) != deck.DeckUnits.end())
        throw Refused(unit + " is already in the deck");
    if (position > deck.DeckUnits.size()) throw Refused("a deck has no gaps");
    if (position == deck.DeckUnits.size())
        deck.DeckUnits.push_back(unit);
    else
        deck.DeckUnits[position] = unit;
    return "{}";
}

std::string SwapDeckUnits(RequestContext& context) {
    auto& deck = DeckOf(context);
    std::string first = context.Text("FIRST_UNIT_ID");
    std::string second = context.Text("SECOND_UNIT_ID");
    auto last = static_cast<std::int64_t>(deck.DeckUnits.size()) - 1;
    auto firstAt = static_cast<std::size_t>(context.Number("FIRST_UNIT_POSITION", 0, last));
    auto secondAt = static_cast<std::size_t>(context.Number("SECOND_UNIT_POSITION", 0, last));
    if (firstAt == secondAt) throw BadRequest("a swap needs two places");
    auto& cards = deck.DeckUnits;
    if (cards[firstAt] == first && cards[secondAt] == second) return "{}";  // already swapped
    // Each card is sent with its new place: the two places must hold each other's card.
    if (cards[firstAt] != second || cards[secondAt] != first)
        throw Refused("the swap does not match the deck");
    std::swap(cards[firstAt], cards[secondAt]);
    return "{}";
}

std::string UpdateDeckTurrets(RequestContext& context) {
    auto& deck = DeckOf(context);
    std::string turret = OwnedUnit(context, "UNIT_ID", true);
    // A swap of the two turrets arrives as two calls, so both spots may hold one turret between them.
    if (context.Number("TURRET_POSITION", 0, 2) == 0)
        deck.TopTurret = turret;
    else
        deck.BotTurret = turret;
    return "{}";
}

}  // namespace

void AddTutorialAndDeckHandlers(HandlerTable& table) {
    table.Add("UPDATE_TUTORIAL_PROGRESS", UpdateTutorialProgress);
    table.Add("UPDATE_ACTIVE_DECK", UpdateActiveDeck);
    table.Add("UPDATE_DECK_UNITS", UpdateDeckUnits);
    table.Add("SWAP_DECK_UNITS", SwapDeckUnits);
    table.Add("UPDATE_DECK_TURRETS", UpdateDeckTurrets);
}

}  // namespace ombrel::server
