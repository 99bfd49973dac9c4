// The rivals that the server supplies: the bot of a search that found nobody, the creator of a
// joined room, and the horde's rival.
#include "backend/backend_manager.h"

#include "core/enum_names.h"
#include "data/game_meta_data_db.h"
#include "data/session_persistent_data.h"
#include "protocol/reply_reader.h"

#include <utility>

namespace ombrel::backend {

namespace {

std::function<std::function<void()>(const io::JsonIn&)> RivalAccept(const char* event,
                                                                    BackendManager::RivalReply onDone) {
    return [event, onDone](const io::JsonIn& data) -> std::function<void()> {
        auto rival = protocol::ReadReply<protocol::PlayerJoinedData>(data, event);
        return [onDone, rival = std::move(rival)] { onDone(true, rival); };
    };
}

}  // namespace

void BackendManager::UpdateBattlePlayerJoined(std::int32_t isPlayer, std::string matchID,
                                              std::string gameMode, RivalReply onDone) {
    // A server that predates sub-modes is asked without one, under a name of its own.
    const auto& general = stores_.meta.GeneralGameConfig;
    const bool older = general && general->Retrocompatibility;
    protocol::EventRequest request("UPDATE_BATTLE_PLAYER_JOINED");
    request.Set("IS_PLAYER", isPlayer)
        .Set("MATCH_ID", std::move(matchID))
        .Set("GAME_MODE", std::move(gameMode));
    if (!older) request.Set("GAME_SUBMODE", std::string(EnumName(stores_.session.GAME_SUBMODE)));
    Request(older ? "UpdateBattlePlayerJoinedNoSubmode" : "UpdateBattlePlayerJoined", std::move(request),
            RivalAccept("UPDATE_BATTLE_PLAYER_JOINED", onDone), [onDone] { onDone(false, std::nullopt); });
}

void BackendManager::GetHordeBot(std::string gameMode, std::string gameSubMode, RivalReply onDone) {
    protocol::EventRequest request("GET_HORDE_BOT");
    request.Set("GAME_MODE", std::move(gameMode)).Set("GAME_SUBMODE", std::move(gameSubMode));
    Request("GetHordeBot", std::move(request), RivalAccept("GET_HORDE_BOT", onDone),
            [onDone] { onDone(false, std::nullopt); });
}

}  // namespace ombrel::backend
