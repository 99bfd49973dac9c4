// Replies that reach the game damaged, against the real server: cut short, a field of the wrong
// kind, a name that is no member, the record missing. Each takes the error road: the caller hears
// a failure, the store stays as it was, and the line goes on working.
#include "online/online_fixture.h"

#include "core/log.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>

namespace ombrel::online::testing {
namespace {

using Damage = std::function<void(platform::BackendReply&)>;

Damage Edit(const char* record, const std::function<void(nlohmann::json&)>& change) {
    return [record, change](platform::BackendReply& reply) {
        auto script = nlohmann::json::parse(reply.scriptData);
        change(script[record]);
        reply.scriptData = script.dump();
    };
}

void CutShort(platform::BackendReply& reply) {
    reply.scriptData.resize(reply.scriptData.size() / 2);
}

TEST_F(Online, DamagedRepliesAndDocumentsTakeTheErrorRoadAndLeaveTheStoreAlone) {
    log::Capture captured;
    GameClient game(server->Port());
    game.StartUp("device-of-a-player-on-a-bad-line");
    game.client->UpdatePlayerTutorialProgress(6);

    struct Case {
        const char* what;
        Damage damage;
    };
    const Case results[] = {
        {"cut short", CutShort},
        {"a number sent as text",
         Edit("BattleResultData", [](nlohmann::json& r) { r["GoldReward"] = "plenty"; })},
        {"a result that names no member",
         Edit("BattleResultData", [](nlohmann::json& r) { r["MatchResult"] = "TRIUMPH"; })},
        {"the record missing",
         [](platform::BackendReply& reply) {
             auto script = nlohmann::json::parse(reply.scriptData);
             script.erase("BattleResultData");
             reply.scriptData = script.dump();
         }},
    };
    int battle = 0;
    for (const Case& c : results) {
        game.PastRepeatGuard();
        const std::string match = "4321-8765-1098-" + std::to_string(++battle) + "-dmg";
        std::optional<bool> registered;
        game.client->SetPlayerBattle(match, "ONLINE", "NONE", 0, [&](bool ok) { registered = ok; });
        ASSERT_TRUE(game.FrameUntil([&] { return registered.has_value(); })) << c.what;
        ASSERT_TRUE(*registered) << c.what;

        const std::string before = WholeStoreText(game.player);
        game.connection->damageNextReply = c.damage;
        std::optional<bool> rewarded;
        game.client->SetMatchResultGetRewards("ONLINE", 3, 0, match, 0, 0,
                                              [&](auto result) { rewarded = result.has_value(); });
        ASSERT_TRUE(game.FrameUntil([&] { return rewarded.has_value(); }))
            << c.what << ": nobody waits for ever";
        EXPECT_FALSE(*rewarded) << c.what;
        EXPECT_EQ(WholeStoreText(game.player), before) << c.what;
    }

    // A fetched document that does not hold together replaces nothing; nor does a cut download.
    const std::string before = WholeStoreText(game.player);
    game.connection->damageNextReply =
        Edit("PlayerShopData", [](nlohmann::json& shop) { shop["PlayerDailyOffers"] = 7; });
    std::optional<bool> shop;
    game.client->UpdatePlayerShop(
        [&](bool ok, backend::Document document) { shop = ok || document.has_value(); });
    ASSERT_TRUE(game.FrameUntil([&] { return shop.has_value(); }));
    EXPECT_FALSE(*shop);
    game.connection->damageNextReply = CutShort;
    std::optional<bool> events;
    game.client->GetEventsDynamicData([&](backend::Document document) { events = document.has_value(); });
    ASSERT_TRUE(game.FrameUntil([&] { return events.has_value(); }));
    EXPECT_FALSE(*events);
    EXPECT_EQ(WholeStoreText(game.player), before);

    // The line itself is sound: the next reply that arrives whole is read.
    std::optional<bool> info;
    game.client->GetPlayerInfo([&](backend::Document document) { info = document.has_value(); });
    ASSERT_TRUE(game.FrameUntil([&] { return info.has_value(); }));
    EXPECT_TRUE(*info);
    EXPECT_FALSE(captured.Contains("device-of-a-player-on-a-bad-line"));
    if (!game.client->RoomTicket().empty()) {
        EXPECT_FALSE(captured.Contains(game.client->RoomTicket())) << "the room ticket stays out of the log";
    }
}

}  // namespace
}  // namespace ombrel::online::testing
