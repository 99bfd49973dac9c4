#include "match/client_controller.h"

#include "match/game_play_manager.h"
#include "match/player_client.h"

namespace ombrel::match {

void ClientController::Init(PlayerClient& client) {
    client_ = &client;
    totalCmd_ = 0;
    disabled_ = true;
}

double ClientController::Now() const { return client_ != nullptr ? client_->Time().time : 0.0; }

CommandStamp ClientController::Stamp() const {
    const GamePlayManager* manager = GamePlayManager::Find();
    const double begin = manager != nullptr ? manager->MatchBeginLocalTime() : 0.0;
    // No realtime connection carries a server clock in the games this client plays on one device.
    return CommandStamp{static_cast<float>(Now() - begin), 0};
}

SpawnUnitCommand ClientController::CreateSpawnUnitCommand(std::string unitID, std::int32_t unitLvl) {
    return SpawnUnitCommand(NextId(), Stamp(), std::move(unitID), unitLvl);
}

SwitchNodeCommand ClientController::CreateSwitchNodeCommand(E_PathNodeType pathNodeID, std::int32_t simNodeID) {
    return SwitchNodeCommand(NextId(), Stamp(), pathNodeID, simNodeID);
}

SpawnBaseTurretCommand ClientController::CreateSpawnBaseTurretCommand(std::string unitID, sim::E_TurretLoc baseTurretLoc,
                                                                      std::int32_t unitLvl) {
    return SpawnBaseTurretCommand(NextId(), Stamp(), std::move(unitID), baseTurretLoc, unitLvl);
}

LaunchUnitCommand ClientController::CreateLaunchUnitCommand(std::string unitID, glm::vec3 launchPosition,
                                                            std::int32_t unitLvl) {
    return LaunchUnitCommand(NextId(), Stamp(), std::move(unitID), launchPosition, unitLvl);
}

LaunchSpellCommand ClientController::CreateLaunchSpellCommand(std::string unitID, glm::vec3 launchPosition,
                                                              std::int32_t unitLvl) {
    return LaunchSpellCommand(NextId(), Stamp(), std::move(unitID), launchPosition, unitLvl);
}

}  // namespace ombrel::match
