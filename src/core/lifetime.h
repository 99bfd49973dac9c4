#pragma once
// A lifetime is the one idea behind "nothing outlives its owner". Whatever can own a callback, a
// tween, a routine or a reply (a scene object, a component, a screen, a service) carries a Lifetime;
// whatever it hands work to keeps only a LifetimeWatch, which turns false the moment the owner ends.
// Nobody has to remember to unsubscribe: work whose owner is gone is skipped and dropped.

#include <memory>
#include <utility>

namespace ombrel {

class LifetimeWatch;

class Lifetime {
public:
    Lifetime() : alive_(std::make_shared<bool>(true)) {}
    ~Lifetime() { End(); }
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;

    // Ends the lifetime early; every watch sees it at once. Ending twice is harmless.
    void End() {
        if (alive_) *alive_ = false;
    }
    bool Alive() const { return alive_ && *alive_; }
    LifetimeWatch Watch() const;

    // Two watches or lifetimes are the same owner when they share this key.
    const void* Key() const { return alive_.get(); }

private:
    std::shared_ptr<bool> alive_;
};

class LifetimeWatch {
public:
    LifetimeWatch() = default;
    bool Alive() const { return alive_ && *alive_; }
    const void* Key() const { return alive_.get(); }
    bool Watches(const Lifetime& owner) const { return Key() == owner.Key(); }

private:
    friend class Lifetime;
    explicit LifetimeWatch(std::shared_ptr<const bool> alive) : alive_(std::move(alive)) {}
    std::shared_ptr<const bool> alive_;
};

inline LifetimeWatch Lifetime::Watch() const {
    return LifetimeWatch(alive_);
}

// Wraps a function so that calling it does nothing once its owner has ended: the form every reply
// callback takes, so that an answer arriving after its screen is gone is simply dropped.
template <class F>
auto Tie(const Lifetime& owner, F function) {
    return [watch = owner.Watch(), function = std::move(function)](auto&&... args) mutable {
        if (watch.Alive()) function(std::forward<decltype(args)>(args)...);
    };
}

}  // namespace ombrel
