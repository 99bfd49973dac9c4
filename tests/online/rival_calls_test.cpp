// The rivals the server supplies, asked through the game's own client: the bot that takes the
// seat of a room nobody joined, and the horde's rival. Every answer must be a deck the battle can
// play, and every refusal must still reach the caller.

#include "online_fixture.h"

#include <optional>
#include <set>
#include <string>

namespace ombrel::online::testing {
namespace {

struct Answer {
    bool done = false;
    bool ok = false;
    std::optional<protocol::PlayerJoinedData> rival;
};

backend::BackendManager::RivalReply Into(Answer& answer) {
    return [&answer](bool ok, std::optional<protocol::PlayerJoinedData> rival) {
        answer = {true, ok, std::move(rival)};
    };
}

// Eight known troops or spells, at least five of them troops, and two known turrets.
void ExpectPlayable(const GameClient& game, const protocol::PlayerJoinedData& rival) {
    ASSERT_EQ(rival.RivalBattleUnits.size(), 8u);
    int troops = 0;
    for (const protocol::DeckUnit& card : rival.RivalBattleUnits) {
        const protocol::E_UnitType type = game.units.GetUnitData(card.DeckIUnitID).TypeEnum;
        EXPECT_TRUE(type == protocol::E_UnitType::TROOP || type == protocol::E_UnitType::SPELL)
            << card.DeckIUnitID;
        troops += type == protocol::E_UnitType::TROOP;
        EXPECT_GE(card.Level, 1);
    }
    EXPECT_GE(troops, 5);
    for (const protocol::DeckUnit* turret : {&rival.RivalTopTurret, &rival.RivalBotTurret}) {
        EXPECT_EQ(game.units.GetUnitData(turret->DeckIUnitID).TypeEnum, protocol::E_UnitType::TURRET)
            << turret->DeckIUnitID;
    }
    EXPECT_TRUE(rival.BotID.starts_with("BOT")) << rival.BotID;
    EXPECT_FALSE(rival.RivalNickName.empty());
}

TEST_F(Online, ARoomNobodyJoinedGetsOnePlayableBotThatNoPlayerCanDisplace) {
    GameClient host(server->Port());
    host.StartUp("device-of-a-lonely-host");
    const std::string match = "1234-5678-9012-3456-lone";

    bool registered = false;
    host.client->SetPlayerBattle(match, "NONE", "NONE", 0, [&](bool ok) { registered = ok; });
    ASSERT_TRUE(host.FrameUntil([&] { return registered; }));

    Answer first;
    host.client->UpdateBattlePlayerJoined(0, match, "ONLINE", Into(first));
    ASSERT_TRUE(host.FrameUntil([&] { return first.done; }));
    ASSERT_TRUE(first.ok);
    ASSERT_TRUE(first.rival.has_value());
    ExpectPlayable(host, *first.rival);

    // Asked again (a second press, a retry), the seat keeps its bot.
    Answer again;
    host.PastRepeatGuard();
    host.client->UpdateBattlePlayerJoined(0, match, "ONLINE", Into(again));
    ASSERT_TRUE(host.FrameUntil([&] { return again.done; }));
    ASSERT_TRUE(again.ok && again.rival);
    EXPECT_EQ(again.rival->BotID, first.rival->BotID);

    // A player who arrives late finds the seat taken.
    GameClient late(server->Port());
    late.StartUp("device-of-a-late-joiner");
    Answer joined;
    late.client->UpdateBattlePlayerJoined(1, match, "ONLINE", Into(joined));
    ASSERT_TRUE(late.FrameUntil([&] { return joined.done; }));
    EXPECT_FALSE(joined.ok);
    EXPECT_FALSE(joined.rival.has_value());
}

TEST_F(Online, BadRivalRequestsAreRefusedAndStillAnswered) {
    GameClient game(server->Port());
    game.StartUp("device-of-a-careless-caller");
    struct Case {
        const char* why;
        std::int32_t isPlayer;
        std::string match;
        std::string mode;
    };
    const Case cases[] = {
        {"a mode without searches", 0, "1111-2222-3333-4444-mode", "FRIENDLY"},
        {"a match id that is no id", 0, "x'; DROP TABLE matches; --", "ONLINE"},
        {"joining a room that was never made", 1, "9999-9999-9999-9999-none", "ONLINE"},
    };
    for (const Case& c : cases) {
        Answer answer;
        game.PastRepeatGuard();
        game.client->UpdateBattlePlayerJoined(c.isPlayer, c.match, c.mode, Into(answer));
        ASSERT_TRUE(game.FrameUntil([&] { return answer.done; })) << c.why;
        EXPECT_FALSE(answer.ok) << c.why;
        EXPECT_FALSE(answer.rival.has_value()) << c.why;
    }
}

TEST_F(Online, TheHordeRivalIsAPlayableBotAtTheHordesLevel) {
    GameClient game(server->Port());
    game.StartUp("device-of-a-horde-fighter");
    Answer answer;
    game.client->GetHordeBot("HORDE", "NONE", Into(answer));
    ASSERT_TRUE(game.FrameUntil([&] { return answer.done; }));
    ASSERT_TRUE(answer.ok);
    ASSERT_TRUE(answer.rival.has_value());
    ExpectPlayable(game, *answer.rival);
    for (const protocol::DeckUnit& card : answer.rival->RivalBattleUnits)
        EXPECT_EQ(card.Level, answer.rival->RivalLevel);
}

}  // namespace
}  // namespace ombrel::online::testing
