#include "match/battle_services.h"

#include "data/session_persistent_data.h"

namespace ombrel::match {

BattleServices& BattleServices::Current() {
    static BattleServices services;
    return services;
}

data::SessionPersistentData& Session() {
    // A battle hosted without a store of its own (a test of the board alone) keeps its flags here.
    static data::SessionPersistentData fallback;
    BattleServices& services = BattleServices::Current();
    return services.session != nullptr ? *services.session : fallback;
}

}  // namespace ombrel::match
