#pragma once
// A list of callbacks that may be changed while it runs.
//
// A callback added during a run is first called by the next run; one removed during a run is not
// called if it had not been reached yet. Removal only marks the entry; the list compacts itself
// when the outermost run ends, so nested runs and removals from inside a callback are safe.
// Subscribing returns a token that removes the callback when it is destroyed, so a subscriber
// that goes away takes its callback with it.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <utility>

namespace ombrel::lockstep {

class CallbackToken {
public:
    CallbackToken() = default;
    explicit CallbackToken(std::function<void()> remove) : remove_(std::move(remove)) {}
    CallbackToken(CallbackToken&& other) noexcept : remove_(std::exchange(other.remove_, nullptr)) {}
    CallbackToken& operator=(CallbackToken&& other) noexcept {
        if (this != &other) {
            Reset();
            remove_ = std::exchange(other.remove_, nullptr);
        }
        return *this;
    }
    CallbackToken(const CallbackToken&) = delete;
    CallbackToken& operator=(const CallbackToken&) = delete;
    ~CallbackToken() { Reset(); }

    // Removes the callback now.
    void Reset() {
        if (remove_) std::exchange(remove_, nullptr)();
    }
    bool Active() const { return static_cast<bool>(remove_); }

private:
    std::function<void()> remove_;
};

template <class... Args>
class CallbackList {
public:
    using Callback = std::function<void(Args...)>;

    CallbackList() = default;
    CallbackList(const CallbackList&) = delete;
    CallbackList& operator=(const CallbackList&) = delete;

    [[nodiscard]] CallbackToken Add(Callback callback) {
        const std::uint64_t id = nextId_++;
        entries_.push_back(Entry{id, std::move(callback), true});
        return CallbackToken([this, id] { Remove(id); });
    }

    // Calls every callback present when the run began, in the order they were added.
    void Invoke(Args... args) {
        ++depth_;
        struct Leave {
            CallbackList& list;
            ~Leave() {
                if (--list.depth_ == 0) list.Compact();
            }
        } leave{*this};
        const std::size_t count = entries_.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (!entries_[i].Alive) continue;
            // Entries live in a deque, so a callback that adds to the list does not move itself.
            entries_[i].Call(args...);
        }
    }

    bool Empty() const {
        for (const Entry& entry : entries_) {
            if (entry.Alive) return false;
        }
        return true;
    }
    std::size_t Size() const {
        std::size_t alive = 0;
        for (const Entry& entry : entries_) alive += entry.Alive ? 1 : 0;
        return alive;
    }

private:
    struct Entry {
        std::uint64_t Id;
        Callback Call;
        bool Alive;
    };

    void Remove(std::uint64_t id) {
        for (Entry& entry : entries_) {
            if (entry.Id == id) entry.Alive = false;
        }
        if (depth_ == 0) Compact();
    }
    void Compact() { std::erase_if(entries_, [](const Entry& entry) { return !entry.Alive; }); }

    std::deque<Entry> entries_;
    std::uint64_t nextId_ = 1;
    int depth_ = 0;
};

}  // namespace ombrel::lockstep
