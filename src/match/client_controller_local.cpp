/*
 * Turns the battle input's events into command records for the player's client. Init subscribes
 * one handler to each kind of input, and the handlers share one course: drop the input while
 * disabled, tell the tutorial manager during a scripted tutorial, then build a command and forward
 * it through the client. Cards and turrets also carry a level worked out here. The tutorial is
 * told before the command goes out, so it hears of the input whether or not the battle accepts it.
 */
#include "match/client_controller_local.h"

#include "data/player_db.h"
#include "data/session_persistent_data.h"
#include "data/unit_db.h"
#include "match/battle_services.h"
#include "match/card_ids.h"
#include "match/game_play_interaction_manager.h"
#include "match/player_client.h"
#include "match/tutorial_manager.h"

namespace ombrel::match {

namespace {

using protocol::E_GameMode;

bool InScriptedTutorial() {
    const E_GameMode mode = Session().GAME_MODE;
    return mode == E_GameMode::TUTORIAL1 || mode == E_GameMode::TUTORIAL2 || mode == E_GameMode::TUTORIAL3;
}

// Null outside the three scripted tutorials even if a manager exists, so the handlers need just
// one pointer test.
TutorialManager* Tutorial() {
    return InScriptedTutorial() ? TutorialManager::Find() : nullptr;
}

// An unknown card, or a missing catalogue, counts as no spell, so a tap on it still goes out as a
// spawn command.
bool IsSpell(std::string_view unitID) {
    const BattleServices& services = BattleServices::Current();
    if (services.units == nullptr) return false;
    try {
        return services.units->GetUnitData(unitID).TypeEnum == protocol::E_UnitType::SPELL;
    } catch (const std::out_of_range&) {
        return false;
    }
}

// Gives 0 when the player or unit data is absent, and the callers forward that 0 unchanged.
std::int32_t OwnedLevel(std::string_view unitID, bool tournament) {
    const BattleServices& services = BattleServices::Current();
    if (services.player == nullptr || services.units == nullptr) return 0;
    return tournament ? services.player->GetPlayerUnitTournamentLevel(unitID, *services.units)
                      : services.player->GetPlayerUnitInternalLevel(unitID, *services.units);
}

}  // namespace

std::int32_t ClientControllerLocal::CardLevel(std::string_view unitID, bool tapped) {
    const data::SessionPersistentData& session = Session();
    if (session.GAME_MODE == E_GameMode::HORDE) {
        const BattleHud* hud = BattleServices::Current().hud;
        if (hud != nullptr && hud->HordePanelContains(unitID)) {
            // With a rival level of 7, a megabot_u from the horde panel is created at 8 when
            // tapped and at 7 when launched; other panel cards get 7 either way.
            return session.RIVAL_PLAYER_LEVEL + (tapped && SameCard(unitID, "megabot_u") ? 1 : 0);
        }
    }
    return OwnedLevel(unitID, session.GAME_MODE == E_GameMode::FRIENDLY);
}

void ClientControllerLocal::Init(PlayerClient& client) {
    ClientController::Init(client);
    GamePlayInteractionManager& input = GamePlayInteractionManager::Instance(client.GetWorld());
    // The handlers capture this, so they are registered under life_, the controller's own member:
    // they must not be called once it is gone.
    input.OnUnitButtonPressed.Add(life_, [this](const std::string& id) { OnClientUnitClicked(id); });
    input.OnPathPressed.Add(
        life_, [this](E_PathNodeType node, std::int32_t simId) { OnClientPathNodeClicked(node, simId); });
    input.OnBaseTurretPressed.Add(
        life_, [this](const std::string& id, sim::E_TurretLoc loc) { OnClientBaseTurretClicked(id, loc); });
    input.OnUnitLaunched.Add(life_,
                             [this](const std::string& id, glm::vec3 at) { OnClientUnitLaunched(id, at); });
    input.OnSpellLaunched.Add(life_,
                              [this](const std::string& id, glm::vec3 at) { OnClientSpellLaunched(id, at); });
}

void ClientControllerLocal::OnClientUnitClicked(const std::string& unitID) {
    if (Disabled()) return;
    if (TutorialManager* tutorial = Tutorial()) tutorial->OnPlayerSpawnedUnit(unitID);
    // A tap gives no position for a spell to land on, so it ends here without a command;
    // OnClientSpellLaunched is the way that sends one.
    if (IsSpell(unitID)) return;
    Client()->ForwardGameCommand(CreateSpawnUnitCommand(unitID, CardLevel(unitID, true)));
}

void ClientControllerLocal::OnClientPathNodeClicked(E_PathNodeType pathNodeID, std::int32_t simNodeID) {
    if (Session().GAME_SUBMODE == protocol::E_GameSubMode::RANDOM_NODES || Disabled()) return;
    if (TutorialManager* tutorial = Tutorial()) tutorial->OnPlayerSwitchedNode(pathNodeID);
    Client()->ForwardGameCommand(CreateSwitchNodeCommand(pathNodeID, simNodeID));
}

void ClientControllerLocal::OnClientBaseTurretClicked(const std::string& unitID, sim::E_TurretLoc turretLoc) {
    if (Disabled()) return;
    if (TutorialManager* tutorial = Tutorial()) tutorial->OnPlayerSpawnedTurret(unitID);
    // Turrets bypass CardLevel, so the horde panel has no say in their level.
    const std::int32_t level = OwnedLevel(unitID, Session().GAME_MODE == E_GameMode::FRIENDLY);
    Client()->ForwardGameCommand(CreateSpawnBaseTurretCommand(unitID, turretLoc, level));
}

void ClientControllerLocal::OnClientUnitLaunched(const std::string& unitID, glm::vec3 position) {
    if (Disabled()) return;
    if (TutorialManager* tutorial = Tutorial()) tutorial->OnPlayerLaunchedUnit(unitID);
    Client()->ForwardGameCommand(CreateLaunchUnitCommand(unitID, position, CardLevel(unitID, false)));
}

void ClientControllerLocal::OnClientSpellLaunched(const std::string& unitID, glm::vec3 position) {
    if (Disabled()) return;
    if (TutorialManager* tutorial = Tutorial()) tutorial->OnPlayerLaunchedSpell(unitID);
    Client()->ForwardGameCommand(CreateLaunchSpellCommand(unitID, position, CardLevel(unitID, false)));
}

}  // namespace ombrel::match
