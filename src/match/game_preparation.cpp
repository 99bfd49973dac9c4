// The match launcher's last steps: the start configuration, the map load in the background and
// the start of the battle's runner, once per launch.

#include <algorithm>

#include "backend/backend_manager.h"
#include "core/log.h"
#include "data/game_meta_data_db.h"
#include "data/player_db.h"
#include "data/session_persistent_data.h"
#include "data/unit_db.h"
#include "engine/scene/scene_load.h"
#include "engine/scene/world.h"
#include "lockstep/local_runner.h"
#include "lockstep/replay_runner.h"
#include "match/battle_assets.h"
#include "match/battle_runner.h"
#include "match/battle_services.h"
#include "match/game_mode_rules.h"
#include "match/match_launcher.h"
#include "sim/battle_simulation.h"
#include "sim/runtime_config.h"

namespace ombrel::match {

namespace {

using lockstep::FP;
using protocol::E_GameMode;
using protocol::E_GameSubMode;

// The configuration values are floats while the simulation's settings are fixed-point, so each one
// is converted here, before the configuration is serialized.
FP Fixed(float value) {
    return FP::FromFloat(value);
}

// Sets both the recording flag inside the simulation's configuration and the one StartSimGame
// gives the runner, so the two agree. It differs from WritesReplay, which decides about exporting
// after the match.
bool Recorded(E_GameMode mode) {
    return !IsTutorialMode(mode) && mode != E_GameMode::TEST_DECK && mode != E_GameMode::BOT_TRAINING &&
           mode != E_GameMode::HORDE;
}

// Draws 32 random hex digits and puts a dash before digits 8, 12, 16 and 20, which gives groups of
// 8-4-4-4-12 and 36 characters in all. Every digit is random, with none reserved for a version.
// Each call advances the generator passed in.
std::string NewGameId(std::mt19937& ids) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 32; ++i) {
        if (i == 8 || i == 12 || i == 16 || i == 20) id += '-';
        id += kHex[std::uniform_int_distribution<int>(0, 15)(ids)];
    }
    return id;
}

}  // namespace

// The first league arena, capped at kArenaCount. A missing configuration or a value of 0 or less
// counts as "no leagues" and gives kArenaCount, so the result is at least 1 and callers may
// subtract 1 to get the last ordinary arena.
std::int32_t MatchLauncher::ArenaLeagueStart() {
    const BattleServices& services = BattleServices::Current();
    return services.meta != nullptr && services.meta->SeasonsConfig &&
                   services.meta->SeasonsConfig->ArenaLeagueStart > 0
               ? std::min(services.meta->SeasonsConfig->ArenaLeagueStart, kArenaCount)
               : kArenaCount;
}

// With leagues starting at 8, arena 9 becomes "Arena7", and a negative arena becomes "Arena0".
std::string MatchLauncher::MapGUIDForArena(std::int32_t arena) {
    // The league arenas have no scenes of their own: they play on the last arena below the leagues.
    return "Arena" + std::to_string(std::clamp(arena, 0, ArenaLeagueStart() - 1));
}

// Picks the map from the current horde in horde mode and otherwise from the player's arena, or
// arena 0 while no player info is loaded. It reads GAME_MODE from the session, so the mode has to
// be stored there before the call.
std::string MatchLauncher::GetCurrentMapGUID() {
    const BattleServices& services = BattleServices::Current();
    const std::int32_t arena = services.player != nullptr && services.player->playerInfo
                                   ? services.player->playerInfo->CurrentArena
                                   : 0;
    if (Session().GAME_MODE == E_GameMode::HORDE && services.meta != nullptr && services.meta->HordeConfig &&
        services.meta->HordesData) {
        const auto& hordes = services.meta->HordeConfig->HordesData;
        // A negative horde number is raised to 0 before the cast, which would otherwise turn it
        // into a huge index. A number past the end of the list falls through to the player's own
        // arena.
        const auto number =
            static_cast<std::size_t>(std::max(0, services.meta->HordesData->CurrentHordeNumber));
        if (number < hordes.size()) {
            // A horde names its own arena; a negative one means any arena below the leagues.
            std::int32_t hordeArena = hordes[number].HordeArena;
            if (hordeArena < 0) hordeArena = RandomInt(0, ArenaLeagueStart());
            return "Arena" + std::to_string(std::clamp(hordeArena, 0, kArenaCount - 1));
        }
    }
    return MapGUIDForArena(arena);
}

