/*
 * Plans the local reminders a player gets while away and tells the server when the player leaves
 * or returns. OnUpdate watches focus and pause: leaving collects the current chest and event
 * timers and books reminders from them, and returning cancels them all. Quitting books them in the
 * same way. Nothing is booked or cancelled before Init has run, because Init sets the install date
 * and registers the channels. The manager stays across scenes, and a second one finds the place
 * taken and stays idle.
 */
#include "shell/push_notification_manager.h"

#include "core/clock.h"
#include "engine/runtime.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/settings/settings.h"
#include "engine/text/localization.h"
#include "platform/services/notification_scheduler.h"
#include "shell/analytics_manager.h"
#include "shell/game_services.h"
#include "shell/main_menu_controller.h"
#include "shell/menu_screen.h"
#include "shell/saved_date.h"

#include <algorithm>

namespace ombrel::shell {
namespace {

// Shared by the whole program, so Init does its work once even if the manager object is replaced.
bool inited = false;

constexpr std::string_view kTitle = "Torvel Dravo Ombrel";

// The id links a booked reminder to its row when the player opens it; kindName is what analytics
// receives.
struct Channel {
    const char* id;
    const char* name;
    const char* description;
    int importance;
    E_NotificationChanels kind;
    const char* kindName;
};
// The ids are repeated as literals in the Schedule calls and have to match. With an id missing
// here, opening that reminder would set no PushType.
constexpr Channel kChannels[] = {
    {"D1_channel", "D1 Channel", "For D1 notification", 3, E_NotificationChanels::D1, "D1"},
    {"D7_channel", "D7 Channel", "For D7 notification", 3, E_NotificationChanels::D7, "D7"},
    {"freeChest_channel", "FreeChest Channel", "For free chests notifications", 3,
     E_NotificationChanels::FREE_REWARD, "FREE_REWARD"},
    {"chestOpened_channel", "ChestOpened Channel", "For opened chests notifications", 3,
     E_NotificationChanels::CHEST_OPEN, "CHEST_OPEN"},
    {"unqueuedChest_channel", "UnquedChest Channel", "For unqueued chests notifications", 3,
     E_NotificationChanels::UNQUED_CHEST, "UNQUED_CHEST"},
    {"comeBack_channel", "ComeBack Channel", "For come back notifications", 4,
     E_NotificationChanels::COME_BACK, "COME_BACK"},
    {"tutorial_channel", "Tutorial Channel", "For Tutorial notifications", 4, E_NotificationChanels::TUTORIAL,
     "TUTORIAL"},
    {"nextEvent_channel", "Next Event Channel", "For Events notifications", 4, E_NotificationChanels::EVENTS,
     "EVENTS"},
};

std::int64_t Now() {
    return Clock::Current().UtcMilliseconds();
}
// Fractions of a millisecond are cut off: 1.5 s gives 1500.
std::int64_t Ms(double seconds) {
    return static_cast<std::int64_t>(seconds * 1000.0);
}

}  // namespace

bool PushNotificationManager::Inited() {
    return inited;
}

void PushNotificationManager::OnStart() {
    if (!TakePlace()) {
        // OnUpdate tests this, so a second manager neither books reminders nor reports presence.
        duplicate_ = true;
        return;
    }
    GetWorld().KeepAcrossScenes(Object());
    // The program is about to end, so the reminders have to be booked now. The settings are
    // collected first because SetCloseNotifications reads them. The server is told even if Init
    // never ran.
    GameServices::Instance().Runtime().quitting.Add(quitWatch_, [this] {
        if (inited) {
            SetNotificationsSettings();
            SetCloseNotifications();
        }
        Presence(true);
    });
}

void PushNotificationManager::OnDestroy() {
    LeavePlace();
}

void PushNotificationManager::Init() {
    if (inited) return;
    auto& settings = engine::Settings::Instance();
    // "UNSET" stands in when no date is saved; it does not read as a date, so a first start takes
    // the branch below.
    std::optional<std::int64_t> saved = ParseSavedDate(settings.GetText("InstallDate", "UNSET"));
    if (!saved) {
        // First start, or a date that no longer reads: the install is taken as now.
        saved = Now();
        settings.SetText("InstallDate", FormatSavedDate(*saved));
    }
    installDate_ = *saved;
    auto& scheduler = GameServices::Instance().Notifications();
    for (const Channel& channel : kChannels) {
        scheduler.RegisterChannel({channel.id, channel.name, channel.description, channel.importance});
    }
    CheckOpenPendingNotifications();
    inited = true;
}

// Runs at Init and on each return. It notes which reminder brought the player back, if any, and
// then clears the rest.
void PushNotificationManager::CheckOpenPendingNotifications() {
    auto& scheduler = GameServices::Instance().Notifications();
    if (auto opened = scheduler.TakeOpenedNotification()) {
        for (const Channel& channel : kChannels) {
            if (opened->channel != channel.id) continue;
            // Marking the retention reminder as shown keeps SetRetentionNotifications from booking
            // it again.
            if (channel.kind == E_NotificationChanels::D1)
                engine::Settings::Instance().SetText("FTEPushesD1", "SHOWN");
            if (channel.kind == E_NotificationChanels::D7)
                engine::Settings::Instance().SetText("FTEPushesD7", "SHOWN");
            AnalyticsManager::CachedIntentPush()["PushType"] = channel.kindName;
        }
    }
    // Sent after PushType has been filled in, and also when no reminder was opened.
    AnalyticsManager::SendAnalytic();
    // Leaving books a complete new set, so without this the old reminders would pile up and could
    // fire while the player is in the game.
    scheduler.CancelAll();
}

void PushNotificationManager::SetNotificationsSettings() {
    // Only the menus' chest and event screens know these; elsewhere the last values they left stay.
    auto* hub = MainMenuController::Find();
    if (!hub || GetWorld().ActiveScene().Name() != "Menus") return;
    // A reference into the player's data, so what the screens write stays there for
    // SetCloseNotifications. Names without a screen are skipped.
    auto& inputs = GameServices::Instance().Player().notificationSettings;
    for (std::string_view name : MainMenuController::SetUpOrder()) {
        if (const MenuScreen* screen = hub->Screen(name)) screen->FillNotificationInputs(inputs);
    }
}

// The fire time is a moment in UTC milliseconds and not a delay. The text is looked up now, so it
// keeps the language in use at booking.
void PushNotificationManager::Schedule(std::string_view channel, std::string_view textTerm,
                                       std::string_view largeIcon, std::int64_t fireMs) {
    platform::services::LocalNotification notification;
    notification.channel = std::string(channel);
    notification.title = std::string(kTitle);
    notification.text = engine::Localization::Instance().Get(textTerm);
    notification.smallIcon = "app_icon_small";
    notification.largeIcon = std::string(largeIcon);
    notification.fireTimeMs = fireMs;
    GameServices::Instance().Notifications().Schedule(std::move(notification));
}

// Both reminders count from the install date and not from now: a delay of 86400 s fires 86,400,000
// ms after installDate_, however often the player leaves before that.
void PushNotificationManager::SetRetentionNotifications(std::int64_t now) {
    auto& settings = engine::Settings::Instance();
    const auto& general = GameServices::Instance().Meta().GeneralGameConfig;
    const double d1 = general ? general->PushD1Seconds : 0;
    const double d7 = general ? general->PushD7Seconds : 0;
    struct Reminder {
        const char* key;
        std::int64_t window;
        double delay;
        const char* channel;
    };
    for (const Reminder& r : {Reminder{"FTEPushesD1", kDayMs + kHourMs, d1, "D1_channel"},
                              Reminder{"FTEPushesD7", 7 * kDayMs + kHourMs, d7, "D7_channel"}}) {
        if (settings.GetText(r.key, "UNSHOWN") != "UNSHOWN") continue;
        if (now < installDate_ + r.window) {
            Schedule(r.channel, "NotificationTexts/Retention", "generic_icon_large",
                     installDate_ + Ms(r.delay));
        } else {
            // The window has passed, so the reminder is marked as shown and not considered again.
            settings.SetText(r.key, "SHOWN");
        }
    }
}

void PushNotificationManager::SetCloseNotifications() {
    auto& services = GameServices::Instance();
    const std::int64_t now = Now();
    SetRetentionNotifications(now);
    const auto& general = services.Meta().GeneralGameConfig;
    // Takes the field as a member pointer so that a missing configuration gives a delay of 0 in
    // one place.
    auto delay = [&general](std::int32_t protocol::GeneralGameConfigData::*field) {
        return general ? static_cast<double>((*general).*field) : 0.0;
    };
    const auto& info = services.Player().playerInfo;
    // A player still in the tutorial gets only this reminder besides the retention ones. Without
    // player data the normal reminders below are used.
    if (info && info->TutorialStep < 6) {
        Schedule("tutorial_channel", "NotificationTexts/TutorialComeback", "generic_icon_large",
                 now + Ms(delay(&protocol::GeneralGameConfigData::PushComeBackTutorialSeconds)));
        return;
    }
    const auto& inputs = services.Player().notificationSettings;
    struct Candidate {
        const char* channel;
        const char* text;
        std::string icon;
        std::int64_t fire;
    };
    const double freeDelay = delay(&protocol::GeneralGameConfigData::PushNotOpenedFreeChestSeconds);
    const double chestDelay = delay(&protocol::GeneralGameConfigData::PushNotOpenedChestSeconds);
    // A chest that is still locked waits for the later of its timer and the set delay: with a
    // delay of 3600 s, 600 s remaining gives 3600 and 7200 s remaining gives 7200.
    Candidate best{
        "freeChest_channel", "NotificationTexts/FreeChest", "wooden",
        now + Ms(inputs.freeChestUnlocked ? freeDelay
                                          : std::max<double>(inputs.freeChestRemainingSeconds, freeDelay))};
    // Stays empty when no chest is ready, unqueued or counting down. The states are tested in that
    // order, so a ready chest hides the others.
    std::optional<Candidate> chest;
    if (inputs.chestReady) {
        chest = Candidate{"chestOpened_channel", "NotificationTexts/ChestReady", inputs.notificationChest,
                          now + Ms(chestDelay)};
    } else if (inputs.chestUnqueued) {
        chest = Candidate{"unqueuedChest_channel", "NotificationTexts/ChestUnqueued", "generic_icon_large",
                          now + Ms(delay(&protocol::GeneralGameConfigData::PushUnqueuedChestSeconds))};
    } else if (inputs.chestRemainingSeconds > 0) {
        chest = Candidate{"chestOpened_channel", "NotificationTexts/ChestReady", inputs.notificationChest,
                          now + Ms(std::max<double>(inputs.chestRemainingSeconds, chestDelay))};
    }
    // The free chest and the chest compete for one reminder: the earlier one wins, the free chest on a tie.
    if (chest && chest->fire < best.fire) best = *chest;
    Schedule(best.channel, best.text, best.icon, best.fire);
    if (inputs.eventRemainingSeconds > 0) {
        Schedule("nextEvent_channel", "NotificationTexts/NewEvent", "generic_icon_large",
                 now + Ms(inputs.eventRemainingSeconds));
    }
    // Booked on each pass that gets beyond the tutorial check, next to the chest and event
    // reminders.
    Schedule("comeBack_channel", "NotificationTexts/Comeback", "generic_icon_large",
             now + Ms(delay(&protocol::GeneralGameConfigData::PushComeBackSeconds)));
}

// Acts only on a change. Losing focus and then being paused counts as leaving once, and the return
// comes when both are over.
void PushNotificationManager::OnUpdate() {
    if (duplicate_) return;
    const auto& input = GetWorld().Input();
    const bool away = !input.Focused() || input.Paused();
    if (away && !wasAway_) Away();
    if (!away && wasAway_) Back();
    wasAway_ = away;
}

void PushNotificationManager::Away() {
    // In the launcher scene no presence is sent, but reminders are still booked once Init has run.
    if (GetWorld().ActiveScene().Name() != "Launcher") Presence(true);
    if (!inited) return;
    SetNotificationsSettings();
    SetCloseNotifications();
}

void PushNotificationManager::Back() {
    if (GetWorld().ActiveScene().Name() != "Launcher") Presence(false);
    if (inited) CheckOpenPendingNotifications();
}

void PushNotificationManager::Presence(bool isExit) {
    auto& backend = GameServices::Instance().Backend();
    // Only a player the server knows can be said to leave or come back.
    if (backend.UserId().empty()) return;
    backend.PlayerEnterExitGame(isExit);
}

}  // namespace ombrel::shell
