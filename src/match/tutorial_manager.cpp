/*
 * Leads the player through a tutorial battle as a row of numbered steps. TutorialBegin prepares
 * the step names and shows the opening message, the first tap on it sends the start command, and
 * MatchStarted runs the first step. From then on taps and the commands reported for the player and
 * the rival move currentTutorialStep_ on, and each step's name is looked up in operations_ and run
 * through the tween queue. MatchEnded sets matchOver_, which silences steps and messages still
 * waiting, and reports progress after a win.
 */
#include "match/tutorial_manager.h"

#include "backend/backend_manager.h"
#include "core/enum_names.h"
#include "core/log.h"
#include "data/session_persistent_data.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/text/localization.h"
#include "match/battle_runner.h"
#include "match/battle_services.h"
#include "match/client_controller_tutorial.h"
#include "match/game_mode_rules.h"
#include "match/game_play_manager.h"
#include "match/rival_base_tutorial_marker.h"
#include "match/tutorial_hand.h"
#include "match/tutorial_message.h"
#include "sim/commands.h"

namespace ombrel::match {

namespace {

using protocol::E_GameMode;

}  // namespace

void TutorialManager::OnWake() {
    ReplaceInPlace();
    // Hidden objects are searched too, as these pieces may start hidden. A missing piece does not
    // stop the tutorial: the uses below test the pointer first.
    tutorialHand_ = GetWorld().FindFirst<TutorialHand>(engine::Include::Hidden);
    tutorialMessageBox_ = GetWorld().FindFirst<TutorialMessage>(engine::Include::Hidden);
    tutorialRivalBaseMarker_ = GetWorld().FindFirst<RivalBaseTutorialMarker>(engine::Include::Hidden);
    if (!tutorialHand_) log::Warning("Unable to find the tutorial hand in the Scene.");
    if (!tutorialMessageBox_) log::Warning("Unable to find the tutorial message box in the Scene.");
    operations_ = StepOperations();
}

void TutorialManager::OnDestroy() {
    LeavePlace();
}

void TutorialManager::SendEvent(const std::string& name,
                                std::map<std::string, std::string> properties) const {
    if (backend::AnalyticsListener* analytics = BattleServices::Current().analytics)
        analytics->SendEvent(name, properties);
}

// Builds the names that RunStep looks up in operations_, counted from 0: a count of 3 gives
// T1Step0, T1Step1 and T1Step2. Tutorials 4 and 5 have no list.
void TutorialManager::FillTutorialSteps() {
    tutorial1Steps_.clear();
    tutorial2Steps_.clear();
    tutorial3Steps_.clear();
    for (int k = 0; k < numberOfStemsTutorial1; ++k)
        tutorial1Steps_[k] = "T1Step" + std::to_string(k);
    for (int k = 0; k < numberOfStemsTutorial2; ++k)
        tutorial2Steps_[k] = "T2Step" + std::to_string(k);
    for (int k = 0; k < numberOfStemsTutorial3; ++k)
        tutorial3Steps_[k] = "T3Step" + std::to_string(k);
}

void TutorialManager::TutorialBegin() {
    const E_GameMode mode = Session().GAME_MODE;
    SendEvent("TUTORIAL_START", {{"Tutorial", ModeName(mode)}});
    FillTutorialSteps();
    BattleServices& services = BattleServices::Current();
    if (services.shell != nullptr) services.shell->PlayUISound(protocol::E_UISound::BUTTON_PRESSED, 0.4f);
    BattleHud* hud = services.hud;
    auto hideTurrets = [hud] {
        if (hud == nullptr) return;
        hud->EnableTurretButtonHidden(sim::E_TurretLoc::LOCAL_TOP, false);
        hud->EnableTurretButtonHidden(sim::E_TurretLoc::LOCAL_BOT, false);
    };
    float spawnInterval = 20.0f;
    std::string opening;
    // The first three modes go on to the stinger, the opening message and the rival's spawn
    // interval; tutorials 4 and 5 show their message and return, so the rival's controller is not
    // set up here for them.
    switch (mode) {
        case E_GameMode::TUTORIAL1:
            hideTurrets();
            if (hud != nullptr) hud->BlockUnitDragging(true);
            spawnInterval = 10.0f;
            opening = "TutorialsTexts/tutorial1_1";
            break;
        case E_GameMode::TUTORIAL2:
            hideTurrets();
            opening = "TutorialsTexts/tutorial2_1";
            break;
        case E_GameMode::TUTORIAL3:
            opening = "TutorialsTexts/tutorial3_1";
            break;
        case E_GameMode::TUTORIAL4:
            return ShowTutorialMessage("TutorialsTexts/tutorial4_1", 0);
        case E_GameMode::TUTORIAL5:
            return ShowTutorialMessage("TutorialsTexts/tutorial5_1", 0);
        default:
            return;
    }
    if (services.shell != nullptr)
        services.shell->PlayStinger(protocol::E_StingerMusic::ST_BATTLE_START, 1.0f);
    if (GamePlayManager* manager = GamePlayManager::Find()) {
        // Null when the rival is run by another kind of controller; Init is then skipped.
        rivalTutorialController_ =
            dynamic_cast<ClientControllerTutorial*>(manager->GetPlayerClientController(E_Owner::RIVAL));
    }
    ShowTutorialMessage(opening, 0);
    if (rivalTutorialController_ != nullptr) rivalTutorialController_->Init({}, spawnInterval);
}

void TutorialManager::TutorialMessagePressed() {
    if (tutorialMessageBox_) tutorialMessageBox_->HideMessage();
    if (currentTutorialStep_ == 0 && !startSent_) {
        // The opening message: the match starts only with this tap.
        startSent_ = true;
        if (BattleHud* hud = BattleServices::Current().hud) hud->ShowGameplayGUIPanels(true, true);
        log::Debug("SendingCommand");
        sim::CommandStartMatch start;
        BattleRunner::Instance().Send(start);
        return;
    }
    // A second tap before the match has started lands here and must not run step 0, which is left
    // to MatchStarted.
    if (currentTutorialStep_ == 0) return;
    ExecuteTutorialStep(currentTutorialStep_, 0);
}

void TutorialManager::MatchStarted() {
    if (BattleHud* hud = BattleServices::Current().hud) hud->ShowScreenText(E_BattleTexts::Start_Tutorial);
    if (tutorialRivalBaseMarker_) tutorialRivalBaseMarker_->Show(true);
    ExecuteTutorialStep(currentTutorialStep_, 0);
}

// Moves the counter at once while the step itself runs later. In tutorial 1 with the counter at 3,
// T1Step3 is queued and the counter becomes 4, so a second notice before it runs queues T1Step4.
// The counter also moves when no step is found.
void TutorialManager::ExecuteTutorialStep(int step, float delay) {
    const E_GameMode mode = Session().GAME_MODE;
    const std::map<int, std::string>* steps = mode == E_GameMode::TUTORIAL1   ? &tutorial1Steps_
                                              : mode == E_GameMode::TUTORIAL2 ? &tutorial2Steps_
                                              : mode == E_GameMode::TUTORIAL3 ? &tutorial3Steps_
                                                                              : nullptr;
    // The empty iterator serves modes without a list; it is never compared, because the null test
    // comes first.
    const auto found = steps != nullptr ? steps->find(step) : std::map<int, std::string>::const_iterator();
    if (steps != nullptr && found != steps->end()) {
        SendEvent("TUTORIAL_STEP", {{"Tutorial", ModeName(mode)}, {"Step", std::to_string(step)}});
        // Deferred even without a delay: a step never runs inside the notice that led to it.
        Tweening().Call(*this, delay, [this, name = found->second] { RunStep(name); });
    } else {
        log::Debug("END OF TUTORIAL STEPS");
    }
    ++currentTutorialStep_;
}

void TutorialManager::RunStep(const std::string& name) {
    // Looked up when it runs, so a renamed or missing step is a log line rather than a crash.
    if (matchOver_) return;
    const auto found = operations_.find(name);
    if (found == operations_.end()) return log::Warning("The tutorial has no step " + name);
    found->second();
}

// Without a delay the message appears inside the call; only a delayed one goes through the tween
// queue. matchOver_ is tested when the message is due, so a late one does not open after the match
// has ended.
void TutorialManager::ShowTutorialMessage(const std::string& term, float delay) {
    auto show = [this, term] {
        if (!matchOver_ && tutorialMessageBox_)
            tutorialMessageBox_->ShowMessage(engine::Localization::Instance().Get(term));
    };
    if (delay <= 0) return show();
    Tweening().Call(*this, delay, show);
}

void TutorialManager::HideHand() {
    if (tutorialHand_) tutorialHand_->Hide();
}

// Sets which command the tutorial waits for; a new call replaces the earlier wait.
void TutorialManager::Wait(E_Owner owner, E_CommandType type) {
    stepChecker_.needsCheck = true;
    stepChecker_.cmdOwner = owner;
    stepChecker_.cmdType = type;
}

// With no wait set, any command reported here advances. After a wait for LOCAL and SPAWN_UNIT, a
// spawned unit advances and a launched one does not; a wait for the rival holds all of them back.
void TutorialManager::AdvanceOnPlayer(E_CommandType type) {
    const bool advances =
        !stepChecker_.needsCheck || (stepChecker_.cmdOwner == E_Owner::LOCAL && stepChecker_.cmdType == type);
    if (advances) ExecuteTutorialStep(currentTutorialStep_, 0);
}

void TutorialManager::OnPlayerSpawnedUnit(const std::string&) {
    AdvanceOnPlayer(E_CommandType::SPAWN_UNIT);
}
void TutorialManager::OnPlayerSpawnedTurret(const std::string&) {
    AdvanceOnPlayer(E_CommandType::SPAWN_BASE_TURRET);
}
void TutorialManager::OnPlayerSwitchedNode(E_PathNodeType) {
    AdvanceOnPlayer(E_CommandType::SWITCH_NODE);
}
void TutorialManager::OnPlayerLaunchedUnit(const std::string&) {
    AdvanceOnPlayer(E_CommandType::LAUNCH_UNIT);
}

void TutorialManager::OnPlayerLaunchedSpell(const std::string&) {
    // The command type is not compared: a wait for the local player is met by a spell whatever
    // type it names.
    if (!stepChecker_.needsCheck || stepChecker_.cmdOwner == E_Owner::LOCAL)
        ExecuteTutorialStep(currentTutorialStep_, 0);
}

// The rival's actions do not consult stepChecker_: each of these four notices moves the tutorial
// on by one, even during a wait.
void TutorialManager::OnBotSpawnedUnit(const std::string&) {
    ExecuteTutorialStep(currentTutorialStep_, 0);
}
void TutorialManager::OnBotSpawnedTurret(const std::string&) {
    ExecuteTutorialStep(currentTutorialStep_, 0);
}
void TutorialManager::OnBotSwitchedNode(E_PathNodeType) {
    ExecuteTutorialStep(currentTutorialStep_, 0);
}
void TutorialManager::OnBotLaunchedUnit(const std::string&) {
    ExecuteTutorialStep(currentTutorialStep_, 0);
}

void TutorialManager::MatchEnded(bool localVictory) {
    matchOver_ = true;
    if (tutorialMessageBox_) tutorialMessageBox_->HideMessage();
    HideHand();
    if (tutorialRivalBaseMarker_) tutorialRivalBaseMarker_->Show(false);
    data::SessionPersistentData& session = Session();
    const std::string mode = ModeName(session.GAME_MODE);
    SendEvent("TUTORIAL_END", {{"Tutorial", mode}, {"Win", localVictory ? "true" : "false"}});
    SendEvent("Progress", {{"Level", mode}, {"Status", localVictory ? "win" : "lose"}});
    // A loss ends here, after its two events, and leaves the progress and the shop flag alone.
    if (!localVictory) return;
    // Takes what follows the last L of the mode's name: TUTORIAL3 gives 3. Outside tutorial 5,
    // std::stoi needs a number there and throws without one.
    const std::string digit = mode.substr(mode.rfind('L') + 1);
    SendEvent("DoneTutorial" + digit, {});
    const int step = session.GAME_MODE == E_GameMode::TUTORIAL5 ? 5 : std::stoi(digit);
    if (session.GAME_MODE == E_GameMode::TUTORIAL5) session.ForceRefreshShopOnBackToMenu = true;
    if (backend::BackendManager* backend = BattleServices::Current().backend)
        backend->UpdatePlayerTutorialProgress(step);
}

}  // namespace ombrel::match