std::string MatchLauncher::GetRandomMapGUID() {
    return "Arena" + std::to_string(RandomInt(0, kArenaCount));
}

// Turns the launch parameters into everything the battle needs: it fills the session, builds the
// simulation's configuration, sends the start events, stores the result in gamePrepData_ and
// starts the map load last. StartSimGame later reads gamePrepData_, not these parameters.
void MatchLauncher::PrepareGame(E_GameMode mode, bool holdMatchStart, std::string mapGUID,
                                std::int32_t initialEnergy, std::string rivalName, std::int32_t rivalCups,
                                std::int32_t rivalLevel, E_GameSubMode subMode) {
    BattleServices& services = BattleServices::Current();
    data::SessionPersistentData& session = Session();
    if (services.shell != nullptr) {
        services.shell->PlayUISound(protocol::E_UISound::MATCH_FOUND, 0.4f);
        services.shell->ShowLoadingScreen(true);
    }
    // Null when the store or its info is not there; the local player then gets an empty name,
    // ranking 0 and level 1.
    const protocol::PlayerInfo* info =
        services.player != nullptr ? services.player->playerInfo.get() : nullptr;
    session.LOCAL_PLAYER_NICKNAME = info != nullptr ? info->NickName : std::string();
    session.LOCAL_PLAYER_RANKING = info != nullptr ? info->Ranking : 0;
    session.LOCAL_PLAYER_LEVEL = info != nullptr ? info->Level : 1;
    session.RIVAL_PLAYER_NICKNAME = std::move(rivalName);
    session.RIVAL_PLAYER_RANKING = rivalCups;
    session.RIVAL_PLAYER_LEVEL = rivalLevel;
    session.GAME_MODE = mode;
    session.GAME_SUBMODE = subMode;
    // Event battles replace whatever map the caller passed in.
    if (mode == E_GameMode::ONLINE_EVENT || mode == E_GameMode::ONLINE_EVENT_BOT)
        mapGUID = GetRandomMapGUID();
    // Tested after the event replacement, so both sources of the name pass through it. An unknown
    // name is logged and the match goes on with "Arena0".
    if (!IsArenaName(mapGUID)) {
        log::Error("Not a battle map: " + mapGUID);
        mapGUID = "Arena0";
    }
    session.MAP_GUID = mapGUID;

    // Default values for when the backend's configuration is not loaded. The reference c may point
    // at this object, so it has to live as long as c is used.
    const protocol::GeneralGameConfigData fallback;
    const protocol::GeneralGameConfigData& c = services.meta != nullptr && services.meta->GeneralGameConfig
                                                   ? *services.meta->GeneralGameConfig
                                                   : fallback;
    sim::RuntimeConfig config;
    config.Map = BattleAssets::MapAssetFor(mapGUID);
    config.initialEnergy = initialEnergy;
    config.holdMatchStart = holdMatchStart;
    const bool superSpeed = subMode == E_GameSubMode::SUPER_SPEED;
    // This is a time, so the multiplier divides: a regen time of 4 with a multiplier of 2 becomes
    // 2. A multiplier of 0 or less would divide by zero or turn the time negative, and the
    // standard time is used instead.
    config.k_energyRegenTime = Fixed(superSpeed && c.SuperSpeedEnergyMultiplier > 0
                                         ? c.StandardEnergyRegenTime / c.SuperSpeedEnergyMultiplier
                                         : c.StandardEnergyRegenTime);
    // Speeds are multiplied, unlike the regen time: a base of 1.2 and a units multiplier of 1.5
    // give 1.8. Movement and attack share the same super speed factor, which is 1 in other
    // submodes.
    config.MovementSpeedMultiplier =
        Fixed(c.MovementSpeedMultiplier * (superSpeed ? c.SuperSpeedUnitsMultiplier : 1.0f));
    config.AttackSpeedMultiplier =
        Fixed(c.AttackSpeedMultiplier * (superSpeed ? c.SuperSpeedUnitsMultiplier : 1.0f));
    config.OvertimeAttackSpeedMultiplier = Fixed(c.OvertimeAttackSpeedMultiplier);
    config.OvertimeMovementSpeedMultiplier = Fixed(c.OvertimeMovementSpeedMultiplier);
    config.OvertimeEnergyRegenMultiplier = Fixed(c.OvertimeRegenMultiplier);
    config.OvertimeDisableTurrets = c.OvertimeDisableTurrets;
    config.matchTime = c.MatchTimeSeconds;
    config.doubleElixirTime = c.DoubleEnergyTimeSeconds;
    config.overTimeTime = c.OvertimeSeconds;
    config.maxUnitLevel = services.meta != nullptr ? services.meta->MaxUnitLevel : 0;
    config.RecordingFlags = Recorded(mode) ? sim::RecordingFlags::Input : sim::RecordingFlags::None;
    config.gameMode = ModeName(mode);
    config.gameSubMode = SubModeName(subMode);
    config.Seed = RandomInt(0, 999999999);
    config.RandomNodesTime = Fixed(c.RandomNodesTime);
    config.NuclearTime = Fixed(c.NuclearTime);
    // Clears what an earlier launch left behind. Fields that StartSimGame needs have to be set
    // after this line, or they are lost.
    gamePrepData_ = GamePrepData{};
    if (mode == E_GameMode::HORDE && services.meta != nullptr && services.meta->HordeConfig) {
        const protocol::HordeConfig& horde = *services.meta->HordeConfig;
        const std::int32_t current = services.player != nullptr && services.player->playerHorde
                                         ? services.player->playerHorde->CurrentHordeLevel
                                         : 0;
        // The position within the current horde level. With 5 matches per level, a
        // CurrentHordeLevel of 12 gives step 2; the test for 0 avoids a division by zero and uses
        // the plain value.
        const std::int32_t step = horde.MatchesPerLevel == 0 ? current : current % horde.MatchesPerLevel;
        // Grows by a fixed percentage per step and starts again when the step returns to 0: an
        // increase of 10 at step 2 gives 1 + 0.1 * 2 = 1.2.
        config.HordeEnergyRegenMultiplier = Fixed(
            1.0f + static_cast<float>(horde.EnergyRegenIncreasePerMatch) / 100.0f * static_cast<float>(step));
        config.HordePathLocked = horde.HordePathLocked;
        config.HordeMegabotDecreaseSpeedPercentage = FP::FromInt(horde.MegabotDecreaseSpeedPercentage);
        // Kept a second time because StartSimGame passes it on through BattleOptions, separately
        // from the serialized configuration.
        gamePrepData_.HordeMegabotDecreaseSpeedPercentage = config.HordeMegabotDecreaseSpeedPercentage;
        const auto entry =
            std::find_if(horde.HordesData.begin(), horde.HordesData.end(),
                         [subMode](const protocol::HordeData& d) { return d.HordeModeEnum == subMode; });
        if (entry != horde.HordesData.end()) {
            // Copies the balance row for the rival's level. If no row has that level the four
            // percentages keep their defaults; if several do, the last one wins.
            for (const protocol::BalanceStats& row : entry->HordeBalance) {
                if (row.Level != rivalLevel) continue;
                config.HordeBalanceDamagePercent = FP::FromInt(row.Damage);
                config.HordeBalanceEnergyPercent = FP::FromInt(row.EnergyRegen);
                config.HordeBalanceHPPercent = FP::FromInt(row.HP);
                config.HordeBalanceSpeedPercent = FP::FromInt(row.Speed);
            }
        }
    }
    // Only the two submodes with collectables get a spawn time; the others get 0.
    config.triggerSpawnTime = subMode == E_GameSubMode::ENERGY_SUPPLY ? c.EnergyCollectableSpawnTime
                              : subMode == E_GameSubMode::MEGA_BOT    ? c.MegabotCollectableSpawnTime
                                                                      : 0;
    config.triggersRequired = subMode == E_GameSubMode::MEGA_BOT ? c.MegabotCollectablesRequired : 0;
    config.megabotLevel = session.LOCAL_PLAYER_LEVEL;
    config.NuclearLevel = session.LOCAL_PLAYER_LEVEL;

    // Shared by the start events below; each branch adds its own BotID before sending.
    std::map<std::string, std::string> start{
        {"GameMode", ModeName(mode)},
        {"GameSubMode", SubModeName(subMode)},
        {"MatchID", session.MATCH_ID},
        {"MapID", mapGUID},
        {"LocalLevel", std::to_string(session.LOCAL_PLAYER_LEVEL)},
        {"LocalRanking", std::to_string(session.LOCAL_PLAYER_RANKING)},
        {"PlayerArena", std::to_string(info != nullptr ? info->CurrentArena : 0)},
        {"RivalLevel", std::to_string(rivalLevel)},
        {"RivalRanking", std::to_string(rivalCups)}};
    auto analytics = [&services](const std::string& name, std::map<std::string, std::string> properties) {
        if (services.analytics != nullptr) services.analytics->SendEvent(name, properties);
    };
    const bool event = mode == E_GameMode::ONLINE_EVENT || mode == E_GameMode::ONLINE_EVENT_BOT;
    // Two humans play through the relay, so this branch selects the multiplayer start. The player
    // count comes from the room and keeps its default when there is none.
    if (IsTwoHumanMatch(mode)) {
        start["BotID"] = "NONE";
        analytics(event ? "BATTLE_START_EVENT" : "BATTLE_START", start);
        analytics(event ? "StartEventBattle" : "StartBattle", {});
        gamePrepData_.Mode = StartMode::Multiplayer;
        if (services.rooms != nullptr && services.rooms->CurrentRoom() != nullptr)
            gamePrepData_.PlayerCount = services.rooms->CurrentRoom()->maxPlayers;
    } else if (mode != E_GameMode::BOT_TRAINING) {
        // An identifier that was already assigned is kept. Bot training skips this whole branch
        // and sends no start event.
        if (!matchIDAssigned_) SetMatchID();
        if (mode == E_GameMode::ONLINE_BOT || mode == E_GameMode::ONLINE_EVENT_BOT) {
            start["BotID"] = session.RIVAL_BOT_ID;
            analytics(event ? "BATTLE_START_EVENT" : "BATTLE_START", start);
            analytics(event ? "StartEventBattle" : "StartBattle", {});
        } else if (mode == E_GameMode::TEST_DECK) {
            analytics("TEST_DECK", {});
        } else if (mode == E_GameMode::HORDE) {
            analytics("StartBattleHorde", {});
        }
    }
    gamePrepData_.Recorded = Recorded(mode);
    // The configuration is frozen into bytes here, so a field set on config after this line would
    // not reach the battle.
    gamePrepData_.StartParameters.Config = config.ToByteArray();
    gamePrepData_.StartParameters.PlayerCount = gamePrepData_.PlayerCount;
    gamePrepData_.GameID = NewGameId(ids_);
    // Comes last because the launch goes on by itself from here: once the map is loaded the state
    // can become ready, and gamePrepData_ must be complete by then.
    StartLoadingMapAsync(mapGUID);
}

