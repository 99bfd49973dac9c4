/*
 * Time comes from one program-wide pointer: while it is null, Clock::Current falls back to a
 * system clock built on first use. A manual clock keeps its wall time as a base plus the steps
 * taken since that base was set, and its monotonic time as a separate sum.
 */
#include "core/clock.h"

namespace ombrel {
namespace {

SystemClock& System() {
    static SystemClock clock;
    return clock;
}

Clock*& Installed() {
    static Clock* clock = nullptr;
    return clock;
}

}  // namespace

Clock& Clock::Current() {
    Clock* clock = Installed();
    return clock ? *clock : System();
}

Clock* Clock::Install(Clock* clock) {
    Clock* previous = Installed();
    Installed() = clock;
    return previous;
}

std::int64_t SystemClock::UtcMilliseconds() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::chrono::nanoseconds SystemClock::Monotonic() const {
    return std::chrono::steady_clock::now().time_since_epoch();
}

// Rounding happens only on reading, so fractions of a millisecond add up: two steps of 0.6 ms show
// 1 ms, not 0.
std::int64_t ManualClock::UtcMilliseconds() const {
    return utc_ + std::chrono::duration_cast<std::chrono::milliseconds>(sinceUtcSet_).count();
}

void ManualClock::Advance(std::chrono::nanoseconds step) {
    if (step.count() < 0) return;  // monotonic time never runs backwards
    monotonic_ += step;
    sinceUtcSet_ += step;
}

void ManualClock::AdvanceSeconds(double seconds) {
    Advance(std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::duration<double>(seconds)));
}

// The offset must restart, or steps taken before the change would be added to the new date;
// monotonic time is left alone.
void ManualClock::SetUtc(std::int64_t utcMilliseconds) {
    utc_ = utcMilliseconds;
    sinceUtcSet_ = std::chrono::nanoseconds{0};
}

}  // namespace ombrel
