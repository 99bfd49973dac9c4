/*
 * Accepts a name's first call by storing its time, and later ones only once the interval since
 * that stored time has passed.
 */
#include "backend/request_throttle.h"

namespace ombrel::backend {

bool RequestThrottle::Accept(std::string_view operation, std::chrono::nanoseconds now) {
    auto found = lastAccepted_.find(operation);
    if (found == lastAccepted_.end()) {
        lastAccepted_.emplace(std::string(operation), now);
        return true;
    }
    if (now - found->second < kInterval) return false;
    found->second = now;
    return true;
}

}  // namespace ombrel::backend
