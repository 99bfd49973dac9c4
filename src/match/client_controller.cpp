/*
 * Builds the command records for one side of the battle. A Create method gives its record the next
 * number and a time stamp, but only returns it; the caller still has to forward it to the player
 * client. Init comes first: it links the client, restarts the numbering and leaves the controller
 * disabled until EnableController is called.
 */
#include "match/client_controller.h"

#include "match/battle_services.h"
#include "match/game_play_manager.h"
#include "match/player_client.h"
#include "platform/rooms/room_client.h"

namespace ombrel::match {

void ClientController::Init(PlayerClient& client) {
    client_ = &client;
    totalCmd_ = 0;
    disabled_ = true;
}

double ClientController::Now() const {
    // Reads 0 until Init has linked a client.
    return client_ != nullptr ? client_->Time().time : 0.0;
}

CommandStamp ClientController::Stamp() const {
    const GamePlayManager* manager = GamePlayManager::Find();
    // The stamp counts from the start of the match: a start at 12.5 and a present time of 20.0
    // give 7.5. Without a manager it is the plain scene time.
    const double begin = manager != nullptr ? manager->MatchBeginLocalTime() : 0.0;
    // The room service's clock, while a line to it is open (a battle between two people); games
    // played on one device have none. The record keeps the clock's low 32 bits of milliseconds.
    const platform::rooms::RoomClient* rooms = BattleServices::Current().rooms;
    const auto server =
        rooms != nullptr && rooms->IsConnected() ? static_cast<std::int32_t>(rooms->ServerTimestamp()) : 0;
    return CommandStamp{static_cast<float>(Now() - begin), server};
}

SpawnUnitCommand ClientController::CreateSpawnUnitCommand(std::string unitID, std::int32_t unitLvl) {
    // The first command after Init is number 0. A number is used up on creation, even if the
    // record is never forwarded, so create one only when it will be sent.
    return SpawnUnitCommand(NextId(), Stamp(), std::move(unitID), unitLvl);
}

SwitchNodeCommand ClientController::CreateSwitchNodeCommand(E_PathNodeType pathNodeID,
                                                            std::int32_t simNodeID) {
    return SwitchNodeCommand(NextId(), Stamp(), pathNodeID, simNodeID);
}

SpawnBaseTurretCommand ClientController::CreateSpawnBaseTurretCommand(std::string unitID,
                                                                      sim::E_TurretLoc baseTurretLoc,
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
