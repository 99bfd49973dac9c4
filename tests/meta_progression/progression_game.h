#pragma once
// The menus' journey game with the progression screens added, and a way to set the player's
// document on the server the way a long play would have left it (tiers reached, cores earned).

#include "menu_game.h"

#include <nlohmann/json.hpp>

#include <functional>

namespace ombrel::progression {
class SeasonPassGUI;
}

namespace ombrel::progression::testing {

class ProgressionGame {
public:
    ProgressionGame();
    cards::testing::MenuGame& Menu() { return game_; }

    // Changes the player's stored document on the server; the client learns of it by downloading.
    void EditPlayer(const std::function<void(nlohmann::json& document)>& edit);
    // Logs in and downloads everything, the events and seasons state included.
    void Boot();
    // Downloads the player's state again into the running stores, as a fresh start would.
    void Redownload();
    // A new start's login and the whole state download it begins with, season news included,
    // applied to the running stores.
    void DownloadAtStart();
    SeasonPassGUI& OpenPass();
    std::string Play(const std::string& script) { return game_.Play(script); }
    void Frames(int count) { game_.Frames(count); }
    void Screenshot(const std::string& name) { game_.Screenshot(name); }
    const protocol::PlayerInfo& Info() { return *game_.Data().player.playerInfo; }

private:
    cards::testing::MenuGame game_;
};

}  // namespace ombrel::progression::testing
