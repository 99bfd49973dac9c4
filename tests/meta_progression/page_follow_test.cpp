// A widget of its own canvas that rides one of the hub's pages keeps the page's place on the
// screen at every shape, so it leaves the screen with its page.

#include "meta/progression/page_follow.h"

#include "engine/ui/canvas.h"

#include <gtest/gtest.h>

namespace ombrel::progression {
namespace {

TEST(PageFollower, ARiderLeavesTheScreenWithItsPageAtEveryShape) {
    for (const glm::vec2 window : {glm::vec2(1024, 768), glm::vec2(1280, 720), glm::vec2(1680, 720)}) {
        SCOPED_TRACE(std::to_string(window.x) + "x" + std::to_string(window.y));
        ui::Canvas menus;
        menus.minHeight = 1080;
        ui::Widget& page = menus.Add<ui::Widget>("Page");
        page.rect.Stretch();
        ui::Canvas own;
        own.minHeight = 1080;
        ui::Widget& rider = own.Add<ui::Widget>("Rider");
        rider.rect.Pin({0, 1}, {380, 210}, {40, -160});
        menus.SetScreenSize(window);
        own.SetScreenSize(window);
        PageFollower follower;
        follower.Attach(rider, &page);

        auto settle = [&] {
            menus.LayoutTree();
            follower.Update();
            own.LayoutTree();
        };
        settle();
        const float homeX = rider.CanvasBounds().min.x;
        EXPECT_NEAR(homeX, 40 * own.FitScale(), 0.5f) << "on its page, the rider keeps its own place";

        // The page one to the right of the screen: the rider is as far along, off the screen.
        const float screenWidth = menus.Extent().x;
        page.rect.Stretch(screenWidth / menus.FitScale(), 0, -screenWidth / menus.FitScale(), 0);
        settle();
        ASSERT_NEAR(page.CanvasBounds().min.x, screenWidth, 0.5f);
        EXPECT_NEAR(rider.CanvasBounds().min.x, screenWidth + homeX, 0.5f);
    }
}

}  // namespace
}  // namespace ombrel::progression
