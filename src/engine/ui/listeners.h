#pragma once
// The actions bound to a widget event. Screens add and replace them freely, also from inside one
// of them (a row's click that rebinds its own button): a call runs over a snapshot, and an action
// removed meanwhile is skipped rather than run or freed while running.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace ombrel::ui {

template <typename... Args>
class Listeners {
public:
    using Action = std::function<void(Args...)>;

    Listeners() = default;
    Listeners(const Listeners&) = delete;
    Listeners& operator=(const Listeners&) = delete;
    // An owner torn down in the middle of a call silences the actions not yet run.
    ~Listeners() { Clear(); }

    // Returns an id that Remove takes.
    std::uint32_t Add(Action action) {
        entries_.push_back({++lastId_, std::make_shared<Entry>(Entry{std::move(action), true})});
        return lastId_;
    }

    // Drops every action and binds this one alone: the usual "replace the click" of list rows.
    std::uint32_t Set(Action action) {
        Clear();
        return Add(std::move(action));
    }

    void Remove(std::uint32_t id) {
        std::erase_if(entries_, [&](auto& e) {
            if (e.first != id) return false;
            e.second->live = false;
            return true;
        });
    }

    void Clear() {
        for (auto& e : entries_) e.second->live = false;
        entries_.clear();
    }

    bool Empty() const { return entries_.empty(); }
    std::size_t Size() const { return entries_.size(); }

    void operator()(Args... args) const {
        if (entries_.empty()) return;
        std::vector<std::shared_ptr<Entry>> snapshot;
        snapshot.reserve(entries_.size());
        for (const auto& e : entries_) snapshot.push_back(e.second);
        for (const auto& entry : snapshot) {
            if (entry->live) entry->action(args...);
        }
    }

private:
    struct Entry {
        Action action;
        bool live;
    };
    std::vector<std::pair<std::uint32_t, std::shared_ptr<Entry>>> entries_;
    std::uint32_t lastId_ = 0;
};

}  // namespace ombrel::ui
