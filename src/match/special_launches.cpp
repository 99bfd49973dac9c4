// The launcher's road for a recorded battle: it plays on the same assets as live battles, from
// the recorded start configuration and commands, seen from the side the player had.

#include "core/log.h"
#include "data/session_persistent_data.h"
#include "match/battle_services.h"
#include "match/match_launcher.h"
#include "sim/runtime_config.h"

namespace ombrel::match {

using protocol::E_GameMode;

bool MatchLauncher::LaunchReplayGame(const std::string& replayFileString,
                                     const protocol::BattleHistoryData& battleData, bool invertPlayersData,
                                     bool invertHost) {
    BattleServices& services = BattleServices::Current();
    if (LaunchUnderWay()) return false;
    if (services.shell != nullptr) {
        services.shell->PlayUISound(protocol::E_UISound::MATCH_FOUND, 0.4f);
        services.shell->ShowLoadingScreen(true);
    }
    // A recorded battle comes from the server and is checked whole before anything changes.
    auto fail = [this, &services](const std::string& why) {
        log::Error("The replay cannot be played: " + why);
        if (services.shell != nullptr) services.shell->ShowLoadingScreen(false);
        RaiseError("ReplayDamaged", "ErrorTexts/replay_error", false);
        return false;
    };
    if (replayFileString.empty() || replayFileString.size() > kMaxReplayTextBytes)
        return fail("its size is out of bounds");
    auto replay = lockstep::ReplayFile::FromJson(replayFileString);
    if (!replay) return fail(replay.Error());
    if (replay->Start.PlayerCount != 2) return fail("it is not a battle of two players");
    auto config = sim::RuntimeConfig::FromByteArray(replay->Start.Config);
    if (!config) return fail(config.Error());

    data::SessionPersistentData& session = Session();
    session.GAME_MODE = E_GameMode::REPLAY;
    // Every arena shares one lane map; the history entry's arena names the look to show.
    session.MAP_GUID = MapGUIDForArena(battleData.Arena);
    session.MATCH_ID = battleData.MatchID;
    session.REPLAY_GAME_MODE = battleData.GameModeEnum;
    session.REPLAY_GAME_SUBMODE = battleData.GameSubModeEnum;
    const bool hostSide = !invertPlayersData;
    session.IM_HOST = invertPlayersData ? invertHost : !invertHost;
    session.LOCAL_PLAYER_NICKNAME = hostSide ? battleData.HostNickName : battleData.GuestNickName;
    session.LOCAL_PLAYER_RANKING = hostSide ? battleData.HostRanking : battleData.GuestRanking;
    session.LOCAL_PLAYER_LEVEL = hostSide ? battleData.HostLevel : battleData.GuestLevel;
    session.RIVAL_PLAYER_NICKNAME = hostSide ? battleData.GuestNickName : battleData.HostNickName;
    session.RIVAL_PLAYER_RANKING = hostSide ? battleData.GuestRanking : battleData.HostRanking;
    session.RIVAL_PLAYER_LEVEL = hostSide ? battleData.GuestLevel : battleData.HostLevel;
    if (services.analytics != nullptr) services.analytics->SendEvent("MAIN_REPLAY_LOADED", {});
    gamePrepData_ = GamePrepData{};
    gamePrepData_.Mode = StartMode::Replay;
    gamePrepData_.StartParameters = replay->Start;
    gamePrepData_.PlayerCount = replay->Start.PlayerCount;
    gamePrepData_.GameID = "LOCALREPLAY";
    replay_ = std::move(*replay);
    StartLoadingMapAsync(session.MAP_GUID);
    return true;
}

}  // namespace ombrel::match
