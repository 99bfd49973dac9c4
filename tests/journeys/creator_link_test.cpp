// The creator link on the player's own profile, against a real server: a creator's code is
// refused when nobody holds it, linked by its holder's code in any case and removed again, on the
// screen and in the server's records. The pop-ups over the profile give way to the back key first.

#include "driven_process.h"
#include "journey_game.h"

#include "engine/assets.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace ombrel::journeys {
namespace {

namespace fs = std::filesystem;

// The menus of a trained player, the news closed.
constexpr const char* kToTheMenus = "wait-for BtnBattle 300s\nskip 4s\nback\nskip 1s\n";

TEST(CreatorLink, AnUnknownCodeIsRefusedAKnownOneLinksInAnyCaseAndTheLinkCanBeRemoved) {
    const fs::path folder = JourneyGame::TempFolder("creator");
    const fs::path serverData = JourneyGame::TempFolder("creator-server");
    const std::string id =
        PrepareAccount(serverData, engine::Assets::Root() / "game", DrivenProcess::ProfileOf(folder, "cy"));
    LocalServer server(serverData);
    server.Start();
    const std::string script =
        "wait-for AcceptButton 300s\ntap AcceptButton\n" + std::string(kToTheMenus) +
        "tap ProfileOpenButton\nskip 1s\nexpect SuportText \"You support no creator yet\"\n"
        // The figures cover the creator row too, and closing them brings it back.
        "tap StatsButton\nskip 1s\nwait-until-hidden CreatorPanel 2s\n"
        "tap CloseStatsButton\nskip 1s\nwait-for CreatorPanel/OpenButton 2s\n"
        // The back key shuts the pop-ups opened over the profile, and the profile stays.
        "tap ChangeNickButton\nskip 1s\nwait-for NamePanel 2s\nback\nskip 1s\n"
        "wait-until-hidden NamePanel 2s\nwait-for StatsButton 2s\n"
        "tap CreatorPanel/OpenButton\nskip 1s\nwait-for CreatorPopUp 2s\nback\nskip 1s\n"
        "wait-until-hidden CreatorPopUp 2s\nwait-for StatsButton 2s\n"
        "tap CreatorPanel/OpenButton\nskip 1s\ntap NameInput\ntype nobody\n"
        "tap CreatorPopUp/OkButton\nwait-for CreatorPopUp/InvalidText 10s\n"
        "tap CreatorPopUp/CloseButton\nskip 1s\n"
        "tap CreatorPanel/OpenButton\nskip 1s\ntap NameInput\ntype laneQueen\n"
        "tap CreatorPopUp/OkButton\nskip 2s\nexpect SuportNameText LaneQueen\nscreenshot creator-linked.png\n"
        "tap CreatorPanel/CancelButton\nskip 2s\n"
        "expect SuportText \"You support no creator yet\"\nwait-for CreatorPanel/OpenButton 5s\n";
    {
        DrivenProcess game(folder, "cy", script, server.Url(), false);
        ASSERT_TRUE(game.Started());
        EXPECT_EQ(game.Wait(), 0) << game.Err();
    }
    server.Stop();
    EXPECT_EQ(StoredPlayer(serverData, id)["info"]["CreatorCode"], "NONE");
    fs::remove_all(serverData);
    if (!::testing::Test::HasFailure()) fs::remove_all(folder);
}

}  // namespace
}  // namespace ombrel::journeys
