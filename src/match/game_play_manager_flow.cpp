// The battle manager's reactions to the battle's events: energy and health mirrored into the
// sides, the board's reactions, the start and the end of the match, and the result request.

#include <cmath>

#include "backend/backend_manager.h"
#include "core/log.h"
#include "data/game_meta_data_db.h"
#include "data/player_db.h"
#include "data/session_persistent_data.h"
#include "engine/random.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "lockstep/replay_runner.h"
#include "match/agent_parameters.h"
#include "match/battle_runner.h"
#include "match/battle_services.h"
#include "match/chat_event_handler.h"
#include "match/client_controller_bot.h"
#include "match/directable_path_node.h"
#include "match/game_mode_rules.h"
#include "match/game_play_interaction_manager.h"
#include "match/game_play_manager.h"
#include "match/player_client.h"
#include "match/tutorial_manager.h"
#include "shell/analytics_manager.h"
#include "sim/assets/unit_data_asset.h"
#include "sim/events/frame_events.h"

namespace ombrel::match {

namespace {

using protocol::E_GameMode;

// Player indices are 0 and 1 throughout, so the other side is always 1 - OwnIndex().
std::int32_t OwnIndex() {
    return BattleRunner::Instance().OwnIndex();
}

// A replay watched by the recorded guest shows the sides the other way round.
std::int32_t ShownPlayer(std::int32_t player) {
    // In a replay with IM_HOST false, player 0 becomes 1 and player 1 becomes 0; in every other
    // case the index passes through unchanged.
    const data::SessionPersistentData& session = Session();
    return session.GAME_MODE == E_GameMode::REPLAY && !session.IM_HOST ? 1 - player : player;
}

}  // namespace

// Each handler is registered under Life(), the same key OnDisable removes it by. The lambdas hold
// a bare this, so an event added here also needs its Remove there, or it could still call into a
// manager that has gone.
void GamePlayManager::OnEnable() {
    using namespace sim;
    EventMatchStart::OnRaised().Add(Life(), [this](const EventMatchStart& e) { BeginMatch(e); });
    EventMatchEnd::OnRaised().Add(Life(), [this](const EventMatchEnd& e) { EndMatch(e); });
    EventPlayerEnergyChanged::OnRaised().Add(Life(),
                                             [this](const EventPlayerEnergyChanged& e) { EnergyChanged(e); });
    EventPlayerTakeDamage::OnRaised().Add(Life(),
                                          [this](const EventPlayerTakeDamage& e) { PlayerTakeDamage(e); });
    EventPlayerTurretBuilt::OnRaised().Add(Life(),
                                           [this](const EventPlayerTurretBuilt& e) { PlayerTurretBuilt(e); });
    EventPlayerLaunchDropPod::OnRaised().Add(
        Life(), [this](const EventPlayerLaunchDropPod& e) { PlayerDroppodLaunched(e); });
    EventPlayerLaunchSpell::OnRaised().Add(
        Life(), [this](const EventPlayerLaunchSpell& e) { PlayerSpellLaunched(e); });
    EventPlayerUnitSpawned::OnRaised().Add(Life(),
                                           [this](const EventPlayerUnitSpawned& e) { PlayerUnitSpawned(e); });
    EventDoubleElixir::OnRaised().Add(Life(),
                                      [this](const EventDoubleElixir& e) { DoubleElixirRegenTime(e); });
    EventOvertime::OnRaised().Add(Life(), [this](const EventOvertime& e) { Overtime(e); });
}

// Must name the same ten events as OnEnable. One left out would stay subscribed and be added again
// at the next enable.
void GamePlayManager::OnDisable() {
    using namespace sim;
    EventMatchStart::OnRaised().Remove(Life());
    EventMatchEnd::OnRaised().Remove(Life());
    EventPlayerEnergyChanged::OnRaised().Remove(Life());
    EventPlayerTakeDamage::OnRaised().Remove(Life());
    EventPlayerTurretBuilt::OnRaised().Remove(Life());
    EventPlayerLaunchDropPod::OnRaised().Remove(Life());
    EventPlayerLaunchSpell::OnRaised().Remove(Life());
    EventPlayerUnitSpawned::OnRaised().Remove(Life());
    EventDoubleElixir::OnRaised().Remove(Life());
    EventOvertime::OnRaised().Remove(Life());
}

// A missing client counts as full health, so a side that was never set up does not read as beaten
// when the result is computed.
std::int32_t GamePlayManager::OwnHealth() const {
    const PlayerClient* own = ClientOf(OwnIndex());
    return own != nullptr ? own->GetHealth() : PlayerClient::k_initialPlayerHealth;
}

std::int32_t GamePlayManager::RivalHealth() const {
    const PlayerClient* rival = ClientOf(1 - OwnIndex());
    return rival != nullptr ? rival->GetHealth() : PlayerClient::k_initialPlayerHealth;
}

// The sign of the amount picks the direction: a gain goes to AddEnergy, a loss to RemoveEnergy.
// The side is chosen by comparing the event's player with this device's index, and a side without
// a client is skipped.
void GamePlayManager::EnergyChanged(const sim::EventPlayerEnergyChanged& e) {
    const std::int32_t amount = e.EnergyAmmount();
    if (amount == 0) return;
    const bool own = e.PlayerID().Index() == OwnIndex();
    PlayerClient* client = own ? localClient_.Get() : rivalClient_.Get();
    if (client == nullptr) return;
    if (amount > 0) {
        client->AddEnergy(amount, e.KeepProgress(), own);
    } else {
        // The amount is passed on with its sign: a loss of 3 arrives as -3, not 3.
        client->RemoveEnergy(amount, e.KeepProgress(), own);
    }
}

void GamePlayManager::DoubleElixirRegenTime(const sim::EventDoubleElixir&) {
    if (BattleHud* hud = BattleServices::Current().hud) hud->SetEnergyx2();
}

// Rolls once for whether a chat message comes at all, then picks its delay in whole seconds and
// its button, and leaves the sending to a delayed call.
void GamePlayManager::ScheduleFakeChat(int chancePercent, int minSeconds, int maxSeconds) {
    // The upper bound is taken as excluded, so a chance of 20 lets the draws 0 to 19 through and
    // stops 20 to 99.
    if (engine::Random::Range(0, 100) >= chancePercent) return;
    // The + 1 brings maxSeconds itself into the draw: a call with 3 and 4 waits either 3 or 4
    // seconds.
    const float delay = static_cast<float>(engine::Random::Range(minSeconds, maxSeconds + 1));
    const BattleHud* hud = BattleServices::Current().hud;
    const std::int32_t buttons = hud != nullptr ? hud->ChatButtonCount() : 6;
    // With no buttons the bound is raised to 1, so the range is never empty and message 0 is
    // chosen.
    const std::int32_t message = engine::Random::Range(0, std::max(1, buttons));
    // Tied to the scene's manager: a message due after the battle scene has gone is never sent,
    // and the chat handler sends nothing once the runner has stopped.
    Tweening().Call(*this, delay, [this, message] {
        // The handler is checked when the message falls due, not when it is planned, since it may
        // have gone in between.
        if (chat_) chat_->SendFakeChatMessage(message);
    });
}

// One event stands for one lost point of health. The client's health is lowered first, and the
// health left then tells which turret falls, so the order of the steps below matters.
void GamePlayManager::PlayerTakeDamage(const sim::EventPlayerTakeDamage& e) {
    BattleServices& services = BattleServices::Current();
    if (services.board != nullptr) services.board->ShakeCamera(0.35f, 0.6f, 15);
    const std::int32_t p = ShownPlayer(e.PlayerID().Index());
    // Once EndMatch has cleared matchRunning_, a last hit from the same tick still lowers health
    // but plans no more chat.
    if (IsBotMatch(Session().GAME_MODE) && matchRunning_) ScheduleFakeChat(20, 3, 4);
    // The flag is true when the side that was hit is not this device's own, that is, when the own
    // side scored.
    if (services.hud != nullptr) services.hud->AddScorePoint(p != OwnIndex());
    PlayerClient* client = ClientOf(p);
    if (client == nullptr) return;
    const E_Owner side = p == 0 ? E_Owner::LOCAL : E_Owner::RIVAL;
    // The base is shown destroyed only when DecreaseHealth returns true; the side comes from the
    // shown player, not from who owns the device.
    if (client->DecreaseHealth(1, p) && services.board != nullptr) services.board->BaseDestroyed(side);
    // Read after the decrease, as the two comparisons below count the points already lost. If
    // sides began with 3, a health of 2 would take the top turret and 1 the bottom one.
    const std::int32_t health = client->GetHealth();
    using sim::E_TurretLoc;
    std::optional<E_TurretLoc> lost;
    if (health + 1 == PlayerClient::k_initialPlayerHealth)
        lost = p == 0 ? E_TurretLoc::LOCAL_TOP : E_TurretLoc::RIVAL_TOP;
    if (health + 2 == PlayerClient::k_initialPlayerHealth)
        lost = p == 0 ? E_TurretLoc::LOCAL_BOT : E_TurretLoc::RIVAL_BOT;
    // From the third lost point on no turret is tied to the hit, so nothing more falls here.
    if (!lost) return;
    if (services.board != nullptr) services.board->DestroyPlayerTurret(*lost, side);
    // Only the controller of shown player 1 is told which turret it lost; player 0's hears nothing
    // from here.
    if (p == 1 && client->GetController() != nullptr) client->GetController()->OnBaseTurretDestroyed(*lost);
}

// The own side's spot also loses its build button, while for the rival only the controller is
// told. Either controller may be missing.
void GamePlayManager::PlayerTurretBuilt(const sim::EventPlayerTurretBuilt& e) {
    const sim::E_TurretLoc loc = e.TurretLoc();
    if (e.PlayerID().Index() == OwnIndex()) {
        if (BattleHud* hud = BattleServices::Current().hud) hud->EnableTurretButton(loc, false);
        if (ClientController* controller = GetPlayerClientController(E_Owner::LOCAL))
            controller->OnTurretBuilt(loc);
        return;
    }
    if (ClientController* controller = GetPlayerClientController(E_Owner::RIVAL))
        controller->OnTurretBuilt(loc);
}

void GamePlayManager::PlayerDroppodLaunched(const sim::EventPlayerLaunchDropPod& e) {
    BattleServices& services = BattleServices::Current();
    if (services.shell != nullptr) services.shell->PlaySpawnSound(protocol::E_SpawnSFX::DROPPOD_O, 1.0f);
    if (services.board == nullptr) return;
    // Compares two yes-or-no answers. With the normal camera player 0 is near (true == true); with
    // the inverted one player 1 is near (false == false), and player 0 is far.
    const bool nearSide = (e.PlayerID().Index() == 0) == !Session().invertedCamera;
    // The simulation's plane is flat: its Y becomes the scene's Z, and the scene's own Y is a
    // fixed height of 19.
    services.board->InitDropPod(
        nearSide, glm::vec3(e.LaunchPositionX().AsFloat(), 19.0f, e.LaunchPositionY().AsFloat()));
}

void GamePlayManager::PlayerSpellLaunched(const sim::EventPlayerLaunchSpell& e) {
    const auto& assets = BattleServices::Current().battleAssets;
    // If the asset table or the entry is missing, the id stays empty, and the log line and
    // InitSpell below both work with that empty id.
    const sim::UnitDataAsset* data = assets != nullptr ? assets->Get(e.UnitData()) : nullptr;
    const std::string id = data != nullptr ? data->ID : std::string();
    // Both a missing runner session and an unmeasured ping end up as no value, which the log line
    // prints as 0.
    const auto ping = BattleRunner::Instance().Current() != nullptr
                          ? BattleRunner::Instance().Current()->PingMilliseconds()
                          : std::nullopt;
    log::Debug("Launched Spell ID: " + id + "Ping: " + std::to_string(ping.value_or(0)));
    BattleBoard* board = BattleServices::Current().board;
    if (board == nullptr) return;
    const glm::vec3 at(e.LaunchPositionX().AsFloat(), 19.0f, e.LaunchPositionY().AsFloat());
    // A spell without a view is only logged: the battle itself does not depend on it being drawn.
    if (!board->InitSpell(id, e.PlayerID().Index(), at))
        log::Error("The spell " + id + " has no view template.");
}

void GamePlayManager::PlayerUnitSpawned(const sim::EventPlayerUnitSpawned& e) {
    BattleBoard* board = BattleServices::Current().board;
    if (board == nullptr) return;
    const std::int32_t player = e.PlayerID().Index();
    // The flash sits 0.2 above the spawn point of the player who spawned the unit, and the flag
    // tells the board whether that is the own side.
    board->SpawnFlash(player == OwnIndex(), SpawnPoint(player) + glm::vec3(0, 0.2f, 0));
}

// Tutorial battles have no versus screen: the tutorial is looked up and begun after a fixed delay
// instead. Other battles show the two players, and the HUD calls back when that is over.
void GamePlayManager::ShowVersusScreen() {
    if (isTutorialMode_) {
        Tweening().Call(*this, kTutorialBeginDelay, [this] {
            if (TutorialManager* tutorial = TutorialManager::Find()) tutorial->TutorialBegin();
        });
        return;
    }
    BattleServices& services = BattleServices::Current();
    if (services.shell != nullptr)
        services.shell->PlayStinger(protocol::E_StingerMusic::ST_BATTLE_START, 1.0f);
    const data::SessionPersistentData& s = Session();
    const VersusPlayers players{s.LOCAL_PLAYER_NICKNAME, s.LOCAL_PLAYER_RANKING, s.LOCAL_PLAYER_LEVEL,
                                s.RIVAL_PLAYER_NICKNAME, s.RIVAL_PLAYER_RANKING, s.RIVAL_PLAYER_LEVEL};
    if (services.hud == nullptr) return;
    // The HUD keeps this callback, so it captures a handle rather than a bare pointer; if the
    // manager is gone by then, nothing is called.
    services.hud->ShowVersus(players, [handle = engine::Handle<GamePlayManager>(this)] {
        if (handle) handle->VersusScreenFinished();
    });
}

void GamePlayManager::VersusScreenFinished() {
    if (BattleHud* hud = BattleServices::Current().hud) hud->ShowGameplayGUIPanels(true, true);
}

// An empty name means that the mode reports no progression. BeginMatch and EndMatch each ask for
// the name anew, so it must come out the same both times for start and end to pair up.
std::string GamePlayManager::ProgressionName() const {
    const E_GameMode mode = Session().GAME_MODE;
    switch (mode) {
        case E_GameMode::ONLINE:
        case E_GameMode::ONLINE_BOT:
            // The scene's name is part of the key, so battles played in different scenes are
            // counted apart.
            return "CompetitiveMatch" + Object().GetScene().Name();
        case E_GameMode::ONLINE_EVENT:
            return "EventMatch";
        case E_GameMode::HORDE: {
            const data::PlayerDB* player = BattleServices::Current().player;
            const std::int32_t level =
                player != nullptr && player->playerHorde ? player->playerHorde->CurrentHordeLevel : 0;
            // Levels count from 0 and waves from 1: level 0 gives HordeMatchWave1. EndMatch takes
            // this name before the horde result is requested, so a level changed by the reply
            // cannot alter it.
            return "HordeMatchWave" + std::to_string(level + 1);
        }
        default:
            // Among the remaining modes only those with TUTORIAL in their name report, under that
            // very name.
            return ModeName(mode).find("TUTORIAL") != std::string::npos ? ModeName(mode) : std::string();
    }
}

void GamePlayManager::BeginMatch(const sim::EventMatchStart&) {
    if (matchStarted_) return;
    // Set before any work, so that a second start event cannot enable the clients, restart the
    // music or plan chat again.
    matchStarted_ = true;
    // Junctions are set up before they are switched on, even when the start comes early.
    if (!nodesInited_) InitNodesAndTurrets();
    // The session's flag and the member matchRunning_ are separate copies; both are set here and
    // both cleared in EndMatch.
    Session().matchRunning = true;
    if (localClient_) localClient_->Enable();
    if (rivalClient_) rivalClient_->Enable();
    matchRunning_ = true;
    // The duration stored with the result is measured from this moment.
    matchBeginLocalTime_ = Time().time;
    BattleServices& services = BattleServices::Current();
    if (services.shell != nullptr) services.shell->PlayMusic(protocol::E_BackgroundMusic::BG_BATTLE, true);
    if (services.hud != nullptr) services.hud->MatchStarted();
    for (const auto& node : junctions_) {
        if (node) node->EnablePathNode();
    }
    if (services.board != nullptr) {
        const bool host = OwnIndex() == 0;
        // The path marker starts at this device's own spawn point: index 0 maps to LOCAL and index
        // 1 to RIVAL.
        services.board->InitPathMarker(SpawnPoint(host ? 0 : 1), host ? E_Owner::LOCAL : E_Owner::RIVAL);
    }
    if (IsBotMatch(Session().GAME_MODE)) ScheduleFakeChat(30, 3, 7);
    if (isTutorialMode_) {
        if (TutorialManager* tutorial = TutorialManager::Find()) tutorial->MatchStarted();
    }
    if (const std::string name = ProgressionName(); !name.empty()) {
        shell::AnalyticsManager::GameAnalyticProgression(name, shell::ProgressionStatus::Start);
    }
}

// Runs once per battle. The announcement, regeneration and music come with every overtime; the
// part after the config check only when turrets are to be disabled.
void GamePlayManager::Overtime(const sim::EventOvertime&) {
    if (overtimeShown_) return;
    overtimeShown_ = true;
    BattleServices& services = BattleServices::Current();
    if (services.hud != nullptr) {
        services.hud->ShowScreenText(E_BattleTexts::Overtime);
        services.hud->OvertimeEnergyRegen();
        services.hud->Overtime();
    }
    if (services.shell != nullptr)
        services.shell->PlayMusic(protocol::E_BackgroundMusic::BG_SUDDENDEATH, true);
    const data::GameMetaDataDB* meta = services.meta;
    // Missing meta data or a missing config counts as "not disabled", so turrets then stay
    // buildable.
    const bool disables = meta != nullptr && meta->GeneralGameConfig != nullptr &&
                          meta->GeneralGameConfig->OvertimeDisableTurrets;
    if (!disables) return;
    using sim::E_TurretLoc;
    if (services.hud != nullptr) {
        for (E_TurretLoc loc : {E_TurretLoc::RIVAL_BOT, E_TurretLoc::RIVAL_TOP, E_TurretLoc::LOCAL_BOT,
                                E_TurretLoc::LOCAL_TOP}) {
            services.hud->EnableTurretButton(loc, false);
        }
    }
    const E_GameMode mode = Session().GAME_MODE;
    // The namespace qualifier is needed: inside the class the plain name finds the member
    // function, which takes no argument.
    const bool stopsBot = match::IsTutorialMode(mode) || mode == E_GameMode::TUTORIAL ||
                          mode == E_GameMode::ONLINE_BOT || mode == E_GameMode::BOT_TRAINING ||
                          mode == E_GameMode::ONLINE_EVENT_BOT;
    // The cast gives null for a missing controller and for one that is not a bot, so only a real
    // bot in the listed modes stops building turrets.
    if (auto* bot = dynamic_cast<ClientControllerBot*>(GetPlayerClientController(E_Owner::RIVAL));
        bot != nullptr && stopsBot) {
        bot->DisableTurretBuild();
    }
}

// Freezes the battle in an order later steps rely on: input and chat are closed, the clients
// disabled and the end time noted, and only then is the result request queued.
void GamePlayManager::EndMatch(const sim::EventMatchEnd& e) {
    // The end arrives once, from a verified tick; a second report changes nothing.
    if (matchEnded_) return;
    matchEnded_ = true;
    data::SessionPersistentData& session = Session();
    BattleServices& services = BattleServices::Current();
    session.matchRunning = false;
    if (services.hud != nullptr) services.hud->MatchEnded();
    // Bot training skips all of this, including the reset of the time scale, so a training run
    // keeps the speed it was running at.
    if (!session.IS_BOT_TRAINING) {
        GamePlayInteractionManager::Instance(GetWorld()).Enable(false);
        if (services.hud != nullptr) {
            services.hud->ShowScreenText(E_BattleTexts::Over);
            services.hud->ForceCloseChat();
            services.hud->HideChatButton();
        }
        // Only a replay has a playback speed; for any other runner the cast gives null and nothing
        // is changed.
        if (auto* replay = dynamic_cast<lockstep::ReplayRunner*>(BattleRunner::Instance().Current()))
            replay->SetPlaybackSpeed(1.0);
        GetWorld().SetTimeScale(1.0f);
    }
    matchRunning_ = false;
    if (localClient_) localClient_->Disable();
    if (rivalClient_) rivalClient_->Disable();
    if (services.board != nullptr) services.board->StopPath();
    session.LastBattleResult.GameModeEnum = session.GAME_MODE;
    // Used twice later: as the end of the match duration and as the start of the wait before the
    // result screen.
    matchEndedTimer_ = Time().time;
    const bool host = OwnIndex() == 0;
    // The points are turned to this device's view, then cut to whole numbers rather than rounded:
    // 2.7 counts as 2. With index 1, player 1's points are the local ones.
    const auto localPoints =
        static_cast<std::int32_t>(std::trunc((host ? e.player0points() : e.player1points()).AsFloat()));
    const auto rivalPoints =
        static_cast<std::int32_t>(std::trunc((host ? e.player1points() : e.player0points()).AsFloat()));
    // A battle's progression is begun at its start and failed or completed (a draw too) at its end.
    if (const std::string name = ProgressionName(); !name.empty()) {
        shell::AnalyticsManager::GameAnalyticProgression(name, localPoints < rivalPoints
                                                                   ? shell::ProgressionStatus::Fail
                                                                   : shell::ProgressionStatus::Complete);
    }
    // The tick that ends the match may still have its last hit to tell after this event, and the
    // result is read from the sides' health: it is sent once all of that tick has been heard, so
    // that a reply that comes at once (no server, or a lost line) cannot miss the winning hit.
    Tweening()
        .Call(*this, 0.0f, [this, localPoints, rivalPoints] { SendMatchResult(localPoints, rivalPoints); })
        .SetUnscaled();
}

// Takes one path by mode. Bot training leaves for the menus at once; every other path ends in one
// of the two reward handlers, with an empty reply when there is no backend or nothing to ask for.
void GamePlayManager::SendMatchResult(std::int32_t localPoints, std::int32_t rivalPoints) {
    data::SessionPersistentData& session = Session();
    BattleServices& services = BattleServices::Current();
    const E_GameMode mode = session.GAME_MODE;
    auto onReward = backend::ReplyCallback<std::optional<protocol::BattleResultOutputData>>(
        Life(),
        [this](std::optional<protocol::BattleResultOutputData> reply) { OnMatchRewardReceived(reply); });
    // Training is scored by points, not health: 2 to 1 gives the local side WIN and the rival
    // DEFEAT, equal points give both TIE. The rewards go in before the episodes end, and the
    // runner is shut down before the scene changes.
    if (mode == E_GameMode::BOT_TRAINING) {
        const bool even = localPoints == rivalPoints;
        const bool localWon = localPoints > rivalPoints;
        if (localClient_)
            localClient_->AddReward(even       ? AgentParameters::TIE
                                    : localWon ? AgentParameters::WIN
                                               : AgentParameters::DEFEAT);
        if (rivalClient_)
            rivalClient_->AddReward(even       ? AgentParameters::TIE
                                    : localWon ? AgentParameters::DEFEAT
                                               : AgentParameters::WIN);
        if (localClient_) localClient_->EndEpisode();
        if (rivalClient_) rivalClient_->EndEpisode();
        BattleRunner::Instance().Shutdown();
        if (services.shell != nullptr) services.shell->ShowLoadingScreen(true);
        session.LastBattleResult.LoadPending = true;
        GetWorld().LoadScene("Menus");
        return;
    }
    if (isTutorialMode_) {
        // Without a backend the handler is called directly, so the result screen still follows.
        if (services.backend == nullptr) return OnMatchRewardReceived(std::nullopt);
        services.backend->SetTutorialMatchResultGetRewards(localPoints, rivalPoints, session.MATCH_ID,
                                                           onReward);
        return;
    }
    if (mode == E_GameMode::TEST_DECK || mode == E_GameMode::REPLAY) {
        if (services.hud != nullptr) services.hud->HideReplayPanel();
        // Nothing is sent in these modes. About two frames later the usual handler runs with an
        // empty reply, which it does not count as a missing reward here.
        Tweening().Call(*this, 2.0f * Time().delta, [this] { OnMatchRewardReceived(std::nullopt); });
        return;
    }
    if (mode == E_GameMode::HORDE) {
        auto onHorde = backend::ReplyCallback<std::optional<protocol::BattleHordeResultOutputData>>(
            Life(), [this](std::optional<protocol::BattleHordeResultOutputData> reply) {
                OnHordeMatchRewardReceived(reply);
            });
        if (services.backend != nullptr) {
            services.backend->SetHordeMatchResultGetRewards(localPoints, rivalPoints, onHorde);
        } else {
            OnHordeMatchRewardReceived(std::nullopt);
        }
        // Counts the fight whether or not a backend was there. Training, tutorials, test decks and
        // replays have returned earlier and never count.
        if (services.missions.Fight) services.missions.Fight();
        return;
    }
    log::Info("Sending Points - LOCAL POINTS: " + std::to_string(localPoints) +
              " RIVAL POINTS: " + std::to_string(rivalPoints) + "MATCH ID> " + session.MATCH_ID);
    if (services.backend != nullptr) {
        // Besides the points, the request carries the match id, the rival's ranking and this
        // device's index.
        services.backend->SetMatchResultGetRewards(ModeName(mode), localPoints, rivalPoints, session.MATCH_ID,
                                                   session.RIVAL_PLAYER_RANKING, OwnIndex(), onReward);
    } else {
        OnMatchRewardReceived(std::nullopt);
    }
    if (services.missions.Fight) services.missions.Fight();
}

// Decided by the health left, not by the points sent to the backend: 2 against 1 is a victory. If
// neither client exists, both sides read as full health and the result is a draw.
protocol::E_GameResults GamePlayManager::ComputedResult() const {
    const std::int32_t own = OwnHealth();
    const std::int32_t rival = RivalHealth();
    if (own == rival) return protocol::E_GameResults::DRAW;
    return own > rival ? protocol::E_GameResults::VICTORY : protocol::E_GameResults::DEFEAT;
}

// Reached with a reply, or with none after a failed request, a missing backend or a mode that asks
// for nothing. All of these lead on to FinishResult, so the player is not left in the ended
// battle.
void GamePlayManager::OnMatchRewardReceived(const std::optional<protocol::BattleResultOutputData>& reply) {
    data::SessionPersistentData& session = Session();
    BattleServices& services = BattleServices::Current();
    const E_GameMode mode = session.GAME_MODE;
    const protocol::E_GameResults result = ComputedResult();
    const bool online = mode == E_GameMode::ONLINE || mode == E_GameMode::ONLINE_BOT ||
                        mode == E_GameMode::ONLINE_EVENT || mode == E_GameMode::ONLINE_EVENT_BOT;
    // A win is counted towards missions from the locally computed result, so it does not depend on
    // the reply having arrived.
    if (result == protocol::E_GameResults::VICTORY && online && services.missions.Win)
        services.missions.Win();
    // Stored before the reply is looked at, so a battle whose reply is missing still has a result
    // to show.
    session.LastBattleResult.MatchResultEnum = result;
    const bool rewarded =
        mode != E_GameMode::TEST_DECK && mode != E_GameMode::REPLAY && mode != E_GameMode::HORDE;
    if (rewarded && reply.has_value()) {
        // The reply is copied in first; the fields set after it, and GameModeEnum further down,
        // would otherwise be overwritten by it.
        session.LastBattleResult = *reply;
        session.LastBattleResult.MatchDuration = static_cast<float>(matchEndedTimer_ - matchBeginLocalTime_);
        session.LastBattleResult.RewardPending = true;
        session.LastBattleResult.BackEndRewardsMissing = false;
        const bool noStars = isTutorialMode_ || mode == E_GameMode::FRIENDLY;
        // One star for each point of health the rival lost: a rival that began with 3 and has 1
        // left gives 2. Tutorials and friendly matches give none.
        session.LastBattleResult.VictoryPointsReward =
            noStars ? 0 : PlayerClient::k_initialPlayerHealth - RivalHealth();
    } else if (rewarded) {
        session.LastBattleResult.BackEndRewardsMissing = true;
        log::Warning("Battle reward response NULL");
    } else {
        // A practice battle or a replay asks for no reward, so none is missing.
        session.LastBattleResult.BackEndRewardsMissing = false;
    }
    session.LastBattleResult.GameModeEnum = mode;
    FinishResult(result);
}

// A horde reply goes into its own record. Without one, the locally computed result is written to
// the ordinary battle record instead, and the horde record is marked as missing its rewards.
void GamePlayManager::OnHordeMatchRewardReceived(
    const std::optional<protocol::BattleHordeResultOutputData>& reply) {
    data::SessionPersistentData& session = Session();
    if (reply.has_value()) {
        session.LastHordeBattleResult = *reply;
        session.LastHordeBattleResult.RewardPending = true;
    } else {
        session.LastHordeBattleResult.BackEndRewardsMissing = true;
        log::Warning("Horde Battle reward response NULL");
        session.LastBattleResult.MatchResultEnum = ComputedResult();
    }
    FinishResult(ComputedResult());
}

void GamePlayManager::FinishResult(protocol::E_GameResults) {
    BattleServices& services = BattleServices::Current();
    // A missing result screen is only logged; the wait and the steps after it go ahead.
    if (services.hud != nullptr && !services.hud->HasResultScreen()) log::Error("Not FOund");
    // Time already spent waiting for the reply is taken off the delay. With 3.2 seconds, a reply
    // after 1.2 leaves 2.0 to wait; one after 5 would give -1.8, which is raised to 0 so the
    // screen comes at once.
    const float wait =
        std::max(0.0f, matchResultScreenDelay_ - static_cast<float>(Time().time - matchEndedTimer_));
    // The fade is given the same length as the wait, so the music is out as the result screen
    // appears.
    if (services.shell != nullptr) services.shell->FadeMusic(false, wait);
    Tweening().Call(*this, wait, [this] { ShowResultScreen(); }).SetUnscaled();
    if (services.missions.UpdateAllProgress) services.missions.UpdateAllProgress();
}

}  // namespace ombrel::match
