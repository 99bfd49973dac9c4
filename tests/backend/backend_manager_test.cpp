/*
 * Drives a BackendManager against a fake connection and a fake HTTP line and checks what it sends,
 * what it writes to the player's stores and which listeners it tells. A test typically makes a
 * call, answers it by its index in connection.sent, and then runs Frame, which moves the manual
 * clock and calls Update, where the client delivers. The fixture fills the stores from one JSON
 * server state, and that document, changed by hand, also gives the fresh download the stores are
 * compared with. The length of a Frame decides whether a repeated call is held back or a wait is
 * over.
 */
#include "backend/backend_manager.h"
#include "backend/request_throttle.h"
#include "core/clock.h"
#include "core/io/gzip.h"
#include "core/io/json_mapping.h"
#include "core/log.h"
#include "data/dynamic_data.h"
#include "data/game_meta_data_db.h"
#include "data/player_db.h"
#include "data/session_persistent_data.h"
#include "data/unit_db.h"
#include "fake_backend.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ombrel::backend {
namespace {

using namespace std::chrono_literals;
using protocol::E_ChestFamily;
using protocol::E_ChestType;

// What the server holds for the player; the client's store must come to equal a fresh read of it.
constexpr const char* kServerState = R"({
    "PlayerEventsData":{},
    "PlayerChestsData":{"FreeSlots":3,"CurrentVictoryOpened":0,"Slots":[
        {"ChestType":"NONE","ChestStatus":"NONE"},{"ChestType":"GOLD","ChestStatus":"READY","ChestArena":3,
         "ObtainedDateTimeStamp":5,"ActivationDateTimeStamp":6},
        {"ChestType":"NONE","ChestStatus":"NONE"},{"ChestType":"NONE","ChestStatus":"NONE"}]},
    "PlayerInfoData":{"PlayerID":"me","NickName":"Vel","NickChanged":true,"SoftCurrency":100,"HardCurrency":50,
                      "TutorialStep":6,"TutorialUnitUpgradeStep":2,"CurrentArena":2},
    "PlayerShopData":{"PlayerDailyOffers":[{"ItemType":"CARD"},{"ItemType":"CARD"},{"ItemType":"CARD"},{"ItemType":"CARD"},{"ItemType":"CARD"}]},
    "PlayerUnits":{"ActiveDeckID":0,"Decks":[{"TopTurret":"T1","BotTurret":"T2","DeckUnits":["A","B","C"]},
                                             {"TopTurret":"T1","BotTurret":"T2","DeckUnits":["A","B","C"]}],
                   "UnlockedUnits":[{"UnitID":"A","UnitAmount":5,"UnitLevel":3},{"UnitID":"B","UnitAmount":1,"UnitLevel":1},
                                    {"UnitID":"C","UnitAmount":1,"UnitLevel":1}]},
    "PlayerFriendsData":{},
    "PlayerMissionsData":{"CurrentChestType":"WOODEN"},
    "PlayerSquadData":{"SquadID":"NONE"},
    "EventsDynamicData":{"CurrentEventState":"ENABLED","CurrentEvent":"MEGA_BOT"},
    "SeasonsDynamicData":{},"GameCommsData":{},"hasSeasonChanged":false})";

// Keeps the ids in the order they came. Tests compare the two lists' sizes to see that no request
// is left on the overlay after an answer or a failure.
struct Overlay final : ConnectionOverlayListener {
    void AddRequest(std::int32_t id) override { added.push_back(id); }
    void RemoveRequest(std::int32_t id) override { removed.push_back(id); }
    std::vector<std::int32_t> added, removed;
};

// Records what the client asks of the shell instead of doing it, so a test can check both that a
// pop-up or restart came and that none did.
struct Shell final : ShellListener {
    void ShowErrorPopUp(PopUpKind kind) override { popUps.push_back(kind); }
    void SetPlayerId(const std::string& id) override { playerId = id; }
    void RestartGame() override { ++restarts; }
    void ShowUnavailableReplay() override { ++unavailableReplays; }
    void SetTutorialHandOverBattle(float delay) override { handOverBattle.push_back(delay); }
    std::vector<PopUpKind> popUps;
    std::vector<float> handOverBattle;
    std::string playerId;
    int restarts = 0;
    int unavailableReplays = 0;
};

struct Analytics final : AnalyticsListener {
    void SendEvent(const std::string& name, const Properties& properties) override {
        events.push_back({name, properties});
    }
    void SetCustomId(const std::string&) override {}
    void Progression(const std::string& name) override { progressions.push_back(name); }
    std::vector<std::pair<std::string, Properties>> events;
    std::vector<std::string> progressions;
};

struct Pushes final : PushedMessageListener {
    void OnNewInstantCommunication(const io::JsonIn& message) override { messages.push_back(message.Text()); }
    std::vector<std::string> messages;
};

class Backend : public ::testing::Test {
protected:
    // The stores are filled before the client is made, so a test starts with a player already
    // loaded; PushesWaitForThePlayersState builds its own client to see the other case.
    Backend() : scopedClock(clock) {
        server = io::JsonDocument::Parse(kServerState, "server state");
        data::ApplyDynamicData(server.Root(), player, meta);
        client = std::make_unique<BackendManager>(connection, http, Stores(),
                                                  BackendListeners{&overlay, &shell, &analytics});
    }

    BackendStores Stores() { return BackendStores{player, meta, units, session}; }

