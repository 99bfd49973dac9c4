#include "battleview/hud/match_clock.h"

#include "battleview/hud/hud_format.h"
#include "engine/ui/label.h"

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
    matchStartLocalTime_ += seconds;
    nextTimer_ += seconds;
}

void MatchClock::Step(double now) {
    if (!timerRunning || matchSecondsLeft <= 0 || now < nextTimer_) return;
    nextTimer_ = matchStartLocalTime_ + (currSecondsValue_ + 1) + 1;
    --matchSecondsLeft;
    ++currSecondsValue_;
    Write(matchSecondsLeft);
}

}  // namespace ombrel::battleview::hud
