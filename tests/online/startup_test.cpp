// The game's client against the real server: logging in, the start-up downloads, saves that
// leave the store as a fresh download would, and a replay's round trip.
#include "online/online_fixture.h"

#include "core/io/gzip.h"
#include "core/io/json_mapping.h"
#include "core/log.h"
#include "data/dynamic_data.h"

#include <gtest/gtest.h>

#include <vector>

namespace ombrel::online::testing {
namespace {

TEST_F(Online, ANewPlayerLogsInDownloadsEverythingAndSavesKeepTheStoreEqualToTheServer) {
    GameClient game(server->Port());
    game.StartUp("device-of-a-new-player");
    EXPECT_FALSE(game.player.playerID.empty());
    EXPECT_GT(game.meta.MaxUnitLevel, 1) << "the meta-data was read";
    ASSERT_TRUE(game.meta.ChestsRates);
    EXPECT_FALSE(game.units.UnitsData().empty()) << "the unit catalogue was read";
    ASSERT_TRUE(game.player.playerInfo && game.player.playerUnits);
    EXPECT_EQ(game.player.playerInfo->TutorialStep, 0);
    EXPECT_EQ(StoreText(game.player), game.FreshDownloadText());
    EXPECT_EQ(WholeStoreText(game.player), game.FreshWholeDownloadText());

    // Saves take no reply record: the client applies its own change, which must be the server's.
    const auto deck = game.player.playerUnits->Decks.at(0).DeckUnits;
    ASSERT_GE(deck.size(), 2u);
    game.client->SwapPlayerDeckUnits(0, deck[1], 0, deck[0], 1);
    game.client->UpdatePlayerTutorialProgress(1);
    game.client->UpdatePlayerActiveDeck(1);
    std::string before;
    ASSERT_TRUE(game.FrameUntil([&] { return game.player.playerUnits->ActiveDeckID == 1; }));
    EXPECT_EQ(game.player.playerUnits->Decks[0].DeckUnits[0], deck[1]);
    EXPECT_EQ(game.player.playerInfo->TutorialStep, 1);
    EXPECT_EQ(WholeStoreText(game.player), game.FreshWholeDownloadText());

    // A refused save leaves the store as it was, and as the server has it.
    before = StoreText(game.player);
    game.client->UpdatePlayerDeckUnits("NO_SUCH_UNIT", 0, 0);
    int frames = 0;
    game.FrameUntil([&] { return ++frames == 200; });
    EXPECT_EQ(StoreText(game.player), before);
    EXPECT_EQ(WholeStoreText(game.player), game.FreshWholeDownloadText());
}

// The fourth start-up download is the whole player state in one document; the store read from it
// agrees with the single fetches, and it fills the world's event and season data.
TEST_F(Online, TheWholeStateDownloadAgreesWithTheSingleFetches) {
    GameClient game(server->Port());
    game.StartUp("device-of-a-player-reading-everything");
    game.client->UpdatePlayerTutorialProgress(3);
    ASSERT_TRUE(game.FrameUntil([&] { return game.player.playerInfo->TutorialStep == 3; }));

    data::PlayerDB whole;
    whole.playerID = game.player.playerID;
    data::GameMetaDataDB world;
    bool read = false;
    game.client->GetEventsDynamicData([&](backend::Document d) {
        ASSERT_TRUE(d);
        data::ApplyDynamicData(d->Root(), whole, world);
        read = true;
    });
    ASSERT_TRUE(game.FrameUntil([&] { return read; }));
    EXPECT_EQ(StoreText(whole), StoreText(game.player));
    EXPECT_EQ(StoreText(game.player), game.FreshDownloadText());
    EXPECT_EQ(whole.playerInfo->TutorialStep, 3);
    EXPECT_TRUE(whole.playerShop && whole.playerMissions && whole.playerFriends && whole.playerSquad);

    // The raw shop and missions fetches hand over the same documents and leave the store alone.
    const std::string store = WholeStoreText(game.player);
    data::PlayerDB raw;
    int fetched = 0;
    game.client->GetPlayerShop([&](backend::Document d) {
        if (d) raw.ParsePlayerShopData(d->Root());
        ++fetched;
    });
    game.client->GetPlayerMissions([&](backend::Document d) {
        if (d) raw.ParsePlayerMissions(d->Root());
        ++fetched;
    });
    ASSERT_TRUE(game.FrameUntil([&] { return fetched == 2; }));
    ASSERT_TRUE(raw.playerShop && raw.playerMissions);
    EXPECT_EQ(raw.playerShop->PlayerDailyOffers.size(), whole.playerShop->PlayerDailyOffers.size());
    std::string fetchedMissions, storedMissions;
    for (const auto& m : raw.playerMissions->ActiveMissions)
        fetchedMissions += io::RecordToText(m);
    for (const auto& m : whole.playerMissions->ActiveMissions)
        storedMissions += io::RecordToText(m);
    EXPECT_EQ(fetchedMissions, storedMissions);
    EXPECT_EQ(WholeStoreText(game.player), store);
    ASSERT_TRUE(world.EventsData && world.SeasonsData && world.GameCommsData);
    EXPECT_GT(world.SeasonsData->CurrentSeasonExpireTimestamp, 0);
}

TEST_F(Online, TheSameDeviceComesBackAsTheSamePlayer) {
    std::string first;
    {
        GameClient game(server->Port());
        game.StartUp("device-of-a-returning-player");
        game.client->UpdatePlayerTutorialProgress(2);
        ASSERT_TRUE(game.FrameUntil([&] { return game.player.playerInfo->TutorialStep == 2; }));
        first = game.player.playerID;
    }
    GameClient again(server->Port());
    again.StartUp("device-of-a-returning-player");
    EXPECT_EQ(again.player.playerID, first);
    EXPECT_EQ(again.player.playerInfo->TutorialStep, 2);
}

TEST_F(Online, AReplayGoesUpAsAFormAndComesBackByteForByte) {
    GameClient game(server->Port());
    game.StartUp("device-of-a-replay-uploader");
    std::string replay;
    for (int i = 0; i < 6000; ++i)
        replay += "{\"tick\":" + std::to_string(i) + ",\"command\":\"drop\"}\n";
    const std::vector<std::uint8_t> text(replay.begin(), replay.end());
    log::Capture captured;
    game.client->UploadReplay(io::GzipCompress(text), "MATCH-ROUND-TRIP");
    ASSERT_TRUE(game.FrameUntil([&] { return !game.connection->uploads.empty(); }));
    const std::string announced = game.connection->uploads.front();
    ASSERT_TRUE(announced.ends_with("@MATCH-ROUND-TRIP"))
        << "the server names the upload's match: " << announced;
    const std::string uploadId = announced.substr(0, announced.find('@'));
    EXPECT_FALSE(captured.Contains("/replays/upload/")) << "upload addresses stay out of the log";

    std::optional<std::string> fetched;
    bool done = false;
    game.client->DownloadReplay(uploadId, [&](bool ok, std::optional<std::string> back) {
        EXPECT_TRUE(ok);
        fetched = std::move(back);
        done = true;
    });
    ASSERT_TRUE(game.FrameUntil([&] { return done; }));
    EXPECT_EQ(fetched, replay);
}

// A file that is no replay, or one that would inflate past any replay, goes up like any other but
// is refused when it comes back; a file too large to be a replay never goes up at all.
TEST_F(Online, ADamagedOrOversizedReplayIsRefused) {
    GameClient game(server->Port());
    game.StartUp("device-of-a-careless-uploader");
    const std::vector<std::uint8_t> bomb = io::GzipCompress(std::vector<std::uint8_t>(40 * 1024 * 1024, 0));
    struct Case {
        const char* what;
        std::vector<std::uint8_t> file;
    };
    const std::string plain = "plain text, not a replay";
    const Case cases[] = {
        {"not gzip", std::vector<std::uint8_t>(plain.begin(), plain.end())},
        {"cut short", std::vector<std::uint8_t>(bomb.begin(), bomb.begin() + bomb.size() / 2)},
        {"inflates too far", bomb},
    };
    int match = 0;
    for (const Case& c : cases) {
        game.PastRepeatGuard();
        const std::size_t announced = game.connection->uploads.size();
        game.client->UploadReplay(c.file, "MATCH-DAMAGED-" + std::to_string(++match));
        ASSERT_TRUE(game.FrameUntil([&] { return game.connection->uploads.size() > announced; })) << c.what;
        const std::string upload = game.connection->uploads.back();
        std::optional<bool> ok;
        std::optional<std::string> fetched;
        game.client->DownloadReplay(upload.substr(0, upload.find('@')),
                                    [&](bool good, std::optional<std::string> back) {
                                        ok = good;
                                        fetched = std::move(back);
                                    });
        ASSERT_TRUE(game.FrameUntil([&] { return ok.has_value(); })) << c.what << ": nobody waits for ever";
        EXPECT_FALSE(*ok) << c.what;
        EXPECT_FALSE(fetched.has_value()) << c.what;
    }

    game.PastRepeatGuard();
    const std::size_t announced = game.connection->uploads.size();
    game.client->UploadReplay(std::vector<std::uint8_t>(backend::BackendManager::kMaxReplayBytes + 1, 7),
                              "MATCH-HUGE");
    for (int frame = 0; frame < 200; ++frame)
        game.client->Update();
    EXPECT_EQ(game.connection->uploads.size(), announced) << "an oversized replay never goes up";
}

}  // namespace
}  // namespace ombrel::online::testing