    // Runs frames until everything queued has been delivered.
    void Frame(std::chrono::nanoseconds step = 16ms) {
        // The clock moves before Update, so the client sees the new time in this very frame. The
        // default of 16 ms is well inside the 400 ms repeat interval; tests that repeat a
        // throttled call pass a longer step.
        clock.Advance(step);
        client->Update();
    }

    // The whole of the client's player store, as text.
    static std::string StoreText(const data::PlayerDB& store) {
        // Covers these five records and no others, so a change to friends or the squad would not
        // show in a comparison. The records are dereferenced unchecked and must have been loaded.
        return io::RecordToText(*store.playerInfo) + io::RecordToText(*store.playerUnits) +
               io::RecordToText(*store.playerChests) + io::RecordToText(*store.playerShop) +
               io::RecordToText(*store.playerMissions);
    }
    // A fresh download of what the server now holds.
    std::string FreshDownloadText() {
        // Starts from empty stores, so nothing the client wrote can leak into the expected text.
        data::PlayerDB fresh;
        data::GameMetaDataDB freshMeta;
        data::ApplyDynamicData(server.Root(), fresh, freshMeta);
        return StoreText(fresh);
    }
    // A reference into the live document: a change made through it shows in the next
    // FreshDownloadText. The subscript adds a key that is not there, so a misspelt name would
    // create a new entry rather than fail.
    nlohmann::json& Server(const char* key) { return server.Raw()[key]; }

    // Members are destroyed in reverse order, so the client, declared last, goes before the
    // listeners, fakes, stores and clock it was given. A new member the client uses belongs above
    // it.
    ManualClock clock;
    ScopedClock scopedClock;
    io::JsonDocument server;
    data::PlayerDB player;
    data::GameMetaDataDB meta;
    data::UnitDB units;
    data::SessionPersistentData session;
    testing::FakeConnection connection;
    testing::FakeHttp http;
    Overlay overlay;
    Shell shell;
    Analytics analytics;
    std::unique_ptr<BackendManager> client;
};

// The mark is the time of the last accepted call. 300 is refused against mark 0, 600 is accepted
// and becomes the mark, 900 is refused at 300 ms after it, and 1000 is accepted at exactly 400.
// Had the refusal at 300 moved the mark, 600 would have been refused as well.
TEST(RequestThrottle, HoldsBackRepeatsWithinTheIntervalWithoutMovingTheMark) {
    RequestThrottle throttle;
    // Calls every 0.3 s go through every second time; exactly 0.4 s after the mark is accepted.
    EXPECT_TRUE(throttle.Accept("Op", 0ms));
    EXPECT_FALSE(throttle.Accept("Op", 300ms));
    EXPECT_TRUE(throttle.Accept("Op", 600ms));
    EXPECT_FALSE(throttle.Accept("Op", 900ms));
    EXPECT_TRUE(throttle.Accept("Op", 1000ms));
    EXPECT_TRUE(throttle.Accept("Other", 1000ms)) << "operations never hold each other back";
}

TEST_F(Backend, ThrottlesOnFrameStartButNeverACorePackAlreadyPaid) {
    client->SetChestActive(1, {});
    client->SetChestActive(2, {});  // same frame: dropped without trace
    client->GetCoresShopReward(100, {});
    client->GetCoresShopReward(100, {});
    client->UpdatePlayerDeckUnits("A", 0, 0);
    client->UpdatePlayerDeckUnits("B", 0, 1);
    // Six calls give five messages: the second chest call is dropped, while both core packs and
    // both deck changes go out. The dropped call takes no id either, so the overlay's ids have no
    // gap.
    ASSERT_EQ(connection.sent.size(), 5u);
    EXPECT_EQ(connection.Event(0).Key(), "SET_CHEST_ACTIVE");
    EXPECT_EQ(connection.Event(1).Key(), "PURCHASE_CORES");
    EXPECT_EQ(connection.Event(2).Key(), "PURCHASE_CORES");
    EXPECT_EQ(overlay.added, (std::vector<std::int32_t>{0, 1, 2, 3, 4})) << "ids start at 0 and run on";

    Frame(400ms);  // exactly the interval after the accepted call
    client->SetChestActive(2, {});
    EXPECT_EQ(connection.sent.size(), 6u);
}

TEST_F(Backend, AnswersComeOnlyFromTheFrameAndClearTheOverlayAfterTheCallback) {
    std::vector<std::string> order;
    // The check inside the callback pins the order: the store and caller come first, the overlay
    // last. The size of order afterwards shows the callback ran just once.
    client->SetChestActive(0, [&](bool ok) {
        order.push_back(ok ? "callback" : "failed");
        EXPECT_TRUE(overlay.removed.empty()) << "the overlay is cleared after the callback";
    });
    connection.Answer(
        0, R"({"ChestActivationData":{"ActivationDateTimeStamp":1234,"ActivationSuccessful":true}})");
    EXPECT_TRUE(order.empty()) << "nothing runs before the frame";
    Frame();
    EXPECT_EQ(order, std::vector<std::string>{"callback"});
    EXPECT_EQ(overlay.removed, std::vector<std::int32_t>{0});
    EXPECT_EQ(player.playerChests->Slots[0].ChestStatusEnum, protocol::E_ChestStatus::OPENING);
    EXPECT_EQ(player.playerChests->Slots[0].ActivationDateTimeStamp, 1234);
}

