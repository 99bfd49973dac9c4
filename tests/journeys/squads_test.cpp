// Two whole games, each its own process, in one squad on one server: one founds the squad, the
// other finds it by name and joins, and each sees the other's chat line arrive; one asks for
// cards and the other gives them, the banner of thanks slides in on the asker's screen, and the
// server's records agree on both sides. A member's friendly challenge is taken up by the other
// and both games meet in the battle. Both players choose their names on the way in, as a new
// player must before a squad.
//
// Two squad mates, whose squad the server already holds, try the friendly challenges out: one
// turned down by a mate without a whole deck, one withdrawn by its sender and one left to expire,
// each seen on both screens; and one played to its end, with the same result on both screens and
// on the server, the battle in both chats, and both games at home in their menus after it. And the
// leader promotes, demotes, removes the mate and disbands the squad, the mate leaves, each seen live;
// and a private squad's leader accepts an application.

#include "driven_process.h"
#include "journey_game.h"

#include <functional>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace ombrel::journeys {
namespace {

namespace fs = std::filesystem;

// The card the asker asks for, which the giver holds spare copies of.
constexpr const char* kAskedCard = "RUSH_U";
constexpr int kGiverCopies = 40;

int CopiesOf(const nlohmann::json& player, const std::string& unit) {
    for (const auto& card : player["units"]["UnlockedUnits"])
        if (card["UnitID"] == unit) return card["UnitAmount"].get<int>();
    return -1;
}

// From a new start to the squad page: the consent notice, the menus, the news closed.
std::string ToTheSquadPage() {
    return "wait-for AcceptButton 300s\ntap AcceptButton\nwait-for BtnBattle 300s\nskip 4s\nback\nskip 1s\n"
           "tap NavClans\nskip 2s\n";
}

// The name pop-up that a first way into a squad opens; the name is taken once the server agrees.
std::string ChooseName(const std::string& name) {
    return "wait-for NamePanel/NameText 10s\ntap NamePanel/NameText\ntype " + name +
           "\ntap NamePanel/OkButton\nskip 2s\n";
}

std::string Touch(const fs::path& file) {
    return "touch " + file.string() + "\n";
}
std::string WaitForFile(const fs::path& file) {
    return "wait-for-file " + file.string() + " 180s\n";
}

// The founder: names the squad, is asked for a name, founds it and waits for the other to join.
std::string Found(const fs::path& folder) {
    return ToTheSquadPage() +
           "tap CreateOpenButton\nskip 1s\ntap clanName\ntype Bolts\ntap CreateClanButton\n" +
           ChooseName("Anabel") + "tap CreateClanButton\nwait-for ChatInput 30s\n" +
           Touch(folder / "founded") + "wait-for-text \"Bodo joined the squad\" 120s\n";
}

// The joiner: finds the squad by its name, is asked for a name, joins.
std::string Join(const fs::path& folder) {
    return ToTheSquadPage() + WaitForFile(folder / "founded") +
           "tap searchInput\ntype Bolts\ntap searchButton\nwait-for SquadsContent/ItemButton 30s\n"
           "tap SquadsContent/ItemButton\nwait-for JoinButton 20s\ntap JoinButton\n" +
           ChooseName("Bodo") + "tap JoinButton\nwait-for ChatInput 30s\n";
}

std::string Say(const std::string& line) {
    return "tap ChatInput\ntype " + line + "\ntap ChatButton\nskip 1s\n";
}

class Squads : public ::testing::Test {
protected:
    void SetUp() override {
        anaId = PrepareAccount(serverData, gameFiles, DrivenProcess::ProfileOf(folder, "ana"),
                               [](nlohmann::json& doc) {
                                   for (auto& card : doc["units"]["UnlockedUnits"])
                                       if (card["UnitID"] == kAskedCard) card["UnitAmount"] = kGiverCopies;
                               });
        boId = PrepareAccount(serverData, gameFiles, DrivenProcess::ProfileOf(folder, "bo"));
        server.Start();
    }
    void TearDown() override {
        server.Stop();
        fs::remove_all(serverData);
        fs::remove_all(gameFiles);
        if (!HasFailure()) fs::remove_all(folder);
    }
    fs::path folder = JourneyGame::TempFolder("squads");
    fs::path serverData = JourneyGame::TempFolder("squads-server");
    // Founding a squad costs gold a new player lacks.
    fs::path gameFiles =
        ShortBattleGameFiles("squads-game", [](nlohmann::json& rules) { rules["SoftCurrency"] = 5000; });
    LocalServer server{serverData, gameFiles};
    std::string anaId, boId;
};

TEST_F(Squads, FoundJoinChatAndGiveCardsWithTheBannerSlidingInOnTheAskersScreen) {
    const std::string ana = Found(folder) + WaitForFile(folder / "said") +
                            "wait-for-text \"Hello from Bodo\" 60s\n" + Say("Welcome Bodo") +
                            "wait-for ChatContent/donateButton 90s\nskip 1s\n" +
                            // The request's information box counts down to the new day's allowance.
                            "tap ChatContent/infoButton\nwait-for-text \"New allowance in \" 10s\n" +
                            "screenshot donation-info.png\ntap ChatContent/infoButton\nskip 1s\n" +
                            "tap ChatContent/donateButton\nskip 1s\ntap ChatContent/donateButton\n" +
                            WaitForFile(folder / "thanked") + "print\n";
    const std::string bo =
        Join(folder) + Say("Hello from Bodo") + Touch(folder / "said") +
        "wait-for-text \"Welcome Bodo\" 60s\ntap RequestButton\nskip 1s\n"
        "tap Request_" +
        std::string(kAskedCard) + "\nskip 1s\nscreenshot request-cards.png\ntap Request_" + kAskedCard +
        "/UseButton\n"
        "wait-for DonateNotificationText 90s\nframes 4\nscreenshot donation-banner-sliding.png\n"
        "skip 1s\nscreenshot donation-banner.png\nprint\n" +
        Touch(folder / "thanked");
    DrivenProcess anaGame(folder, "ana", ana, server.Url(), false);
    DrivenProcess boGame(folder, "bo", bo, server.Url(), false);
    EXPECT_TRUE(BothEnded(anaGame, boGame));
    EXPECT_NE(boGame.Out().find("from <color=#089DFF>Anabel"), std::string::npos) << boGame.Out();
    server.Stop();
    const nlohmann::json anaStored = StoredPlayer(serverData, anaId),
                         boStored = StoredPlayer(serverData, boId);
    const int given = kGiverCopies - CopiesOf(anaStored, kAskedCard);
    EXPECT_GT(given, 0);
    EXPECT_EQ(CopiesOf(boStored, kAskedCard), given) << "what one gave, the other holds";
}

TEST_F(Squads, AMembersFriendlyChallengeIsTakenUpAndBothGamesMeetInTheBattle) {
    // The versus banner names the rival once the battle's scene has come in.
    auto meet = [](const std::string& rival) {
        return "wait-for VersusRivalName 90s\nwait-for-text " + rival +
               " 30s\nprint\nwait-for TimerClockText 60s\nskip 2s\n";
    };
    const std::string ana = Found(folder) + "tap FriendlyBattleButton\n" + meet("Bodo");
    const std::string bo = Join(folder) +
                           "wait-for ChatContent/BattleButton 60s\nskip 1s\ntap ChatContent/BattleButton\n" +
                           meet("Anabel");
    DrivenProcess anaGame(folder, "ana", ana, server.Url(), false);
    DrivenProcess boGame(folder, "bo", bo, server.Url(), false);
    EXPECT_TRUE(BothEnded(anaGame, boGame));
    EXPECT_NE(anaGame.Out().find("VersusRivalName \"Bodo\""), std::string::npos) << anaGame.Out();
    EXPECT_NE(boGame.Out().find("VersusRivalName \"Anabel\""), std::string::npos) << boGame.Out();
}

// ---- Squad mates --------------------------------------------------------------------------------

// Ana and Bodo, already named and in the squad "Bolts" before either game starts.
class SquadMates : public ::testing::Test {
protected:
    // `anaDeck` edits Ana's stored decks, `boEdit` Bodo's stored document.
    void Begin(const std::function<void(nlohmann::json&)>& anaDeck = {},
               const std::function<void(nlohmann::json&)>& boEdit = {}) {
        anaId = PrepareAccount(serverData, gameFiles, DrivenProcess::ProfileOf(folder, "ana"),
                               [&](nlohmann::json& doc) {
                                   if (anaDeck) anaDeck(doc["units"]["Decks"]);
                               });
        boId = PrepareAccount(serverData, gameFiles, DrivenProcess::ProfileOf(folder, "bo"), boEdit);
        PrepareSquad(serverData, gameFiles, "Bolts", {{anaId, "Anabel"}, {boId, "Bodo"}});
        server.Start();
    }
    void TearDown() override {
        server.Stop();
        fs::remove_all(serverData);
        fs::remove_all(gameFiles);
        if (!HasFailure()) fs::remove_all(folder);
    }
    // One game waits at `After` for the file the other touches at `Then`.
    std::string After(const std::string& file) const { return WaitForFile(folder / file); }
    std::string Then(const std::string& file) const { return Touch(folder / file); }

