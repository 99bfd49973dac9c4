// How a search ends when it finds no battle: a search that outlasts its limit away from the menus
// is given up once, a full room service sends the player back from the search screen, a search
// whose bot never came is cancelled by the battle button like a search that still waits, and a
// search whose server goes away tells so and leads back to the home page.

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "battle_game.h"
#include "engine/assets.h"
#include "match/battle_runner.h"
#include "match/battle_services.h"
#include "match/match_launcher.h"
#include "match/match_shell.h"
#include "platform/rooms/room_client.h"
#include "room_device.h"

namespace ombrel::match::testing {
namespace {

namespace rooms = platform::rooms;
using State = MatchLauncher::State;

// The menus as the launcher sees them: the search screen, its end, and the pop-ups asked for.
struct RecordingShell final : MatchShell {
    struct PopUp {
        std::string text;
        bool leadsSomewhere;
        std::function<void()> button;
    };
    void ShowLoadingScreen(bool) override {}
    void SetLoadingProgress(std::int32_t) override {}
    void PlayUISound(protocol::E_UISound, float) override {}
    void PlayGenericSound(protocol::E_GenericSFX, float) override {}
    void PlaySpawnSound(protocol::E_SpawnSFX, float) override {}
    void PlayStinger(protocol::E_StingerMusic, float) override {}
    void PlayMusic(protocol::E_BackgroundMusic, bool) override {}
    void StopMusic() override {}
    void FadeMusic(bool, float) override {}
    void ShowErrorPopUp(std::string_view, std::string_view text, std::string_view,
                        std::function<void()> onButton) override {
        popUps.push_back({std::string(text), static_cast<bool>(onButton), onButton});
    }
    void ShowToast(std::string_view) override {}
    void ShowDeckCardsToast() override { ++deckToasts; }
    void PointTutorialHand(const std::string& widget, float x, float y) override {
        handTargets.push_back(widget + " " + std::to_string(static_cast<int>(x)) + " " +
                              std::to_string(static_cast<int>(y)));
    }
    void SearchingForOpponent() override { ++searchScreens; }
    void CancelSearch() override { ++searchScreensEnded; }
    void BlockNavigation(bool, bool) override {}

    int deckToasts = 0;
    std::vector<std::string> handTargets;
    int searchScreens = 0;
    int searchScreensEnded = 0;
    std::vector<PopUp> popUps;
};

// A room service that is full: every connection is turned away with its concurrent-user limit.
class FullRoomService final : public rooms::RoomClient {
public:
    void SetCallbacks(rooms::RoomCallbacks* callbacks) override { callbacks_ = callbacks; }
    void Poll() override {
        if (state_ != rooms::ClientState::Connecting) return;
        state_ = rooms::ClientState::Disconnected;
        if (callbacks_ != nullptr) callbacks_->OnConcurrentUserLimit();
    }
    bool Connect(std::string) override {
        if (state_ != rooms::ClientState::Disconnected) return false;
        state_ = rooms::ClientState::Connecting;
        return true;
    }
    void Disconnect() override { state_ = rooms::ClientState::Disconnected; }
    rooms::ClientState State() const override { return state_; }
    bool InLobby() const override { return false; }
    std::int64_t ServerTimestamp() const override { return 0; }
    void SetPlayerName(std::string) override {}
    void SetPlayerProperties(rooms::Properties) override {}
    const rooms::RoomPlayer& LocalPlayer() const override { return player_; }
    bool JoinLobby(rooms::LobbyRef) override { return false; }
    bool LeaveLobby() override { return false; }
    bool JoinRandomRoom(rooms::LobbyRef, std::int32_t, std::string) override { return false; }
    bool CreateRoom(std::string, rooms::RoomOptions, rooms::LobbyRef) override { return false; }
    bool JoinRoom(std::string) override { return false; }
    bool LeaveRoom(bool) override { return false; }
    const rooms::RoomState* CurrentRoom() const override { return nullptr; }
    void SetRoomOpen(bool) override {}
    void SetRoomVisible(bool) override {}
    void SetRoomProperties(rooms::Properties) override {}
    void ProposeStart(rooms::StartProposal) override {}
    void SendRelay(std::vector<std::uint8_t>) override {}
    std::optional<std::vector<std::uint8_t>> ReceiveRelay() override { return std::nullopt; }

private:
    rooms::RoomCallbacks* callbacks_ = nullptr;
    rooms::ClientState state_ = rooms::ClientState::Disconnected;
    rooms::RoomPlayer player_;
};

long Count(const EventLog& log, std::string_view name) {
    return std::count(log.names.begin(), log.names.end(), name);
}

// A player past the training, with no room service: nobody can come, so every search waits out
// its time and asks the server for a bot, and with no server to answer that request fails.
class SearchEndings : public ::testing::Test {
protected:
    void SetUp() override { BattleServices::Current().shell = &shell; }
    void TearDown() override { game.Launcher().ResetLaunchState(); }