// Each family's good answer, played against the server's own change: afterwards the client's store
// equals a fresh download.
TEST_F(Backend, AfterEachSaveTheStoreEqualsAFreshDownload) {
    // One client call and the same change made by hand on the server's document. Adding a save
    // means writing both sides independently, otherwise the comparison proves nothing.
    struct Case {
        const char* what;
        std::function<void()> call;
        std::function<void()> serverChange;
    };
    // The cases share one fixture and add up: both sides keep the changes of earlier cases. Cores
    // can expect 50 + 80 = 130 because no case before it touches the hard currency.
    const std::vector<Case> cases = {
        {"deck place", [&] { client->UpdatePlayerDeckUnits("C", 1, 0); },
         [&] { Server("PlayerUnits")["Decks"][1]["DeckUnits"][0] = "C"; }},
        {"swap", [&] { client->SwapPlayerDeckUnits(0, "C", 0, "A", 2); },
         [&] {
             // Deck 0 holds A, B, C. The call puts C at place 0 and A at place 2, which gives C,
             // B, A on both sides.
             Server("PlayerUnits")["Decks"][0]["DeckUnits"][0] = "C";
             Server("PlayerUnits")["Decks"][0]["DeckUnits"][2] = "A";
         }},
        {"bottom turret", [&] { client->UpdatePlayerDeckTurrets("T9", 0, 2); },
         [&] { Server("PlayerUnits")["Decks"][0]["BotTurret"] = "T9"; }},
        {"active deck", [&] { client->UpdatePlayerActiveDeck(1); },
         [&] { Server("PlayerUnits")["ActiveDeckID"] = 1; }},
        {"tutorial", [&] { client->UpdatePlayerTutorialProgress(7); },
         [&] { Server("PlayerInfoData")["TutorialStep"] = 7; }},
        {"delete chest", [&] { client->DeleteSlotChest(1, {}); },
         [&] {
             // Emptying slot 1 raises the free slots from 3 to 4. The arena and both stamps are
             // written out as -1 because the comparison is of text, and the client's emptied slot
             // has to carry the same values.
             Server("PlayerChestsData")["FreeSlots"] = 4;
             Server("PlayerChestsData")["Slots"][1] = {{"ChestType", "NONE"},
                                                       {"ChestStatus", "NONE"},
                                                       {"ChestArena", -1},
                                                       {"ObtainedDateTimeStamp", -1},
                                                       {"ActivationDateTimeStamp", -1}};
         }},
        {"victory limit", [&] { client->RemoveVictoryLimit({}); },
         [&] { Server("PlayerChestsData")["AdVictoryResetUsed"] = true; }},
        {"cores", [&] { client->GetCoresShopReward(80, {}); },
         [&] { Server("PlayerInfoData")["HardCurrency"] = 130; }},
    };
    for (const auto& c : cases) {
        // The index the next message will have; the check after the call proves that exactly one
        // was sent.
        const std::size_t index = connection.sent.size();
        c.call();
        ASSERT_EQ(connection.sent.size(), index + 1) << c.what;
        c.serverChange();
        const bool cores = std::string(c.what) == "cores";
        // Most saves are answered with an empty object, so the client has to apply what it asked
        // for itself. The core pack is the exception: its reply names the amount to add.
        connection.Answer(index,
                          cores ? R"({"CoresPurchaseOutputData":{"HardCurrencyPurchased":80}})" : "{}");
        // Delivers the answer and also passes the 400 ms interval, so the next case is not dropped
        // as a repeat.
        Frame(500ms);
        EXPECT_EQ(StoreText(player), FreshDownloadText()) << c.what;
    }
}

// The upgrade lesson ends when the server has its step: only then does the hand turn to the
// battle button, at once; a refused save leaves the lesson where it was.
TEST_F(Backend, ASavedUpgradeLessonPointsTheHandAtTheBattle) {
    // Set one step back from the loaded state, so that both saves ask for a real change to step 2.
    // The first is refused and must leave 1; the second is answered and must give 2.
    player.playerInfo->TutorialUnitUpgradeStep = 1;
    client->UpdatePlayerUnitTutorialProgress(2);
    client->UpdatePlayerUnitTutorialProgress(2);
    ASSERT_EQ(connection.sent.size(), 2u) << "lesson steps are never held back";
    connection.Refuse(0);
    Frame();
    EXPECT_EQ(player.playerInfo->TutorialUnitUpgradeStep, 1);
    EXPECT_TRUE(shell.handOverBattle.empty());
    connection.Answer(1, "{}");
    Frame();
    EXPECT_EQ(player.playerInfo->TutorialUnitUpgradeStep, 2);
    EXPECT_EQ(shell.handOverBattle, std::vector<float>{0.0f});
}

