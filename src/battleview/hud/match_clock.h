#pragma once
// The match clock of the HUD's top panel: a local display driven by the frame time, counting down
// in whole seconds from the match start. Tick k falls on the first frame at or after start + k
// seconds, at most one tick a frame, so a long frame delays the following ticks until they catch
// up. The battle alone decides overtime and the end; the clock only shows them.

namespace ombrel::ui {
class Label;
}

namespace ombrel::battleview::hud {

class MatchClock {
public:
    explicit MatchClock(ui::Label* text = nullptr) : text_(text) {}

    void SetMatchTimer(int seconds);
    void StartMatchTimer(int totalSeconds, double startTime);
    void AddSeconds(int seconds);
    void Stop() { timerRunning = false; }
    // Once a frame with the engine time (which follows the time scale).
    void Step(double now);
    // The clock stands still for `seconds` (the battle was held meanwhile).
    void Hold(double seconds);
    // Keeps a running clock with the battle, which has `battleSecondsLeft` of its current period
    // left: a clock more than a second away (frames too long for the engine's time to follow, a
    // device catching up after a stall) is set to the battle's seconds at once, and ticks on from
    // there. Closer than that it keeps its own pace.
    void Follow(double now, double battleSecondsLeft);

    // Read by the bots: they act only while the clock runs and watch the seconds left.
    bool timerRunning = false;
    int matchSecondsLeft = 0;

private:
    void Write(int seconds) const;

    ui::Label* text_;
    double matchStartLocalTime_ = 0;
    int currSecondsValue_ = 0;
    double nextTimer_ = 0;
};

}  // namespace ombrel::battleview::hud
