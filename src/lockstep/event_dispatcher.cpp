/*
 * Walks a tick's events newest first, raising those that are due and remembering the keys of those
 * not bound to a verified run. Each tick with keys has one bucket; emptied buckets go to a spare
 * list and keep their memory for later ticks.
 */
#include "lockstep/event_dispatcher.h"

#include <algorithm>
#include <exception>
#include <string>

#include "core/log.h"

namespace ombrel::lockstep {

void EventDispatcher::Deliver(EventList& events, std::int32_t tick, bool verified, Runner* game) {
    // Callbacks see the frame's own objects, stamped with the tick.
    for (Event* event = events.head_; event != nullptr; event = event->next_) {
        event->tick_ = tick;
        // An event bound to verified runs leaves no key: it is skipped in a prediction and raised
        // in every verified pass.
        if (event->Delivery() != EventDelivery::OncePerKey) {
            if (verified) RaiseContained(*event, game);
            continue;
        }
        Bucket& bucket = BucketFor(tick);
        const std::pair<std::int32_t, std::int32_t> key{event->Id(), event->Hash()};
        if (std::find(bucket.Keys.begin(), bucket.Keys.end(), key) != bucket.Keys.end()) continue;
        // Recorded before the raise, since a callback that reached this dispatcher could move the
        // buckets and leave `bucket` dangling.
        bucket.Keys.push_back(key);
        RaiseContained(*event, game);
    }
    if (verified) DropThrough(tick);
}

void EventDispatcher::Clear() {
    for (Bucket& bucket : buckets_) {
        bucket.Keys.clear();
        spare_.push_back(std::move(bucket));
    }
    buckets_.clear();
}

EventDispatcher::Bucket& EventDispatcher::BucketFor(std::int32_t tick) {
    for (Bucket& bucket : buckets_) {
        if (bucket.Tick == tick) return bucket;
    }
    if (spare_.empty()) {
        buckets_.emplace_back();
    } else {
        buckets_.push_back(std::move(spare_.back()));
        spare_.pop_back();
    }
    buckets_.back().Tick = tick;
    return buckets_.back();
}

void EventDispatcher::DropThrough(std::int32_t tick) {
    for (std::size_t i = 0; i < buckets_.size();) {
        // The last bucket fills the gap, so `i` stays put to test that one too. With ticks 5, 8
        // and 7 held, dropping through 7 leaves only 8.
        if (buckets_[i].Tick <= tick) {
            buckets_[i].Keys.clear();
            spare_.push_back(std::move(buckets_[i]));
            buckets_[i] = std::move(buckets_.back());
            buckets_.pop_back();
        } else {
            ++i;
        }
    }
}

void EventDispatcher::RaiseContained(Event& event, Runner* game) {
    try {
        event.Raise(game);
    } catch (const std::exception& error) {
        log::Error("A callback of event " + std::to_string(event.Id()) + " failed: " + error.what());
    } catch (...) {
        log::Error("A callback of event " + std::to_string(event.Id()) + " failed with an unknown exception");
    }
}

}  // namespace ombrel::lockstep