// An error reply, a malformed reply and a dropped line all take the error road: the store stays
// as it was, the caller hears the failure, the overlay is cleared and the error is reported.
TEST_F(Backend, EveryKindOfFailureTakesTheErrorRoad) {
    // The failure takes an index because two calls are waiting, the battle result and the tutorial
    // result, and each has to fail by itself.
    struct Case {
        const char* what;
        std::function<void(std::size_t)> fail;
    };
    const std::vector<Case> cases = {
        {"error reply", [&](std::size_t i) { connection.Refuse(i); }},
        {"missing key", [&](std::size_t i) { connection.Answer(i, R"({"Other":{}})"); }},
        {"not JSON", [&](std::size_t i) { connection.Answer(i, "{\"BattleResultData\":"); }},
        {"unknown name",
         [&](std::size_t i) {
             // The record also carries 500 gold. The store check below shows that none of it is
             // applied when one name in the reply cannot be read.
             connection.Answer(
                 i,
                 R"({"BattleResultData":{"ChestReward":"PLATINUM","MatchResult":"VICTORY","GameMode":"ONLINE","GoldReward":500}})");
         }},
        {"dropped line", [&](std::size_t) { connection.Drop(); }},
    };
    for (const auto& c : cases) {
        // Taken afresh for each case, so a case is blamed for its own change to the store and not
        // for an earlier one.
        const std::string before = StoreText(player);
        const std::size_t index = connection.sent.size();
        int failures = 0;
        int results = 0;
        int tutorialAnswers = 0;
        client->SetMatchResultGetRewards("ONLINE", 3, 1, "M-1", 400, 0,
                                         [&](auto record) { (record ? results : failures)++; });
        // This callback has to be called even though there is nothing to give it: it gets an empty
        // record, and the counter tells that apart from silence.
        client->SetTutorialMatchResultGetRewards(3, 0, "T-1", [&](auto record) {
            EXPECT_FALSE(record);
            ++tutorialAnswers;
        });
        log::Capture captured;
        // Called once for each waiting call. The dropped line ignores the index and so is dropped
        // twice, and the counts of one below show that a call is still failed a single time.
        c.fail(index);
        c.fail(index + 1);
        Frame(500ms);
        EXPECT_EQ(failures, 1) << c.what;
        EXPECT_EQ(results, 0) << c.what;
        EXPECT_EQ(tutorialAnswers, 1) << c.what << ": the result screen must not wait for ever";
        EXPECT_EQ(StoreText(player), before) << c.what;
        // Both lists grow over all the cases, so one request left on the overlay would fail this
        // case and those after it.
        EXPECT_EQ(overlay.removed.size(), overlay.added.size()) << c.what;
        EXPECT_TRUE(captured.Contains("ERROR IN SetMatchResultGetRewards: ")) << c.what;
        EXPECT_EQ(connection.Waiting(), 0u) << c.what;
    }
    EXPECT_TRUE(shell.popUps.empty()) << "battle calls report without the pop-up";
}

TEST_F(Backend, AnInconsistentGoodReplyChangesNothing) {
    // The server names a slot the client does not have: the update is checked before it starts.
    const std::string before = StoreText(player);
    // Starts as true so that the false below can come only from the callback. Slot 9 is outside
    // the four slots of the loaded state, and the reply itself is a good one, so the refusal comes
    // from the client's own check.
    bool answered = true;
    client->DeleteSlotChest(9, [&](bool ok) { answered = ok; });
    connection.Answer(0, "{}");
    Frame();
    EXPECT_FALSE(answered);
    EXPECT_EQ(StoreText(player), before);
}

TEST_F(Backend, StartUpFailuresShowTheCriticalPopUp) {
    bool called = false;
    client->GetGameUnits([&](Document catalogue) {
        EXPECT_FALSE(catalogue);
        called = true;
    });
    // Filled with values that no reply here contains, so finding 0.0.0 afterwards proves that the
    // callback ran and handed over the default.
    ServerVersion version{"9.9.9", true, 9, "9"};
    client->GetServerVersion([&](ServerVersion v) { version = v; });
    connection.Refuse(0);
    connection.Answer(1, R"({"MinClientVersion":{"MinClientVersion":"1.2.3","LiveClientVersion":"1.2.4"}})");
    Frame();
    EXPECT_TRUE(called);
    EXPECT_EQ(version.minClientVersion, "0.0.0") << "a version without its maintenance flag is malformed";
    // One pop-up for each call: the first was refused by the server, the second answered with a
    // reply that lacks a field.
    EXPECT_EQ(shell.popUps, (std::vector<PopUpKind>{PopUpKind::Critical, PopUpKind::Critical}));
}

// The version check and the start-up downloads: an answer that says something is wrong with the
// game's data (an error, an unreadable reply) shows the critical pop-up, while a call lost with the
// line shows none, so the caller's retry stays within reach. Either way the caller hears nothing.
TEST_F(Backend, OnlyAnAnsweredStartUpFailureShowsTheCriticalPopUp) {
    // Hides the difference between the calls: send starts one, and its callback is told whether
    // anything came. For a document that is whether it is present; for the version it is whether
    // the minimum differs from 0.0.0.
    struct Call {
        const char* what;
        std::function<void(std::function<void(bool)>)> send;  // hands over whether anything came
    };
    const Call calls[] = {
        {"version",
         [&](auto heard) {
             client->GetServerVersion([heard](ServerVersion v) { heard(v.minClientVersion != "0.0.0"); });
         }},
        {"meta-data",
         [&](auto heard) { client->GetGameMetaData([heard](Document d) { heard(d.has_value()); }); }},
        {"chest rates",
         [&](auto heard) { client->GetChestsRatesData([heard](Document d) { heard(d.has_value()); }); }},
        {"units", [&](auto heard) { client->GetGameUnits([heard](Document d) { heard(d.has_value()); }); }},
        {"player state",
         [&](auto heard) { client->GetEventsDynamicData([heard](Document d) { heard(d.has_value()); }); }},
    };
    // The last field says whether the failure must show the pop-up: true for the two where an
    // answer came back, false for the two where the line was lost.
    struct Failure {
        const char* what;
        std::function<void(std::size_t)> fail;
        bool critical;
    };
    const Failure failures[] = {
        {"error reply", [&](std::size_t i) { connection.Refuse(i); }, true},
        {"unreadable reply", [&](std::size_t i) { connection.Answer(i, R"({"Other":{}})"); }, true},
        {"line dropped while waiting", [&](std::size_t) { connection.Drop(); }, false},
        {"sent while offline", [&](std::size_t i) { connection.Offline(i); }, false},
    };
    // Each of the five calls meets each of the four failures, twenty pairs in all. The trace names
    // the pair, since the checks are the same for all of them.
    for (const Call& call : calls) {
        for (const Failure& failure : failures) {
            SCOPED_TRACE(std::string(call.what) + ", " + failure.what);
            // Pop-ups are checked pair by pair and so are cleared here; the overlay's lists are
            // left to run on, as only their sizes are compared.
            shell.popUps.clear();
            const std::size_t index = connection.sent.size();
            // Three outcomes have to be told apart: never called, called with nothing, and called
            // with something. A plain bool would merge the first two.
            std::optional<bool> heard;
            call.send([&](bool something) { heard = something; });
            ASSERT_EQ(connection.sent.size(), index + 1);
            log::Capture captured;
            failure.fail(index);
            // The clock moves just 16 ms here, yet the next pair sends the same call again and
            // expects it to go out. These calls are therefore not held back after a failure, which
            // a retry depends on.
            Frame();
            ASSERT_TRUE(heard.has_value());
            EXPECT_FALSE(*heard);
            EXPECT_TRUE(captured.Contains("ERROR IN ")) << "the failure is still reported";
            EXPECT_EQ(shell.popUps, failure.critical ? std::vector<PopUpKind>{PopUpKind::Critical}
                                                     : std::vector<PopUpKind>{});
            EXPECT_EQ(overlay.removed.size(), overlay.added.size());
        }
    }
}

