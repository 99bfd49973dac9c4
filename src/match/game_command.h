#pragma once
// A command record is the match client's own note of one action a side decided: a card tapped
// or dropped, a spell cast, a turret spot or a junction tapped. A controller makes it the moment
// the action is decided, its player client hands it to the battle manager, and the battle manager
// turns it at once into one battle command. Records are never queued, sent or stored: what other
// devices and the replay see is the battle command. Whether the battle accepts the action is
// learnt only from its events.

#include <cstdint>
#include <string>

#include <glm/vec3.hpp>

#include "match/match_enums.h"
#include "sim/battle_enums.h"

namespace ombrel::match {

// When a record was made: engine seconds since the match began (plain engine time before it
// began), and the realtime server's clock when a realtime connection is up, else 0.
struct CommandStamp {
    float localTime = 0;
    std::int32_t serverTimestamp = 0;
};

class GameCommand {
public:
    virtual ~GameCommand() = default;

    E_CommandType GetCommandType() const { return commandType_; }
    std::int32_t GetCommandID() const { return commandID_; }
    float GetLocalCreationTime() const { return stamp_.localTime; }
    std::int32_t GetCreationServerTimeStamp() const { return stamp_.serverTimestamp; }

protected:
    GameCommand(E_CommandType type, std::int32_t id, CommandStamp stamp)
        : commandType_(type), commandID_(id), stamp_(stamp) {}
    GameCommand(const GameCommand&) = default;
    GameCommand& operator=(const GameCommand&) = default;

private:
    E_CommandType commandType_;
    std::int32_t commandID_;
    CommandStamp stamp_;
};

// A card played through one of its own kind's roads: base spawn, turret spot or drop.
class CardCommand : public GameCommand {
public:
    const std::string& GetUnitID() const { return unitID_; }
    std::int32_t GetUnitLevel() const { return unitLevel_; }

protected:
    CardCommand(E_CommandType type, std::int32_t id, CommandStamp stamp, std::string unitID,
                std::int32_t unitLevel)
        : GameCommand(type, id, stamp), unitID_(std::move(unitID)), unitLevel_(unitLevel) {}

private:
    std::string unitID_;
    std::int32_t unitLevel_;
};

class SwitchNodeCommand final : public GameCommand {
public:
    SwitchNodeCommand(std::int32_t id, CommandStamp stamp, E_PathNodeType pathNodeID,
                      std::int32_t pathNodeSimID)
        : GameCommand(E_CommandType::SWITCH_NODE, id, stamp),
          pathNodeID_(pathNodeID),
          pathNodeSimID_(pathNodeSimID) {}
    E_PathNodeType GetPathNodeID() const { return pathNodeID_; }
    std::int32_t GetPathNodeSimID() const { return pathNodeSimID_; }

private:
    E_PathNodeType pathNodeID_;
    std::int32_t pathNodeSimID_;
};

class SpawnUnitCommand final : public CardCommand {
public:
    SpawnUnitCommand(std::int32_t id, CommandStamp stamp, std::string unitID, std::int32_t unitLevel)
        : CardCommand(E_CommandType::SPAWN_UNIT, id, stamp, std::move(unitID), unitLevel) {}
};

class SpawnBaseTurretCommand final : public CardCommand {
public:
    SpawnBaseTurretCommand(std::int32_t id, CommandStamp stamp, std::string unitID,
                           sim::E_TurretLoc turretLoc, std::int32_t unitLevel)
        : CardCommand(E_CommandType::SPAWN_BASE_TURRET, id, stamp, std::move(unitID), unitLevel),
          turretLoc_(turretLoc) {}
    sim::E_TurretLoc GetBaseTurretLoc() const { return turretLoc_; }

private:
    sim::E_TurretLoc turretLoc_;
};

// A troop dropped by pod or a spell cast at a point of the board, in world units; only x and z
// reach the battle (as its board x and y), y is the drop point's height.
class LaunchCommand : public CardCommand {
public:
    glm::vec3 GetLaunchPosition() const { return launchPosition_; }

protected:
    LaunchCommand(E_CommandType type, std::int32_t id, CommandStamp stamp, std::string unitID,
                  glm::vec3 position, std::int32_t unitLevel)
        : CardCommand(type, id, stamp, std::move(unitID), unitLevel), launchPosition_(position) {}

private:
    glm::vec3 launchPosition_;
};

class LaunchUnitCommand final : public LaunchCommand {
public:
    LaunchUnitCommand(std::int32_t id, CommandStamp stamp, std::string unitID, glm::vec3 position,
                      std::int32_t unitLevel)
        : LaunchCommand(E_CommandType::LAUNCH_UNIT, id, stamp, std::move(unitID), position, unitLevel) {}
};

class LaunchSpellCommand final : public LaunchCommand {
public:
    LaunchSpellCommand(std::int32_t id, CommandStamp stamp, std::string unitID, glm::vec3 position,
                       std::int32_t unitLevel)
        : LaunchCommand(E_CommandType::LAUNCH_SPELL, id, stamp, std::move(unitID), position, unitLevel) {}
};

}  // namespace ombrel::match
