#include "platform/services/notification_scheduler.h"

#include <algorithm>
#include <fstream>

namespace ombrel::platform::services {

NotificationScheduler::NotificationScheduler(std::optional<std::filesystem::path> journal) : journal_(std::move(journal)) {}

void NotificationScheduler::RegisterChannel(NotificationChannel channel) {
    auto same = [&channel](const NotificationChannel& c) { return c.id == channel.id; };
    if (auto it = std::find_if(channels_.begin(), channels_.end(), same); it != channels_.end()) {
        *it = std::move(channel);
        return;
    }
    channels_.push_back(std::move(channel));
}

bool NotificationScheduler::Schedule(LocalNotification notification) {
    const bool known = std::any_of(channels_.begin(), channels_.end(),
                                   [&notification](const NotificationChannel& c) { return c.id == notification.channel; });
    if (!known) return false;
    Append("schedule\t" + notification.channel + "\t" + std::to_string(notification.fireTimeMs) + "\t" + notification.text);
    scheduled_.push_back(std::move(notification));
    return true;
}

void NotificationScheduler::CancelAll() {
    if (!scheduled_.empty()) Append("cancel all");
    scheduled_.clear();
}

std::optional<LocalNotification> NotificationScheduler::TakeOpenedNotification() {
    auto opened = std::move(opened_);
    opened_.reset();
    return opened;
}

void NotificationScheduler::Append(const std::string& line) const {
    if (!journal_) return;
    std::ofstream out(*journal_, std::ios::app);
    std::string flat = line;
    std::replace(flat.begin(), flat.end(), '\n', ' ');
    if (out) out << flat << '\n';
}

}  // namespace ombrel::platform::services
