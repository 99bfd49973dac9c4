#pragma once
// The social page's rankings, battle lists and news as a player meets them: the menus' journey
// fixture (the game server in this process, the start-up downloads, a real interface drawn
// offscreen) with the social screens built in it, and other players on the same server.

#include "menu_game.h"

#include <nlohmann/json.hpp>

#include <string>

namespace ombrel::social {
class BoardsTabGUI;
class LeaderboardGUI;
class HordeLeaderboardGUI;
class HistoryGUI;
class TopHistoryGUI;
class SpecificHistoryGUI;
class CommunityGUI;
class EmailGUI;
}  // namespace ombrel::social

namespace ombrel::progression {
class SeasonsGUI;
}

namespace ombrel::social::testing {

class BoardGame {
public:
    void Boot() { game_.Boot(); }
    // Builds the social screens in the world and lets them start.
    void OpenMenus();
    // The season's clock, which the menus run beside these screens.
    progression::SeasonsGUI& AddSeasons();
    // Another player on the same server, by device; returns their user id.
    std::string OtherPlayer(const std::string& device, const std::string& nickname);
    // An event answered by the server for a user, failing the test on an error.
    nlohmann::json Ask(const std::string& userId, const protocol::EventRequest& request);
    // A finished battle between two accounts (the guest a bot when empty): stars each, and the
    // replay the host stored, when asked for.
    std::string PlayBattle(const std::string& hostId, const std::string& guestId, int hostStars,
                           int guestStars, bool withReplay = false, const std::string& mode = "ONLINE");

    std::string Play(const std::string& script) { return game_.Play(script); }
    void Frames(int count) { game_.Frames(count); }
    void Skip(double seconds) { game_.Skip(seconds); }
    // The same time in few, long frames.
    void Leap(double seconds);
    void Screenshot(const std::string& name) { game_.Screenshot(name); }

    ManualClock& Clock() { return game_.Clock(); }
    cards::testing::InProcessServer& Server() { return game_.Server(); }
    cards::testing::Stores& Data() { return game_.Data(); }
    backend::BackendManager& Backend() { return game_.Backend(); }
    ui::Interface& Interface() { return game_.Interface(); }
    BoardsTabGUI& Tab() { return *tab_; }
    LeaderboardGUI& Leaderboard() { return *leaderboard_; }
    HordeLeaderboardGUI& Horde() { return *horde_; }
    HistoryGUI& History() { return *history_; }
    TopHistoryGUI& ReplayTV() { return *tv_; }
    SpecificHistoryGUI& Friendly() { return *friendly_; }
    CommunityGUI& News() { return *news_; }
    EmailGUI& Email() { return *email_; }

private:
    cards::testing::MenuGame game_;
    BoardsTabGUI* tab_ = nullptr;
    LeaderboardGUI* leaderboard_ = nullptr;
    HordeLeaderboardGUI* horde_ = nullptr;
    HistoryGUI* history_ = nullptr;
    TopHistoryGUI* tv_ = nullptr;
    SpecificHistoryGUI* friendly_ = nullptr;
    CommunityGUI* news_ = nullptr;
    EmailGUI* email_ = nullptr;
    int battles_ = 0;
};

}  // namespace ombrel::social::testing
