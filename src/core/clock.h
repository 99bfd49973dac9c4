#pragma once
// The one clock that client and server read. Wall time is milliseconds since 1970-01-01 UTC, the
// form the backend's time stamps take; monotonic time drives frames and time-outs and never jumps.
//
// Code asks Clock::Current(). A program runs on the system clock; a test installs a ManualClock with
// ScopedClock and moves it on by a frame, three minutes or a whole season without waiting.

#include <chrono>
#include <cstdint>

namespace ombrel {

class Clock {
public:
    virtual ~Clock() = default;
    virtual std::int64_t UtcMilliseconds() const = 0;
    // Time since an arbitrary start; only differences mean anything.
    virtual std::chrono::nanoseconds Monotonic() const = 0;

    double MonotonicSeconds() const { return std::chrono::duration<double>(Monotonic()).count(); }

    static Clock& Current();
    // Installs a clock for the whole program and returns the one it replaces; nullptr restores the
    // system clock. The clock must outlive its installation.
    static Clock* Install(Clock* clock);
};

class SystemClock final : public Clock {
public:
    std::int64_t UtcMilliseconds() const override;
    std::chrono::nanoseconds Monotonic() const override;
};

// A clock that stands still until it is told to move. Wall and monotonic time move together,
// except through SetUtc, which models the player changing the device's date.
class ManualClock final : public Clock {
public:
    explicit ManualClock(std::int64_t utcMilliseconds = kDefaultStart) : utc_(utcMilliseconds) {}

    std::int64_t UtcMilliseconds() const override;
    std::chrono::nanoseconds Monotonic() const override { return monotonic_; }

    void Advance(std::chrono::nanoseconds step);
    void AdvanceSeconds(double seconds);
    void SetUtc(std::int64_t utcMilliseconds);

    // 2026-01-01 00:00 UTC: a fixed, recent date, so tests read the same on every run.
    static constexpr std::int64_t kDefaultStart = 1767225600000;

private:
    std::int64_t utc_;
    std::chrono::nanoseconds monotonic_{0};
    std::chrono::nanoseconds sinceUtcSet_{0};
};

// Installs a clock for one scope, as tests do, and puts the previous one back.
class ScopedClock {
public:
    explicit ScopedClock(Clock& clock) : previous_(Clock::Install(&clock)) {}
    ~ScopedClock() { Clock::Install(previous_); }
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;

private:
    Clock* previous_;
};

}  // namespace ombrel
