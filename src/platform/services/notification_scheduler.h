#pragma once
// Local notifications on this desktop build: channels are registered and notifications scheduled
// and cancelled as on a phone, but nothing is shown. As a phone's system does, the scheduler keeps
// what is scheduled across runs: in a file of the profile, rewritten whole on every change, so the
// game and its tests can read what a player would be reminded of and cancel it. A notification
// whose time passed while the game was closed counts as shown and is gone at the next start; a
// damaged file is logged and read as an empty schedule. A notification that "opened" the game can
// be set for the next start (the development tools do), and is read once.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace ombrel::platform::services {

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 3;
};

struct LocalNotification {
    std::string channel;
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    std::int64_t fireTimeMs = 0;  // milliseconds since 1970-01-01 UTC
};

class NotificationScheduler {
public:
    explicit NotificationScheduler(std::optional<std::filesystem::path> scheduleFile = std::nullopt);

    void RegisterChannel(NotificationChannel channel);
    const std::vector<NotificationChannel>& Channels() const { return channels_; }
    // Refused (false) on a channel that was never registered.
    bool Schedule(LocalNotification notification);
    void CancelAll();
    const std::vector<LocalNotification>& Scheduled() const { return scheduled_; }

    // The notification the player opened the game from, handed out once.
    std::optional<LocalNotification> TakeOpenedNotification();
    void SetOpenedNotification(LocalNotification notification) { opened_ = std::move(notification); }

private:
    void Load();
    void Save() const;

    std::optional<std::filesystem::path> file_;
    std::vector<NotificationChannel> channels_;
    std::vector<LocalNotification> scheduled_;
    std::optional<LocalNotification> opened_;
};

}  // namespace ombrel::platform::services