// Handles failures at the very start of the load; those that show up later are handled in
// MapLoading. Both raise the same error.
void MatchLauncher::StartLoadingMapAsync(std::string mapGUID) {
    try {
        mapLoad_ = GetWorld().LoadSceneInBackground(mapGUID);
        // The map becomes the active scene together with the start of the battle.
        mapLoad_->AllowActivation(false);
    } catch (const std::exception& error) {
        log::Error(std::string("The battle map could not be read: ") + error.what());
        RaiseError("MapLoadFailed", "ErrorTexts/find_game", true);
        return;
    }
    // The routine gets the load and the launch number as they are now, so that it can tell later
    // whether it still belongs to the current launch.
    StartRoutine(MapLoading(mapLoad_, launch_));
}

// The parameters are taken by value because the coroutine outlives the call and needs its own
// copies across each wait.
engine::Routine MatchLauncher::MapLoading(std::shared_ptr<engine::SceneLoad> load, std::uint64_t started) {
    // Activation is held back until the battle starts, so a progress of 0.9 already counts as
    // loaded. A failed load also ends the wait and is sorted out below.
    while (!load->IsDone() && !load->Failed() && load->Progress() < 0.9f)
        co_await engine::WaitFrames{1};
    // A launch reset while its map was loading ends here.
    if (started != launch_ || load != mapLoad_) co_return;
    if (load->Failed()) {
        log::Error("The battle map failed to load: " + load->Error());
        RaiseError("MapLoadFailed", "ErrorTexts/find_game", true);
        co_return;
    }
    OnMapLoadCompleted();
}

