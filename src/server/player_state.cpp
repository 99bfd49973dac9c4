#include "server/player_state.h"

#include "server/game_config.h"

namespace ombrel::server {

PlayerState NewPlayerState(const GameConfig& config, const std::string& userId, std::int64_t nowMs) {
    const NewPlayerRules& rules = config.newPlayer;
    PlayerState state;
    state.info.PlayerID = userId;
    state.info.SoftCurrency = rules.SoftCurrency;
    state.info.HardCurrency = rules.HardCurrency;
    state.info.Level = 1;
    state.info.TutorialStep = 0;
    state.info.CurrentArena = 0;
    state.info.CreatorCode = "NONE";
    state.info.LastSeen = nowMs;

    state.chests.PlayerID = userId;
    state.chests.Slots.assign(protocol::PlayerChests::kSlotCount,
                              protocol::ChestSlotInfo{"NONE", {}, 0, "IDLE", {}, 0, 0, false});
    state.chests.FreeSlots = protocol::PlayerChests::kSlotCount;
    state.chests.FreeChestNextTimeStamp = nowMs;

    for (std::int32_t i = 0; i < rules.DeckCount; ++i)
        state.units.Decks.push_back({std::to_string(i), rules.TopTurret, rules.BotTurret, rules.DeckUnits});
    for (const auto& id : rules.DeckUnits) state.units.UnlockedUnits.push_back({id, 0, rules.StartingUnitLevel, false});
    state.units.UnlockedUnits.push_back({rules.TopTurret, 0, rules.StartingUnitLevel, false});
    if (rules.BotTurret != rules.TopTurret)
        state.units.UnlockedUnits.push_back({rules.BotTurret, 0, rules.StartingUnitLevel, false});
    return state;
}

}  // namespace ombrel::server
