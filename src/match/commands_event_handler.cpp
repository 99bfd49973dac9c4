/*
 * Listens for the battle's processed spawn, drop and spell commands while enabled, and passes each
 * of the local player's cards on to the missions callback by its catalogue ID. All three events
 * lead to Count, which does the filtering.
 */
#include "match/commands_event_handler.h"

#include "core/log.h"
#include "data/session_persistent_data.h"
#include "data/unit_db.h"
#include "match/battle_runner.h"
#include "match/battle_services.h"
#include "sim/events/frame_events.h"

namespace ombrel::match {

void CommandsEventHandler::OnEnable() {
    using namespace sim;
    EventSpawnCommandProcessed::OnRaised().Add(
        Life(), [this](const EventSpawnCommandProcessed& e) { Count(e.playerID().Index(), e.unitCode()); });
    EventDropUnitCommandProcessed::OnRaised().Add(Life(), [this](const EventDropUnitCommandProcessed& e) {
        Count(e.playerID().Index(), e.unitCode());
    });
    EventLaunchSpellCommandProcessed::OnRaised().Add(
        Life(),
        [this](const EventLaunchSpellCommandProcessed& e) { Count(e.playerID().Index(), e.unitCode()); });
}

void CommandsEventHandler::OnDisable() {
    sim::EventSpawnCommandProcessed::OnRaised().Remove(Life());
    sim::EventDropUnitCommandProcessed::OnRaised().Remove(Life());
    sim::EventLaunchSpellCommandProcessed::OnRaised().Remove(Life());
}

void CommandsEventHandler::Count(std::int32_t player, std::int32_t unitCode) {
    const protocol::E_GameMode mode = Session().GAME_MODE;
    // The events name the player they belong to, so the other side's cards have to be dropped
    // here.
    if (player != BattleRunner::Instance().OwnIndex()) return;
    if (mode != protocol::E_GameMode::ONLINE && mode != protocol::E_GameMode::ONLINE_BOT) return;
    const BattleServices& services = BattleServices::Current();
    if (!services.missions.PlayUnit || services.units == nullptr) return;
    try {
        // The event carries a numeric code but the callback takes the catalogue ID. An unknown
        // code is logged and skipped, so the exception does not escape into the event's raiser.
        services.missions.PlayUnit(services.units->GetUnitDataByCode(unitCode).ID);
    } catch (const std::out_of_range&) {
        log::Warning("A played card is missing from the catalogue: " + std::to_string(unitCode));
    }
}

}  // namespace ombrel::match
