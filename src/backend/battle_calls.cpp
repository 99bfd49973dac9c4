// A battle's calls: registering the match, reporting the result, the history, the replay's id.
#include "backend/backend_manager.h"

#include "core/io/json_mapping.h"
#include "core/log.h"
#include "data/player_db.h"
#include "data/session_persistent_data.h"
#include "protocol/reply_reader.h"

#include <utility>

namespace ombrel::backend {

// Builds the server requests around one battle and turns each reply into store changes and an
// answer to the caller. The result calls fill a record's enum twins from its texts, pass the
// record to the player store, and only then return the closure that hands the record to onDone. A
// failed request answers false or an empty optional instead. One match id ties together
// registering a match, reporting its ordinary or tutorial result and naming its replay; the horde
// result is sent without one. The upload id goes through Admit and Dispatch rather than Request.
void BackendManager::PlayerEnterExitBattle(bool isExit) {
    Presence("PlayerEnterExitBattle", isExit);
}

// The four match values are sent only to the server; nothing is written to the local stores. The
// strings can be moved into the request because the handlers capture only onDone.
void BackendManager::SetPlayerBattle(std::string matchID, std::string gameMode, std::string gameSubMode,
                                     std::int32_t deckId, ReplyCallback<bool> onDone) {
    protocol::EventRequest request("SET_PLAYER_BATTLE");
    request.Set("MATCH_ID", std::move(matchID)).Set("GAME_MODE", std::move(gameMode));
    request.Set("GAME_SUBMODE", std::move(gameSubMode)).Set("DECK_ID", deckId);
    // The reply's content is not read: getting as far as the reply handler already counts as
    // success.
    Request(
        "SetPlayerBattle", std::move(request),
        [onDone](const io::JsonIn&) -> std::function<void()> { return [onDone] { onDone(true); }; },
        [onDone] { onDone(false); });
}

// Shares the PLAYER_BATTLE_ENDED event with the tutorial version below; IS_TUTORIAL tells the two
// apart, 0 here and 1 there.
void BackendManager::SetMatchResultGetRewards(
    std::string gameMode, std::int32_t localVictoryPoints, std::int32_t rivalVictoryPoints,
    std::string matchID, std::int32_t rivalRanking, std::int32_t simID,
    ReplyCallback<std::optional<protocol::BattleResultOutputData>> onDone) {
    protocol::EventRequest request("PLAYER_BATTLE_ENDED");
    request.Set("IS_TUTORIAL", 0).Set("LOCAL_VICTORY_POINTS", localVictoryPoints);
    request.Set("RIVAL_VICTORY_POINTS", rivalVictoryPoints).Set("MATCH_ID", std::move(matchID));
    request.Set("RIVAL_RANKING", rivalRanking).Set("GAME_MODE", std::move(gameMode)).Set("SIM_ID", simID);
    Request(
        "SetMatchResultGetRewards", std::move(request),
        [this, onDone](const io::JsonIn& data) -> std::function<void()> {
            auto record = protocol::ReadReply<protocol::BattleResultOutputData>(data, "PLAYER_BATTLE_ENDED");
            // Each twin is the enum form of the text beside it. They are filled before the store
            // update and before the record is copied for the caller, so both see text and enum
            // together. The last argument gives the field's path.
            io::FillTwin(record.ChestTypeRewardEnum, record.ChestReward, "BattleResultData.ChestReward");
            io::FillTwin(record.MatchResultEnum, record.MatchResult, "BattleResultData.MatchResult");
            io::FillTwin(record.GameModeEnum, record.GameMode, "BattleResultData.GameMode");
            // Whether the match was friendly is taken from the session's last battle result, not
            // from this reply, so the session's value at the moment the reply is handled decides.
            const bool friendly =
                stores_.session.LastBattleResult.GameModeEnum == protocol::E_GameMode::FRIENDLY;
            // The second argument marks a tutorial battle and the third a friendly one; the
            // tutorial version passes true and false.
            stores_.player.UpdatePlayerDataAfterBattle(record, false, friendly);
            // Read after the store update, so an arena change made there is already included. With
            // CurrentArena at 3 the progression event is "PromotionArena3"; without player info
            // the arena is reported as "0".
            const std::string arena =
                stores_.player.playerInfo ? std::to_string(stores_.player.playerInfo->CurrentArena) : "0";
            // Promotion is tested first, so a record with both flags set counts as a promotion.
            // Only a promotion asks for a shop refresh and reports progression; a demotion just
            // sends its event.
            if (record.ArenaPromotion) {
                stores_.session.ForceRefreshShopOnBackToMenu = true;
                Tell("ARENA_PROMOTION", {{"Arena", arena}});
                if (listeners_.analytics) listeners_.analytics->Progression("PromotionArena" + arena);
            } else if (record.ArenaDemotion) {
                Tell("ARENA_DEMOTION", {{"Arena", arena}});
            }
            // The record is captured by value because the local one is gone by the time this
            // closure runs.
            return [onDone, record] { onDone(record); };
        },
        [onDone] { onDone(std::nullopt); });
}

// Sends no rival ranking and no game mode, and a fixed SIM_ID of 0. The reply handler does not
// fill GameModeEnum either, so a caller should not rely on that twin here.
void BackendManager::SetTutorialMatchResultGetRewards(
    std::int32_t localVictoryPoints, std::int32_t rivalVictoryPoints, std::string matchID,
    ReplyCallback<std::optional<protocol::BattleResultOutputData>> onDone) {
    protocol::EventRequest request("PLAYER_BATTLE_ENDED");
    request.Set("IS_TUTORIAL", 1).Set("LOCAL_VICTORY_POINTS", localVictoryPoints);
    request.Set("RIVAL_VICTORY_POINTS", rivalVictoryPoints)
        .Set("MATCH_ID", std::move(matchID))
        .Set("SIM_ID", 0);
    Request(
        "SetTutorialMatchResultGetRewards", std::move(request),
        [this, onDone](const io::JsonIn& data) -> std::function<void()> {
            auto record = protocol::ReadReply<protocol::BattleResultOutputData>(data, "PLAYER_BATTLE_ENDED");
            io::FillTwin(record.ChestTypeRewardEnum, record.ChestReward, "BattleResultData.ChestReward");
            io::FillTwin(record.MatchResultEnum, record.MatchResult, "BattleResultData.MatchResult");
            stores_.player.UpdatePlayerDataAfterBattle(record, true, false);
            log::Debug(std::to_string(record.RankingReward) + " " + record.ChestReward + " " +
                       std::to_string(record.GoldReward));
            return [onDone, record] { onDone(record); };
        },
        // The result screen waits for this answer, so a failure answers too.
        [onDone] { onDone(std::nullopt); });
}

// Uses its own event and record type. The two scores are all that is sent, and no arena change is
// handled.
void BackendManager::SetHordeMatchResultGetRewards(
    std::int32_t localVictoryPoints, std::int32_t rivalVictoryPoints,
    ReplyCallback<std::optional<protocol::BattleHordeResultOutputData>> onDone) {
    protocol::EventRequest request("PLAYER_HORDEBATTLE_ENDED");
    request.Set("LOCAL_VICTORY_POINTS", localVictoryPoints).Set("RIVAL_VICTORY_POINTS", rivalVictoryPoints);
    Request(
        "SetHordeMatchResultGetRewards", std::move(request),
        [this, onDone](const io::JsonIn& data) -> std::function<void()> {
            auto record =
                protocol::ReadReply<protocol::BattleHordeResultOutputData>(data, "PLAYER_HORDEBATTLE_ENDED");
            io::FillTwin(record.MatchResultEnum, record.MatchResult, "BattleHordeResultData.MatchResult");
            io::FillTwin(record.GameModeEnum, record.GameMode, "BattleHordeResultData.GameMode");
            stores_.player.UpdatePlayerDataAfterHordeBattle(record);
            return [onDone, record] { onDone(record); };
        },
        [onDone] { onDone(std::nullopt); });
}

// An empty history is still a success: onDone gets true and a record with no battles. Only a
// failure gives false and no record.
void BackendManager::GetPlayerBattleHistory(
    ReplyCallback<bool, std::optional<protocol::PlayerBattlesOutputData>> onDone) {
    Request(
        "GetPlayerBattleHistory", protocol::EventRequest("GET_PLAYER_BATTLES"),
        [onDone](const io::JsonIn& data) -> std::function<void()> {
            auto record = protocol::ReadReply<protocol::PlayerBattlesOutputData>(data, "GET_PLAYER_BATTLES");
            for (std::size_t i = 0; i < record.PlayerBattlesHistory.size(); ++i) {
                // Taken by reference so that the twins land in the record itself and not in a
                // copy.
                auto& entry = record.PlayerBattlesHistory[i];
                // Names the exact entry for FillTwin: the third battle's mode is
                // "PlayerBattlesHistory[2].GameMode".
                const std::string where = "PlayerBattlesHistory[" + std::to_string(i) + "]";
                io::FillTwin(entry.GameModeEnum, entry.GameMode, where + ".GameMode");
                // A battle may have no sub-mode. An empty text is not looked up, and the twin
                // keeps the value it had after reading.
                if (!entry.GameSubMode.empty())
                    io::FillTwin(entry.GameSubModeEnum, entry.GameSubMode, where + ".GameSubMode");
            }
            return [onDone, record] { onDone(true, record); };
        },
        [onDone] { onDone(false, std::nullopt); });
}

// When Admit refuses, nothing is sent and this method does not call onDone.
void BackendManager::UpdateBattleUploadID(std::string matchID, std::string uploadID,
                                          ReplyCallback<bool> onDone) {
    if (!Admit("UpdateBattleUploadID")) return;
    SendUploadId(std::move(matchID), std::move(uploadID), std::move(onDone));
}

// Does the sending without asking Admit, so a caller that needs that check has to make it first,
// as UpdateBattleUploadID does.
void BackendManager::SendUploadId(std::string matchID, std::string uploadID, ReplyCallback<bool> onDone) {
    protocol::EventRequest request("SET_MATCHREPLAY_UPLOADID");
    request.Set("UPLOAD_ID", std::move(uploadID)).Set("MATCH_ID", std::move(matchID));
    // The version is read from the session when the request is built, not when the battle was
    // played.
    request.Set("SIM_VERSION", stores_.session.SimVersion);
    // Runs under the public method's name, so the operation is called UpdateBattleUploadID
    // whichever way it was started.
    Dispatch(
        "UpdateBattleUploadID", std::move(request), true,
        [onDone](const io::JsonIn&) -> std::function<void()> {
            return [onDone] {
                log::Debug("UPLOAD ID UPDATED ON BACKEND");
                onDone(true);
            };
        },
        [onDone] { onDone(false); });
}

}  // namespace ombrel::backend
