#pragma once
// A tween animates one property from its value when the tween begins to an end value over a
// duration; a delayed call is a tween with nothing to animate; a sequence strings tweens and calls
// together on one timeline.
//
// Each tween belongs to an owner and has a target (the scene object it animates, as a rule). It
// dies with its owner, without running any callback, so a screen destroyed in the middle of its
// own animation leaves nothing behind. When two tweens drive the same property, the one that began
// last wins and the older one is killed.
//
// `Tween` is a small handle. It may outlive the tween: every call on a finished or killed tween does
// nothing.

#include <cstdint>
#include <functional>
#include <memory>

#include "core/lifetime.h"
#include "engine/scene/frame_time.h"
#include "engine/tween/ease.h"

namespace ombrel::engine {

class Tweens;
class SceneObject;
class Component;

// Who a tween belongs to (it dies when they end) and what it is about (for kill and complete by
// target). A component's tweens are about its object.
struct TweenOwner {
    TweenOwner(const SceneObject& object);   // NOLINT: an object is the usual owner
    TweenOwner(const Component& component);  // NOLINT
    TweenOwner(const Lifetime& owner, const void* about = nullptr) : life(&owner), target(about) {}
    // For a target with a weak token of its own (an interface widget): the tween also dies the
    // moment the target does, even while the owner lives on.
    TweenOwner(const Lifetime& owner, const void* about, std::weak_ptr<const void> aboutToken)
        : life(&owner), target(about), guard(std::move(aboutToken)), guarded(true) {}

    const Lifetime* life;
    const void* target;
    std::weak_ptr<const void> guard;
    bool guarded = false;
};

// Names one animatable property of one thing, so that tweens on it can find each other.
struct PropertyKey {
    const void* thing = nullptr;
    std::uint32_t property = 0;

    static constexpr std::uint32_t Name(const char* name) {
        std::uint32_t hash = 2166136261u;  // FNV-1a
        for (; *name; ++name)
            hash = (hash ^ static_cast<unsigned char>(*name)) * 16777619u;
        return hash;
    }
    static constexpr PropertyKey Of(const void* thing, const char* name) { return {thing, Name(name)}; }
    bool operator==(const PropertyKey&) const = default;
};

enum class LoopKind { Restart, Yoyo };

// Whether completing runs the completion callbacks.
enum class Callbacks { Run, Skip };

class Tween {
public:
    Tween() = default;

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // Follows unscaled time, for steps that go on while a replay is paused.
    Tween& SetUnscaled(bool unscaled = true);
    // -1 loops for ever.
    Tween& SetLoops(int loops, LoopKind kind = LoopKind::Restart);
    Tween& OnComplete(std::function<void()> callback);
    Tween& OnUpdate(std::function<void()> callback);

    // Stops where it stands, without callbacks.
    void Kill() const;
    // Jumps to the end, by default running the callbacks it has not yet run.
    void Complete(Callbacks callbacks = Callbacks::Run) const;
    // Neither finished nor killed (it may still be waiting out its delay).
    bool IsActive() const;
    float Duration() const;

    std::uint64_t Id() const { return id_; }

protected:
    friend class Tweens;
    friend class Sequence;
    Tween(Tweens* tweens, LifetimeWatch watch, std::uint64_t id)
        : tweens_(tweens), watch_(std::move(watch)), id_(id) {}
    struct TweenState* Find() const;

    Tweens* tweens_ = nullptr;
    LifetimeWatch watch_;
    std::uint64_t id_ = 0;
};

// A timeline of tweens and calls, played as one tween.
class Sequence : public Tween {
public:
    Sequence() = default;

    // After everything so far.
    Sequence& Append(Tween tween);
    // At the same time as the last appended item.
    Sequence& Join(Tween tween);
    Sequence& Insert(float at, Tween tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float at, std::function<void()> callback);

private:
    friend class Tweens;
    using Tween::Tween;
    Sequence(Tween tween) : Tween(tween) {}  // NOLINT
};

}  // namespace ombrel::engine