namespace ombrel::online::testing {
namespace {

// The error road against the real server: a refusal, then the server going away with calls still
// waiting. Every caller of the dropped line hears an answer, the store stays as it was and the
// device's identity, the one credential, never reaches the log.
TEST_F(Online, RefusalsAndALostServerAnswerEveryCallerAndLeaveTheStoreAlone) {
    log::Capture captured;
    GameClient game(server->Port());
    game.StartUp("device-of-a-player-who-loses-the-line");
    const std::string before = StoreText(game.player);

    std::vector<std::string> heard;
    game.client->UpdatePlayerTutorialProgress(0);  // the tutorial cannot go back: refused
    game.client->GetPlayerInfo([&](backend::Document d) { heard.push_back(d ? "info" : "no info"); });
    game.client->GetPlayerChests([&](backend::Document d) { heard.push_back(d ? "chests" : "no chests"); });
    server.reset();
    ASSERT_TRUE(game.FrameUntil([&] { return heard.size() == 2; })) << "nobody waits for ever";
    // A call after the drop waits for the line to come back, and changes nothing meanwhile.
    game.client->GetPlayerUnits([&](backend::Document d) { heard.push_back(d ? "units" : "no units"); });
    for (int frame = 0; frame < 300; ++frame)
        game.client->Update();
    EXPECT_EQ(heard.size(), 2u);
    EXPECT_EQ(StoreText(game.player), before);
    EXPECT_FALSE(captured.Contains("device-of-a-player-who-loses-the-line"));
}

}  // namespace
}  // namespace ombrel::online::testing

