/*
 * Runs the menus against a game server in the same process and can also send that server events
 * directly. A direct event changes only the server's state, so Download must follow before the
 * client's stores show it. The screen accessors dereference pointers that OpenMenus sets, so it
 * has to come before any of them.
 */
#include "quests_game.h"

#include "data/dynamic_data.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "meta/cards/currencies_reward_gui.h"
#include "meta/progression/hordes_gui.h"
#include "meta/progression/medal_info_gui.h"
#include "meta/progression/quests_gui.h"
#include "meta/progression/quests_observer.h"
#include "meta/progression/season_pass_gui.h"

#include <gtest/gtest.h>

namespace ombrel::progression::testing {

QuestsGame::QuestsGame() {
    game_.Boot();
}

nlohmann::json QuestsGame::Server(const protocol::EventRequest& event, bool expectOk) {
    auto& server = game_.Server();
    auto handled = server.Service().Handle(server.UserId(), 1, event).reply;
    // A non-fatal check, since a fatal one cannot be used in a function that returns a value. A
    // refusal gives back null JSON, whether or not it was expected.
    EXPECT_EQ(!handled.error, expectOk)
        << event.Key() << ": " << (handled.error ? handled.error->message : "accepted");
    if (handled.error) return nullptr;
    return nlohmann::json::parse(handled.scriptData);
}

void QuestsGame::FinishTutorial() {
    Server(protocol::EventRequest("UPDATE_TUTORIAL_PROGRESS").Set("TUTORIAL", 6));
    Download();
}

void QuestsGame::Download() {
    bool done = false;
    game_.Backend().GetEventsDynamicData([&](const backend::Document& document) {
        ASSERT_TRUE(document.has_value());
        auto& stores = game_.Data();
        data::ApplyDynamicData(document->Root(), stores.player, stores.meta);
        done = true;
    });
    // The wait is bounded, so a lost reply fails the test after 600 frames instead of hanging it.
    for (int i = 0; i < 600 && !done; ++i)
        game_.Frames(1);
    ASSERT_TRUE(done) << "no player state";
}

void QuestsGame::OpenMenus() {
    game_.OpenMenus();
    // The world's object holds the four components; the pointers kept here only refer to them.
    engine::SceneObject& object = game_.Counters().GetWorld().Create("Progression");
    counter_ = &object.Add<QuestsObserver>();
    quests_ = &object.Add<QuestsGUI>();
    hordes_ = &object.Add<HordesGUI>();
    medals_ = &object.Add<MedalInfoGUI>();
    game_.Frames(3);
}

SeasonPassGUI& QuestsGame::OpenPass() {
    auto& pass = game_.Counters().GetWorld().Create("SeasonPass").Add<SeasonPassGUI>();
    game_.Frames(1);
    pass.MyAwake();
    game_.Frames(2);
    return pass;
}

// Each wave asks for a bot and then reports a 3 to 0 result. With five matches per level, ten
// waves leave the player at wave 11, level 3.
void QuestsGame::WinHordeWaves(int waves) {
    for (int w = 0; w < waves; ++w) {
        Server(protocol::EventRequest("GET_HORDE_BOT")
                   .Set("GAME_MODE", "HORDE")
                   .Set("GAME_SUBMODE", "MEGA_BOT"));
        Server(protocol::EventRequest("PLAYER_HORDEBATTLE_ENDED")
                   .Set("LOCAL_VICTORY_POINTS", 3)
                   .Set("RIVAL_VICTORY_POINTS", 0));
    }
}

}  // namespace ombrel::progression::testing
