#pragma once
// A component is behaviour attached to a scene object. The world calls its hooks:
//   OnWake      once, when its object is first active (all objects of a scene wake before any starts)
//   OnEnable    each time it becomes active and enabled
//   OnStart     once, before its first update
//   OnFixedStep at the fixed step, before the frame's update
//   OnUpdate, OnLateUpdate  once per frame, in that order
//   OnDisable   each time it stops being active and enabled (also before destruction)
//   OnDestroy   once, when it is destroyed at the end of a frame
// Its lifetime ends when it is destroyed; everything tied to it (tweens, routines, subscriptions,
// replies) ends with it.

#include <string_view>

#include "core/lifetime.h"
#include "engine/scene/frame_time.h"
#include "engine/scene/handle.h"
#include "engine/scene/routine.h"

namespace ombrel::engine {

class SceneObject;
class World;
class Fields;
class Tweens;

class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    SceneObject& Object() const { return *object_; }
    World& GetWorld() const;
    const Lifetime& Life() const { return life_; }

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and its object active in the hierarchy: the state in which its hooks run.
    bool ActiveAndEnabled() const;

    // Designer values from a scene or template file. Every field the file sets must be read here,
    // or the load fails naming the file: a misspelt field is caught at once.
    virtual void Configure(const Fields& fields);

    // Starts a routine owned by this component; it runs at once up to its first wait.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutines();

    const FrameTime& Time() const;
    Tweens& Tweening() const;

protected:
    virtual void OnWake() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnFixedStep() {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class SceneObject;
    friend class World;

    SceneObject* object_ = nullptr;
    Lifetime life_;
    bool enabled_ = true;
    bool woken_ = false;
    bool started_ = false;
    bool live_ = false;  // OnEnable has run without a matching OnDisable
    bool destroying_ = false;
    int slot_ = -1;  // place in the world's update list
};

}  // namespace ombrel::engine
