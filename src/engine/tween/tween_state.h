#pragma once
// The inside of one running tween or sequence. Only the tween files see it.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/lifetime.h"
#include "engine/tween/tween.h"

namespace ombrel::engine {

struct TweenState {
    struct Item {
        double at = 0;
        std::unique_ptr<TweenState> tween;  // or else a callback
        std::function<void()> callback;
        bool called = false;
    };

    std::uint64_t id = 0;
    LifetimeWatch owner;
    std::weak_ptr<const void> guard;
    bool guarded = false;
    const void* target = nullptr;
    PropertyKey key;
    std::function<void()> begin;
    std::function<void(float)> apply;
    std::function<void()> onComplete;
    std::function<void()> onUpdate;
    float duration = 0;
    float delay = 0;
    Ease ease = Ease::OutQuad;
    TimeKind time = TimeKind::Scaled;
    int loops = 1;
    LoopKind loopKind = LoopKind::Restart;
    double startTime = 0;
    bool begun = false;
    bool finished = false;
    bool killed = false;
    bool inSequence = false;

    bool isSequence = false;
    std::vector<Item> items;
    double lastStart = 0;  // where the last appended item began, for Join

    bool OwnerAlive() const { return owner.Alive() && (!guarded || !guard.expired()); }
    bool Live() const { return !finished && !killed && OwnerAlive(); }
    // Time from the end of the delay to the end of the last loop; endless loops count once.
    double Length() const {
        // Sequences play once.
        return isSequence ? SequenceLength() : duration * (loops > 0 ? loops : 1);
    }
    double SequenceLength() const {
        double length = 0;
        for (const Item& item : items) {
            const double end = item.at + (item.tween ? item.tween->delay + item.tween->Length() : 0.0);
            if (end > length) length = end;
        }
        return length;
    }
};

}  // namespace ombrel::engine
