// The reminders left for an absence: the retention windows after installation, the tutorial's
// one reminder, the one slot the free chest and a chest compete for, and the reminder that
// brought the player back.

#include "shell_world.h"

#include "engine/scene/world.h"
#include "protocol/meta_records.h"
#include "protocol/player_info.h"
#include "shell/push_notification_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace ombrel::shell {
namespace {

using platform::services::LocalNotification;
using testing::ShellWorld;

constexpr std::int64_t kHour = PushNotificationManager::kHourMs;

// Each test starts on the launcher scene with round delays, so expected minutes follow directly:
// 1800 seconds is 30m, 48 hours is 2880m. The manager belongs to the scene, so each test checks
// that it was found and then calls Init() itself, once its own preparations are done.
class Notifications : public ::testing::Test {
protected:
    Notifications() {
        // The scene must be loaded and run before Find() can return its manager. The configuration
        // and the player are filled in afterwards, but still before any Init().
        world.World().LoadScene("Launcher");
        world.Frames(2);
        auto general = std::make_shared<protocol::GeneralGameConfigData>();
        general->PushD1Seconds = 20 * 3600;
        general->PushD7Seconds = 6 * 24 * 3600;
        general->PushComeBackTutorialSeconds = 2 * 3600;
        general->PushNotOpenedFreeChestSeconds = 1800;
        general->PushNotOpenedChestSeconds = 3600;
        general->PushUnqueuedChestSeconds = 5400;
        general->PushComeBackSeconds = 48 * 3600;
        world.Services().Meta().GeneralGameConfig = general;
        world.Services().Player().playerInfo = std::make_shared<protocol::PlayerInfo>();
        // Step 6 counts as past the tutorial here. With step 3 the tutorial reminder takes the
        // place of the free chest and comeback ones.
        world.Services().Player().playerInfo->TutorialStep = 6;
        manager = PushNotificationManager::Find();
    }

    // "channel +minutes from now", in the order scheduled.
    std::vector<std::string> Away() {
        // Clearing first means the result holds only what this one departure scheduled, so a test
        // can call this repeatedly. The clock moves only when told to, so "now" is also the moment
        // the manager uses. Division drops any part of a minute.
        auto& scheduler = world.Services().Notifications();
        scheduler.CancelAll();
        const std::int64_t now = world.Clock().UtcMilliseconds();
        manager->SetCloseNotifications();
        std::vector<std::string> out;
        for (const LocalNotification& n : scheduler.Scheduled())
            out.push_back(n.channel + " " + std::to_string((n.fireTimeMs - now) / 60000) + "m");
        return out;
    }

