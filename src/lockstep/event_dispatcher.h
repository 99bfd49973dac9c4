#pragma once
// Hands a simulated tick's events to the client, by each class's delivery rule.
//
// A tick may be simulated many times: predicted, rolled back and predicted again, and finally once
// verified, when every player's input for it is final. Synced and verified-only events are
// delivered only from that verified simulation. Every other event is delivered the first time a
// simulation of the tick raises it, recognised afterwards by its key (tick, id, hash), so a
// re-simulation that raises it again stays quiet; the keys of a tick are dropped once it has been
// simulated verified. A callback that throws ends that event's delivery, is logged, and the next
// event is delivered as usual.
//
// The keys live in buckets that are reused, so delivery allocates nothing once warm.

#include <cstdint>
#include <utility>
#include <vector>

#include "lockstep/event.h"

namespace ombrel::lockstep {

class EventDispatcher {
public:
    void Deliver(EventList& events, std::int32_t tick, bool verified, Runner* game);
    // Forgets every key, as when a match is left.
    void Clear();
    // Ticks that still hold keys.
    std::size_t PendingTicks() const { return buckets_.size(); }

private:
    struct Bucket {
        std::int32_t Tick = 0;
        std::vector<std::pair<std::int32_t, std::int32_t>> Keys;
    };
    Bucket& BucketFor(std::int32_t tick);
    void DropThrough(std::int32_t tick);
    static void RaiseContained(Event& event, Runner* game);

    std::vector<Bucket> buckets_;
    std::vector<Bucket> spare_;
};

}  // namespace ombrel::lockstep
