/*
 * Counts down by comparing the caller's time with the moment of the next tick. StartMatchTimer
 * sets the schedule, Step advances it, and Hold and Follow shift it, so all times passed in must
 * come from the same clock.
 */
#include "battleview/hud/match_clock.h"

#include "battleview/hud/hud_format.h"
#include "engine/ui/label.h"

#include <algorithm>
#include <cmath>

namespace ombrel::battleview::hud {

void MatchClock::Write(int seconds) const {
    if (text_) text_->SetText(ClockText(seconds));
}

void MatchClock::SetMatchTimer(int seconds) {
    Write(seconds);
}

void MatchClock::StartMatchTimer(int totalSeconds, double startTime) {
    matchStartLocalTime_ = startTime;
    timerRunning = true;
    nextTimer_ = startTime + 1;
    matchSecondsLeft = totalSeconds;
    currSecondsValue_ = 0;
    Write(matchSecondsLeft);
}

void MatchClock::AddSeconds(int seconds) {
    matchSecondsLeft += seconds;
    Write(matchSecondsLeft);
}

void MatchClock::Hold(double seconds) {
    // Start and next tick shift together, because Step derives later ticks from the start.
    matchStartLocalTime_ += seconds;
    nextTimer_ += seconds;
}

void MatchClock::Follow(double now, double battleSecondsLeft) {
    if (!timerRunning || battleSecondsLeft < 0) return;
    // The shown seconds stand for the time left until the next tick.
    const double shownLeft =
        matchSecondsLeft > 0 ? matchSecondsLeft - 1 + std::max(0.0, nextTimer_ - now) : 0.0;
    if (std::abs(shownLeft - battleSecondsLeft) <= 1.0) return;
    // Rounds up, then places the next tick at the leftover fraction. At time 100 with 42.3 seconds
    // left it shows 43 and ticks to 42 at 100.3.
    const double whole = std::ceil(battleSecondsLeft);
    matchSecondsLeft = static_cast<int>(whole);
    nextTimer_ = now + (battleSecondsLeft - (whole - 1));
    matchStartLocalTime_ = nextTimer_ - 1;
    currSecondsValue_ = 0;
    Write(matchSecondsLeft);
}

void MatchClock::Step(double now) {
    // At zero the ticks end, but timerRunning stays true until Stop is called.
    if (!timerRunning || matchSecondsLeft <= 0 || now < nextTimer_) return;
    // Counted from the start rather than from now, so late frames add no drift: a start at 10
    // gives ticks due at 11, 12 and 13.
    nextTimer_ = matchStartLocalTime_ + (currSecondsValue_ + 1) + 1;
    --matchSecondsLeft;
    ++currSecondsValue_;
    Write(matchSecondsLeft);
}

}  // namespace ombrel::battleview::hud
