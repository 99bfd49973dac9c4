#pragma once
// A list of callbacks, each tied to the lifetime of its owner. The game's events (simulation events,
// scene and input notifications, store changes) are all lists of this kind.
//
// Two promises make it safe to use from anywhere:
// - A callback whose owner has ended is never called again; the list forgets it by itself.
// - The list may change while it runs. A callback may add, remove (itself included) or clear; entries
//   added during a run wait for the next run, entries removed during a run are not reached. A
//   callback may also run the list again from inside itself.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "core/lifetime.h"

namespace ombrel {

// Identifies one entry of one list, for removing it before its owner ends.
struct Subscription {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

template <class... Args>
class CallbackList {
public:
    using Function = std::function<void(Args...)>;

    CallbackList() = default;
    CallbackList(const CallbackList&) = delete;
    CallbackList& operator=(const CallbackList&) = delete;

    Subscription Add(const Lifetime& owner, Function function) {
        // Sweeping ended owners only when the list has doubled keeps adding cheap on long-lived lists.
        if (entries_.size() >= sweepAt_) {
            dirty_ = true;
            Purge();
            sweepAt_ = std::max<std::size_t>(8, entries_.size() * 2);
        }
        auto entry = std::make_shared<Entry>(Entry{++lastId_, owner.Watch(), std::move(function), false});
        entries_.push_back(entry);
        return Subscription{entry->id};
    }

    void Remove(Subscription subscription) {
        for (auto& entry : entries_) {
            if (entry->id == subscription.id) Drop(*entry);
        }
        Purge();
    }

    // Removes every entry of one owner, as a component does when it is disabled.
    void Remove(const Lifetime& owner) {
        for (auto& entry : entries_) {
            if (entry->owner.Watches(owner)) Drop(*entry);
        }
        Purge();
    }

    void Clear() {
        for (auto& entry : entries_)
            Drop(*entry);
        Purge();
    }

    // A callback that throws ends this run; the exception goes on to the caller and the list stays
    // consistent for the next run.
    void Invoke(Args... args) {
        ++depth_;
        struct Leave {
            CallbackList& list;
            ~Leave() {
                --list.depth_;
                list.Purge();
            }
        } leave{*this};
        const std::size_t count = entries_.size();
        for (std::size_t i = 0; i < count; ++i) {
            // A copy keeps the function alive while it runs, even if it removes itself.
            std::shared_ptr<Entry> entry = entries_[i];
            if (entry->removed) continue;
            if (!entry->owner.Alive()) {
                Drop(*entry);
                continue;
            }
            entry->function(args...);
        }
    }

    // Callbacks whose owners are still alive.
    std::size_t Count() const {
        std::size_t count = 0;
        for (const auto& entry : entries_)
            count += (!entry->removed && entry->owner.Alive()) ? 1 : 0;
        return count;
    }
    bool Empty() const { return Count() == 0; }

private:
    struct Entry {
        std::uint64_t id;
        LifetimeWatch owner;
        Function function;
        bool removed;
    };

    void Drop(Entry& entry) {
        entry.removed = true;
        dirty_ = true;
    }

    // Entries are only erased when no run is in progress, so indices of a running loop stay valid.
    void Purge() {
        if (depth_ > 0 || !dirty_) return;
        std::erase_if(entries_, [](const std::shared_ptr<Entry>& entry) {
            return entry->removed || !entry->owner.Alive();
        });
        dirty_ = false;
    }

    std::vector<std::shared_ptr<Entry>> entries_;
    std::uint64_t lastId_ = 0;
    int depth_ = 0;
    bool dirty_ = false;
    std::size_t sweepAt_ = 8;
};

}  // namespace ombrel
