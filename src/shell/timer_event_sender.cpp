/*
 * Adds up foreground time frame by frame and sends an analytics event when the next reporting
 * minute is reached. OnStart claims the singleton place and survives scene changes; OnUpdate then
 * handles pausing first, counting second and reporting last.
 */
#include "shell/timer_event_sender.h"

#include "core/clock.h"
#include "core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "shell/analytics_manager.h"
#include "shell/game_services.h"

namespace ombrel::shell {
namespace {

int nextMinute = 1;
float realPlaytime = 0;

}  // namespace

// The step widens with time: 14 gives 15, 15 gives 20, 30 gives 45, 45 gives 60, and 60 gives
// none.
std::optional<int> TimerEventSender::NextMinute(int minute) {
    if (minute <= 14) return minute + 1;
    if (minute <= 29) return minute + 5;
    if (minute <= 59) return minute + 15;
    return std::nullopt;
}

void TimerEventSender::OnStart() {
    if (!TakePlace()) {
        // A second instance must stay idle, since both would add their frames to the same
        // file-wide counters and time would run double.
        duplicate_ = true;
        return;
    }
    GetWorld().KeepAcrossScenes(Object());
    sendingEvent_ = nextMinute < 60;
}

void TimerEventSender::OnDestroy() {
    LeavePlace();
}

void TimerEventSender::OnUpdate() {
    if (duplicate_) return;
    const auto& input = GetWorld().Input();
    const bool away = !input.Focused() || input.Paused();
    if (away && !paused_) {
        paused_ = true;
        pauseDate_ = Clock::Current().UtcMilliseconds();
        log::Debug("Paused Realtime: " + std::to_string(realPlaytime));
    } else if (!away && paused_) {
        paused_ = false;
        const std::int64_t now = Clock::Current().UtcMilliseconds();
        // The absence is measured on the UTC clock in milliseconds: 200000 ms is 200 s and resets
        // the count, 90000 ms does not.
        if (pauseDate_ && static_cast<double>(now - *pauseDate_) / 1000.0 >= kLongAbsenceSeconds) {
            realPlaytime = 0;
            nextMinute = 1;
        }
        log::Debug("Resumed Realtime: " + std::to_string(realPlaytime));
    }
    if (paused_) return;
    realPlaytime += Time().unscaledDelta;
    // A single test instead of a loop keeps this to one report per frame.
    if (!sendingEvent_ || realPlaytime / 60.0f < static_cast<float>(nextMinute)) return;
    log::Debug("Timer sent: " + std::to_string(nextMinute) + " Realtime: " + std::to_string(realPlaytime));
    const std::string& player = GameServices::Instance().Player().playerID;
    // Before the login the player has no id yet; the report says so rather than leave it out.
    AnalyticsManager::sendEvent(
        "Timer", {{"time", std::to_string(nextMinute)}, {"player", player.empty() ? "unknown" : player}});
    if (auto next = NextMinute(nextMinute)) {
        nextMinute = *next;
    } else {
        sendingEvent_ = false;
    }
}

}  // namespace ombrel::shell
