#pragma once
// How many messages a client may still send: a bucket that holds `burst` messages and refills at
// `perSecond`. A client that outruns it is cut off rather than served at the others' cost.

#include <algorithm>
#include <chrono>

namespace ombrel::server::net {

class MessageBudget {
public:
    using Clock = std::chrono::steady_clock;

    MessageBudget(double burst, double perSecond) : burst_(burst), perSecond_(perSecond), left_(burst) {}

    // Takes one message from the budget; false when none is left.
    bool Spend(Clock::time_point now = Clock::now()) {
        double seconds = std::chrono::duration<double>(now - lastRefill_).count();
        lastRefill_ = now;
        left_ = std::min(burst_, left_ + seconds * perSecond_);
        if (left_ < 1) return false;
        left_ -= 1;
        return true;
    }

private:
    double burst_;
    double perSecond_;
    double left_;
    Clock::time_point lastRefill_ = Clock::now();
};

}  // namespace ombrel::server::net