namespace ombrel::online::testing {
namespace {

// A games-service account is linked to the device's login with the service's one-time code; the
// login then names the account's player, and neither the code nor the display name is logged.
TEST_F(Online, AGamesServiceAccountIsLinkedWithItsCodeAndTheLoginKeepsItsPlayer) {
    log::Capture captured;
    GameClient game(server->Port());
    game.StartUp("device-of-a-games-service-player");
    const std::string player = game.player.playerID;
    const std::string before = WholeStoreText(game.player);

    platform::services::GamesAccount account{"Captain Vex", "games-user-1", "one-time-code-7Q2",
                                             "identity-token-Z9"};
    std::optional<bool> linked;
    game.client->AndroidAuth(account, [&](bool ok) { linked = ok; });
    ASSERT_TRUE(game.FrameUntil([&] { return linked.has_value(); }));
    EXPECT_TRUE(*linked);
    EXPECT_EQ(game.client->UserId(), player);
    EXPECT_EQ(game.player.playerID, player);

    // A sign-in that brought no code is refused, and the login and store stay as they were.
    account.serverAuthCode.clear();
    std::optional<bool> refused;
    game.client->AndroidAuth(account, [&](bool ok) { refused = ok; });
    ASSERT_TRUE(game.FrameUntil([&] { return refused.has_value(); }));
    EXPECT_FALSE(*refused);
    EXPECT_EQ(game.client->UserId(), player);
    EXPECT_EQ(WholeStoreText(game.player), before);
    for (const char* secret : {"one-time-code-7Q2", "identity-token-Z9", "Captain Vex"})
        EXPECT_FALSE(captured.Contains(secret)) << secret;
}

// A start with the games-service sign-in on logs in through the service: with no service behind
// this server that is the device's own account, so the player is the one a device login finds.
// Without a code, or before any login without a device, it is refused and nobody is logged in.
TEST_F(Online, AStartThroughTheGamesServiceLogsInTheDevicesPlayer) {
    std::string player;
    {
        GameClient first(server->Port());
        first.StartUp("device-that-signs-in-to-games");
        player = first.player.playerID;
    }
    struct Case {
        const char* name;
        const char* code;
        const char* device;
        bool loggedIn;
    };
    for (const Case& c : {Case{"code and device", "one-time-code-A", "device-that-signs-in-to-games", true},
                          Case{"no code", "", "device-that-signs-in-to-games", false},
                          Case{"no device", "one-time-code-B", "", false}}) {
        SCOPED_TRACE(c.name);
        GameClient game(server->Port());
        std::optional<bool> available;
        game.client->Init([&](bool ok) { available = ok; });
        ASSERT_TRUE(game.FrameUntil([&] { return available.has_value(); }));
        const platform::services::GamesAccount account{"Captain Vex", "games-user-2", c.code,
                                                       "identity-token"};
        std::optional<bool> loggedIn;
        game.client->AndroidAuth(
            account, [&](bool ok) { loggedIn = ok; }, c.device);
        ASSERT_TRUE(game.FrameUntil([&] { return loggedIn.has_value(); }));
        EXPECT_EQ(*loggedIn, c.loggedIn);
        EXPECT_EQ(game.client->UserId(), c.loggedIn ? player : std::string());
        if (!c.loggedIn) continue;
        // The login is whole: its room ticket came too, and the player's own state downloads.
        EXPECT_FALSE(game.client->RoomTicket().empty());
        std::optional<bool> fetched;
        game.client->GetPlayerInfo([&](backend::Document d) { fetched = d.has_value(); });
        ASSERT_TRUE(game.FrameUntil([&] { return fetched.has_value(); }));
        EXPECT_TRUE(*fetched);
    }
}

}  // namespace
}  // namespace ombrel::online::testing
