#pragma once
// One of a kind: a component that the rest of the game reaches through its type, `T::Find()`,
// rather than through a reference handed down. It holds the place from its wake to its end.
//
// Two rules for a second copy, since the game meets both: a service kept across scenes (the
// no-connection overlay, the audio) lets the first copy stay and removes the newcomer, which a
// second visit to the start scene brings along; a screen of a scene that loads again hands the
// place to the newest copy, the one the player is about to see.

#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

#include <string>

namespace ombrel::engine {

template <typename T>
class Singleton {
public:
    // The one in service, none before it wakes or after it ends.
    static T* Find() { return instance_; }

protected:
    Singleton() = default;
    ~Singleton() = default;
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

    // The first copy stays: false, and this copy's object on its way out, when another serves.
    bool TakePlace() {
        if (instance_ && instance_ != Self()) {
            Self()->Object().Destroy();
            return false;
        }
        instance_ = Self();
        return true;
    }
    // The newest copy serves.
    void ReplaceInPlace() { instance_ = Self(); }
    // For the holder's OnDestroy; a copy that never served leaves the place alone.
    void LeavePlace() {
        if (instance_ == Self()) instance_ = nullptr;
    }
    // Survives scene loads: taken out of its parent and kept with the objects that stay.
    void SurviveSceneLoads() {
        SceneObject& object = Self()->Object();
        if (object.Parent()) object.SetParent(nullptr);
        Self()->GetWorld().KeepAcrossScenes(object);
    }

    // The one in service; else one of the loaded scenes, shown or hidden; else a new object named
    // `name` that carries a new one, kept across scene loads when `survive` is set.
    static T& FindOrCreate(World& world, const std::string& name, bool survive) {
        if (instance_) return *instance_;
        if (T* found = world.FindFirst<T>(Include::Hidden)) return *(instance_ = found);
        SceneObject& object = world.Create(name);
        if (survive) world.KeepAcrossScenes(object);
        T& made = object.Add<T>();
        instance_ = &made;
        return made;
    }

private:
    T* Self() { return static_cast<T*>(this); }
    static inline T* instance_ = nullptr;
};

}  // namespace ombrel::engine
