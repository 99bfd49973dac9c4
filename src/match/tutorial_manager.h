#pragma once
// The first three tutorial battles are scripted lessons: the tutorial shows messages, points the
// hand at cards, junctions and turret spots, holds and releases parts of the hand and tells the
// scripted rival what to play. Each step waits for one kind of action (the player's or the
// rival's); that action, or a tap on the message, runs the next step. The fourth and fifth
// battles only open with a message. A won tutorial battle records the step on the server; a lost
// one leaves it, so the same battle comes again.

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/singleton.h"
#include "match/match_enums.h"

namespace ombrel::match {

class ClientControllerTutorial;
class RivalBaseTutorialMarker;
class TutorialHand;
class TutorialMessage;

struct TutorialStepChecker {
    bool needsCheck = false;
    E_Owner cmdOwner = E_Owner::NONE;
    E_CommandType cmdType = E_CommandType::NONE;
};

class TutorialManager final : public engine::Component, public engine::Singleton<TutorialManager> {
public:
    static constexpr int numberOfStemsTutorial1 = 8;
    static constexpr int numberOfStemsTutorial2 = 8;
    static constexpr int numberOfStemsTutorial3 = 7;

    void TutorialBegin();
    void TutorialMessagePressed();
    void MatchStarted();
    void MatchEnded(bool localVictory);

    void OnPlayerSpawnedUnit(const std::string& unitID);
    void OnPlayerSpawnedTurret(const std::string& unitID);
    void OnPlayerSwitchedNode(E_PathNodeType node);
    void OnPlayerLaunchedUnit(const std::string& unitID);
    void OnPlayerLaunchedSpell(const std::string& spellID);
    void OnBotSpawnedUnit(const std::string& unitID);
    void OnBotSpawnedTurret(const std::string& unitID);
    void OnBotSwitchedNode(E_PathNodeType node);
    void OnBotLaunchedUnit(const std::string& unitID);

    void ExecuteTutorialStep(int step, float delay);
    void ShowTutorialMessage(const std::string& term, float delay);
    void HideHand();
    void FillTutorialSteps();

    int CurrentTutorialStep() const { return currentTutorialStep_; }
    const TutorialStepChecker& StepChecker() const { return stepChecker_; }

protected:
    void OnWake() override;
    void OnDestroy() override;

private:
    void RunStep(const std::string& name);
    void Wait(E_Owner owner, E_CommandType type);
    void AdvanceOnPlayer(E_CommandType type);
    void Rival(struct TutorialStep step);
    void HandOverAnchor(const std::string& anchor, float delay);
    void HandOverMapObject(const std::string& name, float delay);
    void EnableCards(bool enable);
    void EnableCard(int index, bool enable, float delay = 0);
    void BlockJunctions(bool block);
    void SendEvent(const std::string& name, std::map<std::string, std::string> properties) const;
    std::map<std::string, std::function<void()>> StepOperations();

    engine::Handle<TutorialHand> tutorialHand_;
    engine::Handle<TutorialMessage> tutorialMessageBox_;
    engine::Handle<RivalBaseTutorialMarker> tutorialRivalBaseMarker_;
    ClientControllerTutorial* rivalTutorialController_ = nullptr;
    std::map<int, std::string> tutorial1Steps_;
    std::map<int, std::string> tutorial2Steps_;
    std::map<int, std::string> tutorial3Steps_;
    std::map<std::string, std::function<void()>> operations_;
    int currentTutorialStep_ = 0;
    bool startSent_ = false;
    // Once the battle is over the lesson is too: no later message, pointer or step shows over
    // the result screen.
    bool matchOver_ = false;
    TutorialStepChecker stepChecker_;
};

}  // namespace ombrel::match
