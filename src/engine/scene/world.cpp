/*
 * Carries objects and components from creation through waking, enabling and starting to
 * destruction, and drives their hooks phase by phase. Refresh settles one component's state and
 * queues it for StartPending; the per-frame passes then call hooks on components that are live and
 * started. Requests made through QueueDestroy collect until EndFrame, where RunDestroys works them
 * off, scenes are unloaded or swapped, and the component list is compacted. A hook can destroy the
 * very thing being worked on, so handles or lifetime watches are held across hook calls.
 */
#include "engine/scene/world.h"

#include <algorithm>
#include <utility>

#include "core/log.h"

namespace ombrel::engine {
namespace {

// Destroy hooks may destroy more; past this many rounds something destroys and recreates forever.
constexpr int kMaxDestroyRounds = 64;
// A long stall (a debugger, a dragged window) must not turn into a burst of fixed steps.
constexpr int kMaxFixedStepsPerFrame = 8;

}  // namespace

World::World() {
    // The kept scene must stay at index 0: Clear erases from index 1 on, and EndFrame takes a size
    // of 1 to mean that no other scene is left.
    scenes_.push_back(std::make_unique<Scene>("KeptAcrossScenes"));
    kept_ = scenes_.back().get();
    scenes_.push_back(std::make_unique<Scene>(""));
    active_ = scenes_.back().get();
}

World::~World() {
    // Clear runs hooks, so it comes first, while the world's members and its lifetime are still
    // there.
    Clear();
    life_.End();
}

void World::Clear() {
    // A background load not yet read has no scene to destroy.
    for (auto& staged : staged_) {
        if (staged.scene) DestroyScene(*staged.scene);
    }
    staged_.clear();
    for (int round = 0; round < kMaxDestroyRounds; ++round) {
        bool any = false;
        for (auto& scene : scenes_) {
            // Counted before the scene is emptied, so the loop stops after a round that found no
            // roots, or at the cap.
            any = any || scene->RootCount() > 0;
            DestroyScene(*scene);
        }
        RunDestroys();
        if (!any) break;
    }
    // DestroyScene marked this scene as unloading. Unlike the others it is reused, so the mark has
    // to come off.
    kept_->unloading_ = false;
    scenes_.erase(scenes_.begin() + 1, scenes_.end());
    scenes_.push_back(std::make_unique<Scene>(""));
    active_ = scenes_.back().get();
    timedDestroys_.clear();
    pendingStart_.clear();
}

// Objects and components -------------------------------------------------------------------------

SceneObject& World::CreateIn(Scene& scene, std::string name, SceneObject* parent) {
    // A parent wins over `scene`: the child joins the scene its parent is in.
    auto object = std::make_unique<SceneObject>(*this, parent ? parent->GetScene() : scene, std::move(name));
    SceneObject& created = *object;
    if (parent) {
        parent->Adopt(std::move(object), parent->ChildCount());
    } else {
        scene.roots_.push_back(std::move(object));
    }
    return created;
}

SceneObject& World::Create(std::string name, SceneObject* parent) {
    return CreateIn(*active_, std::move(name), parent);
}

void World::Register(Component& component) {
    component.slot_ = static_cast<int>(components_.size());
    components_.push_back(&component);
}

void World::Unregister(Component& component) {
    // Leaves a hole instead of erasing, so the other slots and the index of a running ForEachLive
    // pass stay right. EndFrame closes the holes.
    if (component.slot_ >= 0) components_[static_cast<std::size_t>(component.slot_)] = nullptr;
    component.slot_ = -1;
}

void World::Refresh(Component& component) {
    if (component.destroying_) return;
    const LifetimeWatch watch = component.Life().Watch();
    if (!component.woken_ && component.object_->ActiveInHierarchy()) {
        component.woken_ = true;
        component.OnWake();
        if (!watch.Alive() || component.destroying_) return;
    }
    // Worked out after OnWake, since that hook may itself have disabled the component or its
    // object.
    const bool live = component.enabled_ && component.woken_ && component.object_->ActiveInHierarchy();
    if (live && !component.live_) {
        component.live_ = true;
        // Enabling, disabling and enabling again before the first start queues the component
        // twice; StartPending skips the second entry because `started_` is set by then.
        if (!component.started_) pendingStart_.emplace_back(component);
        component.OnEnable();
    } else if (!live && component.live_) {
        component.live_ = false;
        component.OnDisable();
    }
}

// Wakes every component under the roots before enabling any of them.
void World::Activate(std::span<SceneObject* const> roots) {
    std::vector<Component*> components;
    for (SceneObject* root : roots)
        root->CollectComponents(components);
    // The list holds raw pointers, so the watches are taken before the first hook runs. Components
    // added by a hook are not in this list.
    std::vector<LifetimeWatch> watches;
    for (Component* component : components)
        watches.push_back(component->Life().Watch());
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component& component = *components[i];
        if (!watches[i].Alive() || component.woken_ || !component.object_->ActiveInHierarchy()) continue;
        component.woken_ = true;
        component.OnWake();
    }
    for (std::size_t i = 0; i < components.size(); ++i) {
        if (watches[i].Alive()) Refresh(*components[i]);
    }
}

