/*
 * Runs one match scene from wake-up to battle: it finds the scene's objects, gives each of the two
 * player clients a controller chosen by game mode, and advances the battle runner every frame.
 * Junctions and turret buttons are set up from the update loop, because they must wait until the
 * battle knows its local player. In the other direction, ExecutePlayerCommand receives the records
 * of both clients, turns each into a battle command and picks the player it is sent for. Player
 * indices run through all of this: `localClient_` is always player 0 and `rivalClient_` player 1,
 * whichever of them this device plays.
 */
#include "match/game_play_manager.h"

#include <chrono>

#include "core/enum_names.h"
#include "core/log.h"
#include "data/session_persistent_data.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "match/battle_runner.h"
#include "match/battle_services.h"
#include "match/chat_event_handler.h"
#include "match/client_controller_bot.h"
#include "match/client_controller_local.h"
#include "match/client_controller_tutorial.h"
#include "match/directable_path_node.h"
#include "match/game_mode_rules.h"
#include "match/player_client.h"
#include "match/tutorial_message.h"
#include "sim/commands.h"
#include "sim/frame.h"

namespace ombrel::match {

namespace {

using protocol::E_GameMode;

// The controllers as seen from player 0's device; InitPlayerControllers swaps the two for a guest.
// `tutorial` is kept apart because tutorial battles use two different kinds of rival.
struct SideControllers {
    E_ClientControllerType local = E_ClientControllerType::NONE;
    E_ClientControllerType rival = E_ClientControllerType::NONE;
    bool tutorial = false;
};

// The first three tutorials have a scripted rival, the last two a bot, yet all five set the
// tutorial flag. A mode not listed yields NONE on both sides, which the caller takes as having no
// mode to play.
SideControllers ControllersFor(E_GameMode mode) {
    using T = E_ClientControllerType;
    switch (mode) {
        case E_GameMode::TUTORIAL1:
        case E_GameMode::TUTORIAL2:
        case E_GameMode::TUTORIAL3:
            return {T::LOCAL, T::TUTORIAL, true};
        case E_GameMode::TUTORIAL4:
        case E_GameMode::TUTORIAL5:
            return {T::LOCAL, T::BOT, true};
        case E_GameMode::ONLINE:
        case E_GameMode::FRIENDLY:
        case E_GameMode::ONLINE_EVENT:
            return {T::LOCAL, T::RIVAL_ONLINE, false};
        case E_GameMode::ONLINE_BOT:
        case E_GameMode::TEST_DECK:
        case E_GameMode::ONLINE_EVENT_BOT:
        case E_GameMode::HORDE:
            return {T::LOCAL, T::BOT, false};
        case E_GameMode::REPLAY:
            return {T::REPLAY, T::REPLAY, false};
        case E_GameMode::BOT_TRAINING:
            return {T::BOT, T::BOT, false};
        default:
            return {};
    }
}

// Development aids: C takes a base point from the rival and V one from the own side, to reach a
// base's loss or the end of a battle without fighting for it.
void DevelopmentKeys(GamePlayManager& manager) {
    // MatchRunning keeps the keys dead before the start and after the end of a match.
    if (!Session().DevelopmentBuild || !manager.MatchRunning()) return;
    const engine::input::Input& input = manager.GetWorld().Input();
    const std::int32_t own = BattleRunner::Instance().OwnIndex();
    if (input.KeyReleased(engine::input::Key::C)) manager.DoCheapDamage(own);
    if (input.KeyReleased(engine::input::Key::V)) manager.DoCheapDamage(1 - own);
}

// A world coordinate as the battle's fixed point: scaled in single precision and truncated.
lockstep::FP ToFixed(float value) {
    return lockstep::FP::FromFloat(value);
}

}  // namespace

void GamePlayManager::Configure(const engine::Fields& fields) {
    matchResultScreenDelay_ = fields.Float("matchResultScreenDelay", matchResultScreenDelay_);
}

void GamePlayManager::OnWake() {
    ReplaceInPlace();
    data::SessionPersistentData& session = Session();
    engine::World& world = GetWorld();
    // Asking for the start scene does not end the wake-up. The rest still runs, and
    // InitPlayerControllers then finds no controllers for NONE and stops with a warning.
    if (session.GAME_MODE == E_GameMode::NONE) {
        try {
            world.LoadScene("Launcher");
        } catch (const std::exception& error) {
            log::Error(std::string("The start scene could not be loaded: ") + error.what());
        }
    }
    // Hidden objects are included because parts of the scene may be inactive at this point.
    auto find = [&world](std::string_view name) { return world.Find(name, engine::Include::Hidden); };
    if (find("LocalBase") == nullptr)
        log::Warning("Unable to find object LocalBase or it doesn-t have PlayerBase component");
    if (find("RivalBase") == nullptr)
        log::Warning("Unable to find object rivalBase or it doesn-t have PlayerBase component");
    if (engine::SceneObject* o = find("LocalClient")) localClient_ = o->Get<PlayerClient>();
    if (!localClient_)
        log::Warning("Unable to find object LocalClient or it doesn-t have PlayerClient component");
    if (engine::SceneObject* o = find("RivalClient")) rivalClient_ = o->Get<PlayerClient>();
    if (!rivalClient_)
        log::Warning("Unable to find object RivalClient or it doesn-t have PlayerClient component");
    localSpawnPoint_ = find("LocalSpawnPoint");
    if (!localSpawnPoint_) log::Warning("Unable to find object LocalSpawnPoint in the Scene.");
    rivalSpawnPoint_ = find("RivalSpawnPoint");
    if (!rivalSpawnPoint_) log::Warning("Unable to find object RivalSpawnPoint in the Scene.");
    if (find("LocalPathTrail") == nullptr) log::Warning("Unable to find object LocalPathTrail in the Scene.");
    if (find("Main Camera") == nullptr) log::Warning("Unable to find object Main Camera in the Scene.");
    hordeWalls_ = find("HordeWalls");
    if (hordeWalls_) {
        // HordePathLocked ignores the mode, so HORDE is tested here; in other modes the walls are
        // always switched off.
        hordeWalls_->SetActive(session.GAME_MODE == E_GameMode::HORDE && HordePathLocked());
    } else {
        log::Warning("Unable to find HordeWalls.");
    }
    chat_ = world.FindFirst<ChatEventHandler>(engine::Include::Hidden);
    if (MatchShell* shell = BattleServices::Current().shell) shell->StopMusic();
    // Must follow the lookups above, since it initialises the clients through the handles they
    // filled.
    InitPlayerControllers();
}

void GamePlayManager::OnDestroy() {
    LeavePlace();
}

// Example: in an ONLINE match the host gives LOCAL to player 0 and RIVAL_ONLINE to player 1. The
// guest gives RIVAL_ONLINE to player 0 and LOCAL to player 1, so both devices agree on the
// indices.
void GamePlayManager::InitPlayerControllers() {
    const SideControllers sides = ControllersFor(Session().GAME_MODE);
    isTutorialMode_ = sides.tutorial;
    if (sides.local == E_ClientControllerType::NONE) {
        log::Warning("GamePlay scene was loaded without a GameMode!");
        return;
    }
    // Player 0 is the room's creator on both devices, so the guest plays the side of player 1.
    const bool guest = IsTwoHumanMatch(Session().GAME_MODE) && !Session().IM_HOST;
    if (localClient_) localClient_->Init(guest ? sides.rival : sides.local, 0);
    if (rivalClient_) rivalClient_->Init(guest ? sides.local : sides.rival, 1);
}

// `E_Owner::LOCAL` means the client of player 0, not the player of this device; on a guest it
// returns the remote player's controller. The result is null when the client is missing.
ClientController* GamePlayManager::GetPlayerClientController(E_Owner owner) const {
    const PlayerClient* client = owner == E_Owner::LOCAL ? localClient_.Get() : rivalClient_.Get();
    return client != nullptr ? client->GetController() : nullptr;
}

// Any index other than 0 gives the rival client, and the result may be null.
PlayerClient* GamePlayManager::ClientOf(std::int32_t player) const {
    return player == 0 ? localClient_.Get() : rivalClient_.Get();
}

// A missing spawn point gives the world origin, which a caller cannot tell from a point really
// placed there.
glm::vec3 GamePlayManager::SpawnPoint(std::int32_t player) const {
    const auto& point = player == 0 ? localSpawnPoint_ : rivalSpawnPoint_;
    return point ? point->Position() : glm::vec3(0);
}

// Null when no junction of this type was cached, which includes any call before CachePathNodes has
// run.
DirectablePathNode* GamePlayManager::Junction(E_PathNodeType type) const {
    const auto found = directablePathNodes_.find(type);
    return found != directablePathNodes_.end() ? found->second.Get() : nullptr;
}

void GamePlayManager::OnStart() {
    if (BattleHud* hud = BattleServices::Current().hud) {
        hud->InitUI();
        hud->ShowGameplayGUIPanels(false, false);
        // The HUD keeps this callback, so it holds a handle and tests it on use instead of
        // capturing a plain `this`.
        hud->SetButtonContinueCallback([handle = engine::Handle<GamePlayManager>(this)] {
            if (handle) handle->LoadMainMenu();
        });
    }
}

// Advances the battle first, then the parts that read it. Only the battle step and its clock pause
// for a tutorial message; watching the rival, node setup and loading go on.
void GamePlayManager::OnUpdate() {
    BattleRunner& runner = BattleRunner::Instance();
    // A tutorial battle waits while its player reads a message: a slow reader must not run out of
    // time and draw a battle that is repeated on a draw.
    if (ReadingTutorialMessage()) {
        if (BattleHud* hud = BattleServices::Current().hud) hud->HoldMatchTimer(Time().delta);
    } else {
        // The frame time is widened to double before scaling and then truncated to whole
        // microseconds: 0.016 s becomes 16000.
        runner.Update(
            std::chrono::microseconds(static_cast<std::int64_t>(static_cast<double>(Time().delta) * 1e6)));
        FollowBattleClock();
    }
    WatchRival();
    // Tried again every frame until InitNodesAndTurrets gets past its check for a local player and
    // sets the flag.
    if (!nodesInited_) InitNodesAndTurrets();
    StepLoading();
    DevelopmentKeys(*this);
}

// Sets the HUD timer from the verified frame once the battle has started and until it has ended.
// Tutorial battles are left out, and so is a frame that is not a `sim::Frame`.
void GamePlayManager::FollowBattleClock() const {
    BattleHud* hud = BattleServices::Current().hud;
    const lockstep::Runner* runner = BattleRunner::Instance().Current();
    if (hud == nullptr || runner == nullptr || !runner->Started() || !matchRunning_ || isTutorialMode_)
        return;
    const auto* frame = dynamic_cast<const sim::Frame*>(&runner->VerifiedFrame());
    if (frame == nullptr || !frame->Global().MatchStarted || frame->Global().MatchEnded) return;
    const sim::Globals& g = frame->Global();
    // With a MatchTime of 180 and a MatchTimer of 30 the HUD is given 150.
    hud->FollowMatchTimer((g.MatchTime - g.MatchTimer).AsFloat());
}

// Message objects may exist while hidden, so finding one is not enough; Showing decides.
bool GamePlayManager::ReadingTutorialMessage() {
    if (!isTutorialMode_ || !matchRunning_) return false;
    const TutorialMessage* message = GetWorld().FindFirst<TutorialMessage>(engine::Include::Hidden);
    return message != nullptr && message->Showing();
}

// Acts in ONLINE mode only. `rivalDisconnected_` is set here and not cleared, so a rival who comes
// back still counts as having been disconnected.
void GamePlayManager::WatchRival() {
    const lockstep::Runner* runner = BattleRunner::Instance().Current();
    if (Session().GAME_MODE != E_GameMode::ONLINE || !matchRunning_ || runner == nullptr) return;
    // The player to watch is the other one: on the guest that is the host.
    const std::int32_t other = 1 - BattleRunner::Instance().OwnIndex();
    // The flags are a bit set, so the one bit is masked out and other flags do not disturb the
    // test.
    const auto flags = static_cast<std::uint8_t>(runner->LatestVerifiedInputFlags(other));
    if ((flags & static_cast<std::uint8_t>(lockstep::InputFlags::PlayerNotPresent)) != 0)
        rivalDisconnected_ = true;
}

// The progress bar follows elapsed time, not work done. The final step runs once: `loaded_` is set
// first, then the loading screen goes away, the camera animation is called and the versus screen
// comes up.
void GamePlayManager::StepLoading() {
    if (loaded_) return;
    loadingTimer_ += Time().delta;
    MatchShell* shell = BattleServices::Current().shell;
    if (loadingTimer_ >= kLoadingSeconds) {
        loaded_ = true;
        if (shell != nullptr) shell->ShowLoadingScreen(false);
        if (BattleBoard* board = BattleServices::Current().board) board->PlayCamAnim(false);
        ShowVersusScreen();
        return;
    }
    if (shell == nullptr) return;
    const float t = loadingTimer_;
    // The bounds are strict, so on an exact border such as 1.2 the bar keeps its former value for
    // that frame. Up to 0.1 seconds no progress is set.
    if (t > 0.1f && t < 0.6f) shell->SetLoadingProgress(37);
    if (t > 0.6f && t < 1.2f) shell->SetLoadingProgress(78);
    if (t > 1.2f && t < 1.8f) shell->SetLoadingProgress(96);
    if (t > 1.8f) shell->SetLoadingProgress(100);
}

// The lists are emptied first, so a second call rebuilds them without duplicates.
void GamePlayManager::CachePathNodes() {
    directablePathNodes_.clear();
    junctions_.clear();
    pathsNodes_.clear();
    for (DirectablePathNode* node : GetWorld().FindAll<DirectablePathNode>(engine::Include::Hidden)) {
        // Two junctions with the same NodeType share one map entry and the later one wins.
        // `junctions_` holds both, which is why setup walks that list and not the map.
        directablePathNodes_[node->NodeType()] = node;
        junctions_.emplace_back(node);
    }
    for (PathNode* node : GetWorld().FindAll<PathNode>(engine::Include::Hidden))
        pathsNodes_.emplace_back(&node->Object());
}

// The tag gathers the candidates and the exact object name sorts them by side; a tagged node with
// another name is skipped. Positions are copied, so a node moved later is not followed.
void GamePlayManager::CacheLaunchableNodes() {
    localLaunchableNodes_.clear();
    rivalLaunchableNodes_.clear();
    for (engine::SceneObject* node : GetWorld().FindAllWithTag("LaunchableNode", engine::Include::Hidden)) {
        if (node->Name() == "RivalLaunchableNode") rivalLaunchableNodes_.push_back(node->Position());
        if (node->Name() == "LocalLaunchableNode") localLaunchableNodes_.push_back(node->Position());
    }
}

void GamePlayManager::InitNodesAndTurrets() {
    const E_GameMode mode = Session().GAME_MODE;
    // Training runs and replays go ahead without a local player; every other mode leaves here and
    // is tried again next frame.
    if (mode != E_GameMode::BOT_TRAINING && mode != E_GameMode::REPLAY &&
        !BattleRunner::Instance().HasLocalPlayer())
        return;
    CachePathNodes();
    if (mode == E_GameMode::BOT_TRAINING || mode == E_GameMode::ONLINE_BOT) CacheLaunchableNodes();
    BattleHud* hud = BattleServices::Current().hud;
    using sim::E_TurretLoc;
    if (hud != nullptr) {
        // All four buttons go off first, so only those enabled at the end are usable. Replays and
        // training runs return before that and keep all four off.
        for (E_TurretLoc loc : {E_TurretLoc::RIVAL_BOT, E_TurretLoc::RIVAL_TOP, E_TurretLoc::LOCAL_BOT,
                                E_TurretLoc::LOCAL_TOP}) {
            hud->EnableTurretButton(loc, false);
        }
    }
    for (const auto& node : junctions_) {
        if (node) node->InitPathNode();
    }
    // Set before the early return below, as a match without a HUD or without a playing user is
    // also fully set up.
    nodesInited_ = true;
    if (hud == nullptr || mode == E_GameMode::REPLAY || mode == E_GameMode::BOT_TRAINING) return;
    // Index 0 gets the two LOCAL buttons and index 1 the two RIVAL ones: the locations belong to
    // board sides, not to whoever is looking.
    const bool host = BattleRunner::Instance().OwnIndex() == 0;
    hud->EnableTurretButton(host ? E_TurretLoc::LOCAL_BOT : E_TurretLoc::RIVAL_BOT, true);
    hud->EnableTurretButton(host ? E_TurretLoc::LOCAL_TOP : E_TurretLoc::RIVAL_TOP, true);
}

// Chooses whose input carries the command. In training each client sends under its own PlayerID;
// otherwise a bot or tutorial controller sends as player 1, and anything else, a missing
// controller included, as this device's player.
bool GamePlayManager::SendForSide(const PlayerClient& player, lockstep::Command& command) {
    BattleRunner& runner = BattleRunner::Instance();
    if (Session().IS_BOT_TRAINING) return runner.SendFor(player.PlayerID(), command);
    const ClientController* controller = player.GetController();
    const bool scripted = dynamic_cast<const ClientControllerBot*>(controller) != nullptr ||
                          dynamic_cast<const ClientControllerTutorial*>(controller) != nullptr;
    // The fixed 1 holds because ControllersFor places scripted controllers on the rival side only,
    // outside training, and the swap for guests happens just in matches between two humans.
    return scripted ? runner.SendFor(1, command) : runner.Send(command);
}

// The type tag selects the branch and the cast confirms the record's class; if they disagree the
// record is dropped without a message. HUD and board react only for a local controller, so a
// rival's action does not touch this player's hand or lane trail.
void GamePlayManager::ExecutePlayerCommand(PlayerClient& player, const GameCommand& command) {
    BattleHud* hud = BattleServices::Current().hud;
    const bool local = dynamic_cast<const ClientControllerLocal*>(player.GetController()) != nullptr;
    switch (command.GetCommandType()) {
        case E_CommandType::SPAWN_UNIT: {
            const auto* record = dynamic_cast<const SpawnUnitCommand*>(&command);
            if (record == nullptr) return;
            sim::CommandSpawnUnit cmd;
            cmd.unitID = record->GetUnitID();
            cmd.unitLevel = record->GetUnitLevel();
            SendForSide(player, cmd);
            // The card is replaced as soon as the command is handed over, without waiting for the
            // battle to accept it.
            if (local && hud != nullptr) hud->ReplaceActiveDeckUnit(record->GetUnitID());
            return;
        }
        case E_CommandType::SWITCH_NODE: {
            const auto* record = dynamic_cast<const SwitchNodeCommand*>(&command);
            if (record == nullptr) return;
            sim::CommandSwitchNode cmd;
            cmd.DirectableNodeID = record->GetPathNodeSimID();
            // Against a bot every switch goes as this device's player; a training run has none,
            // so each bot switches as its own side.
            if (Session().IS_BOT_TRAINING) {
                SendForSide(player, cmd);
            } else {
                BattleRunner::Instance().Send(cmd);
            }
            // The trail is restarted after the switch has been sent, and only for the local
            // player's own tap.
            if (BattleBoard* board = BattleServices::Current().board; local && board != nullptr)
                board->RestartPath();
            return;
        }
        case E_CommandType::SPAWN_BASE_TURRET: {
            const auto* record = dynamic_cast<const SpawnBaseTurretCommand*>(&command);
            if (record == nullptr) return;
            sim::CommandSpawnTurret cmd;
            cmd.unitID = record->GetUnitID();
            cmd.turretLocEnum = record->GetBaseTurretLoc();
            cmd.unitLevel = record->GetUnitLevel();
            SendForSide(player, cmd);
            return;
        }
        case E_CommandType::LAUNCH_UNIT:
        case E_CommandType::LAUNCH_SPELL: {
            const auto* record = dynamic_cast<const LaunchCommand*>(&command);
            // Both launch records share a base class, so the cast to LaunchCommand alone would let
            // a spell record pass under a unit tag. The second cast requires the exact kind that
            // the tag names.
            const bool matches =
                record != nullptr && (command.GetCommandType() == E_CommandType::LAUNCH_UNIT
                                          ? dynamic_cast<const LaunchUnitCommand*>(&command) != nullptr
                                          : dynamic_cast<const LaunchSpellCommand*>(&command) != nullptr);
            if (!matches) return;
            sim::CommandDropUnit cmd;
            cmd.unitID = record->GetUnitID();
            cmd.unitLevel = record->GetUnitLevel();
            // The board is flat, so world z becomes the battle's Y: a drop at (3.5, 1, -12) is
            // sent as X 3.5 and Y -12, and the height is lost.
            cmd.DropPositionX = ToFixed(record->GetLaunchPosition().x);
            cmd.DropPositionY = ToFixed(record->GetLaunchPosition().z);
            SendForSide(player, cmd);
            if (local && hud != nullptr) hud->ReplaceActiveDeckUnit(record->GetUnitID());
            return;
        }
        default:
            return;
    }
}

// A zero or negative delay sends at once, within this call. The lambda captures nothing and looks
// up the runner when it fires, so a delayed call reaches whichever battle is current then.
void GamePlayManager::DisableUnits(float delay) {
    auto send = [] {
        sim::CommandEnableUnits cmd;
        cmd.Enable = false;
        BattleRunner::Instance().Send(cmd);
    };
    if (delay <= 0) return send();
    Tweening().Call(*this, delay, send);
}

// Does not cancel a DisableUnits still waiting on its delay; that one is sent afterwards and
// switches the units off again.
void GamePlayManager::EnableUnits() {
    sim::CommandEnableUnits cmd;
    cmd.Enable = true;
    BattleRunner::Instance().Send(cmd);
}

// Checks the build flag itself, so callers other than the development keys are held back too.
void GamePlayManager::DoCheapDamage(std::int32_t player) {
    if (!Session().DevelopmentBuild) return;
    sim::CommandCheapHit cmd;
    cmd.PlayerID = BattleRunner::Instance().OwnIndex();
    BattleRunner::Instance().SendFor(player, cmd);
}

}  // namespace ombrel::match
