/*
 * Turns waiting times into texts, core prices and whole seconds with plain functions that keep no
 * state; SecondsUntil measures from NowMs, so its waits follow the server-corrected clock whenever
 * a session exists.
 */
#include "meta/cards/chest_timing.h"

#include "core/clock.h"
#include "data/session_persistent_data.h"
#include "meta/cards/menu_services.h"

#include <cmath>

namespace ombrel::cards {

std::string DurationText(double seconds) {
    // The negated test also turns away NaN, which a plain "seconds <= 0" would let through to the
    // integer cast.
    if (!(seconds > 0)) return {};
    const auto whole = static_cast<std::int64_t>(seconds);
    const std::int64_t days = whole / 86400;
    const std::int64_t hours = whole / 3600 % 24;
    const std::int64_t minutes = whole / 60 % 60;
    const std::int64_t secs = whole % 60;
    std::string text;
    if (hours > 0 || days > 0) text += std::to_string(days * 24 + hours) + "h ";
    if (minutes > 0) text += std::to_string(minutes) + "m ";
    if (secs > 0 && hours == 0) text += std::to_string(secs) + "s ";
    return text;
}

std::int32_t OpenCost(double secondsLeft, std::int32_t secondsPerCore) {
    if (secondsPerCore <= 0 || !(secondsLeft > 0)) return 0;
    // 601 seconds at 600 per core cost 2; the guard above keeps a rate of zero out of the
    // division.
    return static_cast<std::int32_t>(std::ceil(secondsLeft / secondsPerCore));
}

std::string AdReduceText(std::int32_t minutes) {
    std::string text = "- ";
    if (minutes >= 60) text += std::to_string(minutes / 60) + "h ";
    if (minutes % 60 > 0) text += std::to_string(minutes % 60) + "m";
    return text;
}

std::int64_t NowMs() {
    const auto* session = Services().session;
    // Without a session the time is taken uncorrected.
    return session ? session->ServerNowMs() : Clock::Current().UtcMilliseconds();
}

std::int64_t SecondsUntil(std::int64_t timestampMs) {
    return (timestampMs - NowMs()) / 1000;
}

}  // namespace ombrel::cards
