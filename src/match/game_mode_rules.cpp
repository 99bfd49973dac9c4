/*
 * Sorts game modes into groups by fixed comparison, reads the horde path lock from the shared
 * metadata and turns mode values into text, keeping no state of its own.
 */
#include "match/game_mode_rules.h"

#include "core/enum_names.h"
#include "data/game_meta_data_db.h"
#include "match/battle_services.h"

namespace ombrel::match {

using protocol::E_GameMode;

bool IsTutorialMode(E_GameMode mode) {
    return mode == E_GameMode::TUTORIAL1 || mode == E_GameMode::TUTORIAL2 || mode == E_GameMode::TUTORIAL3 ||
           mode == E_GameMode::TUTORIAL4 || mode == E_GameMode::TUTORIAL5;
}

bool IsBotMatch(E_GameMode mode) {
    return mode == E_GameMode::ONLINE_BOT || mode == E_GameMode::ONLINE_EVENT_BOT;
}

bool IsTwoHumanMatch(E_GameMode mode) {
    return mode == E_GameMode::ONLINE || mode == E_GameMode::ONLINE_EVENT || mode == E_GameMode::FRIENDLY;
}

// Does not look at the mode, so a caller must test for HORDE itself. Missing metadata or a missing
// horde configuration counts as unlocked.
bool HordePathLocked() {
    const data::GameMetaDataDB* meta = BattleServices::Current().meta;
    return meta != nullptr && meta->HordeConfig != nullptr && meta->HordeConfig->HordePathLocked;
}

std::string ModeName(E_GameMode mode) {
    return std::string(EnumName(mode));
}

std::string SubModeName(protocol::E_GameSubMode mode) {
    return std::string(EnumName(mode));
}

}  // namespace ombrel::match
