#pragma once
// The scripted rival of the first three tutorial battles: it plays only the steps the tutorial
// hands it, one at a time, each after its own delay, and after the tutorial's last rival step in
// the second and third battles it keeps up a fixed pattern of its own.

#include <deque>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "match/client_controller.h"

namespace ombrel::match {

// One rival action of a tutorial script.
struct TutorialStep {
    E_CommandType cmdType = E_CommandType::NONE;
    float delay = 0;
    bool autoMode = false;
    std::string unitID;
    sim::E_TurretLoc cmdTurretLoc = sim::E_TurretLoc::NONE;
    glm::vec3 cmdLaunchPos{0};
    E_PathNodeType cmdNode = E_PathNodeType::NONE;
    std::int32_t cmdSimNodeID = 0;
};

class ClientControllerTutorial final : public ClientController {
public:
    static constexpr std::int32_t defaultUnitLevel = 1;

    // The unit list is the script's business; only the interval of automatic play is kept.
    void Init(const std::vector<std::string>& units, float spawntime);
    using ClientController::Init;

    void AddTutorialStep(TutorialStep step);
    void NextTutorialStep();
    void UpdateLogic(std::span<const float> vectorAction) override;

    bool AutomaticMode() const { return automaticMode_; }
    bool ActionPending() const { return actionPending_; }
    float SpawnTime() const { return spawnTime_; }

private:
    void GenerateCommandFromTutorialStepData();
    void PlayAutomaticAction();
    void Launch(const std::string& unitID, glm::vec3 at);
    void Spawn(const std::string& unitID);
    void Switch(E_PathNodeType node, std::int32_t simId);

    std::deque<TutorialStep> tutorialSteps_;
    TutorialStep currentStep_;
    bool actionPending_ = false;
    double nextActionTime_ = 0;
    float spawnTime_ = 20.0f;
    double nextSpawnTime_ = 0;
    int auxSwitch_ = 1;
    bool automaticMode_ = false;
};

}  // namespace ombrel::match
