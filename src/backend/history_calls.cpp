// Looking back at battles: another player's friendly battles, the replay TV and one battle by id.
#include "backend/backend_manager.h"

#include "core/enum_names.h"
#include "core/io/json_mapping.h"
#include "protocol/reply_reader.h"

#include <string>
#include <utility>

namespace ombrel::backend {
namespace {

// Writes the enum twins inside the battle it is given, so callers must pass the record's own
// element. The main mode is converted for each battle passed in, while an empty sub-mode is
// skipped and its enum keeps the value it was read with. `where` is the battle's path inside the
// reply.
void FillModes(protocol::BattleHistoryData& battle, const std::string& where) {
    io::FillTwin(battle.GameModeEnum, battle.GameMode, where + ".GameMode");
    if (!battle.GameSubMode.empty())
        io::FillTwin(battle.GameSubModeEnum, battle.GameSubMode, where + ".GameSubMode");
}

}  // namespace

void BackendManager::GetOtherPlayerFriendlyBattles(
    std::string playerID, ReplyCallback<bool, std::optional<protocol::PlayerBattlesOutputData>> onDone) {
    protocol::EventRequest request("GET_PLAYER_BATTLES_TOURNA");
    request.Set("PLAYER_ID", std::move(playerID));
    Request(
        "GetOtherPlayerFriendlyBattles", std::move(request),
        [onDone](const io::JsonIn& data) -> std::function<void()> {
            auto record =
                protocol::ReadReply<protocol::PlayerBattlesOutputData>(data, "GET_PLAYER_BATTLES_TOURNA");
            // The index goes into the path: the third battle is converted as
            // "PlayerBattlesHistory[2].GameMode". This runs before the record is copied into the
            // closure below, so the caller receives the enums already filled.
            for (std::size_t i = 0; i < record.PlayerBattlesHistory.size(); ++i)
                FillModes(record.PlayerBattlesHistory[i], "PlayerBattlesHistory[" + std::to_string(i) + "]");
            return [onDone, record] { onDone(true, record); };
        },
        [onDone] { onDone(false, std::nullopt); });
}

void BackendManager::GetTopBattlesHistory(
    ReplyCallback<bool, std::optional<protocol::OmbrelTVOutputData>> onDone) {
    Request(
        "GetTopBattlesHistory", protocol::EventRequest("GET_TOP_BATTLES"),
        [onDone](const io::JsonIn& data) -> std::function<void()> {
            auto record = protocol::ReadReply<protocol::OmbrelTVOutputData>(data, "GET_TOP_BATTLES");
            for (std::size_t a = 0; a < record.ArenaBattles.size(); ++a) {
                // Held by reference, since filling a copy would leave the record itself unchanged.
                // The second battle of the first arena gets the path
                // "ArenaBattles[0].TopBattles[1].GameMode".
                auto& battles = record.ArenaBattles[a].TopBattles;
                for (std::size_t i = 0; i < battles.size(); ++i)
                    FillModes(battles[i], "ArenaBattles[" + std::to_string(a) + "].TopBattles[" +
                                              std::to_string(i) + "]");
            }
            return [onDone, record] { onDone(true, record); };
        },
        [onDone] { onDone(false, std::nullopt); });
}

void BackendManager::GetMatchInfo(std::string matchID,
                                  ReplyCallback<bool, std::optional<protocol::GetBattleOutputData>> onDone) {
    protocol::EventRequest request("GET_BATTLE_DATA");
    request.Set("BATTLE_ID", std::move(matchID));
    Request(
        "GetMatchInfo", std::move(request),
        [onDone](const io::JsonIn& data) -> std::function<void()> {
            auto record = protocol::ReadReply<protocol::GetBattleOutputData>(data, "GET_BATTLE_DATA");
            // One battle opened from a chat row or a profile: an unknown mode shows as none
            // rather than losing the battle.
            auto& battle = record.BattleData;
            // The text fields are left as received, so a battle whose mode matches no member
            // carries NONE in the enum beside its original name. FillModes is not used here,
            // because this call picks its own fallback.
            battle.GameModeEnum =
                EnumFromName<protocol::E_GameMode>(battle.GameMode).value_or(protocol::E_GameMode::NONE);
            battle.GameSubModeEnum = EnumFromName<protocol::E_GameSubMode>(battle.GameSubMode)
                                         .value_or(protocol::E_GameSubMode::NONE);
            return [onDone, record] { onDone(true, record); };
        },
        [onDone] { onDone(false, std::nullopt); });
}

}  // namespace ombrel::backend
