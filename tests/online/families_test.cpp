// Each family of calls against the real server: battles, chests and cards; missions; friends;
// squads. After every answer the client's whole store must hold what a fresh download of the
// player's state holds, for both players where a call touches two, and a refused call must
// change nothing.
#include "online/online_fixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

namespace ombrel::online::testing {
namespace {

// Shared ground for the tests below: a call goes out with a callback that fills an optional, Await
// runs frames until it is filled, Settle lets pushes reach the other player, and ExpectAsServer
// compares the client's store with a fresh download. That order matters, because a comparison made
// before the answer or the push has arrived would look at a store still on its way.
struct Families : Online {
    // This initializer runs while the fixture is being constructed, before SetUp, so the base
    // class must already have the server listening when its own constructor ends.
    GameClient game{server->Port()};

    // Runs frames until the callback filled `answer`.
    template <class T>
    static T Await(GameClient& client, std::optional<T>& answer) {
        // Without an answer this records a failure and hands back a default value, false for a
        // bool. A test that expects a refusal therefore still fails when no reply came at all,
        // though it reads the same false.
        EXPECT_TRUE(client.FrameUntil([&] { return answer.has_value(); })) << "no answer came";
        return answer.value_or(T{});
    }
    static void ExpectAsServer(GameClient& client, const std::string& when) {
        // The client's text is taken before the download is made, so the download cannot influence
        // what it is compared with.
        const std::string store = WholeStoreText(client.player);
        const std::string served = client.FreshWholeDownloadText();
        // The texts are compared inside EXPECT_TRUE so that a mismatch prints just the excerpt
        // around the first difference and not two whole stores.
        EXPECT_TRUE(store == served) << when << ": " << FirstDifference(store, served);
    }
    // Where two texts part, with a little on either side: whole stores are long.
    static std::string FirstDifference(const std::string& a, const std::string& b) {
        std::size_t at = 0;
        // If one text is the beginning of the other, the walk stops at the shorter one's end, and
        // that counts as the place where they part.
        while (at < a.size() && at < b.size() && a[at] == b[at])
            ++at;
        // The excerpt starts up to 80 characters before the difference: for one at 500 it covers
        // 420 to 619. The test for less than 80 keeps the unsigned subtraction from wrapping
        // round, and since the start never lies beyond the difference, substr is in range for both
        // texts.
        const std::size_t from = at < 80 ? 0 : at - 80;
        return "\n  store:  ..." + a.substr(from, 200) + "\n  server: ..." + b.substr(from, 200);
    }
    // Frames enough for the pushes a call sends to others to arrive.
    static void Settle(GameClient& a, GameClient& b) {
        // Both clients are updated in turn for at least 200 milliseconds. The time is fixed
        // because there is no single condition to wait for: a call may push several things or
        // nothing.
        for (int frame = 0; frame < 100; ++frame) {
            a.client->Update();
            b.client->Update();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    // A player past the tutorial with a battle won, so a chest waits in the first slot.
    void WinABattle(GameClient& client, const std::string& matchId) {
        client.client->UpdatePlayerTutorialProgress(6);
        std::optional<bool> registered, won;
        // The battle is registered first and its result reported under the same match id, so each
        // battle a test fights needs an id of its own.
        client.client->SetPlayerBattle(matchId, "ONLINE", "NONE", 0, [&](bool ok) { registered = ok; });
        // An ASSERT leaves only this helper; the calling test goes on, and its own checks have to
        // notice that the battle was not won.
        ASSERT_TRUE(Await(client, registered));
        client.client->SetMatchResultGetRewards("ONLINE", 3, 0, matchId, 0, 0,
                                                [&](auto result) { won = result.has_value(); });
        ASSERT_TRUE(Await(client, won));
    }
    // The game's player founds a squad and `member` joins it; returns the squad's id.
    std::string FoundSquadWith(GameClient& member) {
        game.StartUp("device-of-a-squad-founder");
        member.StartUp("device-of-a-squad-joiner");

        // Squad members need chosen names; a founder also needs more gold than a new player holds.
        for (auto [client, name] :
             {std::pair<GameClient*, const char*>{&game, "Lancer"}, {&member, "Rivet"}}) {
            // The callback writes to this local by reference, so the answer has to be awaited
            // before the loop moves on to the next player.
            std::optional<bool> named;
            client->client->SetUserNickName(name, [&](bool changed, bool) { named = changed; });
            // The checks here are EXPECTs because an ASSERT cannot be used in a function that
            // returns a value. Callers make up for it by asserting that there was no failure
            // before they build on the squad.
            EXPECT_TRUE(Await(*client, named));
            EXPECT_EQ(client->player.playerInfo->NickName, name);
            ExpectAsServer(*client, std::string("after naming ") + name);
        }
        std::optional<bool> exchanged;
        // The exchange has to be finished before the squad is founded, because its gold pays for
        // the founding.
        game.client->GetExchangeCurrency(
            600, [&](bool ok, protocol::ExchangeCurrencyOutputData) { exchanged = ok; });
        EXPECT_TRUE(Await(game, exchanged));
        std::optional<bool> founded;
        backend::SquadLooks looks{.name = "Rust Lancers", .description = "We hold the middle lane"};
        game.client->CreateSquadRequest(looks,
                                        [&](bool ok, protocol::CreatorSquadOutputData) { founded = ok; });
        EXPECT_TRUE(Await(game, founded));
        // The id is read from the store after the answer, and the member joins with it, so an
        // empty one would spoil the steps that follow.
        const std::string squadId = game.player.playerSquad->SquadID;
        EXPECT_FALSE(squadId.empty());
        ExpectAsServer(game, "the founder, after founding");

        std::optional<bool> joined;
        member.client->JoinSquadRequest(squadId, "",
                                        [&](bool ok, protocol::CreatorSquadOutputData) { joined = ok; });
        EXPECT_TRUE(Await(member, joined));
        // The member gets an answer to its own call, but the founder hears of the newcomer by a
        // push, so both run on before either store is compared.
        Settle(game, member);
        EXPECT_EQ(member.player.playerSquad->SquadID, squadId);
        ExpectAsServer(member, "the member, after joining");
        ExpectAsServer(game, "the founder, after the member joined");

        return squadId;
    }
};

TEST_F(Families, BattlesChestsAndCardsLeaveTheStoreAsTheServerHasIt) {
    game.StartUp("device-of-a-chest-opener");
    const auto ranking = game.player.playerInfo->Ranking;
    WinABattle(game, "MATCH-FAMILY-1");
    EXPECT_GT(game.player.playerInfo->Ranking, ranking);
    // The rest of the test opens the chest in this slot, so there is no point in going on if the
    // battle brought none.
    ASSERT_NE(game.player.playerChests->Slots.at(0).ChestType, "NONE");
    ExpectAsServer(game, "after the battle's rewards");

    std::optional<bool> started;
    game.client->SetChestActive(0, [&](bool ok) { started = ok; });
    ASSERT_TRUE(Await(game, started));
    EXPECT_EQ(game.player.playerChests->Slots[0].ChestStatus, "OPENING");
    ExpectAsServer(game, "after the chest's timer started");

    // Opening it at once costs cores; the cards, gold and cores it brings are the server's.
    std::optional<bool> opened;
    protocol::ChestRewardOutputData reward;
    // The type is read before the call because the slot reads "NONE" once the chest has been
    // opened.
    const auto type = game.player.playerChests->Slots[0].ChestTypeEnum;
    game.client->GetChestOpenRewards(protocol::E_ChestFamily::SLOT, type, 0, true,
                                     [&](bool ok, protocol::ChestRewardOutputData r) {
                                         opened = ok;
                                         // The reward is copied out of the callback, since the
                                         // card to upgrade is picked from it later.
                                         reward = r;
                                     });
    ASSERT_TRUE(Await(game, opened));
    EXPECT_EQ(game.player.playerChests->Slots[0].ChestType, "NONE");
    EXPECT_FALSE(reward.UnitsRewarded.empty());
    ExpectAsServer(game, "after the chest was opened");

    // A card newly seen, then upgraded if the chest brought enough copies.
    const std::string card = reward.UnitsRewarded.at(0).UnitRewardID;
    std::optional<bool> seen;
    game.client->UpdateUnitNovelty(card, [&](bool ok) { seen = ok; });
    ASSERT_TRUE(Await(game, seen));
    ExpectAsServer(game, "after the card was seen");
    std::optional<bool> upgraded;
    game.client->UpdateUnitLevel(card, [&](bool ok, protocol::UnitUpgrdeOutputData) { upgraded = ok; });
    // The outcome of the upgrade depends on the copies the chest happened to bring, so neither
    // success nor refusal is demanded. Whichever it was, the store must still match the server's.
    game.FrameUntil([&] { return upgraded.has_value(); });
    ExpectAsServer(game, "after the upgrade was asked for");

    // An empty slot cannot be opened: refused, and nothing moves.
    const std::string before = WholeStoreText(game.player);
    std::optional<bool> refused;
    // A call repeated too soon would be stopped by the repeat guard, and the test would not reach
    // the refusal it is after.
    std::this_thread::sleep_for(std::chrono::milliseconds(450));  // past the repeat guard
    game.client->Update();
    game.client->GetChestOpenRewards(protocol::E_ChestFamily::SLOT, protocol::E_ChestType::WOODEN, 0, true,
                                     [&](bool ok, protocol::ChestRewardOutputData) { refused = ok; });
    game.FrameUntil([&] { return refused.has_value(); });
    // Both a refusal and no answer at all pass here; only a success fails. What counts is the
    // unchanged store checked next.
    EXPECT_NE(refused, std::optional<bool>(true));
    EXPECT_EQ(WholeStoreText(game.player), before);
    ExpectAsServer(game, "after the refused opening");
}

TEST_F(Families, MissionProgressAndItsRewardLeaveTheStoreAsTheServerHasIt) {
    game.StartUp("device-of-a-mission-runner");
    ASSERT_TRUE(game.player.playerMissions);
    ASSERT_FALSE(game.player.playerMissions->ActiveMissions.empty());
    // The mission is copied, not referenced, because the calls below change the list it comes
    // from.
    const auto mission = game.player.playerMissions->ActiveMissions[0].MissionData;

    std::optional<bool> progressed;
    // The whole required amount is reported in one call, which completes the mission and makes its
    // reward due.
    game.client->UpdateMissionProgress(mission.MissionID, mission.MissionRequiredAmount,
                                       [&](bool ok) { progressed = ok; });
    ASSERT_TRUE(Await(game, progressed));
    ExpectAsServer(game, "after the mission's progress");

    std::optional<bool> rewarded;
    game.client->GetMissionReward(mission.MissionID,
                                  [&](bool ok, protocol::MissionRewardOutputData) { rewarded = ok; });
    ASSERT_TRUE(Await(game, rewarded));
    ExpectAsServer(game, "after the mission's reward");

    // The same reward twice: refused, nothing granted again.
    const std::string before = WholeStoreText(game.player);
    std::optional<bool> again;
    game.client->GetMissionReward(mission.MissionID,
                                  [&](bool ok, protocol::MissionRewardOutputData) { again = ok; });
    // Await also insists that an answer comes, so the second claim has to be refused outright and
    // not merely ignored.
    EXPECT_FALSE(Await(game, again));
    EXPECT_EQ(WholeStoreText(game.player), before);
}

TEST_F(Families, AFriendshipAskedAnsweredAndEndedLeavesBothStoresAsTheServerHasThem) {
    GameClient other(server->Port());
    game.StartUp("device-of-a-friend-maker");
    other.StartUp("device-of-a-friend-taker");
    // The request is addressed by this tag, whereas the answer and the removal below use the
    // player's id.
    const std::string tag = other.player.playerFriends->MorvikTag;

    std::optional<bool> asked;
    game.client->SendFriendRequest(tag, [&](bool ok, protocol::FriendRequestOutputData) { asked = ok; });
    ASSERT_TRUE(Await(game, asked));
    Settle(game, other);
    // The other player made no call of its own, so the request can have reached its store only by
    // a push. Exactly one is expected, as both accounts are new to each other.
    ASSERT_EQ(other.player.playerFriends->PlayerFriendsReq.size(), 1u) << "the request was pushed";
    ExpectAsServer(game, "the asker, after the request");
    ExpectAsServer(other, "the one asked, after the request");

    std::optional<bool> answered;
    // The 1 accepts the request, and the id names the player who asked.
    other.client->SendFrienRequestAnswer(
        1, game.player.playerID, [&](bool ok, protocol::AnswerFriendRequestOutputData) { answered = ok; });
    ASSERT_TRUE(Await(other, answered));
    Settle(game, other);
    ExpectAsServer(game, "the asker, after the acceptance");
    ExpectAsServer(other, "the one asked, after the acceptance");

    std::optional<bool> removed;
    game.client->RemoveFriend(other.player.playerID,
                              [&](bool ok, protocol::FriendDeleteOutputData) { removed = ok; });
    ASSERT_TRUE(Await(game, removed));
    // The removal is one player's call but changes both lists, so the other side needs time to
    // hear of it.
    Settle(game, other);
    EXPECT_TRUE(game.player.playerFriends->PlayerFriendsReq.empty());
    ExpectAsServer(game, "the remover, after the removal");
    ExpectAsServer(other, "the one removed, after the removal");
}

TEST_F(Families, ASquadFoundedJoinedTalkedInAndLeftLeavesBothStoresAsTheServerHasThem) {
    GameClient member(server->Port());
    const std::string squadId = FoundSquadWith(member);
    // The helper records its failures without stopping the test, so this is where a squad that did
    // not come about ends it.
    ASSERT_FALSE(HasFailure());

    std::optional<bool> said;
    game.client->SendSquadMEssage("NORMAL_MESSAGE:hold the bridge", [&](bool ok) { said = ok; });
    ASSERT_TRUE(Await(game, said));
    Settle(game, member);
    ExpectAsServer(game, "the founder, after the message");
    ExpectAsServer(member, "the member, after the message");

    std::optional<bool> left;
    member.client->LeaveSquadRequest(squadId, [&](bool ok, protocol::CreatorSquadOutputData) { left = ok; });
    ASSERT_TRUE(Await(member, left));
    Settle(game, member);
    // A player without a squad holds the id "NONE", not an empty text.
    EXPECT_EQ(member.player.playerSquad->SquadID, "NONE");
    ExpectAsServer(member, "the member, after leaving");
    ExpectAsServer(game, "the founder, after the member left");
}

TEST_F(Families, ASquadMatesPassAndNewArenaReachTheOtherMembersStoreAndChat) {
    GameClient member(server->Port());
    FoundSquadWith(member);
    ASSERT_FALSE(HasFailure());
    // Gives a copy of the first message containing the marker, or an empty text when there is
    // none, so a missing message shows up as a plain mismatch.
    auto lineOf = [](const GameClient& client, std::string_view marker) {
        for (const auto& line : client.player.playerSquad->SquadMessages)
            if (line.message.find(marker) != std::string::npos) return line.message;
        return std::string();
    };
    // The squad also hears of the training's first arena, so each promotion is looked up by its arena.
    auto promotionTo = [](const GameClient& client, int arena) {
        // The ending includes the "-Arena:" label so that a search for arena 2 does not also
        // accept a message about arena 12.
        const std::string ending = "-Arena:" + std::to_string(arena);
        for (const auto& line : client.player.playerSquad->SquadMessages)
            if (line.message.starts_with("PLAYER_ARENA_PROMOTION") && line.message.ends_with(ending))
                return line.message;
        return std::string();
    };
    // The founder's seat is looked up afresh on each call because pushes change the member's list.
    // The result refers into that list, so it should be read at once and not kept across frames.
    // If the founder is missing, the exception fails the test.
    auto founderSeen = [&]() -> const protocol::PlayerInfo& {
        for (const auto& seat : member.player.playerSquad->SquadMembers)
            if (seat.PlayerID == game.player.playerID) return seat;
        throw std::runtime_error("the founder is not among the member's squad mates");
    };

    // The pass is paid in cores the sandbox store sells.
    std::optional<bool> bought, passed;
    game.client->GetCoresShopReward(500, [&](bool ok, protocol::CoresPurchaseOutputData) { bought = ok; });
    ASSERT_TRUE(Await(game, bought));
    // Both balances are taken after the cores were bought and before the pass is, so the
    // differences below hold nothing but the price and the gift.
    const auto founderCores = game.player.playerInfo->HardCurrency;
    const auto memberCores = member.player.playerInfo->HardCurrency;
    game.client->ActivateSeasonPass([&](bool ok) { passed = ok; });
    ASSERT_TRUE(Await(game, passed));
    Settle(game, member);
    EXPECT_GT(member.player.playerInfo->HardCurrency, memberCores) << "the other member is gifted cores";
    EXPECT_EQ(game.player.playerInfo->HardCurrency, founderCores - 500) << "the buyer pays and gets no gift";
    EXPECT_TRUE(founderSeen().SeasonPass);
    // The gift named in the message must equal what the member's balance really gained, so the
    // text is built from the measured difference.
    EXPECT_EQ(lineOf(member, "SEASON_PASS_ENABLED"),
              "SEASON_PASS_ENABLED-PlayerID:" + game.player.playerID + "-PlayerName:Lancer-GiftedCores:" +
                  std::to_string(member.player.playerInfo->HardCurrency - memberCores));
    ExpectAsServer(game, "the buyer, after the pass");
    ExpectAsServer(member, "the member, after the founder's pass");

    // Every battle moves the founder's trophies in the member's list; the win that reaches a new
    // arena is also told in the chat, once.
    for (int win = 1; game.player.playerInfo->CurrentArena < 2 && win <= 20; ++win) {
        game.PastRepeatGuard();
        WinABattle(game, "MATCH-CLIMB-" + std::to_string(win));
        Settle(game, member);
        EXPECT_EQ(founderSeen().Ranking, game.player.playerInfo->Ranking) << "win " << win;
        // Two truths are compared: the member has no promotion message exactly as long as the
        // founder is below arena 2. This catches a message that comes too early as well as one
        // that is missing.
        EXPECT_EQ(promotionTo(member, 2).empty(), game.player.playerInfo->CurrentArena < 2) << "win " << win;
    }
    ASSERT_EQ(game.player.playerInfo->CurrentArena, 2);
    EXPECT_EQ(founderSeen().CurrentArena, 2);
    EXPECT_EQ(promotionTo(member, 2),
              "PLAYER_ARENA_PROMOTION-PlayerID:" + game.player.playerID + "-PlayerName:Lancer-Arena:2");
    // The founder's own chat must hold the same line, word for word, as the member's.
    EXPECT_EQ(promotionTo(game, 2), promotionTo(member, 2));
    ExpectAsServer(game, "the climber, after the new arena");
    ExpectAsServer(member, "the member, after the founder's new arena");
}

TEST_F(Families, HordeSpecialUnitsBoughtEquippedAndUsedLeaveTheStoreAsTheServerHasIt) {
    game.StartUp("device-of-a-horde-player");
    ASSERT_TRUE(game.player.playerHorde);
    // The price is not fixed here; the test merely asks that the balance went down.
    const auto cores = game.player.playerInfo->HardCurrency;
    std::optional<bool> bought;
    game.client->PurchaseSpecialUnit("bombardment_u", [&](bool ok) { bought = ok; });
    ASSERT_TRUE(Await(game, bought));
    EXPECT_LT(game.player.playerInfo->HardCurrency, cores);
    ExpectAsServer(game, "after buying a special unit");

    std::optional<bool> equipped;
    // The unit is equipped by its id into slot 0, and the use below names just the slot, so the
    // two numbers must agree.
    game.client->EquipSpecialUnit("bombardment_u", 0, [&](bool ok, bool) { equipped = ok; });
    ASSERT_TRUE(Await(game, equipped));
    ExpectAsServer(game, "after equipping it");

    std::optional<bool> used;
    game.client->UseSpecialUnit(0, [&](bool ok) { used = ok; });
    ASSERT_TRUE(Await(game, used));
    ExpectAsServer(game, "after sending it into battle");

    // The only copy is spent: a second use is refused and changes nothing.
    const std::string before = WholeStoreText(game.player);
    std::this_thread::sleep_for(std::chrono::milliseconds(450));  // past the repeat guard
    game.client->Update();
    std::optional<bool> again;
    game.client->UseSpecialUnit(0, [&](bool ok) { again = ok; });
    // The refusal has to arrive as an answer, and the store is compared with the text taken before
    // the call to show that nothing was spent.
    EXPECT_FALSE(Await(game, again));
    EXPECT_EQ(WholeStoreText(game.player), before);
}

}  // namespace
}  // namespace ombrel::online::testing
