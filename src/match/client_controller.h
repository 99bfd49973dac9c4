#pragma once
// A controller decides where one side's actions come from: the player's taps and drags, the bot,
// the tutorial script, or nothing at all (the online rival and both sides of a replay act through
// the commands that reach the battle from elsewhere). It turns each decision into a command
// record, numbered in the order it made them, and hands it to its player client.

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include <glm/vec3.hpp>

#include "match/game_command.h"

namespace ombrel::match {

class PlayerClient;

class ClientController {
public:
    virtual ~ClientController() = default;
    ClientController() = default;
    ClientController(const ClientController&) = delete;
    ClientController& operator=(const ClientController&) = delete;

    virtual void Init(PlayerClient& client);
    virtual void UpdateLogic(std::span<const float> vectorAction) { static_cast<void>(vectorAction); }
    virtual void OnTurretBuilt(sim::E_TurretLoc loc) { static_cast<void>(loc); }
    virtual void OnBaseTurretDestroyed(sim::E_TurretLoc loc) { static_cast<void>(loc); }
    virtual void UpdateTurretsFlags(bool topTurretBuilt, bool botTurretBuilt) {
        static_cast<void>(topTurretBuilt);
        static_cast<void>(botTurretBuilt);
    }

    void EnableController() { disabled_ = false; }
    void DisableController() { disabled_ = true; }
    bool Disabled() const { return disabled_; }
    std::int32_t TotalCommands() const { return totalCmd_; }

    SpawnUnitCommand CreateSpawnUnitCommand(std::string unitID, std::int32_t unitLvl);
    SwitchNodeCommand CreateSwitchNodeCommand(E_PathNodeType pathNodeID, std::int32_t simNodeID);
    SpawnBaseTurretCommand CreateSpawnBaseTurretCommand(std::string unitID, sim::E_TurretLoc baseTurretLoc,
                                                        std::int32_t unitLvl);
    LaunchUnitCommand CreateLaunchUnitCommand(std::string unitID, glm::vec3 launchPosition,
                                              std::int32_t unitLvl);
    LaunchSpellCommand CreateLaunchSpellCommand(std::string unitID, glm::vec3 launchPosition,
                                                std::int32_t unitLvl);

protected:
    PlayerClient* Client() const { return client_; }
    // Engine time of the side's scene, in scaled seconds.
    double Now() const;

private:
    std::int32_t NextId() { return totalCmd_++; }
    CommandStamp Stamp() const;

    PlayerClient* client_ = nullptr;
    std::int32_t totalCmd_ = 0;
    bool disabled_ = true;
};

// The human on the other device: its actions reach the battle from there.
class ClientControllerRivalOnline final : public ClientController {};

// Either side of a replay: its actions are the recorded commands.
class ClientControllerReplay final : public ClientController {};

}  // namespace ombrel::match