    BattleGame game{5};
    RecordingShell shell;
};

TEST_F(SearchEndings, ASearchPastItsLimitAwayFromTheMenusIsGivenUpOnce) {
    game.Launcher().BattleBtnCallback();
    ASSERT_TRUE(game.RunUntil([&] { return game.Launcher().LauncherState() == State::Error; }, 10));
    EXPECT_EQ(Count(game.Analytics(), "MAIN_BATTLE_ERROR"), 2) << "the failed bot request, told twice";
    ASSERT_TRUE(game.Launcher().SearchingForOpponent()) << "and the search still counts its time";
    // The launcher's scene is no menu: the way back goes through the battle display, which takes
    // a while to bring the menus; until then the limit stays passed frame after frame.
    game.RunUntil([] { return false; }, MatchLauncher::kDefaultMaxSearchTimer + 2);
    EXPECT_EQ(Count(game.Analytics(), "MAIN_BATTLE_ERROR"), 3);
    EXPECT_EQ(game.Hud().backToMenu, 1);
    ASSERT_FALSE(shell.popUps.empty());
    EXPECT_EQ(shell.popUps.back().text, "ErrorTexts/find_game");
    EXPECT_FALSE(shell.popUps.back().leadsSomewhere) << "the way back is already under way";
    EXPECT_EQ(std::ssize(shell.popUps), 3);
}

TEST_F(SearchEndings, AFullRoomServiceEndsTheSearchScreenAndLeavesTheButtonFree) {
    FullRoomService full;
    BattleServices::Current().rooms = &full;
    game.Launcher().BattleBtnCallback();
    EXPECT_EQ(shell.searchScreens, 1);
    game.Frames(2);
    EXPECT_EQ(game.Launcher().LauncherState(), State::None);
    EXPECT_FALSE(game.Launcher().SearchingForOpponent());
    EXPECT_EQ(shell.searchScreensEnded, 1) << "the search screen does not stay over a search given up";
    ASSERT_EQ(shell.popUps.size(), 1u);
    EXPECT_EQ(shell.popUps[0].text, "ErrorTexts/concurrent_error");
    EXPECT_FALSE(shell.popUps[0].leadsSomewhere) << "the pop-up only closes";
    EXPECT_EQ(Count(game.Analytics(), "MAIN_BATTLE_ERROR"), 1);
    // The next press searches afresh.
    game.Launcher().BattleBtnCallback();
    EXPECT_EQ(shell.searchScreens, 2);
    EXPECT_EQ(game.Launcher().LauncherState(), State::Connecting);
    game.Frames(2);
    BattleServices::Current().rooms = nullptr;
}

TEST_F(SearchEndings, TheButtonCancelsASearchWhoseBotNeverCame) {
    game.Launcher().BattleBtnCallback();
    ASSERT_TRUE(game.RunUntil([&] { return game.Launcher().LauncherState() == State::Error; }, 10));
    game.Launcher().BattleBtnCallback();
    EXPECT_EQ(game.Launcher().LauncherState(), State::CancelingGame);
    EXPECT_TRUE(game.Analytics().Has("BATTLE_CANCELED"));
    ASSERT_TRUE(game.RunUntil([&] { return game.Launcher().LauncherState() == State::None; }, 2));
    EXPECT_EQ(shell.searchScreensEnded, 1);
    EXPECT_FALSE(game.Launcher().SearchingForOpponent());
    game.Frames(60 * 17);
    EXPECT_EQ(Count(game.Analytics(), "MAIN_BATTLE_ERROR"), 2) << "no time limit of the cancelled search";
    EXPECT_FALSE(BattleRunner::Instance().Running());
}

// The server goes away while the search waits in its room: the player is told the connection was
// lost, and the pop-up's button leads back to the home page with the search screen ended and the
// battle button free, whose next press searches afresh (and is told again, the server being gone).
TEST_F(SearchEndings, ASearchWhoseServerGoesAwayIsToldAndLeadsBackToTheHomePage) {
    game.Meta().GeneralGameConfig->MinBattleSearchTime = 12;
    game.Meta().GeneralGameConfig->MaxBattleSearchTime = 13;
    std::optional<server::EmbeddedServer> server(std::in_place, FreshFolder("search-server-goes"),
                                                 engine::Assets::Root() / "game");
    online::testing::LoginLine login{server->Port()};
    std::unique_ptr<rooms::RoomClient> rooms = RoomClientOf(*server, login);
    BattleServices::Current().rooms = rooms.get();
    struct Unplug {
        ~Unplug() { BattleServices::Current().rooms = nullptr; }
    } unplug;
    game.World().CreateScene("Menus");
    // At real time: the room service answers by its own clock.
    const auto play = [&](const std::function<bool()>& until) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!until() && std::chrono::steady_clock::now() < end) {
            game.Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(8));
        }
        return until();
    };
    game.Launcher().BattleBtnCallback();
    ASSERT_TRUE(play([&] { return game.Launcher().LauncherState() == State::WaitingForPlayers; }));
    server.reset();
    ASSERT_TRUE(play([&] { return !shell.popUps.empty(); }));
    EXPECT_EQ(shell.popUps[0].text, "ErrorTexts/connect_error");
    EXPECT_EQ(Count(game.Analytics(), "MAIN_BATTLE_ERROR"), 1);
    EXPECT_EQ(shell.searchScreensEnded, 0) << "the search screen waits for the player to read the message";
    ASSERT_TRUE(shell.popUps[0].button);
    shell.popUps[0].button();
    EXPECT_EQ(shell.searchScreensEnded, 1);
    EXPECT_EQ(game.Launcher().LauncherState(), State::None);
    EXPECT_FALSE(game.Launcher().SearchingForOpponent());
    EXPECT_EQ(game.Hud().backToMenu, 0) << "the home page was already there";
    game.Frames(60 * 17);
    EXPECT_EQ(std::ssize(shell.popUps), 1) << "no time limit of the search given up";

    game.Launcher().BattleBtnCallback();
    EXPECT_EQ(shell.searchScreens, 2);
    ASSERT_TRUE(play([&] { return std::ssize(shell.popUps) == 2; }));
    EXPECT_EQ(shell.popUps[1].text, "ErrorTexts/connect_error");
}