void World::KeepAcrossScenes(SceneObject& object) {
    if (&object.GetScene() == kept_ && !object.Parent()) return;
    if (object.Parent()) object.SetParent(nullptr, true);
    // Detach hands over ownership; until the push below, no scene's root list holds the object.
    std::unique_ptr<SceneObject> owned = object.Detach();
    owned->SetScene(*kept_);
    kept_->roots_.push_back(std::move(owned));
}

// Destruction ------------------------------------------------------------------------------------

void World::QueueDestroy(SceneObject& object, float delaySeconds) {
    if (delaySeconds > 0) {
        // Measured in scaled time, so the wait stands still while the scale is 0. A delay of 0.5
        // asked for at time 10 falls due in the first EndFrame whose time is at least 10.5.
        timedDestroys_.push_back(TimedDestroy{time_.time + delaySeconds, object});
        return;
    }
    object.destroyPending_ = true;
    destroyQueue_.emplace_back(object);
}

void World::QueueDestroy(Component& component) {
    componentDestroyQueue_.emplace_back(component);
}

void World::DestroyNow(SceneObject& object) {
    const Handle<SceneObject> handle(object);
    std::vector<Component*> components;
    object.CollectComponents(components);
    std::vector<LifetimeWatch> watches;
    for (Component* component : components) {
        // With this set, Refresh returns at once, so no hook can enable a component again halfway
        // through.
        component->destroying_ = true;
        watches.push_back(component->Life().Watch());
    }
    object.destroyPending_ = true;
    // Every live component is disabled before the first OnDestroy runs, and the memory goes last,
    // so the hooks of one component can still reach its siblings.
    for (std::size_t i = 0; i < components.size(); ++i) {
        if (watches[i].Alive() && components[i]->live_) {
            components[i]->live_ = false;
            components[i]->OnDisable();
        }
    }
    for (std::size_t i = 0; i < components.size(); ++i) {
        if (watches[i].Alive() && components[i]->woken_) components[i]->OnDestroy();
    }
    for (std::size_t i = 0; i < components.size(); ++i) {
        if (watches[i].Alive()) routines_.StopAll(components[i]->Life());
    }
    if (SceneObject* still = handle.Get()) still->Detach().reset();
}

void World::DestroyNow(Component& component) {
    const LifetimeWatch watch = component.Life().Watch();
    component.destroying_ = true;
    if (component.live_) {
        component.live_ = false;
        component.OnDisable();
    }
    if (watch.Alive() && component.woken_) component.OnDestroy();
    if (!watch.Alive()) return;
    routines_.StopAll(component.Life());
    SceneObject& object = *component.object_;
    auto found = std::find_if(object.components_.begin(), object.components_.end(),
                              [&](const auto& owned) { return owned.get() == &component; });
    if (found == object.components_.end()) return;
    // The lifetime ends and the slot is emptied before the erase frees the component; afterwards
    // `component` must not be touched.
    component.life_.End();
    Unregister(component);
    object.components_.erase(found);
}

void World::RunDestroys() {
    for (int round = 0; round < kMaxDestroyRounds; ++round) {
        if (destroyQueue_.empty() && componentDestroyQueue_.empty()) return;
        // Taking the queue out lets hooks queue more while this batch runs; those requests wait
        // for the next round. Something queued twice is destroyed once, as its second handle comes
        // back null.
        std::vector<Handle<SceneObject>> objects = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (const auto& handle : objects) {
            if (SceneObject* object = handle.Get()) DestroyNow(*object);
        }
        std::vector<Handle<Component>> components = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (const auto& handle : components) {
            if (Component* component = handle.Get()) DestroyNow(*component);
        }
    }
    log::Error("Destroy hooks kept destroying objects; the rest waits for the next frame");
}