    ShellWorld world;
    PushNotificationManager* manager = nullptr;
};

TEST_F(Notifications, RetentionRemindersKeepToTheirWindowAfterInstallation) {
    ASSERT_NE(manager, nullptr);
    manager->Init();
    // The fallback "UNSET" tells a missing key from a written one, so this proves that Init()
    // stored the date.
    EXPECT_NE(world.Settings().GetText("InstallDate", "UNSET"), "UNSET");
    // One hour after installation, D1 has 20 - 1 = 19 hours left (1140m) and D7 has 144 - 1 = 143
    // hours (8580m).
    world.Clock().AdvanceSeconds(3600);
    // Reminders count from the installation; the others from the moment the player leaves.
    EXPECT_EQ(Away(), (std::vector<std::string>{"D1_channel 1140m", "D7_channel 8580m",
                                                "freeChest_channel 30m", "comeBack_channel 2880m"}));
    // Now 26 hours have passed. The 20-hour D1 moment is over, so it is dropped and marked SHOWN,
    // while D7 has 144 - 26 = 118 hours left (7080m).
    world.Clock().AdvanceSeconds(25 * 3600);
    EXPECT_EQ(Away(), (std::vector<std::string>{"D7_channel 7080m", "freeChest_channel 30m",
                                                "comeBack_channel 2880m"}));
    EXPECT_EQ(world.Settings().GetText("FTEPushesD1"), "SHOWN");
    EXPECT_EQ(world.Settings().GetText("FTEPushesD7", "UNSHOWN"), "UNSHOWN");
    // During the tutorial only the retention reminder and the tutorial's own one, two hours ahead,
    // are left.
    world.Services().Player().playerInfo->TutorialStep = 3;
    EXPECT_EQ(Away(), (std::vector<std::string>{"D7_channel 7080m", "tutorial_channel 120m"}));
}

TEST_F(Notifications, TheFreeChestAndAChestShareOneReminderTheEarlierWinning) {
    ASSERT_NE(manager, nullptr);
    manager->Init();
    // Marking both retention reminders as shown keeps them out of the expected lists below.
    world.Settings().SetText("FTEPushesD1", "SHOWN");
    world.Settings().SetText("FTEPushesD7", "SHOWN");
    struct Case {
        const char* name;
        data::NotificationSettings inputs;
        std::vector<std::string> scheduled;
    };
    data::NotificationSettings readyChest;
    // The free chest is itself 120 minutes away, so the ready chest's 60 minutes wins the slot.
    readyChest.freeChestRemainingSeconds = 7200;
    readyChest.chestReady = true;
    readyChest.notificationChest = "gold";
    data::NotificationSettings freeNow;
    freeNow.freeChestUnlocked = true;
    data::NotificationSettings opening;
    // An opening chest's reminder waits at least the chest delay, so the free chest comes first.
    opening.chestRemainingSeconds = 1800;
    // The event has its own reminder outside the shared slot. It is listed after the free chest
    // although it fires earlier, because the list keeps scheduling order, not firing order.
    opening.eventRemainingSeconds = 600;
    data::NotificationSettings unqueued;
    // 9000 seconds is 150 minutes, later than the 90 minutes of the unqueued chest.
    unqueued.freeChestRemainingSeconds = 9000;
    unqueued.chestUnqueued = true;
    for (const Case& c : {
             Case{"ready chest before the free one",
                  readyChest,
                  {"chestOpened_channel 60m", "comeBack_channel 2880m"}},
             Case{"free chest now, no chest", freeNow, {"freeChest_channel 30m", "comeBack_channel 2880m"}},
             Case{"opening chest, event next",
                  opening,
                  {"freeChest_channel 30m", "nextEvent_channel 10m", "comeBack_channel 2880m"}},
             Case{"unqueued chest", unqueued, {"unqueuedChest_channel 90m", "comeBack_channel 2880m"}},
         }) {
        SCOPED_TRACE(c.name);
        // The whole settings object is replaced, so nothing carries over from the previous case.
        world.Services().Player().notificationSettings = c.inputs;
        EXPECT_EQ(Away(), c.scheduled);
    }
    world.Services().Player().notificationSettings = readyChest;
    // Called only for its effect. The chest reminder is scheduled first, so front() is the one
    // whose icon must match the chest's name.
    Away();
    EXPECT_EQ(world.Services().Notifications().Scheduled().front().largeIcon, "gold");
}

TEST_F(Notifications, TheReminderThatOpenedTheGameIsReportedOnceAndTheRestCancelled) {
    ASSERT_NE(manager, nullptr);
    // The opening reminder has to be in place before Init(), which marks its D7 flag as shown.
    world.Services().Notifications().SetOpenedNotification(LocalNotification{"D7_channel"});
    manager->Init();
    EXPECT_EQ(world.Settings().GetText("FTEPushesD7"), "SHOWN");
    // Schedules fresh reminders, so that the empty list after the check proves a cancellation and
    // not just that nothing was there.
    Away();
    EXPECT_FALSE(world.Services().Notifications().Scheduled().empty());
    manager->CheckOpenPendingNotifications();
    EXPECT_TRUE(world.Services().Notifications().Scheduled().empty());
    const auto opened =
        world.Analytics().Find(platform::services::AnalyticsService::Product, "NOTIFICATION_APP_OPEN");
    // Exactly one event is expected after both Init() and the check, and its type is the channel
    // name without "_channel".
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].properties, (std::vector<std::pair<std::string, std::string>>{{"PushType", "D7"}}));
}

}  // namespace
}  // namespace ombrel::shell
