/*
 * Keeps the pending notifications in memory and mirrors them to a JSON file. The constructor reads
 * that file once; from then on the list in memory leads, and the file is written from it whenever
 * the schedule changes. Channels and the opened notification live in memory only, so channels have
 * to be registered in each run before anything can be scheduled on them. With no file path,
 * reading and writing do nothing and the rest works the same.
 */
#include "platform/services/notification_scheduler.h"

#include "core/clock.h"
#include "core/file_text.h"
#include "core/io/json_value.h"
#include "core/log.h"
#include "engine/settings/atomic_file.h"

#include <algorithm>
#include <exception>

namespace ombrel::platform::services {

NotificationScheduler::NotificationScheduler(std::optional<std::filesystem::path> scheduleFile)
    : file_(std::move(scheduleFile)) {
    Load();
}

void NotificationScheduler::RegisterChannel(NotificationChannel channel) {
    auto same = [&channel](const NotificationChannel& c) { return c.id == channel.id; };
    // A repeated id replaces its channel in place, so the list holds one entry per id, in order of
    // first registration.
    if (auto it = std::find_if(channels_.begin(), channels_.end(), same); it != channels_.end()) {
        *it = std::move(channel);
        return;
    }
    channels_.push_back(std::move(channel));
}

bool NotificationScheduler::Schedule(LocalNotification notification) {
    const bool known =
        std::any_of(channels_.begin(), channels_.end(),
                    [&notification](const NotificationChannel& c) { return c.id == notification.channel; });
    if (!known) return false;
    scheduled_.push_back(std::move(notification));
    Save();
    return true;
}

void NotificationScheduler::CancelAll() {
    if (scheduled_.empty()) return;
    scheduled_.clear();
    Save();
}

std::optional<LocalNotification> NotificationScheduler::TakeOpenedNotification() {
    auto opened = std::move(opened_);
    // A moved-from optional still counts as holding a value, so without this reset the next call
    // would hand out an emptied notification.
    opened_.reset();
    return opened;
}

void NotificationScheduler::Load() {
    if (!file_) return;
    const std::optional<std::string> text = ReadWholeFile(*file_);
    if (!text) return;
    // Filled apart from scheduled_, so an entry that throws halfway leaves the schedule empty, not
    // half read.
    std::vector<LocalNotification> read;
    try {
        const io::JsonDocument document = io::JsonDocument::Parse(*text, file_->filename().string());
        const io::JsonIn list = document.Root();
        const std::int64_t now = Clock::Current().UtcMilliseconds();
        for (std::size_t i = 0; i < list.Size(); ++i) {
            const io::JsonIn item = list.At(i);
            LocalNotification n{item.Get("channel").String(),   item.Get("title").String(),
                                item.Get("text").String(),      item.Get("smallIcon").String(),
                                item.Get("largeIcon").String(), item.Get("fireTimeMs").Int64()};
            // Strictly later: at 1000, an entry for 1000 is dropped and one for 1001 kept.
            if (n.fireTimeMs > now) read.push_back(std::move(n));
        }
    } catch (const std::exception& error) {
        log::Warning(std::string("The notification schedule could not be read, so none is pending: ") +
                     error.what());
        return;
    }
    scheduled_ = std::move(read);
}

void NotificationScheduler::Save() const {
    if (!file_) return;
    io::JsonDocument document;
    auto list = document.Out();
    list.MakeArray();
    for (const LocalNotification& n : scheduled_) {
        auto item = list.Append();
        item.Member("channel").Set(n.channel);
        item.Member("title").Set(n.title);
        item.Member("text").Set(n.text);
        item.Member("smallIcon").Set(n.smallIcon);
        item.Member("largeIcon").Set(n.largeIcon);
        item.Member("fireTimeMs").Set(n.fireTimeMs);
    }
    if (auto failed = engine::WriteFileAtomically(*file_, document.Text()))
        log::Warning("The notification schedule could not be saved: " + *failed);
}

}  // namespace ombrel::platform::services