// Frame phases -----------------------------------------------------------------------------------

void World::SetTimeScale(float scale) {
    time_.scale = std::max(scale, 0.0f);
}

void World::SetFixedDelta(float seconds) {
    // Zero or less keeps the old step. With a step of 0, FixedSteps would use up no time and run
    // to its cap every frame.
    if (seconds > 0) time_.fixedDelta = seconds;
}

void World::BeginFrame(float unscaledDelta) {
    unscaledDelta = std::max(unscaledDelta, 0.0f);
    ++time_.frame;
    time_.unscaledDelta = unscaledDelta;
    time_.delta = unscaledDelta * time_.scale;
    time_.unscaledTime += unscaledDelta;
    time_.time += time_.delta;
}

template <class Hook>
void World::ForEachLive(Hook hook) {
    // Components added during the pass wait for the next frame; destruction never happens mid-pass.
    const std::size_t count = components_.size();
    // Goes by index, because a hook that adds components can make the vector reallocate.
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = components_[i];
        if (component && component->live_ && component->started_ && !component->destroying_) hook(*component);
    }
}

void World::StartPending() {
    std::vector<Handle<Component>> pending = std::move(pendingStart_);
    pendingStart_.clear();
    for (const auto& handle : pending) {
        Component* component = handle.Get();
        // A component disabled before its start is dropped here; Refresh queues it again when it
        // is next enabled.
        if (!component || component->started_ || !component->live_ || component->destroying_) continue;
        component->started_ = true;
        component->OnStart();
    }
}

void World::FixedSteps() {
    StartPending();
    fixedAccumulator_ += time_.delta;
    int steps = 0;
    // With a step of 0.25 and 0.625 gathered, two steps run and 0.125 stays for the next frame.
    while (fixedAccumulator_ >= time_.fixedDelta && steps < kMaxFixedStepsPerFrame) {
        fixedAccumulator_ -= time_.fixedDelta;
        ++steps;
        ForEachLive([](Component& component) { component.OnFixedStep(); });
    }
    // At the cap the rest is dropped: with a step of 0.25, a stall of 5 seconds asks for 20 steps,
    // runs 8 and forgets the other 12.
    if (steps == kMaxFixedStepsPerFrame) fixedAccumulator_ = 0;
}

void World::Update() {
    StartPending();
    ForEachLive([](Component& component) { component.OnUpdate(); });
}

void World::LateUpdate() {
    ForEachLive([](Component& component) { component.OnLateUpdate(); });
}

void World::StepTweens() {
    tweens_.Step();
}

void World::StepRoutines() {
    routines_.Step();
    routines_.StepEndOfFrame();
}

void World::EndFrame() {
    std::vector<TimedDestroy> due;
    std::erase_if(timedDestroys_, [&](TimedDestroy& timed) {
        if (timed.at > time_.time) return false;
        due.push_back(std::move(timed));
        return true;
    });
    for (auto& timed : due) {
        if (SceneObject* object = timed.object.Get()) QueueDestroy(*object, 0);
    }
    RunDestroys();
    // The list is swapped out first, so an unload requested by a destroy hook waits for the next
    // frame.
    for (const std::string& name : std::exchange(pendingUnloads_, {})) {
        if (Scene* scene = GetScene(name)) {
            DestroyScene(*scene);
            std::erase_if(scenes_, [&](const auto& owned) { return owned.get() == scene; });
            // Adds an empty scene when only the kept one is left, so the fallback below never
            // makes the kept scene active.
            if (scenes_.size() == 1) scenes_.push_back(std::make_unique<Scene>(""));
            if (active_ == scene) active_ = scenes_.back().get();
        }
    }
    RunStaged();
    RunDestroys();
    // Safe to renumber here because no ForEachLive pass is running. The erase keeps the update
    // order, and each slot must match its new index for Unregister to work.
    std::erase(components_, nullptr);
    for (std::size_t i = 0; i < components_.size(); ++i)
        components_[i]->slot_ = static_cast<int>(i);
}

}  // namespace ombrel::engine
