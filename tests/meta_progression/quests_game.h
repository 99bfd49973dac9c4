#pragma once
// The menus with the quests, horde and medal screens, on the game server in this process, for a
// player past the tutorial whose whole state was downloaded as a start does.

#include "menu_game.h"

#include <nlohmann/json.hpp>

#include <string>

namespace ombrel::progression {
class QuestsGUI;
class QuestsObserver;
class HordesGUI;
class MedalInfoGUI;
class SeasonPassGUI;
}  // namespace ombrel::progression

namespace ombrel::progression::testing {

class QuestsGame {
public:
    QuestsGame();
    cards::testing::MenuGame& Menus() { return game_; }
    // Finishes the tutorial on the server and downloads the player's whole state again.
    void FinishTutorial();
    void Download();
    // Answers an event on the server directly, as another device of the player would.
    nlohmann::json Server(const protocol::EventRequest& event, bool expectOk = true);
    // Opens the card screens and these screens in the world.
    void OpenMenus();
    // Adds the season pass screen beside the others, as the menus have it.
    SeasonPassGUI& OpenPass();
    // Wins horde waves on the server.
    void WinHordeWaves(int waves);
    std::string Play(const std::string& script) { return game_.Play(script); }

    QuestsGUI& Quests() { return *quests_; }
    QuestsObserver& Counter() { return *counter_; }
    HordesGUI& Hordes() { return *hordes_; }
    MedalInfoGUI& Medals() { return *medals_; }

private:
    cards::testing::MenuGame game_;
    QuestsGUI* quests_ = nullptr;
    QuestsObserver* counter_ = nullptr;
    HordesGUI* hordes_ = nullptr;
    MedalInfoGUI* medals_ = nullptr;
};

}  // namespace ombrel::progression::testing