// The fourth lesson needs a full deck: a player with seven cards is told so and pointed at the
// first slot that holds a chest to open, or at the first slot when none does, and nothing starts.
TEST(TutorialLaunch, AFourthLessonWithoutAFullDeckPointsAtAChestAndStartsNothing) {
    using protocol::E_ChestStatus;
    struct Case {
        std::vector<E_ChestStatus> slots;
        std::string pointedAt;
    };
    const Case cases[] = {
        {{E_ChestStatus::NONE, E_ChestStatus::NONE, E_ChestStatus::IDLE, E_ChestStatus::READY},
         "ChestSlot2 0 -150"},
        {{E_ChestStatus::OPENING, E_ChestStatus::NONE}, "ChestSlot0 0 -150"},
        {{E_ChestStatus::NONE, E_ChestStatus::NONE}, "ChestSlot0 0 -150"},
    };
    for (const Case& c : cases) {
        BattleGame game(
            3, {"rush_u", "automagun_u", "rustyb_u", "minir_u", "mammoth_u", "walker_u", "healbot_u"});
        RecordingShell shell;
        BattleServices::Current().shell = &shell;
        game.Player().playerChests = std::make_shared<protocol::PlayerChests>();
        for (E_ChestStatus status : c.slots) {
            protocol::ChestSlotInfo slot;
            slot.ChestStatusEnum = status;
            game.Player().playerChests->Slots.push_back(slot);
        }
        game.Launcher().BattleButtonPressed();
        game.Frames(5);
        EXPECT_EQ(shell.deckToasts, 1);
        EXPECT_EQ(shell.handTargets, std::vector<std::string>{c.pointedAt});
        EXPECT_EQ(game.Launcher().LauncherState(), State::None);
        EXPECT_FALSE(BattleRunner::Instance().Running()) << "no battle starts without a full deck";
        BattleServices::Current().shell = nullptr;
    }
}

}  // namespace
}  // namespace ombrel::match::testing
