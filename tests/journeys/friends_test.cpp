// Two whole games, each its own process, on one server, become friends and fight: one adds the
// other by the tag on the friends page, the other accepts the request, the first challenges the
// new friend from the friend's row and the friend takes the challenge up; the friendly battle is
// played to its end in both games, both screens tell the same battle from their own side, the
// server registers it as friendly, and both games are back in menus that still answer. A friend's
// row follows their presence live: offline, online once their game reaches the menus, and gone again.
// Challenges that come to nothing, declined, withdrawn or expired, end on both screens.

#include "driven_process.h"
#include "journey_game.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace ombrel::journeys {
namespace {

namespace fs = std::filesystem;

// From a new start to the friends page: the consent notice, the menus, the news closed.
constexpr const char* kToTheFriendsPage =
    "wait-for AcceptButton 300s\ntap AcceptButton\nwait-for BtnBattle 300s\nskip 4s\nback\nskip 1s\n"
    "tap NavClans\nskip 2s\ntap FriendsTab\nwait-for SendInviteInput 20s\nskip 1s\n";

// Into the battle, with its clock running and the players' names printed from the banner.
constexpr const char* kMeet = "wait-for TimerClockText 120s\nskip 1s\nprint\n";

// Back in the menus, the social page still opens and its friends tab still shows the list.
constexpr const char* kMenusAnswer =
    "skip 3s\ntap NavClans\nskip 2s\ntap FriendsTab\nwait-for SendInviteInput 20s\n";

std::string Touch(const fs::path& file) {
    return "touch " + file.string() + "\n";
}
std::string WaitForFile(const fs::path& file) {
    return "wait-for-file " + file.string() + " 180s\n";
}

class Friends : public ::testing::Test {
protected:
    void SetUp() override {
        anaId = PrepareAccount(serverData, gameFiles, DrivenProcess::ProfileOf(folder, "ana"),
                               [](nlohmann::json& doc) { Name(doc, "Anabel"); });
        // More trophies than Ana's put Bo's row above her own in her list of friends.
        boId = PrepareAccount(serverData, gameFiles, DrivenProcess::ProfileOf(folder, "bo"),
                              [&](nlohmann::json& doc) {
                                  Name(doc, "Bodo");
                                  doc["info"]["Ranking"] = 40;
                                  boTag = doc["friends"]["MorvikTag"].get<std::string>();
                              });
        server.Start();
    }
    // A name chosen as the name pop-up would: the tag keeps its number and takes the name.
    static void Name(nlohmann::json& doc, const std::string& name) {
        doc["info"]["NickName"] = name;
        doc["info"]["NickChanged"] = true;
        const std::string tag = doc["friends"]["MorvikTag"].get<std::string>();
        doc["friends"]["MorvikTag"] = name + tag.substr(tag.find('#'));
    }
    void TearDown() override {
        server.Stop();
        fs::remove_all(serverData);
        fs::remove_all(gameFiles);
        if (!HasFailure()) fs::remove_all(folder);
    }
    fs::path folder = JourneyGame::TempFolder("friends");
    fs::path serverData = JourneyGame::TempFolder("friends-server");
    // Half-minute battles: a friendly battle has only the game's own rules.
    fs::path gameFiles = ShortBattleGameFiles("friends-game", {}, [](nlohmann::json& general) {
        general["MatchTimeSeconds"] = 30;
        general["DoubleEnergyTimeSeconds"] = 15;
        general["OvertimeSeconds"] = 15;
    });
    LocalServer server{serverData, gameFiles};
    std::string anaId, boId, boTag;
};

TEST_F(Friends, AFriendAddedByTagAcceptsAChallengeAndTheBattleEndsAlikeOnBothScreens) {
    // Ana adds Bo by his tag, and once he has accepted opens his row and challenges him.
    const std::string ana =
        std::string(kToTheFriendsPage) + WaitForFile(folder / "bo-ready") + "tap SendInviteInput\ntype \"" +
        boTag + "\"\ntap SendInviteButton\n" + WaitForFile(folder / "befriended") +
        "wait-for-text Bodo 30s\nskip 1s\ntap ItemButton\nskip 1s\nscreenshot friend-row.png\n"
        "tap InviteButton\nwait-for FriendlyBattleGUI 20s\nskip 1s\n" +
        kMeet + PlayingCards(12) + kToTheEnd + kMenusAnswer;
    // Bo accepts the request, then the challenge.
    const std::string bo =
        std::string(kToTheFriendsPage) + Touch(folder / "bo-ready") +
        "wait-for FriendAcceptButton 120s\nskip 1s\ntap FriendAcceptButton\nskip 2s\n" +
        Touch(folder / "befriended") +
        "wait-for acceptButton 120s\nskip 1s\nscreenshot challenged.png\ntap acceptButton\n" + kMeet +
        kToTheEnd + kMenusAnswer;
    DrivenProcess anaGame(folder, "ana", ana, server.Url(), false);
    DrivenProcess boGame(folder, "bo", bo, server.Url(), false);
    EXPECT_TRUE(BothEnded(anaGame, boGame));
    EXPECT_NE(anaGame.Out().find("VersusRivalName \"Bodo\""), std::string::npos) << anaGame.Out();
    EXPECT_NE(boGame.Out().find("VersusRivalName \"Anabel\""), std::string::npos) << boGame.Out();
    for (const DrivenProcess* game : {&anaGame, &boGame})
        EXPECT_EQ(game->Err().find("desynchronised"), std::string::npos) << game->Err();

    // One battle, told from both sides: a victory on one screen is a defeat on the other.
    const std::string anaShown = ShownResult(anaGame.Out()), boShown = ShownResult(boGame.Out());
    ASSERT_FALSE(anaShown.empty()) << anaGame.Out();
    const std::string mirrored = anaShown == "VICTORY" ? "DEFEAT" : anaShown == "DEFEAT" ? "VICTORY" : "DRAW";
    EXPECT_EQ(boShown, mirrored) << boGame.Out();

    server.Stop();
    const std::vector<MatchRecord> matches = Matches(serverData);
    ASSERT_EQ(matches.size(), 1u);
    const MatchRecord& match = matches.front();
    EXPECT_EQ(match.mode, "FRIENDLY");
    EXPECT_EQ(match.host, anaId) << "the challenger's room holds the battle";
    EXPECT_EQ(match.guest, boId);
    EXPECT_EQ(match.hostResult, anaShown);
    EXPECT_EQ(match.guestResult, boShown);
}

// A friend's presence as it changes: Ana has Bo among her friends and watches his row while his
// game is closed, while it starts and reaches the menus, and after he closes it again.
TEST_F(Friends, AFriendsRowShowsThemComeOnlineAndGoAgainWhileTheListIsOpen) {
    server.Stop();
    PrepareFriends(serverData, gameFiles, anaId, boId, boTag);
    server.Start();
    const std::string ana =
        std::string(kToTheFriendsPage) +
        "wait-for-text Bodo 30s\nwait-for-text \"Last seen\" 10s\nexpect-no-text Online\nscreenshot "
        "friend-offline.png\n" +
        Touch(folder / "ana-watching") + WaitForFile(folder / "bo-in-menus") +
        "wait-for-text Online 60s\nexpect statusText Online\nexpect menusText \"In the menus\"\n"
        "screenshot friend-online.png\n" +
        Touch(folder / "ana-saw") +
        "wait-for-text \"Last seen\" 120s\nskip 1s\n"
        "expect-no-text \"In the menus\"\nscreenshot friend-gone.png\n";
    // Bo's game stays at the consent notice, signed in nowhere, until Ana is watching.
    const std::string bo = "wait-for AcceptButton 300s\n" + WaitForFile(folder / "ana-watching") +
                           "tap AcceptButton\nwait-for BtnBattle 300s\nskip 2s\n" +
                           Touch(folder / "bo-in-menus") + WaitForFile(folder / "ana-saw") + "skip 1s\n";
    DrivenProcess anaGame(folder, "ana", ana, server.Url(), false);
    DrivenProcess boGame(folder, "bo", bo, server.Url(), false);
    EXPECT_TRUE(BothEnded(anaGame, boGame));
}

// Friendly challenges between two friends that come to nothing, each seen on both screens: Bo
// declines the first, Ana withdraws the second, and the third is left unanswered until it expires.
TEST_F(Friends, AChallengeDeclinedOneWithdrawnAndOneLeftToExpireShowOnBothScreens) {
    server.Stop();
    PrepareFriends(serverData, gameFiles, anaId, boId, boTag);
    server.Start();
    // Bo's row is the list's first: more trophies, and online.
    const std::string challenge = "tap ItemButton\nskip 1s\ntap InviteButton\nwait-for rejectButton 20s\n";
    const std::string ana =
        std::string(kToTheFriendsPage) + WaitForFile(folder / "bo-ready") + "wait-for-text Online 60s\n" +
        challenge +
        "wait-for-text \"Bodo declined the battle\" 60s\nwait-until-hidden rejectButton 5s\nskip 1s\n" +
        challenge + WaitForFile(folder / "bo-saw-second") +
        "tap rejectButton\nwait-until-hidden rejectButton 5s\n" + WaitForFile(folder / "bo-saw-withdrawal") +
        challenge + Touch(folder / "third") +
        "screenshot challenge-waiting.png\nleap 119s\nwait-for-text \"The invitation has expired\" 30s\n"
        "wait-until-hidden rejectButton 5s\n";
    const std::string bo =
        std::string(kToTheFriendsPage) + Touch(folder / "bo-ready") +
        "wait-for acceptButton 120s\nskip 1s\nscreenshot challenge-received.png\ntap rejectButton\n"
        "wait-until-hidden acceptButton 5s\n"
        "wait-for acceptButton 120s\n" +
        Touch(folder / "bo-saw-second") +
        "wait-for-text \"Anabel cancelled the battle\" 60s\nwait-until-hidden acceptButton 5s\nskip 4s\n" +
        Touch(folder / "bo-saw-withdrawal") + WaitForFile(folder / "third") + "wait-for acceptButton 60s\n" +
        "wait-until-hidden acceptButton 300s\nwait-for-text \"Anabel cancelled the battle\" 5s\n";
    DrivenProcess anaGame(folder, "ana", ana, server.Url(), false);
    DrivenProcess boGame(folder, "bo", bo, server.Url(), false);
    EXPECT_TRUE(BothEnded(anaGame, boGame));
}

}  // namespace
}  // namespace ombrel::journeys
