// The back key over the squads page's boards: each panel opened from its door closes first, and
// the page stays where it was.

#include "shell_world.h"

#include "engine/scene/world.h"
#include "protocol/player_info.h"
#include "shell/main_menu_controller.h"
#include "shell/main_menu_scroll_actions.h"
#include "social/history_gui.h"

#include <gtest/gtest.h>

namespace ombrel::social {
namespace {

TEST(BoardsBack, TheFriendlyBattlesPanelClosesBeforeThePageGoesHome) {
    shell::testing::ShellWorld world;
    auto info = std::make_shared<protocol::PlayerInfo>();
    info->PlayerID = "P1";
    info->TutorialStep = 6;
    world.Services().Player().playerInfo = info;
    world.Services().Player().playerID = "P1";
    world.World().LoadScene("Menus");
    world.Frames(3);
    auto* hub = shell::MainMenuController::Find();
    auto* friendly = world.World().FindFirst<SpecificHistoryGUI>(engine::Include::Hidden);
    ASSERT_NE(hub, nullptr);
    ASSERT_NE(friendly, nullptr);
    constexpr int kSocialPage = 3;
    hub->MainMenuScroll().GoToPage(kSocialPage, false);
    friendly->Open(true);
    world.Frames(2);

    world.Back();
    world.Play(1);
    EXPECT_FALSE(friendly->IsOpen());
    EXPECT_EQ(hub->MainMenuScroll().CurrentPage(), kSocialPage);
    world.Back();
    world.Play(1);
    EXPECT_NE(hub->MainMenuScroll().CurrentPage(), kSocialPage) << "then back goes home";
}

}  // namespace
}  // namespace ombrel::social
