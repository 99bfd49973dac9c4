/*
 * Sets up the social screens in a booted menu game and fills the in-process server with other
 * players and finished battles. Battles are not simulated: the events a client would send are
 * handed straight to the server's service under the user ids of both sides. The screens then read
 * the results back through their own requests. Boot has to run first, and the screen accessors may
 * be used only after OpenMenus has set their pointers.
 */
#include "board_game.h"

#include "engine/scene/scene_object.h"
#include "meta/progression/seasons_gui.h"
#include "server/storage/replay_store.h"
#include "social/boards_tab_gui.h"
#include "social/community_gui.h"
#include "social/history_gui.h"
#include "social/leaderboard_gui.h"

#include <gtest/gtest.h>

namespace ombrel::social::testing {

// The components are added together and given two frames before being woken by hand, then two more
// to settle. Data that a screen reads while waking must be in the stores before this call.
void BoardGame::OpenMenus() {
    engine::SceneObject& menus = game_.CreateObject("Menus");
    tab_ = &menus.Add<BoardsTabGUI>();
    leaderboard_ = &menus.Add<LeaderboardGUI>();
    horde_ = &menus.Add<HordeLeaderboardGUI>();
    history_ = &menus.Add<HistoryGUI>();
    tv_ = &menus.Add<TopHistoryGUI>();
    friendly_ = &menus.Add<SpecificHistoryGUI>();
    news_ = &menus.Add<CommunityGUI>();
    email_ = &menus.Add<EmailGUI>();
    Frames(2);
    leaderboard_->Awake();
    horde_->Awake();
    history_->Awake();
    tv_->Awake();
    friendly_->Awake();
    news_->InstantiateComms();
    email_->Awake();
    Frames(2);
}

progression::SeasonsGUI& BoardGame::AddSeasons() {
    auto& seasons = game_.CreateObject("Seasons").Add<progression::SeasonsGUI>();
    Frames(1);
    seasons.MyAwake();
    Frames(1);
    return seasons;
}

// Goes past the game's own client, so any user can be spoken for. An error fails the test without
// stopping it and yields empty JSON; a reply that is not JSON throws from parse.
nlohmann::json BoardGame::Ask(const std::string& userId, const protocol::EventRequest& request) {
    auto served = game_.Server().Service().Handle(userId, 1, request).reply;
    EXPECT_FALSE(served.error) << request.Key() << ": " << (served.error ? served.error->message : "");
    return served.error ? nlohmann::json{} : nlohmann::json::parse(served.scriptData);
}

std::string BoardGame::OtherPlayer(const std::string& device, const std::string& nickname) {
    const std::string id = game_.Server().Service().Authenticate(device).userId;
    Ask(id, protocol::EventRequest("SET_USER_NICKNAME").Set("NICK_NAME", nickname));
    return id;
}

std::string BoardGame::PlayBattle(const std::string& hostId, const std::string& guestId, int hostStars,
                                  int guestStars, bool withReplay, const std::string& mode) {
    // The counter keeps ids apart within one fixture: the first battle is BOARD-MATCH-1, the next
    // BOARD-MATCH-2.
    const std::string match = "BOARD-MATCH-" + std::to_string(++battles_);
    Ask(hostId, protocol::EventRequest("SET_PLAYER_BATTLE")
                    .Set("MATCH_ID", match)
                    .Set("GAME_MODE", mode)
                    .Set("GAME_SUBMODE", "NONE")
                    .Set("DECK_ID", 0));
    // A friendly battle skips the join and, below, the guest's report. With no guest the host
    // reports the join itself, with IS_PLAYER 0 for the bot.
    if (mode != "FRIENDLY") {
        Ask(guestId.empty() ? hostId : guestId, protocol::EventRequest("UPDATE_BATTLE_PLAYER_JOINED")
                                                    .Set("IS_PLAYER", guestId.empty() ? 0 : 1)
                                                    .Set("MATCH_ID", match)
                                                    .Set("GAME_MODE", "ONLINE"));
    }
    // Each side reports its own stars as local, so a 1 to 3 battle is sent as 1/3 by the host and
    // 3/1 by the guest.
    auto ended = [&](const std::string& who, int local, int rival, int simId) {
        Ask(who, protocol::EventRequest("PLAYER_BATTLE_ENDED")
                     .Set("IS_TUTORIAL", 0)
                     .Set("LOCAL_VICTORY_POINTS", local)
                     .Set("RIVAL_VICTORY_POINTS", rival)
                     .Set("MATCH_ID", match)
                     .Set("RIVAL_RANKING", 0)
                     .Set("GAME_MODE", mode)
                     .Set("SIM_ID", simId));
    };
    ended(hostId, hostStars, guestStars, 0);
    if (!guestId.empty() && mode != "FRIENDLY") ended(guestId, guestStars, hostStars, 1);
    if (withReplay) {
        // The replay store is the server's own; the transfer itself is tested with the server.
        server::storage::Database& db = game_.Server().Database();
        const std::string upload = "R-" + match;
        // The replay has to be stored before the event below ties its upload id to the match. The
        // version sent with it is the session's at that moment, so a test can change it between
        // battles.
        db.Transact([&] { server::storage::ReplayStore(db).Save(upload, hostId, match, "replay"); });
        Ask(hostId,
            protocol::EventRequest("SET_MATCHREPLAY_UPLOADID")
                .Set("UPLOAD_ID", upload)
                .Set("MATCH_ID", match)
                .Set("SIM_VERSION",
                     game_.Data().session.SimVersion.empty() ? "1" : game_.Data().session.SimVersion));
    }
    return match;
}

void BoardGame::Leap(double seconds) {
    // Each pass moves the clock 0.3 seconds, the frame's own share included. Time is rounded up to
    // whole passes: Leap(1) takes four and moves 1.2 seconds, while zero or less does nothing.
    for (; seconds > 0; seconds -= 0.3) {
        Clock().AdvanceSeconds(0.3 - drive::Driver::kFrameSeconds);
        Frames(1);
    }
}

}  // namespace ombrel::social::testing
