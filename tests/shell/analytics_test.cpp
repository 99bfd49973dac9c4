// Where each analytics operation sends its event, in which form, and the play-time schedule.

#include "platform/services/analytics_gateway.h"
#include "shell/analytics_manager.h"
#include "shell/timer_event_sender.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ombrel::shell {
namespace {

using platform::services::AnalyticsGateway;
using platform::services::AnalyticsRecord;
using platform::services::AnalyticsService;

// The manager is reached through static calls, so the gateway is installed for each test and taken
// out again. Without the second step the manager would keep a pointer to a destroyed member when
// the next test starts.
class Analytics : public ::testing::Test {
protected:
    Analytics() { AnalyticsManager::Install(&gateway); }
    ~Analytics() override { AnalyticsManager::Install(nullptr); }

    // "service kind name" of each record, in order.
    std::vector<std::string> Trail() const {
        // Properties are left out of the trail; where they matter, a test reads them from the
        // record.
        std::vector<std::string> trail;
        for (const AnalyticsRecord& r : gateway.Recorded())
            trail.push_back(std::string(platform::services::ServiceName(r.service)) + " " + r.kind + " " +
                            r.name);
        return trail;
    }

    AnalyticsGateway gateway;
};

TEST_F(Analytics, EachOperationReachesItsOwnServices) {
    // With properties, the game service gets one record per property, named event:key:value, while
    // the product service gets a single record that carries them all. Three properties thus make
    // four records.
    AnalyticsManager::sendEvent("MAIN_SOUND_SWITCH", {{"switch", AnalyticsManager::Text(true)}});
    AnalyticsManager::sendEvent("Timer", {{"time", "5"}, {"player", "P1"}, {"extra", "x"}});
    AnalyticsManager::sendEvent("MAIN_BATTLE_PRESSED");
    AnalyticsManager::SendAdjustEvent("AdDoneSpeedupChest");
    // Comparing whole lists also fixes the order and rules out additional records.
    EXPECT_EQ(Trail(), (std::vector<std::string>{
                           "game design MAIN_SOUND_SWITCH:switch:True",
                           "product event MAIN_SOUND_SWITCH",
                           "game design Timer:time:5",
                           "game design Timer:player:P1",
                           "game design Timer:extra:x",
                           "product event Timer",
                           "product event MAIN_BATTLE_PRESSED",
                           "game design MAIN_BATTLE_PRESSED",
                           "attribution event MAIN_BATTLE_PRESSED",
                           "attribution event AdDoneSpeedupChest",
                       }));
    EXPECT_EQ(gateway.Recorded()[1].properties, (AnalyticsManager::Properties{{"switch", "True"}}));
}

TEST_F(Analytics, TheStartActivatesTheAppOnTheSocialNetworkAndSaysLaunch) {
    AnalyticsManager::StartAnalytics();
    EXPECT_EQ(gateway.Find(AnalyticsService::Social, "app_activation").size(), 1u);
    EXPECT_EQ(gateway.Find(AnalyticsService::Product, "APP_LAUNCH").size(), 1u);
    EXPECT_EQ(gateway.Find(AnalyticsService::Install, "install").size(), 1u);
}

TEST_F(Analytics, TheNotificationThatOpenedTheGameIsReportedOnce) {
    AnalyticsManager::CachedIntentPush()["PushType"] = "D7";
    // Sent twice on purpose: the first call has to use up the stored notification, so that the
    // second finds nothing to report.
    AnalyticsManager::SendAnalytic();
    AnalyticsManager::SendAnalytic();
    const auto opened = gateway.Find(AnalyticsService::Product, "NOTIFICATION_APP_OPEN");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].properties, (AnalyticsManager::Properties{{"PushType", "D7"}}));
}

TEST_F(Analytics, APurchaseReachesGameAnalyticsInHundredths) {
    // The price is given in hundredths. The game service receives it unchanged as 499, and the
    // product service as a decimal text, 499 / 100 = 4.99.
    AnalyticsManager::SendPurchase("cores_500", 1, "EUR", 499, "cores_500", "cores_500");
    const auto business = gateway.Find(AnalyticsService::Game, "cores_500");
    ASSERT_EQ(business.size(), 1u);
    // Properties are read by position, so their order is part of what is checked.
    EXPECT_EQ(business[0].properties[1], (std::pair<std::string, std::string>{"amount", "499"}));
    const auto revenue = gateway.Find(AnalyticsService::Product, "cores_500");
    ASSERT_EQ(revenue.size(), 1u);
    EXPECT_EQ(revenue[0].properties[1].second, "4.99");
}

TEST(PlayTime, ReportsEachEarlyMinuteThenEveryFiveThenFifteenAndStopsAtAnHour) {
    std::vector<int> minutes{1};
    // Follows the schedule from minute 1, feeding each result back in until there is none. After
    // 15 the steps are five minutes up to 30, then 45 and 60; at 60 the empty result ends the
    // loop, so a schedule without an end would hang here.
    while (auto next = TimerEventSender::NextMinute(minutes.back()))
        minutes.push_back(*next);
    EXPECT_EQ(minutes,
              (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 20, 25, 30, 45, 60}));
}

}  // namespace
}  // namespace ombrel::shell