    fs::path folder = JourneyGame::TempFolder("squad-mates");
    fs::path serverData = JourneyGame::TempFolder("squad-mates-server");
    fs::path gameFiles =
        ShortBattleGameFiles("squad-mates-game", [](nlohmann::json& rules) { rules["SoftCurrency"] = 5000; });
    LocalServer server{serverData, gameFiles};
    std::string anaId, boId;
};

// The squad page, with the squad's chat.
std::string ToTheSquadChat() {
    return ToTheSquadPage() + "wait-for ChatInput 60s\n";
}

// Back from a battle, once the loading screen has gone.
constexpr const char* kHome = "wait-until-hidden BlackBg 60s\nskip 1s\n";

constexpr const char* kDeckToast = "Your deck needs eight cards";

// The menus answer the bottom bar again: the deck page's sort button is in reach, and the squad
// page's chat after it.
constexpr const char* kFreeToGo =
    "tap NavDeck\nskip 500ms\ntap FilterButton\ntap NavClans\nskip 500ms\ntap ChatInput\n";

// Bodo's challenges are the only ones in the chat, so each game's one challenge row is his.
TEST_F(SquadMates, AChallengeTurnedDownForAShortDeckOneWithdrawnAndOneLeftToExpireShowOnBothScreens) {
    Begin([](nlohmann::json& decks) {
        for (auto& deck : decks)
            deck["DeckUnits"][7] = "";
    });
    // Without a whole deck Ana can neither take a challenge up nor challenge; what she turns down
    // stays open for Bodo and for her until he withdraws it.
    const std::string ana =
        ToTheSquadChat() + Then("ana-here") + After("posted") +
        "wait-for ChatContent/BattleButton 30s\nexpect BattleButton/Label Battle\n"
        "tap ChatContent/BattleButton\nwait-for-text \"" +
        kDeckToast + "\" 5s\n" +
        "screenshot challenge-turned-down.png\nskip 1s\nwait-for ChatContent/BattleButton 0s\n" +
        Then("turned-down") + "wait-until-hidden ChatContent/BattleButton 60s\n" + Then("saw-withdrawal") +
        After("posted-again") + "wait-for ChatContent/BattleButton 30s\n" + Then("saw-second") +
        "wait-until-hidden ChatContent/BattleButton 120s\n" + "tap FriendlyBattleButton\nwait-for-text \"" +
        kDeckToast + "\" 5s\nskip 1s\nwait-until-hidden ChatContent/BattleButton 0s\nprint\n";
    // The one Bodo leaves open is withdrawn two minutes after it came up, and he is free to go
    // about the menus again.
    const std::string bo =
        ToTheSquadChat() + After("ana-here") +
        "tap FriendlyBattleButton\nwait-for ChatContent/BattleButton 30s\n"
        "expect BattleButton/Label Cancel\n" +
        Then("posted") + After("turned-down") + "wait-for ChatContent/BattleButton 0s\n" +
        "tap ChatContent/BattleButton\nwait-until-hidden ChatContent/BattleButton 30s\n" +
        After("saw-withdrawal") +
        "skip 1s\ntap FriendlyBattleButton\n"
        "wait-for ChatContent/BattleButton 30s\n" +
        Then("posted-again") + After("saw-second") +
        "leap 110s\nwait-for ChatContent/BattleButton 0s\nleap 11s\n"
        "wait-until-hidden ChatContent/BattleButton 30s\nscreenshot challenge-expired.png\n" +
        kFreeToGo + "print\n";
    DrivenProcess anaGame(folder, "ana", ana, server.Url(), false);
    DrivenProcess boGame(folder, "bo", bo, server.Url(), false);
    EXPECT_TRUE(BothEnded(anaGame, boGame));
}

// Ana, who plays cards, beats Bodo, who plays none; both read it the same way round, then find
// the battle in the squad's chat with themselves on its first side, and talk on.
TEST_F(SquadMates, AChallengePlayedToItsEndGivesOneResultOnBothScreensAndInBothChats) {
    Begin();
    auto inTheChat = [&](const std::string& me) {
        return "tap NavClans\nskip 1s\nwait-for ChatContent/InfoButton 60s\n" +
               ("expect ChatContent/HostName " + me + "\n");
    };
    const std::string ana = ToTheSquadChat() + Then("ana-here") + "tap FriendlyBattleButton\n" +
                            "wait-for VersusRivalName 90s\nwait-for TimerClockText 60s\n" + PlayingCards(24) +
                            kToTheEnd + kHome + inTheChat("Anabel") + "screenshot friendly-result-row.png\n" +
                            "wait-for-text \"Good game Anabel\" 60s\nprint\n";
    const std::string bo = ToTheSquadChat() + After("ana-here") +
                           "wait-for ChatContent/BattleButton 60s\nskip 1s\ntap ChatContent/BattleButton\n"
                           "wait-for VersusRivalName 90s\n" +
                           kToTheEnd + kHome + inTheChat("Bodo") +
                           "tap ChatContent/InfoButton\nwait-for FriendlyInfoItem 30s\nskip 1s\n"
                           "screenshot friendly-result-details.png\nprint\n"
                           "tap FriendlyInfoCloseButton\nskip 1s\n" +
                           Say("Good game Anabel");
    DrivenProcess anaGame(folder, "ana", ana, server.Url(), false);
    DrivenProcess boGame(folder, "bo", bo, server.Url(), false);
    EXPECT_TRUE(BothEnded(anaGame, boGame));
    for (const DrivenProcess* game : {&anaGame, &boGame})
        EXPECT_EQ(game->Err().find("desynchronised"), std::string::npos) << game->Err();
    EXPECT_EQ(ShownResult(anaGame.Out()), "VICTORY") << anaGame.Out();
    EXPECT_EQ(ShownResult(boGame.Out()), "DEFEAT") << boGame.Out();
    server.Stop();
    const std::vector<MatchRecord> matches = Matches(serverData);
    ASSERT_EQ(matches.size(), 1u);
    const MatchRecord& match = matches.front();
    EXPECT_EQ(match.mode, "FRIENDLY");
    ASSERT_TRUE(match.host == anaId || match.guest == anaId) << match.host << " " << match.guest;
    EXPECT_EQ(match.host == anaId ? match.guest : match.host, boId);
    EXPECT_EQ(match.host == anaId ? match.hostResult : match.guestResult, "VICTORY");
    EXPECT_EQ(match.host == anaId ? match.guestResult : match.hostResult, "DEFEAT");
}

// The leader's say over a mate, and the mate's own going, each seen live on the other screen:
// Ana promotes Bodo and demotes him again and removes him; he joins again and leaves; he joins
// once more and she disbands the squad under him.
TEST_F(SquadMates, PromotionDemotionRemovalLeavingAndDisbandingShowLiveOnTheOtherScreen) {
    // More trophies than Ana's put Bodo's row first in the member list.
    Begin({}, [](nlohmann::json& doc) { doc["info"]["Ranking"] = 40; });
    auto onBodo = [](const std::string& action) {
        return "tap MembersContent/ItemButton\nskip 1s\ntap MembersContent/" + action + "\n";
    };
    const std::string confirm =
        "wait-for PopUpButtons/AcceptButton 10s\nskip 500ms\ntap PopUpButtons/AcceptButton\n";
    // The search field keeps the name it was last given.
    auto rejoin = [](bool typed) {
        return std::string("wait-for searchInput 30s\nskip 1s\n") +
               (typed ? "" : "tap searchInput\ntype Bolts\n") +
               "tap searchButton\nwait-for SquadsContent/ItemButton 30s\ntap SquadsContent/ItemButton\n"
               "wait-for JoinButton 20s\ntap JoinButton\nwait-for ChatInput 30s\nskip 1s\n";
    };
    const std::string ana =
        ToTheSquadChat() + After("bo-here") + onBodo("PromoteButton") +
        "wait-for-text \"Anabel promoted Bodo to Veteran\" 30s\n" + After("saw-promotion") + "skip 1s\n" +
        onBodo("DemoteButton") + "wait-for-text \"Anabel demoted Bodo to Member\" 30s\n" +
        After("saw-demotion") + "skip 1s\n" + onBodo("KickButton") + confirm +
        "wait-for-text \"Bodo was removed by Anabel\" 30s\n" + "screenshot squad-kicked.png\n" +
        After("back-in") + "skip 2s\n" + Then("saw-return") +
        "wait-for-text \"Bodo left the squad\" 60s\nskip 1s\nscreenshot squad-left.png\n" +
        After("back-again") + "skip 2s\ntap ActionsButton\nskip 1s\ntap DeleteSquadButton\n" + confirm +
        "wait-for CreateOpenButton 30s\n";
    const std::string bo =
        ToTheSquadChat() + Then("bo-here") + "wait-for-text \"Anabel promoted Bodo to Veteran\" 60s\n" +
        "screenshot squad-promoted.png\n" + Then("saw-promotion") +
        "wait-for-text \"Anabel demoted Bodo to Member\" 60s\n" + Then("saw-demotion") +
        "wait-for-text \"You were removed from the squad\" 60s\nwait-for CreateOpenButton 10s\n" +
        rejoin(false) + Then("back-in") + After("saw-return") +
        "tap ActionsButton\nskip 1s\ntap LeaveSquadButton\n" + confirm + "wait-for CreateOpenButton 30s\n" +
        rejoin(true) + Then("back-again") +
        "wait-for-text \"The squad was disbanded\" 60s\nwait-for CreateOpenButton 10s\nscreenshot "
        "squad-disbanded.png\n";
    DrivenProcess anaGame(folder, "ana", ana, server.Url(), false);
    DrivenProcess boGame(folder, "bo", bo, server.Url(), false);
    EXPECT_TRUE(BothEnded(anaGame, boGame));
}

// A private squad takes applications: Bodo, named but in no squad, applies to Ana's; she finds
// him among the applicants and accepts him, and both screens show him joining.
TEST_F(SquadMates, AnApplicationToAPrivateSquadIsAcceptedAndTheApplicantJoinsOnBothScreens) {
    anaId = PrepareAccount(serverData, gameFiles, DrivenProcess::ProfileOf(folder, "ana"));
    boId = PrepareAccount(serverData, gameFiles, DrivenProcess::ProfileOf(folder, "bo"),
                          [](nlohmann::json& doc) {
                              doc["info"]["NickName"] = "Bodo";
                              doc["info"]["NickChanged"] = true;
                              const std::string tag = doc["friends"]["MorvikTag"].get<std::string>();
                              doc["friends"]["MorvikTag"] = "Bodo" + tag.substr(tag.find('#'));
                          });
    PrepareSquad(serverData, gameFiles, "Bolts", {{anaId, "Anabel"}}, "PRIVATE");
    server.Start();
    const std::string ana =
        ToTheSquadChat() + Then("ana-here") +
        "wait-for MembersContent/AcceptButton 120s\nskip 1s\nscreenshot squad-applicant.png\n"
        "tap MembersContent/AcceptButton\nwait-for-text \"Bodo joined the squad\" 30s\n"
        "wait-until-hidden MembersContent/AcceptButton 5s\n";
    const std::string bo =
        ToTheSquadPage() + After("ana-here") +
        "wait-for searchInput 30s\nskip 1s\ntap searchInput\ntype Bolts\ntap searchButton\n"
        "wait-for SquadsContent/ItemButton 30s\ntap SquadsContent/ItemButton\n"
        "wait-for JoinButton 20s\ntap JoinButton\nwait-for-text \"Application sent\" 20s\n"
        "wait-for ChatInput 120s\nwait-for-text \"Bodo joined the squad\" 30s\n"
        "skip 1s\nscreenshot squad-accepted.png\n";
    DrivenProcess anaGame(folder, "ana", ana, server.Url(), false);
    DrivenProcess boGame(folder, "bo", bo, server.Url(), false);
    EXPECT_TRUE(BothEnded(anaGame, boGame));
}

}  // namespace
}  // namespace ombrel::journeys
