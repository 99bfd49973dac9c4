// Tutorial progress and the choice of the active deck.

#include "server/handlers/handler_table.h"
#include "server/request_error.h"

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
    if (step == kLastTutorialStep && info.CurrentArena < 1) info.CurrentArena = 1;
    return "{}";
}

std::string UpdateActiveDeck(RequestContext& context) {
    auto& units = context.player.units;
    auto deck = context.Number("DECK_NUMBER", 0, static_cast<std::int64_t>(units.Decks.size()) - 1);
    units.ActiveDeckID = static_cast<std::int32_t>(deck);
    return "{}";
}

}  // namespace

void AddTutorialAndDeckHandlers(HandlerTable& table) {
    table.Add("UPDATE_TUTORIAL_PROGRESS", UpdateTutorialProgress);
    table.Add("UPDATE_ACTIVE_DECK", UpdateActiveDeck);
}

}  // namespace ombrel::server