TEST_F(Backend, AnswersAfterTheScreenClosedUpdateTheStoreButSkipTheCallback) {
    bool called = false;
    {
        // The lifetime ends with this block, before the answer is given, as when a screen closes
        // while its request is out.
        Lifetime screen;
        client->GetCoresShopReward(
            20, ReplyCallback<bool, protocol::CoresPurchaseOutputData>(
                    screen, [&](bool, const protocol::CoresPurchaseOutputData&) { called = true; }));
    }
    connection.Answer(0, R"({"CoresPurchaseOutputData":{"HardCurrencyPurchased":20}})");
    Frame();
    EXPECT_FALSE(called);
    // 50 from the loaded state plus the 20 bought: the reply is applied although nobody is left to
    // hear of it.
    EXPECT_EQ(player.playerInfo->HardCurrency, 70);
}

TEST_F(Backend, ShuttingDownDropsEveryCallbackUncalled) {
    bool called = false;
    client->SetChestActive(0, [&](bool) { called = true; });
    connection.Answer(0,
                      R"({"ChestActivationData":{"ActivationDateTimeStamp":1,"ActivationSuccessful":true}})");
    // The answer is already in when the client goes, and the poll afterwards gives it a chance to
    // arrive. A callback still held by the connection would be called here, on a client that no
    // longer exists.
    client.reset();
    connection.Poll();
    EXPECT_FALSE(called);
    EXPECT_EQ(connection.Waiting(), 0u);
}

TEST_F(Backend, TheAvailabilityWaitTimesOutOnceAndStillHearsALateAnswer) {
    std::vector<bool> heard;
    client->Init([&](bool available) { heard.push_back(available); });
    EXPECT_EQ(connection.starts, 1);
    // Stops short of the timeout. The ten frames that follow reach 8.9 s, so the wait must end
    // between 7.9 s and 8.9 s, and the single pop-up shows that later frames do not report it
    // again.
    Frame(7900ms);
    EXPECT_TRUE(shell.popUps.empty());
    for (int i = 0; i < 10; ++i)
        Frame(100ms);
    EXPECT_EQ(shell.popUps, std::vector<PopUpKind>{PopUpKind::Timeout});
    // The timeout shows a pop-up but does not end the wait: heard is still empty, and this late
    // answer is the first thing the callback gets.
    connection.Push([](platform::BackendPushListener& l) { l.OnAvailability(true); });
    Frame();
    EXPECT_EQ(heard, std::vector<bool>{true});
    connection.Push([](platform::BackendPushListener& l) { l.OnAvailability(false); });
    Frame();
    EXPECT_EQ(heard, std::vector<bool>{true}) << "the wait is answered once";
}

TEST_F(Backend, PushesWaitForThePlayersState) {
    Pushes pushes;
    client->SetPushedMessageListener(&pushes);
    client->Init({});
    {
        // A second client over an empty player store, with a line of its own. It is declared after
        // the stores and fakes it uses, so it is destroyed before them.
        data::PlayerDB empty;
        testing::FakeConnection line;
        testing::FakeHttp files;
        BackendManager fresh(line, files, BackendStores{empty, meta, units, session});
        fresh.SetPushedMessageListener(&pushes);
        line.Push([](platform::BackendPushListener& l) {
            l.OnScriptMessage(R"({"MESSAGE_TYPE":"FRIEND_REQUEST"})");
        });
        fresh.Update();
        EXPECT_TRUE(pushes.messages.empty()) << "nothing to apply it to yet";
    }
    // The fixture's player is loaded, so this message goes straight through, without a frame. The
    // one after it cannot be parsed and is dropped, which leaves a single message.
    client->OnScriptMessage(R"({"MESSAGE_TYPE":"FRIEND_REQUEST"})");
    client->OnScriptMessage("not json");
    EXPECT_EQ(pushes.messages.size(), 1u);
    // The end of the login is answered by a restart of the game, and this too waits for the frame.
    connection.Push([](platform::BackendPushListener& l) { l.OnLoginEnded(); });
    Frame();
    EXPECT_EQ(shell.restarts, 1);
}

