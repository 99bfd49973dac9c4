#pragma once
// The server's rivals for games without a human opponent: the bot of a search that found nobody,
// and the horde's rival. Asked through the backend client's battle calls when it offers them;
// until then the answer is a failure, which the launcher reports as it reports any failed reply.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "protocol/battle_replies.h"

namespace ombrel::match {

using RivalReply = std::function<void(bool, std::optional<protocol::PlayerJoinedData>)>;

template <class Backend>
void RequestPlayerJoined(Backend* backend, std::int32_t isPlayer, const std::string& matchID,
                         const std::string& gameMode, RivalReply onDone) {
    if constexpr (requires { backend->UpdateBattlePlayerJoined(isPlayer, matchID, gameMode, onDone); }) {
        if (backend != nullptr)
            return backend->UpdateBattlePlayerJoined(isPlayer, matchID, gameMode, std::move(onDone));
    }
    onDone(false, std::nullopt);
}

template <class Backend>
void RequestHordeBot(Backend* backend, const std::string& gameMode, const std::string& subMode,
                     RivalReply onDone) {
    if constexpr (requires { backend->GetHordeBot(gameMode, subMode, onDone); }) {
        if (backend != nullptr) return backend->GetHordeBot(gameMode, subMode, std::move(onDone));
    }
    onDone(false, std::nullopt);
}

}  // namespace ombrel::match
