/*
 * Holds the single context through which the battle's views reach the game, and answers look-ups
 * from it. The pointers may be null at any time: each query then falls back to no record, zero or
 * false, and a sound is dropped.
 */
#include "battleview/battle_context.h"

#include <stdexcept>

#include "data/session_persistent_data.h"
#include "data/unit_db.h"

namespace ombrel::battleview {

BattleContext& BattleContext::Current() {
    // Built on the first call and shared by reference, so whatever is installed here is seen by
    // later callers.
    static BattleContext context;
    return context;
}

const protocol::UnitData* BattleContext::FindUnit(std::string_view id) const {
    if (units == nullptr || id.empty()) return nullptr;
    try {
        return &units->GetUnitData(id);
    } catch (const std::out_of_range&) {
        return nullptr;
    }
}

const protocol::UnitData* BattleContext::FindUnitByCode(int code) const {
    if (units == nullptr || code <= 0) return nullptr;
    try {
        return &units->GetUnitDataByCode(code);
    } catch (const std::out_of_range&) {
        return nullptr;
    }
}

int BattleContext::DisplayLevelOffset(std::string_view id) const {
    // A found record also proves that units is set, so the second look-up needs no check.
    return FindUnit(id) != nullptr ? units->GetUnitRarityIncrementalDisplayLevel(id) : 0;
}

bool BattleContext::BotTraining() const {
    return session != nullptr && session->IS_BOT_TRAINING;
}

bool BattleContext::GuestReplay() const {
    return session != nullptr && session->GAME_MODE == protocol::E_GameMode::REPLAY && !session->IM_HOST;
}

bool BattleContext::DevelopmentBuild() const {
    return session != nullptr && session->DevelopmentBuild;
}

void PlaySound(SoundFolder folder, std::string_view name, float volume) {
    // Calling an empty std::function throws, hence the test.
    const auto& play = BattleContext::Current().playSound;
    if (play) play(folder, name, volume);
}

}  // namespace ombrel::battleview
