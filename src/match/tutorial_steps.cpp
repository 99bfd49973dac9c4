// The scripts of the three lesson battles, one operation per step. A step sets what it waits for
// and does its actions; delays count from the step's start.

#include "core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "match/battle_services.h"
#include "match/client_controller_tutorial.h"
#include "match/directable_path_node.h"
#include "match/game_play_manager.h"
#include "match/tutorial_hand.h"
#include "match/tutorial_manager.h"

namespace ombrel::match {

// Without a rival controller the step is dropped.
void TutorialManager::Rival(TutorialStep step) {
    if (rivalTutorialController_ != nullptr) rivalTutorialController_->AddTutorialStep(std::move(step));
}

// The anchor is the name of a widget on the screen, unlike HandOverMapObject, which takes an
// object of the world.
void TutorialManager::HandOverAnchor(const std::string& anchor, float delay) {
    if (tutorialHand_) tutorialHand_->DelayedSetHandPositionOverUIElement(anchor, delay);
}

void TutorialManager::HandOverMapObject(const std::string& name, float delay) {
    // Hidden objects are searched too, so a pointing target need not be visible in the scene.
    engine::SceneObject* object = GetWorld().Find(name, engine::Include::Hidden);
    if (object == nullptr) return log::Warning("The tutorial points at a missing object " + name);
    if (tutorialHand_) tutorialHand_->DelayedSetHandPositionOver3DElement(*object, delay);
}

// A delay of zero or less applies at once, otherwise a tween call does it later. Nothing here
// cancels a pending call, so a delayed enable still lands after an immediate disable made in the
// meantime.
void TutorialManager::EnableCard(int index, bool enable, float delay) {
    auto apply = [index, enable] {
        // The HUD is fetched when the change is applied, since it may be gone by the end of the
        // delay.
        if (BattleHud* hud = BattleServices::Current().hud) hud->EnableCardButton(index, enable);
    };
    if (delay <= 0) return apply();
    Tweening().Call(*this, delay, apply);
}

void TutorialManager::EnableCards(bool enable) {
    for (int i = 0; i < 4; ++i)
        EnableCard(i, enable);
}

// Applies to every junction the manager lists; without a manager nothing is blocked or released.
void TutorialManager::BlockJunctions(bool block) {
    const GamePlayManager* manager = GamePlayManager::Find();
    if (manager == nullptr) return;
    for (const auto& node : manager->Junctions()) {
        if (node) node->BlockNode(block);
    }
}

// Builds the table from step names to operations; nothing in a step runs until its entry is
// called. The small helpers are captured by copy because they are locals of this method and the
// returned operations outlive them.
std::map<std::string, std::function<void()>> TutorialManager::StepOperations() {
    // The HUD and the manager are looked up when a step runs, not when the table is built, and the
    // steps check both for null.
    auto hud = [] { return BattleServices::Current().hud; };
    auto manager = [] { return GamePlayManager::Find(); };
    auto spawn = [](const char* unit, float delay) {
        TutorialStep step;
        step.cmdType = E_CommandType::SPAWN_UNIT;
        step.unitID = unit;
        step.delay = delay;
        return step;
    };
    auto launch = [](const char* unit, glm::vec3 at, float delay) {
        TutorialStep step;
        step.cmdType = E_CommandType::LAUNCH_UNIT;
        step.unitID = unit;
        step.cmdLaunchPos = at;
        step.delay = delay;
        return step;
    };
    // Shared by the second and third battles, so both show the same rival switch.
    auto switchBotRival = [] {
        TutorialStep step;
        step.cmdType = E_CommandType::SWITCH_NODE;
        step.cmdNode = E_PathNodeType::BOT_RIVAL;
        step.cmdSimNodeID = 2;
        step.delay = 1;
        return step;
    };
    // Carries no command, only the automatic mode and its delay; it closes the second and third
    // scripts.
    auto automatic = [](float delay) {
        TutorialStep step;
        step.autoMode = true;
        step.delay = delay;
        return step;
    };

    std::map<std::string, std::function<void()>> ops;
    // First battle: tap a card, tap another, drag one onto the field.
    ops["T1Step0"] = [this] {
        // Junctions stay blocked until T1Step6, so the first lesson is about cards alone.
        BlockJunctions(true);
        log::Debug("Step: Mostrar mano Unit 1");
        EnableCards(false);
        log::Debug("Texto inicial");
        // Steps that end in a message set no Wait, as the tap on the message moves the lesson on.
        ShowTutorialMessage("TutorialsTexts/tutorial1_2", 2);
    };
    ops["T1Step1"] = [this] {
        HandOverAnchor("UnitPos0", 0.5f);
        // T1Step0 turned all cards off, so the card under the hand is the only one that works.
        EnableCard(0, true);
        Wait(E_Owner::LOCAL, E_CommandType::SPAWN_UNIT);
    };
    ops["T1Step2"] = [this, spawn] {
        // The player can't play another card while the rival's unit is on its way.
        EnableCards(false);
        log::Debug("Step: Ocultar mano, Spawn unidad enemiga 2.5s");
        HideHand();
        Rival(spawn("rush_u", 2.5f));
        Wait(E_Owner::RIVAL, E_CommandType::SPAWN_UNIT);
    };
    ops["T1Step3"] = [this] {
        log::Debug("Step: Mostrar mano Unit 2");
        // The card comes alive at 1.9 seconds, just before the hand reaches it at 2.
        EnableCard(1, true, 1.9f);
        HandOverAnchor("UnitPos1", 2);
        Wait(E_Owner::LOCAL, E_CommandType::SPAWN_UNIT);
    };
    ops["T1Step4"] = [this, hud, manager] {
        EnableCard(3, true, 1.9f);
        EnableCard(1, false);
        HideHand();
        if (GamePlayManager* m = manager()) m->DisableUnits(1);
        if (BattleHud* h = hud()) {
            // Dragging is allowed and tapping blocked, so card 3 can only be played by the drag
            // this lesson teaches.
            h->BlockUnitDragging(false);
            h->BlockUnitTapping(true);
        }
        ShowTutorialMessage("TutorialsTexts/tutorial1_3", 1);
    };
    ops["T1Step5"] = [this] {
        engine::SceneObject* target = GetWorld().Find("DragHere", engine::Include::Hidden);
        if (tutorialHand_ && target != nullptr) {
            const auto from = tutorialHand_->GetScreenPosOverUIElement("UnitPos3");
            const auto to = tutorialHand_->GetScreenPosOver3DElement(*target);
            // The drag is shown only if both ends have a screen position; the step waits for the
            // launch either way.
            if (from && to) tutorialHand_->DelayedSetDragPositions(*from, *to, 0.5f);
        }
        Wait(E_Owner::LOCAL, E_CommandType::LAUNCH_UNIT);
    };
    ops["T1Step6"] = [this, manager] {
        // Cards and junctions are free from here on, but tapping stays blocked until T1Step7.
        EnableCards(true);
        BlockJunctions(false);
        HideHand();
        if (GamePlayManager* m = manager()) m->DisableUnits(1);
        ShowTutorialMessage("TutorialsTexts/tutorial1_4", 1);
    };
    ops["T1Step7"] = [this, hud, manager, spawn] {
        if (BattleHud* h = hud()) {
            h->BlockUnitDragging(false);
            // Lifts the tapping block set in T1Step4, the last restriction on the hand.
            h->BlockUnitTapping(false);
        }
        HideHand();
        if (GamePlayManager* m = manager()) m->EnableUnits();
        Rival(spawn("automagun_u", 6));
        Wait(E_Owner::RIVAL, E_CommandType::SPAWN_UNIT);
    };

    // Second battle: switch the junctions.
    ops["T2Step0"] = [this] {
        ShowTutorialMessage("TutorialsTexts/tutorial2_2", 1.5f);
        // Cards stay off until T2Step5, which leaves the junctions as the thing to try.
        EnableCards(false);
    };
    ops["T2Step1"] = [this] {
        HideHand();
        // The hand is sent to a junction on the map, so it goes through the world lookup and not a
        // screen anchor.
        HandOverMapObject("LocalDirectableNodeBase", 0.1f);
        Wait(E_Owner::LOCAL, E_CommandType::SWITCH_NODE);
    };
    ops["T2Step2"] = [this] {
        HandOverMapObject("LocalDirectableNodeBot", 0.1f);
        Wait(E_Owner::LOCAL, E_CommandType::SWITCH_NODE);
    };
    ops["T2Step3"] = [this, launch] {
        HideHand();
        // The wait is for the rival's own launch, due after one second, so the junction switch of
        // T2Step4 follows the unit onto the field.
        Rival(launch("rustking_u", glm::vec3(8, 0, -6.3f), 1));
        Wait(E_Owner::RIVAL, E_CommandType::LAUNCH_UNIT);
    };
    ops["T2Step4"] = [this, switchBotRival] {
        Rival(switchBotRival());
        Wait(E_Owner::RIVAL, E_CommandType::SWITCH_NODE);
    };
    ops["T2Step5"] = [this] {
        // Card and hand share the half-second delay, so the card is usable when the hand points at
        // it.
        EnableCard(3, true, 0.5f);
        HandOverAnchor("UnitPos3", 0.5f);
        Wait(E_Owner::LOCAL, E_CommandType::SPAWN_UNIT);
    };
    ops["T2Step6"] = [this] {
        // Card 3 goes off as card 0 is about to come on, so the second spawn has to use the other
        // card.
        EnableCard(3, false);
        HideHand();
        HandOverAnchor("UnitPos0", 0.5f);
        EnableCard(0, true, 0.5f);
        Wait(E_Owner::LOCAL, E_CommandType::SPAWN_UNIT);
    };
    ops["T2Step7"] = [this, automatic] {
        EnableCards(true);
        HideHand();
        // The last step of this script: it waits for nothing and hands the rival over to automatic
        // play.
        Rival(automatic(10));
    };

    // Third battle: build the turrets, through the turret buttons of the hand's bar.
    ops["T3Step0"] = [this] {
        ShowTutorialMessage("TutorialsTexts/tutorial3_2", 1.5f);
        // Cards stay off until both turret steps are done; T3Step3 turns them on again.
        EnableCards(false);
    };
    ops["T3Step1"] = [this] {
        HideHand();
        HandOverAnchor("LocalTurretBot", 0.3f);
        // Only a base turret counts here; T3Step2 repeats the wait for the top spot.
        Wait(E_Owner::LOCAL, E_CommandType::SPAWN_BASE_TURRET);
    };
    ops["T3Step2"] = [this] {
        HideHand();
        HandOverAnchor("LocalTurretTop", 0.3f);
        Wait(E_Owner::LOCAL, E_CommandType::SPAWN_BASE_TURRET);
    };
    ops["T3Step3"] = [this, switchBotRival] {
        HideHand();
        EnableCards(true);
        Rival(switchBotRival());
        Wait(E_Owner::RIVAL, E_CommandType::SWITCH_NODE);
    };
    ops["T3Step4"] = [this, launch] {
        HideHand();
        // This launch and the one in T3Step5 are separate steps, so the second is queued only
        // after the first has been seen.
        Rival(launch("minir_u", glm::vec3(0, 0, 6), 1));
        Wait(E_Owner::RIVAL, E_CommandType::LAUNCH_UNIT);
    };
    ops["T3Step5"] = [this, launch] {
        Rival(launch("rush_u", glm::vec3(0, 0, -6), 1));
        Wait(E_Owner::RIVAL, E_CommandType::LAUNCH_UNIT);
    };
    ops["T3Step6"] = [this, automatic] {
        HideHand();
        // Ends the third script as T2Step7 does the second, with a longer delay.
        Rival(automatic(14));
    };
    return ops;
}

}  // namespace ombrel::match
