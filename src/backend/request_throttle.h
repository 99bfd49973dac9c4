#pragma once
// Holds back a repeated operation: a second call of the same operation within 0.4 s of its last
// accepted one is dropped without trace. Times are the frame's start, kept as whole nanoseconds,
// so a call exactly 0.4 s later is accepted without floating-point doubt. A refused call does not
// move the stored time, so calls every 0.3 s go through every second time.

#include <chrono>
#include <map>
#include <string>
#include <string_view>

namespace ombrel::backend {

class RequestThrottle {
public:
    static constexpr std::chrono::milliseconds kInterval{400};

    bool Accept(std::string_view operation, std::chrono::nanoseconds now);

private:
    std::map<std::string, std::chrono::nanoseconds, std::less<>> lastAccepted_;
};

}  // namespace ombrel::backend
