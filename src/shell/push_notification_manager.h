#pragma once
// The reminders the game leaves while the player is away: a retention reminder one and seven
// days after installation, a come-back reminder, a reminder to finish the tutorial, a free chest
// or a chest ready to open, a chest waiting in its slot, and the next timed event. They are
// scheduled whenever the game goes to the background or quits, all cancelled when the player
// returns, and the one that brought the player back is reported once. It also tells the server
// when the player leaves and comes back.
//
// It lives from the start scene on and survives scene loads and restarts; the menus' hub calls
// `Init` the first time the menus start, and until then it schedules nothing.

#include "engine/scene/component.h"
#include "engine/scene/singleton.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ombrel::shell {

enum class E_NotificationChanels {
    NONE,
    TUTORIAL,
    D1,
    D7,
    FREE_REWARD,
    CHEST_OPEN,
    UNQUED_CHEST,
    COME_BACK,
    EVENTS
};

class PushNotificationManager : public engine::Component, public engine::Singleton<PushNotificationManager> {
public:
    static constexpr std::int64_t kDayMs = 24LL * 3600 * 1000;
    static constexpr std::int64_t kHourMs = 3600LL * 1000;
    static bool Inited();

    void Init();
    void SetNotificationsSettings();
    void SetCloseNotifications();
    void SetRetentionNotifications(std::int64_t now);
    void CheckOpenPendingNotifications();
    std::int64_t InstallDate() const { return installDate_; }

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void Schedule(std::string_view channel, std::string_view textTerm, std::string_view largeIcon,
                  std::int64_t fireMs);
    void Away();
    void Back();
    void Presence(bool isExit);

    std::int64_t installDate_ = 0;
    bool wasAway_ = false;
    bool duplicate_ = false;
    Lifetime quitWatch_;
};

}  // namespace ombrel::shell
