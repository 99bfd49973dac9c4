/*
 * Plays a scripted rival by turning queued tutorial steps into battle commands. AddTutorialStep
 * queues a step and arms the front one; UpdateLogic sends it once its delay has run out, and the
 * tutorial manager is then told what the rival did. A step can also switch on automatic play,
 * which runs on its own timer beside the queue and does not report to the tutorial manager.
 */
#include "match/client_controller_tutorial.h"

#include "data/session_persistent_data.h"
#include "match/battle_services.h"
#include "match/card_ids.h"
#include "match/player_client.h"
#include "match/tutorial_manager.h"

namespace ombrel::match {

namespace {

using protocol::E_GameMode;

TutorialManager* Tutorial() {
    return TutorialManager::Find();
}

}  // namespace

void ClientControllerTutorial::Init(const std::vector<std::string>& units, float spawntime) {
    static_cast<void>(units);
    spawnTime_ = spawntime;
}

void ClientControllerTutorial::AddTutorialStep(TutorialStep step) {
    tutorialSteps_.push_back(std::move(step));
    NextTutorialStep();
}

// Arms the front step without removing it, so a call while that step is still waiting restarts its
// delay. A step with delay 3 armed at time 10 is due at 13; adding another step at 11 moves it to
// 14.
void ClientControllerTutorial::NextTutorialStep() {
    if (tutorialSteps_.empty()) return;
    currentStep_ = tutorialSteps_.front();
    actionPending_ = true;
    nextActionTime_ = Now() + currentStep_.delay;
}

void ClientControllerTutorial::UpdateLogic(std::span<const float>) {
    if (Disabled()) return;
    if (actionPending_ && Now() >= nextActionTime_) GenerateCommandFromTutorialStepData();
    // Tested after the step, so a step that turns automatic mode on gets its first automatic
    // action in the same update, as nextSpawnTime_ starts at 0. Later ones come at least
    // spawnTime_ apart.
    if (automaticMode_ && Now() >= nextSpawnTime_) {
        PlayAutomaticAction();
        nextSpawnTime_ = Now() + spawnTime_;
    }
}

void ClientControllerTutorial::Spawn(const std::string& unitID) {
    Client()->ForwardGameCommand(CreateSpawnUnitCommand(CatalogueId(unitID), defaultUnitLevel));
}

void ClientControllerTutorial::Launch(const std::string& unitID, glm::vec3 at) {
    Client()->ForwardGameCommand(CreateLaunchUnitCommand(CatalogueId(unitID), at, defaultUnitLevel));
}

void ClientControllerTutorial::Switch(E_PathNodeType node, std::int32_t simId) {
    Client()->ForwardGameCommand(CreateSwitchNodeCommand(node, simId));
}

void ClientControllerTutorial::GenerateCommandFromTutorialStepData() {
    const TutorialStep step = currentStep_;
    TutorialManager* tutorial = Tutorial();
    switch (step.cmdType) {
        case E_CommandType::SWITCH_NODE:
            Switch(step.cmdNode, step.cmdSimNodeID);
            if (tutorial != nullptr) tutorial->OnBotSwitchedNode(step.cmdNode);
            break;
        case E_CommandType::SPAWN_UNIT:
            Spawn(step.unitID);
            // The tutorial gets the script's own id, while the command carries what CatalogueId
            // made of it.
            if (tutorial != nullptr) tutorial->OnBotSpawnedUnit(step.unitID);
            break;
        case E_CommandType::SPAWN_BASE_TURRET:
            Client()->ForwardGameCommand(
                CreateSpawnBaseTurretCommand(CatalogueId(step.unitID), step.cmdTurretLoc, defaultUnitLevel));
            if (tutorial != nullptr) tutorial->OnBotSpawnedTurret(step.unitID);
            break;
        case E_CommandType::LAUNCH_UNIT:
            Launch(step.unitID, step.cmdLaunchPos);
            if (tutorial != nullptr) tutorial->OnBotLaunchedUnit(step.unitID);
            break;
        default:
            break;
    }
    if (step.autoMode) automaticMode_ = true;
    actionPending_ = false;
    // The step leaves the queue only now, after the tutorial was told. The next one is not armed
    // here; it waits for NextTutorialStep or AddTutorialStep.
    if (!tutorialSteps_.empty()) tutorialSteps_.pop_front();
}

void ClientControllerTutorial::PlayAutomaticAction() {
    const E_GameMode mode = Session().GAME_MODE;
    if (mode == E_GameMode::TUTORIAL2) {
        // auxSwitch_ starts at 1, so the order is rush_u, automagun_u, rush_u and so on, each
        // followed by the same node switch.
        Spawn(auxSwitch_ % 2 == 1 ? "rush_u" : "automagun_u");
        Switch(E_PathNodeType::BASE_RIVAL, 5);
        ++auxSwitch_;
    } else if (mode == E_GameMode::TUTORIAL3) {
        // Counting from 1, the cycle is the minir_u launch, then automagun_u, then rush_u at 3,
        // where the remainder is 0.
        switch (auxSwitch_ % 3) {
            case 1:
                Launch("minir_u", glm::vec3(2.13f, -0.09f, -8.8f));
                break;
            case 2:
                Spawn("automagun_u");
                break;
            default:
                Spawn("rush_u");
                break;
        }
        ++auxSwitch_;
    }
}

}  // namespace ombrel::match