TEST_F(Backend, TheDeviceIdentityNeverReachesTheLog) {
    // Capturing starts before the call, so the request, the reply and the frame that applies it
    // are all covered by the last check.
    log::Capture captured;
    bool ok = false;
    // The text is chosen so that a part of it, checked at the end, cannot turn up in a log line by
    // chance. Looking for the part also catches an identity that was logged shortened.
    client->DeviceAuth("secret-device-7f3a", [&](bool result) { ok = result; });
    ASSERT_TRUE(std::holds_alternative<platform::DeviceLogin>(connection.sent[0].call));
    connection.Answer(0, R"({"userId":"U-42","displayName":"Vel","newPlayer":false})");
    Frame();
    EXPECT_TRUE(ok);
    EXPECT_EQ(client->UserId(), "U-42");
    EXPECT_EQ(player.playerID, "U-42") << "the user id is stored for support mail";
    EXPECT_EQ(shell.playerId, "U-42");
    EXPECT_FALSE(captured.Contains("secret-device"));
}

std::vector<std::uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

TEST_F(Backend, AReplayGoesUpAndComesBackByteForByte) {
    std::string replay;
    for (int i = 0; i < 5000; ++i)
        replay += "{\"frame\":" + std::to_string(i) + ",\"cmd\":\"drop\"}\n";  // > 32 KiB
    // The text is longer than the 32 KiB window deflate looks back over, so the round trip covers
    // more than one window's worth of data.
    const auto compressed = io::GzipCompress(Bytes(replay));
    log::Capture captured;

    session.MATCH_ID = "M-1";
    client->UploadReplay(compressed, "M-1");
    ASSERT_TRUE(std::holds_alternative<platform::UploadAddressCall>(connection.sent[0].call));
    EXPECT_TRUE(overlay.added.empty()) << "transfers are not timed by the overlay";
    connection.Answer(0, R"({"uploadUrl":"http://host/replays/upload/grant-abc"})");
    Frame();
    // An upload takes two steps: the connection gives an address, and the file then goes to it
    // over HTTP. The transfer is therefore not there until the frame that delivers the address.
    ASSERT_EQ(http.transfers.size(), 1u);
    const auto& file = *http.transfers[0].file;
    EXPECT_EQ(file.fieldName, "file");
    EXPECT_EQ(file.fileName, "Replay-File");
    EXPECT_EQ(file.content, compressed);
    http.Finish(0, platform::HttpResult{false, 200, {}, {}});

    // An older upload is still on its way when this one is stored, and a later match has begun.
    Frame(500ms);
    client->UploadReplay(compressed, "M-0");
    connection.Answer(1, R"({"uploadUrl":"http://host/replays/upload/grant-def"})");
    Frame();
    // The session now names a match that is neither of the uploads. An id reported with the
    // session's match would carry M-2 and fail the check below.
    session.MATCH_ID = "M-2";
    connection.Push([](platform::BackendPushListener& l) { l.OnUploadComplete("UP-1", "M-1"); });
    connection.Push([](platform::BackendPushListener& l) { l.OnUploadComplete("UP-9", "M-7"); });  // not ours
    Frame();
    // Three messages: two requests for an address and one report. The completion for M-7, a match
    // this client never uploaded, sends nothing.
    ASSERT_EQ(connection.sent.size(), 3u);
    EXPECT_EQ(connection.Event(2).Key(), "SET_MATCHREPLAY_UPLOADID");
    EXPECT_EQ(connection.Event(2).Text("MATCH_ID"), "M-1") << "the id belongs to its own match";
    EXPECT_EQ(connection.Event(2).Text("UPLOAD_ID"), "UP-1");
    // M-1 has been settled by its own completion, so M-0 is the one upload still waiting and takes
    // this id.
    connection.Push([](platform::BackendPushListener& l) { l.OnUploadComplete("UP-2", ""); });
    Frame();
    ASSERT_EQ(connection.sent.size(), 4u);
    EXPECT_EQ(connection.Event(3).Text("MATCH_ID"), "M-0") << "an unnamed upload is the oldest still waiting";

    std::optional<std::string> fetched;
    client->DownloadReplay("UP-1", [&](bool ok, std::optional<std::string> text) {
        EXPECT_TRUE(ok);
        fetched = std::move(text);
    });
    // A repeat in the same frame is dropped, and its callback is never called, not even with a
    // failure. That is why the callback itself is the failure here.
    client->DownloadReplay("UP-1", [&](bool, std::optional<std::string>) { ADD_FAILURE() << "throttled"; });
    ASSERT_EQ(connection.sent.size(), 5u);
    connection.Answer(4, R"({"url":"http://host/replays/UP-1?grant=xyz"})");
    Frame();
    // Transfers 0 and 1 are the two uploads, so the download is number 2. It carries the size
    // limit with it, which lets the transfer be cut off instead of being checked after it is
    // complete.
    ASSERT_EQ(http.transfers.size(), 3u);
    EXPECT_EQ(http.transfers[2].maxBytes, BackendManager::kMaxReplayBytes);
    http.Finish(2, platform::HttpResult{false, 200, {}, compressed});
    Frame();
    // What was served is the compressed copy, so equality with the original text shows that the
    // client inflated it before handing it over.
    EXPECT_EQ(fetched, replay);
    EXPECT_FALSE(captured.Contains("grant")) << "transfer addresses stay out of the log";
}

// A guest's question whether the host stored the replay is asked once its wait is over, by the
// client itself, and a copy nobody stored is then uploaded.
TEST_F(Backend, ADelayedReplayCheckIsAskedWhenItsWaitIsOver) {
    const std::vector<std::uint8_t> compressed = io::GzipCompress(Bytes("{\"frame\":1}"));
    client->UploadReplayWithCheck(compressed, "M-5", 5s);
    // 4.9 s is short of the 5 s wait, and the next 0.2 s bring the clock to 5.1 s. The client
    // keeps the compressed copy all this while, as nobody hands it over again.
    Frame(4900ms);
    EXPECT_TRUE(connection.sent.empty()) << "nothing is asked before the wait is over";
    Frame(200ms);
    ASSERT_EQ(connection.sent.size(), 1u);
    EXPECT_EQ(connection.Event(0).Key(), "CHECK_REPLAY_UPLOAD");
    EXPECT_EQ(connection.Event(0).Text("MATCH_ID"), "M-5");
    connection.Answer(0, R"({"ReplayUploadCheck":{"ReplayUploaded":false}})");
    Frame();
    // A further wait's length passes, so a check that repeated itself would show as one message
    // too many.
    Frame(5s);
    ASSERT_EQ(connection.sent.size(), 2u) << "asked once; the copy nobody stored goes up";
    EXPECT_TRUE(std::holds_alternative<platform::UploadAddressCall>(connection.sent[1].call));
}

TEST_F(Backend, DamagedMissingOrOversizedReplaysAreRefused) {
    // One byte over the limit, the smallest size that has to be refused. Not even the upload
    // address is asked for.
    std::vector<std::uint8_t> huge(BackendManager::kMaxReplayBytes + 1, 7);
    client->UploadReplay(huge, "M-1");
    EXPECT_TRUE(connection.sent.empty()) << "an oversized file is never sent";

    struct Case {
        const char* what;
        platform::HttpResult result;
    };
    // Zeros compress to a tiny part of their 40 MiB, so the length of the download does not give
    // this one away; the refusal has to come while inflating.
    const std::vector<std::uint8_t> bomb = io::GzipCompress(std::vector<std::uint8_t>(40 * 1024 * 1024, 0));
    const std::vector<Case> cases = {
        {"not gzip", {false, 200, {}, Bytes("plain text, not a replay")}},
        {"cut short",
         {false, 200, {}, std::vector<std::uint8_t>(bomb.begin(), bomb.begin() + bomb.size() / 2)}},
        {"inflates too far", {false, 200, {}, bomb}},
        {"missing", {false, 404, "HTTP status 404", {}}},
        {"network", {true, 0, "timed out", {}}},
    };
    int unavailable = 0;
    for (const auto& c : cases) {
        // The same replay is asked for in every case, so the repeat interval has to pass first or
        // the call would be dropped.
        Frame(500ms);
        bool answered = false;
        client->DownloadReplay("UP-9", [&](bool ok, std::optional<std::string> text) {
            EXPECT_FALSE(ok) << c.what;
            EXPECT_FALSE(text) << c.what;
            answered = true;
        });
        connection.Answer(connection.sent.size() - 1, R"({"url":"http://host/replays/UP-9"})");
        Frame();
        http.Finish(http.transfers.size() - 1, c.result);
        Frame();
        EXPECT_TRUE(answered) << c.what;
        // The shell's notice is expected for transfers that failed themselves. A file that arrived
        // but cannot be read gives its caller the failure without that notice.
        if (!c.result.Succeeded()) ++unavailable;
    }
    EXPECT_EQ(shell.unavailableReplays, unavailable);
}

}  // namespace
}  // namespace ombrel::backend

namespace ombrel::backend {
namespace {

// The rival request names the run's sub-mode, except to a server that predates sub-modes.
TEST_F(Backend, TheRivalRequestNamesTheSubModeUnlessTheServerIsOlder) {
    session.GAME_SUBMODE = protocol::E_GameSubMode::SUPER_SPEED;
    client->UpdateBattlePlayerJoined(0, "M1", "ONLINE",
                                     [](bool, std::optional<protocol::PlayerJoinedData>) {});
    ASSERT_EQ(connection.sent.size(), 1u);
    EXPECT_EQ(connection.Event(0).Text("GAME_SUBMODE"), "SUPER_SPEED");

    // The loaded state has no general configuration, so the first call ran without one and named
    // the sub-mode. With the flag set, the field is left out altogether rather than sent empty.
    meta.GeneralGameConfig = std::make_shared<protocol::GeneralGameConfigData>();
    meta.GeneralGameConfig->Retrocompatibility = true;
    bool heard = false;
    // Sent in the same frame as the call above, which has 0 where this has 1, and both go out: the
    // two do not hold each other back.
    client->UpdateBattlePlayerJoined(1, "M2", "ONLINE",
                                     [&](bool ok, std::optional<protocol::PlayerJoinedData> rival) {
                                         heard = ok && rival && rival->RivalNickName == "Bolt";
                                     });
    ASSERT_EQ(connection.sent.size(), 2u);
    EXPECT_EQ(connection.Event(1).Key(), "UPDATE_BATTLE_PLAYER_JOINED");
    EXPECT_FALSE(connection.Event(1).Find("GAME_SUBMODE"));
    EXPECT_EQ(connection.Event(1).Text("MATCH_ID"), "M2");
    connection.Answer(1, R"({"PlayerJoinedOutputData":{"RivalNickName":"Bolt"}})");
    Frame();
    EXPECT_TRUE(heard);

    // Each name holds back its own repeats, as the horde's rival does.
    const auto unheard = [](bool, std::optional<protocol::PlayerJoinedData>) {
        ADD_FAILURE() << "throttled";
    };
    // Just 16 ms have passed since the last call with 1, so this one is dropped. Of the two horde
    // calls the first goes out and the second is dropped, which makes three messages in all.
    client->UpdateBattlePlayerJoined(1, "M2", "ONLINE", unheard);
    client->GetHordeBot("HORDE", "NONE", {});
    client->GetHordeBot("HORDE", "NONE", unheard);
    ASSERT_EQ(connection.sent.size(), 3u);
    EXPECT_EQ(connection.Event(2).Key(), "GET_HORDE_BOT");
}

}  // namespace
}  // namespace ombrel::backend

namespace ombrel::backend {
namespace {

// The settings screen's sign-in, on a device whose games service does not answer yes: the
// failure is reported, and the screen told, once the moment has passed; nothing is sent and the
// game goes on.
TEST_F(Backend, ASettingsSignInThatFailsIsReportedAndToldToTheScreen) {
    log::Capture captured;
    platform::services::GamesSignIn signIn;
    int told = 0;
    client->InGameAndroidLogin(signIn, [&] { ++told; });
    // The service's answer is already in after this, so the silence checked below is the client's
    // own wait and not a missing answer.
    signIn.Poll();
    Frame(500ms);
    EXPECT_FALSE(captured.Contains("ERROR IN InGameAndroidLogin")) << "the service's screens settle first";
    EXPECT_EQ(told, 0);
    Frame(400ms);
    // The clock now stands at 916 ms, so the wait must end after 500 ms and no later than this.
    // The counter shows that the screen is told exactly once.
    Frame();
    EXPECT_TRUE(captured.Contains("ERROR IN InGameAndroidLogin"));
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(connection.sent.empty());
    EXPECT_EQ(shell.restarts, 0);
    EXPECT_TRUE(shell.popUps.empty());
}

}  // namespace
}  // namespace ombrel::backend

namespace ombrel::backend {
namespace {

// One battle opened by id shows an unknown mode as none, where a history refuses it; the
// histories and the replay TV go to the development log whole, with any address blanked.
TEST_F(Backend, OneBattleToleratesAnUnknownModeAndHistoriesAreLoggedWithoutAddresses) {
    const log::Level before = log::Enabled(log::Level::Debug) ? log::Level::Debug : log::Level::Info;
    // Lowered before the capture starts, so that debug lines reach it. The level found above is
    // put back once the replies have been delivered.
    log::SetMinimumLevel(log::Level::Debug);
    log::Capture captured;

    std::optional<protocol::GetBattleOutputData> battle;
    client->GetMatchInfo("M-7", [&](bool ok, std::optional<protocol::GetBattleOutputData> r) {
        EXPECT_TRUE(ok);
        battle = std::move(r);
    });
    connection.Answer(
        0, R"({"GetBattleOutputData":{"BattleData":{"MatchID":"M-7","GameMode":"RETIRED_MODE"}}})");
    Frame();
    ASSERT_TRUE(battle);
    // The reply names a mode the client does not know and no sub-mode at all; both come out as
    // NONE and the call still succeeds.
    EXPECT_EQ(battle->BattleData.GameModeEnum, protocol::E_GameMode::NONE);
    EXPECT_EQ(battle->BattleData.GameSubModeEnum, protocol::E_GameSubMode::NONE);

    // Holds an address and a token, two different things to blank, beside plain fields that must
    // stay readable in the log.
    const char* history = R"({"PlayerBattlesOutputData":{"PlayerBattlesHistory":[
        {"MatchID":"M-8","GameMode":"ONLINE","HostNickName":"Vera","ReplayUploadID":"UP-8",
         "HostSquadIcon":"https://cdn.example/icon?grant=abc","AuthToken":"tok-123"}]}})";
    std::vector<std::string> heard;
    client->GetPlayerBattleHistory([&](bool ok, auto) { heard.push_back(ok ? "history" : "no history"); });
    // Dropped as a repeat, so it takes no index: the history is message 1 and the friendly battles
    // are message 2.
    client->GetPlayerBattleHistory([&](bool, auto) { ADD_FAILURE() << "throttled"; });
    connection.Answer(1, history);
    client->GetOtherPlayerFriendlyBattles("P-2",
                                          [&](bool ok, auto) { heard.push_back(ok ? "friendly" : "none"); });
    // The same unknown mode that the single battle put up with; inside a history it makes the
    // whole call fail.
    connection.Answer(
        2, R"({"PlayerBattlesOutputData":{"PlayerBattlesHistory":[{"GameMode":"RETIRED_MODE"}]}})");
    Frame();
    log::SetMinimumLevel(before);

    EXPECT_EQ(heard, (std::vector<std::string>{"history", "none"})) << "a history names only known modes";
    EXPECT_TRUE(captured.Contains("GetPlayerBattleHistory reply")) << captured.Text();
    EXPECT_TRUE(captured.Contains("\"UP-8\"")) << "the reply is logged whole";
    EXPECT_TRUE(captured.Contains("Vera"));
    EXPECT_FALSE(captured.Contains("grant=abc")) << "addresses are blanked";
    EXPECT_FALSE(captured.Contains("tok-123")) << "tokens are blanked";
    EXPECT_FALSE(captured.Contains("GetMatchInfo reply")) << "one battle is not logged whole";
}

}  // namespace
}  // namespace ombrel::backend
