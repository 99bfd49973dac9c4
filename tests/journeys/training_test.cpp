// A new player's training, from the consent notice to the menus past the fifth battle, against a
// real server through real pointer events.

#include "driven_process.h"
#include "journey_game.h"

#include "backend/backend_manager.h"
#include "core/io/json_value.h"
#include "data/session_persistent_data.h"
#include "engine/render/camera_view.h"
#include "engine/runtime.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "match/game_play_manager.h"
#include "match/tutorial_manager.h"
#include "protocol/player_info.h"
#include "shell/game_services.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace ombrel::journeys {
namespace {

constexpr glm::ivec2 kWindow{1280, 720};

// The window point over a named object of the board, as the battle camera shows it.
std::string BoardPoint(JourneyGame& game, const std::string& object) {
    engine::World& world = game.Program().Runtime().GetWorld();
    const engine::SceneObject* camera = world.Find("Main Camera");
    const engine::SceneObject* target = world.Find(object, engine::Include::Hidden);
    if (camera == nullptr || target == nullptr) return "no-board-object-" + object;
    const glm::vec3 v = camera->Get<render::CameraView>()->WorldToViewport(target->Position(), kWindow);
    return std::to_string(static_cast<int>(v.x * kWindow.x)) + " " +
           std::to_string(static_cast<int>(v.y * kWindow.y));
}

// The number of the trainer's next step in a lesson battle; -1 outside one.
int LessonStep() {
    const match::TutorialManager* trainer = match::TutorialManager::Find();
    return trainer != nullptr ? trainer->CurrentTutorialStep() : -1;
}

// A tap where the trainer's ring shows, after a picture of it: the lesson goes on to the step
// after, so the ring is over the very card, junction or button the step waits for.
void TapTheRing(JourneyGame& game, const std::string& picture, int nextStep) {
    ASSERT_EQ(game.PlayText("wait-for Hand 3s\nscreenshot " + picture + "\ntap under Hand\n"), "");
    EXPECT_EQ(LessonStep(), nextStep) << "a tap on the ring of " << picture << " did what the trainer asked";
}

// Into the lesson battle that the battle button offers, past the trainer's two first words.
constexpr const char* kIntoTheLesson =
    "tap BtnBattle\nwait-for TutorialMsgButton 60s\ntap TutorialMsgButton\n"
    "wait-for TutorialMsgButton 6s\ntap TutorialMsgButton\nskip 1s\n";

// A card from the hand every two seconds until the result shows. The waits between are leaps: the
// board plays on while no frame is looked at, as it would on a slow phone. True once the result is
// up.
bool PlayToTheResult(JourneyGame& game) {
    for (int round = 0; round < 150; ++round) {
        if (!game.PlayText("tap-if-shown UnitButton" + std::to_string(round % 4) + "\nleap 2s\n").empty())
            return false;
        if (game.PlayText("wait-for ResultContinueButton 0s\n").empty()) return true;
    }
    return false;
}

// The player's info and chests as the server answers for them now, asked over the game's own
// line while the frames go on; null when no answer came.
struct ServerView {
    nlohmann::json info;
    nlohmann::json chests;
};
ServerView AskServer(JourneyGame& game) {
    backend::BackendManager& backend = game.Program().Services().Backend();
    auto view = std::make_shared<ServerView>();
    auto answers = std::make_shared<int>(0);
    backend.GetPlayerInfo([view, answers](const backend::Document& info) {
        if (info) view->info = info->Raw();
        ++*answers;
    });
    backend.GetPlayerChests([view, answers](const backend::Document& chests) {
        if (chests) view->chests = chests->Raw();
        ++*answers;
    });
    for (int frame = 0; frame < 600 && *answers < 2; ++frame)
        if (!game.PlayText("frames 1\n").empty()) break;
    return *view;
}

// The result screen, reached by a player who does nothing at all: the waits are leaps.
bool IdleToTheResult(JourneyGame& game) {
    for (int round = 0; round < 150; ++round) {
        if (!game.PlayText("leap 2s\n").empty()) return false;
        if (game.PlayText("wait-for ResultContinueButton 0s\n").empty()) return true;
    }
    return false;
}

int TutorialStep(JourneyGame& game) {
    const auto& info = game.Program().Services().Player().playerInfo;
    return info ? info->TutorialStep : -1;
}

// The battle is won, and Continue leads back to the menus with the step the server took (the
// fifth win ends the training there: step 6).
void WinAndGoBack(JourneyGame& game, int battle) {
    SCOPED_TRACE("training battle " + std::to_string(battle));
    ASSERT_TRUE(PlayToTheResult(game));
    ASSERT_EQ(
        game.PlayText("wait-for ResultVictoryText 1s\nskip 2s\nscreenshot won-" + std::to_string(battle) +
                      ".png\ntap ResultContinueButton\nwait-for BtnBattle 90s\nskip 4s\n"),
        "");
    EXPECT_EQ(TutorialStep(game), battle < 5 ? battle : 6);
}

// A new player's whole training against the server, through the pointer as a player plays it: the
// trainer's three lessons (cards tapped and one dragged where the hand shows, the own junctions
// tapped on the board, both turrets built) and the two battles against the bot, with the menus'
// own lessons between (the first chest unlocked and opened, a card upgraded). The first battle
// against the bot is lost once, by a player who does nothing, and met again from the menus. The
// fifth win ends the training on the server, and the menus open as they do for a trained player.
// The first start is the 16:9 shape of the fresh-profile journey, whose pictures it takes.
TEST(Training, ANewPlayerWinsTheFiveTrainingBattlesAndTheServerKeepsTheTrainingDone) {
    const auto serverData = JourneyGame::TempFolder("training-server");
    LocalServer server(serverData);
    server.Start();
    std::string playerId;
    {
        JourneyGame game(server.Url(), kWindow, std::nullopt, false);
        game.SetShotPrefix("16x9-");
        ASSERT_EQ(game.Play("fresh_profile.txt"), "");
        playerId = game.Program().Services().Player().playerID;
        game.SetShotPrefix("training-");

        // First: tap a card, then another, then drag one to where the hand shows.
        ASSERT_EQ(game.PlayText("wait-for TutorialMsgButton 6s\ntap TutorialMsgButton\nskip 1s\n"), "");
        TapTheRing(game, "ring-1-card.png", 3);
        ASSERT_EQ(game.PlayText("skip 6s\n"), "");
        TapTheRing(game, "ring-1-second-card.png", 5);
        ASSERT_EQ(game.PlayText("wait-for TutorialMsgButton 6s\ntap TutorialMsgButton\nskip 1s\nscreenshot "
                                "ring-1-drag.png\n"),
                  "");
        ASSERT_EQ(game.PlayText("drag UnitButton3 to " + BoardPoint(game, "DragHere") +
                                "\nwait-for TutorialMsgButton 6s\ntap TutorialMsgButton\n"),
                  "");
        WinAndGoBack(game, 1);

        // The menus' lessons: the won chest unlocked and opened, then a card upgraded in the deck.
        ASSERT_EQ(
            game.PlayText("tap ChestItem\nskip 1s\ntap ChestPopupButton\nskip 6s\ntap ChestItem\nskip 2s\n"
                          "screenshot chest.png\n"),
            "");
        for (int card = 0; card < 12 && game.PlayText("wait-for GeneralButton 0s\n").empty(); ++card)
            ASSERT_EQ(game.PlayText("tap GeneralButton\nskip 1500ms\n"), "");
        ASSERT_EQ(game.PlayText(
                      "wait-until-hidden GeneralButton 5s\ntap NavDeck\nskip 2s\nscreenshot deck.png\n"
                      "tap Card_RUSH_U\nskip 1s\ntap Info_RUSH_U\nskip 1s\ntap InfoUpgradeButton\nskip 1s\n"
                      "tap InfoUpgradeButton\nskip 3s\nexpect InfoLevel \"Level 2\"\ntap InfoCloseButton\n"
                      "skip 1s\ntap NavBattle\nskip 2s\n"),
                  "");
        EXPECT_EQ(game.Program().Services().Player().GetPlayerDeckUnits().size(), 8u)
            << "the chest filled the deck";

        // Second: the own junctions, tapped on the board where the hand shows them, then two cards.
        ASSERT_EQ(game.PlayText(kIntoTheLesson), "");
        TapTheRing(game, "ring-2-junction.png", 3);
        ASSERT_EQ(game.PlayText("skip 1s\n"), "");
        TapTheRing(game, "ring-2-second-junction.png", 4);
        ASSERT_EQ(game.PlayText("skip 4s\n"), "");
        TapTheRing(game, "ring-2-card.png", 7);
        ASSERT_EQ(game.PlayText("skip 2s\n"), "");
        TapTheRing(game, "ring-2-second-card.png", 8);
        WinAndGoBack(game, 2);

        // Third: both turrets, one after the other on the turret buttons.
        ASSERT_EQ(game.PlayText(kIntoTheLesson), "");
        TapTheRing(game, "ring-3-turret.png", 3);
        ASSERT_EQ(game.PlayText("skip 1s\n"), "");
        TapTheRing(game, "ring-3-second-turret.png", 4);
        WinAndGoBack(game, 3);

        // Fourth, first try: the player reads the trainer's word and then leaves the board to the
        // bot. The loss moves nothing on the server, neither the step nor the gold nor the chests,
        // and the battle button offers the same battle again.
        const ServerView beforeLoss = AskServer(game);
        ASSERT_EQ(beforeLoss.info.value("TutorialStep", -1), 3);
        const std::string toTheBot = "tap BtnBattle\nwait-for TutorialMsgButton 60s\ntap TutorialMsgButton\n";
        ASSERT_EQ(game.PlayText(toTheBot), "");
        EXPECT_EQ(game.Program().Services().Session().GAME_MODE, protocol::E_GameMode::TUTORIAL4);
        ASSERT_TRUE(IdleToTheResult(game));
        ASSERT_EQ(
            game.PlayText(
                "wait-for ResultDefeatText 1s\nskip 2s\nscreenshot lost-4.png\n"
                "tap ResultContinueButton\nwait-for BtnBattle 90s\nskip 4s\nscreenshot after-loss.png\n"),
            "");
        const ServerView afterLoss = AskServer(game);
        ASSERT_FALSE(afterLoss.info.is_null()) << "the server answered";
        EXPECT_EQ(afterLoss.info.value("TutorialStep", -1), 3) << "a lost training battle is not done";
        EXPECT_EQ(afterLoss.info.value("SoftCurrency", -1), beforeLoss.info.value("SoftCurrency", -2));
        EXPECT_EQ(afterLoss.chests, beforeLoss.chests) << "a loss puts no chest in a slot";
        EXPECT_EQ(TutorialStep(game), 3);

        // Fourth, again, and fifth: the bot, after the trainer's word.
        ASSERT_EQ(game.PlayText(toTheBot), "");
        EXPECT_EQ(game.Program().Services().Session().GAME_MODE, protocol::E_GameMode::TUTORIAL4)
            << "the lost battle comes again";
        WinAndGoBack(game, 4);
        const ServerView wonAgain = AskServer(game);
        EXPECT_EQ(wonAgain.info.value("TutorialStep", -1), 4) << "the server keeps the win";
        EXPECT_NE(wonAgain.chests, afterLoss.chests) << "the win pays its chest";
        ASSERT_EQ(game.PlayText(toTheBot), "");
        WinAndGoBack(game, 5);

        // The training is over: the arena browser shows where the player now stands.
        ASSERT_EQ(game.PlayText(
                      "wait-for ArenaCloseButton 20s\nskip 1s\nscreenshot arenas.png\ntap ArenaCloseButton\n"
                      "skip 4s\nwait-for BtnBattle 10s\nscreenshot trained.png\n"),
                  "");
    }
    server.Stop();
    EXPECT_EQ(StoredPlayer(serverData, playerId)["info"]["TutorialStep"], 6);
    std::filesystem::remove_all(serverData);
}

// The turret lesson on a narrow and a wide screen: the bar of the hand moves with the screen's
// shape, and the trainer's ring goes with the turret buttons.
TEST(Training, TheTurretLessonsRingIsOnTheTurretButtonsOnANarrowAndAWideScreen) {
    const auto profile = JourneyGame::TempFolder("turret-lesson");
    {
        JourneyGame first(std::nullopt, kWindow, profile, false);
        ASSERT_EQ(first.ReachTrainingStep(2), "");
    }
    for (const glm::ivec2 shape : {glm::ivec2(1024, 768), glm::ivec2(1680, 720)}) {
        SCOPED_TRACE(std::to_string(shape.x) + "x" + std::to_string(shape.y));
        JourneyGame game(std::nullopt, shape, profile, false);
        game.SetShotPrefix(std::to_string(shape.x) + "x" + std::to_string(shape.y) + "-");
        ASSERT_EQ(game.PlayText("wait-for BtnBattle 120s\nwait-until-hidden BlackBg 20s\nskip 1s\n" +
                                std::string(kIntoTheLesson)),
                  "");
        ASSERT_EQ(game.Program().Services().Session().GAME_MODE, protocol::E_GameMode::TUTORIAL3);
        TapTheRing(game, "ring-3-turret.png", 3);
        ASSERT_EQ(game.PlayText("skip 1s\n"), "");
        TapTheRing(game, "ring-3-second-turret.png", 4);
    }
    std::filesystem::remove_all(profile);
}

// A bot-training run from its entry: once the menus open the battle begins by itself, the two bots
// play it to its end (whose last frame, at training speed, also loads the menus, so the end is
// told by the result it leaves pending), and the menus that open after it, with no restart
// between, start the next battle.
TEST(Training, ABotTrainingBattleIsPlayedToItsEndAndTheMenusStartTheNext) {
    const auto profile = JourneyGame::TempFolder("bot-training");
    {
        JourneyGame first(std::nullopt, kWindow, profile, false);
        ASSERT_EQ(first.FinishTraining(), "");
    }
    JourneyGame game(std::nullopt, kWindow, profile, false, true);
    ASSERT_EQ(game.PlayText("wait-for TimerClockText 180s\n"), "");
    const data::SessionPersistentData& session = game.Program().Services().Session();
    EXPECT_EQ(session.GAME_MODE, protocol::E_GameMode::BOT_TRAINING);
    engine::World& world = game.Program().Runtime().GetWorld();
    std::vector<std::string> scenes{world.ActiveScene().Name()};
    for (int frame = 0; frame < 60 * 120 && scenes.back() != "Menus"; ++frame) {
        ASSERT_FALSE(session.LastBattleResult.LoadPending) << "nothing is pending while the battle runs";
        ASSERT_EQ(game.PlayText("frames 1\n"), "");
        if (world.ActiveScene().Name() != scenes.back()) scenes.push_back(world.ActiveScene().Name());
    }
    EXPECT_EQ(scenes, (std::vector<std::string>{"Arena0", "Menus"}));
    EXPECT_TRUE(session.LastBattleResult.LoadPending) << "the menus came from the battle's end";
    ASSERT_EQ(game.PlayText("wait-for BtnBattle 60s\nwait-for TimerClockText 120s\n"), "");
    EXPECT_EQ(session.GAME_MODE, protocol::E_GameMode::BOT_TRAINING);
    EXPECT_TRUE(match::GamePlayManager::Find() != nullptr && !match::GamePlayManager::Find()->MatchEnded());
    std::filesystem::remove_all(profile);
}

}  // namespace
}  // namespace ombrel::journeys