void MatchLauncher::OnMapLoadCompleted() {
    // Games with a human rival publish their load flag and wait for the other side's; every game
    // this device plays alone is ready at once.
    if (PublishLoadFlag()) return;
    state_ = State::GameReady;
}

// Starts the battle once per launch, with gamelaunched_ stopping repeated calls. Except in bot
// training, the backend is told that the player has entered a battle; LoadMainMenu reports the way
// out.
void MatchLauncher::StartMatch() {
    if (gamelaunched_) return;
    searchingForOpponent_ = false;
    gamelaunched_ = true;
    BattleServices& services = BattleServices::Current();
    if (!Session().IS_BOT_TRAINING && services.backend != nullptr)
        services.backend->PlayerEnterExitBattle(false);
    StartSimGame();
}

// Creates the runner for the prepared mode and hands it to BattleRunner. A multiplayer start
// leaves early, since StartNetworkGame takes over there and no runner is made here.
void MatchLauncher::StartSimGame() {
    BattleServices& services = BattleServices::Current();
    std::shared_ptr<lockstep::AssetDatabase> assets = BattleAssets::Ensure();
    sim::BattleOptions options;
    options.HordeMegabotDecreaseSpeedPercentage = gamePrepData_.HordeMegabotDecreaseSpeedPercentage;
    lockstep::RunnerOptions runnerOptions;
    runnerOptions.Recording =
        gamePrepData_.Recorded ? lockstep::RecordingFlags::Default : lockstep::RecordingFlags::None;
    std::unique_ptr<lockstep::Runner> runner;
    std::string failure;
    if (gamePrepData_.Mode == StartMode::Multiplayer) {
        // The map is shown once the relay has started both devices on one configuration.
        if (!StartNetworkGame(sim::BattleSimulation::Factory(assets, options), runnerOptions)) {
            RaiseError("RivalDisconnected", "ErrorTexts/rival_error", true);
        }
        return;
    }
    // Both conditions are needed, because the branch dereferences replay_.
    if (gamePrepData_.Mode == StartMode::Replay && replay_.has_value()) {
        auto made = lockstep::ReplayRunner::Create(sim::BattleSimulation::Factory(assets, options), *replay_,
                                                   runnerOptions);
        if (made)
            runner = std::move(*made);
        else
            failure = made.Error();
    } else {
        const bool training = Session().GAME_MODE == E_GameMode::BOT_TRAINING;
        auto made = lockstep::LocalRunner::Create(sim::BattleSimulation::Factory(assets, options),
                                                  gamePrepData_.StartParameters, runnerOptions,
                                                  training ? std::nullopt : std::optional<std::int32_t>(0));
        if (made)
            runner = std::move(*made);
        else
            failure = made.Error();
    }
    // The map held back since StartLoadingMapAsync is released before the runner begins. This also
    // happens when no runner could be made, so the error is raised with the load already let go.
    if (mapLoad_) mapLoad_->AllowActivation(true);
    if (runner == nullptr) {
        log::Error("The battle could not start: " + failure);
        RaiseError("SimulationStartFailed", "ErrorTexts/find_game", true);
        return;
    }
    // Ownership moves to BattleRunner, where ShowResultScreen later exports the replay and shuts
    // the battle down.
    BattleRunner::Instance().Run(std::move(runner));
    static_cast<void>(services);
}

}  // namespace ombrel::match
