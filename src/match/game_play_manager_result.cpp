// The battle manager after the match: the result screen, the battle's analytics, the replay and
// the way back to the menus.

#include <map>

#include "backend/backend_manager.h"
#include "core/enum_names.h"
#include "core/io/gzip.h"
#include "core/log.h"
#include "data/player_db.h"
#include "data/session_persistent_data.h"
#include "engine/scene/world.h"
#include "match/battle_runner.h"
#include "match/battle_services.h"
#include "match/game_mode_rules.h"
#include "match/game_play_manager.h"
#include "match/player_client.h"
#include "match/tutorial_manager.h"
#include "platform/rooms/room_client.h"

namespace ombrel::match {

namespace {

using protocol::E_GameMode;
using protocol::E_GameResults;

// Decides whether ShowResultScreen fills replayText_, and so whether any later upload has
// something to send. Playing back a replay produces no second one, while a friendly match passes
// all three mode tests and is exported unless the tutorial flag is set.
bool WritesReplay(E_GameMode mode, bool tutorial) {
    return !tutorial && mode != E_GameMode::TEST_DECK && mode != E_GameMode::REPLAY &&
           mode != E_GameMode::HORDE;
}

// Picks the modes whose result screen carries nothing but stars and whose analytics report a
// ranking reward of 0. Horde is absent because it has its own reward record and its own branch in
// ShowResultScreen.
bool WithoutRewards(E_GameMode mode) {
    return mode == E_GameMode::TEST_DECK || mode == E_GameMode::REPLAY || mode == E_GameMode::FRIENDLY ||
           mode == E_GameMode::ONLINE_EVENT || mode == E_GameMode::ONLINE_EVENT_BOT;
}

}  // namespace

// Does nothing when no listener is installed, so callers send their events without checking for
// one.
void GamePlayManager::SendAnalytics(const std::string& name,
                                    const std::map<std::string, std::string>& properties) const {
    if (backend::AnalyticsListener* analytics = BattleServices::Current().analytics)
        analytics->SendEvent(name, properties);
}

// Closes the battle once: the first call sets resultShown_ and later calls return at once, which
// keeps the replay upload, the reward refetch and the analytics from running twice for one match.
void GamePlayManager::ShowResultScreen() {
    if (resultShown_) return;
    resultShown_ = true;
    data::SessionPersistentData& session = Session();
    BattleServices& services = BattleServices::Current();
    const E_GameMode mode = session.GAME_MODE;
    if (WritesReplay(mode, isTutorialMode_)) {
        // The replay has to be taken out before Shutdown ends the runner. The text stays in
        // replayText_ because the guest's delayed upload further down reads it again.
        replayText_ = BattleRunner::Instance().ExportReplay();
        // The host uploads at once and without a check; the guest's turn comes in
        // SaveDelayedReplay.
        if (session.IM_HOST) SaveReplay(false);
    }
    BattleRunner::Instance().Shutdown();
    E_GameResults result = session.LastBattleResult.MatchResultEnum;
    if (services.shell != nullptr) {
        services.shell->StopMusic();
        services.shell->PlayStinger(protocol::E_StingerMusic::ST_RESULT_START, 1.0f);
    }
    ResultScreenData screen;
    // A side's stars are the health its opponent has lost. If both began with 3 and the rival is
    // left with 1, the local player gets 2 stars.
    screen.localStars = PlayerClient::k_initialPlayerHealth - RivalHealth();
    screen.rivalStars = PlayerClient::k_initialPlayerHealth - OwnHealth();
    if (services.hud != nullptr) services.hud->ShowGameplayGUIPanels(false, true);
    std::int32_t rankingReward = 0;
    bool missing = false;
    if (WithoutRewards(mode)) {
        // Nothing to show but the stars.
    } else if (mode == E_GameMode::HORDE) {
        // Horde keeps its outcome in a separate session record, so the result read above is
        // replaced from there once the rewards have arrived.
        missing = session.LastHordeBattleResult.BackEndRewardsMissing;
        if (missing) {
            RefetchPlayerState();
        } else {
            result = session.LastHordeBattleResult.MatchResultEnum;
            screen.coins = session.LastHordeBattleResult.GoldReward;
            screen.cups = 0;
        }
    } else {
        const protocol::BattleResultOutputData& last = session.LastBattleResult;
        rankingReward = last.RankingReward;
        screen.chest = last.ChestTypeRewardEnum;
        screen.coins = last.GoldReward;
        // A tutorial match reports its outcome to the tutorial and uploads no replay; other
        // matches in this branch let the guest schedule its delayed copy.
        if (isTutorialMode_) {
            log::Debug("matchBeginLocalTime ENDED");
            if (TutorialManager* tutorial = TutorialManager::Find())
                tutorial->MatchEnded(result == E_GameResults::VICTORY);
        } else {
            SaveDelayedReplay();
        }
        missing = last.BackEndRewardsMissing;
        // Without rewards from the backend the values copied above are withdrawn: kNoCups takes
        // the place of a cup number, so the screen can tell "unknown" from a real 0. The refetch
        // updates the player store and does not touch this screen.
        if (missing) {
            RefetchPlayerState();
            screen.cups = ResultScreenData::kNoCups;
            screen.coins = 0;
            screen.chest = protocol::E_ChestType::NONE;
        } else {
            screen.cups = rankingReward;
        }
    }
    screen.result = result;
    screen.localNickname = session.LOCAL_PLAYER_NICKNAME;
    screen.rivalNickname = session.RIVAL_PLAYER_NICKNAME;
    if (services.hud != nullptr) services.hud->ShowResults(screen);
    // The whole chain of || is the condition of the ?:, so any one of the three cases sends 0. A
    // reward of 30 is reported as 30 in a ranked match, but as 0 when the backend's rewards are
    // missing.
    SendBattleAnalytics(screen,
                        WithoutRewards(mode) || mode == E_GameMode::HORDE || missing ? 0 : rankingReward);
    // The battle is over: nothing more goes through the room service until the next launch.
    if (platform::rooms::RoomClient* rooms = services.rooms; rooms != nullptr && rooms->IsConnectedAndReady())
        rooms->Disconnect();
}

// Builds one property map and sends it under the event name of the mode's family: ranked, event or
// horde. The remaining modes match no branch and send nothing.
void GamePlayManager::SendBattleAnalytics(const ResultScreenData& screen, std::int32_t rankingReward) const {
    const data::SessionPersistentData& session = Session();
    const E_GameMode mode = session.GAME_MODE;
    // Decides BotID and AdvancedIA below: against a human rival the bot is "NONE" and the flag
    // "false", whatever the session still holds.
    const bool human = mode == E_GameMode::ONLINE || mode == E_GameMode::ONLINE_EVENT;
    std::map<std::string, std::string> properties{
        {"GameMode", ModeName(mode)},
        {"GameSubMode", SubModeName(session.GAME_SUBMODE)},
        {"MatchID", session.MATCH_ID},
        {"MapID", session.MAP_GUID},
        {"Result", std::string(EnumName(screen.result))},
        {"LocalPoints", std::to_string(screen.localStars)},
        {"RivalPoints", std::to_string(screen.rivalStars)},
        {"RankingReward", std::to_string(rankingReward)},
        {"RivalDisconnected", rivalDisconnected_ ? "true" : "false"},
        {"BotID", human ? std::string("NONE") : session.RIVAL_BOT_ID},
        {"AdvancedIA", !human && session.usingAdvancedIA ? "true" : "false"},
    };
    const data::PlayerDB* player = BattleServices::Current().player;
    // The attribution events name a lost or won battle of the mode's family; a draw names none.
    auto attribution = [&screen, this](const std::string& lost, const std::string& won) {
        if (screen.result == E_GameResults::DEFEAT) SendAnalytics(lost, {});
        if (screen.result == E_GameResults::VICTORY) SendAnalytics(won, {});
    };
    if (mode == E_GameMode::ONLINE || mode == E_GameMode::ONLINE_BOT) {
        SendAnalytics("BATTLE_END", properties);
        // The star count is part of the event name, so a victory with 2 stars sends
        // "WonBattle2star". The name is built on a defeat or a draw as well, but is not sent then.
        attribution("LostBattle", "WonBattle" + std::to_string(screen.localStars) + "star");
    } else if (mode == E_GameMode::ONLINE_EVENT || mode == E_GameMode::ONLINE_EVENT_BOT) {
        // When the player's event data is not loaded the three keys are left out instead of being
        // sent as zeros. They have to be added before the send below.
        if (player != nullptr && player->playerEvents) {
            properties["CurrentLoses"] = std::to_string(player->playerEvents->CurrentEventLoses);
            properties["CurrentWins"] = std::to_string(player->playerEvents->CurrentEventWin);
            properties["CurrentWinStreak"] = std::to_string(player->playerEvents->CurrentEventWinStreak);
        }
        SendAnalytics("BATTLE_END_EVENT", properties);
        attribution("LostEventBattle", "WonEventBattle");
    } else if (mode == E_GameMode::HORDE) {
        if (player != nullptr && player->playerHorde) {
            properties["CurrentHordeLevel"] = std::to_string(player->playerHorde->CurrentHordeLevel);
        }
        SendAnalytics("BATTLE_END_HORDE", properties);
        attribution("LostHordeBattle", "WonHordeBattle");
    }
}

// Asks for the player's info and, once that has been parsed, for the chests. A failed reply or a
// parse error in the first step ends the chain with a warning, so the chests are then not
// requested.
void GamePlayManager::RefetchPlayerState() {
    BattleServices& services = BattleServices::Current();
    if (services.backend == nullptr || services.player == nullptr) return;
    // The refresh belongs to the backend client and the store: it outlives the battle scene.
    backend::BackendManager* backend = services.backend;
    data::PlayerDB* player = services.player;
    // The callbacks capture the two pointers by value and not this, so they can run after the
    // manager is gone.
    backend->GetPlayerInfo([backend, player](backend::Document info) {
        if (!info) return log::Warning("Unable to ReGet player info after backend missing match reward");
        // Parse errors are caught here so that they do not escape into whatever runs the callback.
        try {
            player->ParsePlayerInfoData(info->Root());
        } catch (const std::exception& error) {
            return log::Warning(std::string("Unable to read the player info again: ") + error.what());
        }
        backend->GetPlayerChests([player](backend::Document chests) {
            if (!chests)
                return log::Warning("Unable to ReGet player chests after backend missing match reward");
            try {
                player->ParsePlayerChestsData(chests->Root());
            } catch (const std::exception& error) {
                log::Warning(std::string("Unable to read the player chests again: ") + error.what());
            }
        });
    });
}

void GamePlayManager::SaveDelayedReplay() {
    // The guest asks only after the host has had time to store its own copy. The question is the
    // backend client's, with the bytes and the match id, so leaving the result screen at once
    // does not lose it.
    if (!Session().IM_HOST) SaveReplay(true, kGuestReplayCheckDelay);
}

// Compresses replayText_ and hands it to the backend. The text is empty when the mode exported no
// replay, so SaveDelayedReplay can call this without testing the mode; the delay is used only
// together with the check.
void GamePlayManager::SaveReplay(bool withCheck, std::chrono::nanoseconds after) {
    backend::BackendManager* backend = BattleServices::Current().backend;
    if (replayText_.empty() || backend == nullptr) return;
    log::Debug("Replay bytes: " + std::to_string(replayText_.size()));
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(replayText_.data());
    std::vector<std::uint8_t> compressed =
        io::GzipCompress(std::span<const std::uint8_t>(bytes, replayText_.size()));
    // The size is logged before the upload because the buffer is moved away there.
    log::Debug("Compressed replay bytes: " + std::to_string(compressed.size()));
    // The upload belongs to the backend client, with its own copy of the bytes and the match id.
    if (withCheck) {
        backend->UploadReplayWithCheck(std::move(compressed), Session().MATCH_ID, after);
    } else {
        backend->UploadReplay(std::move(compressed), Session().MATCH_ID);
    }
}

// Leaves the battle once; leaving_ turns repeated presses into no-ops. PlayerEnterExitBattle(true)
// is the counterpart of the false that MatchLauncher::StartMatch sends.
void GamePlayManager::LoadMainMenu() {
    if (leaving_) return;
    leaving_ = true;
    BattleServices& services = BattleServices::Current();
    if (services.backend != nullptr) services.backend->PlayerEnterExitBattle(true);
    if (services.shell != nullptr) {
        services.shell->PlayUISound(protocol::E_UISound::BUTTON_PRESSED, 0.4f);
        services.shell->StopMusic();
        services.shell->ShowLoadingScreen(true);
    }
    // Set before the load is scheduled, so the flag is already in the session when the menus come
    // up.
    Session().LastBattleResult.LoadPending = true;
    // The scene changes 0.2 seconds later and not inside this call. Unscaled time keeps that delay
    // independent of the game's time scale.
    Tweening()
        .Call(*this, 0.2f,
              [this] {
                  try {
                      GetWorld().LoadScene("Menus");
                  } catch (const std::exception& error) {
                      log::Error(std::string("The menus could not be loaded: ") + error.what());
                  }
              })
        .SetUnscaled();
}

}  // namespace ombrel::match
