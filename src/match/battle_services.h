#pragma once
// What a battle needs of the game around it: the backend client and its stores, the rendering
// side (for the board's raycasts), the battle's assets, and the display, board and shell faces.
// The program that hosts the battle fills it once at start-up; a test fills it with its own. Each
// face may be empty, and the battle then simply shows or says nothing through it.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "backend/backend_listeners.h"
#include "lockstep/asset_database.h"
#include "match/battle_board.h"
#include "match/battle_hud.h"
#include "match/match_shell.h"

namespace ombrel::backend {
class BackendManager;
}
namespace ombrel::data {
class PlayerDB;
class GameMetaDataDB;
class UnitDB;
struct SessionPersistentData;
}  // namespace ombrel::data
namespace ombrel::render {
class Graphics;
}
namespace ombrel::platform::rooms {
class RoomClient;
}

namespace ombrel::match {

// The quests' count of what a player did in battle.
struct MissionCounter {
    std::function<void(const std::string& unitID)> PlayUnit;
    std::function<void()> Fight;
    std::function<void()> Win;
    std::function<void()> UpdateAllProgress;
};

struct BattleServices {
    backend::BackendManager* backend = nullptr;
    data::PlayerDB* player = nullptr;
    data::GameMetaDataDB* meta = nullptr;
    data::UnitDB* units = nullptr;
    data::SessionPersistentData* session = nullptr;
    render::Graphics* graphics = nullptr;
    backend::AnalyticsListener* analytics = nullptr;
    BattleHud* hud = nullptr;
    BattleBoard* board = nullptr;
    MatchShell* shell = nullptr;
    // The room service, where two people meet for a battle; without it only local games start.
    platform::rooms::RoomClient* rooms = nullptr;
    MissionCounter missions;
    // The lane graph and the unit assets; built from the unit catalogue when left empty.
    std::shared_ptr<lockstep::AssetDatabase> battleAssets;
    std::uint64_t battleAssetsGeneration = 0;  // of the unit catalogue the assets were built from

    static BattleServices& Current();
};

// The session store; the one every battle reads and writes.
data::SessionPersistentData& Session();

}  // namespace ombrel::match
