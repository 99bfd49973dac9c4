#pragma once
// The world holds everything that lives in scenes: the loaded scenes and their objects, the objects
// kept across scenes, frame time, routines and tweens. It runs the component hooks in frame order
// when the runtime asks, and it is where "nothing outlives its owner" is kept: destruction happens
// at the end of the frame, after which handles, tweens, routines and subscriptions of the destroyed
// things are gone.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/callback_list.h"
#include "engine/input/input.h"
#include "engine/scene/component_types.h"
#include "engine/scene/frame_time.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_file.h"
#include "engine/scene/scene_load.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tweens.h"

namespace ombrel::engine {

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Objects. New objects go into the active scene, or under `parent`.
    SceneObject& Create(std::string name, SceneObject* parent = nullptr);
    // Builds an object from a named template: one defined in code, else the file
    // scenes/templates/<name>.xml. Throws AssetError naming the file when it is missing or broken.
    SceneObject& Instantiate(std::string_view templateName, SceneObject* parent = nullptr);
    void DefineTemplate(std::string name, std::function<void(SceneObject& root)> build);
    bool HasTemplate(std::string_view name) const;
    // Moves a root object (or makes it one) into the scene that survives scene loads.
    void KeepAcrossScenes(SceneObject& object);

    // Searches every loaded scene, the kept one last.
    SceneObject* Find(std::string_view nameOrPath, Include include = Include::ActiveOnly) const;
    SceneObject* FindWithTag(std::string_view tag, Include include = Include::ActiveOnly) const;
    std::vector<SceneObject*> FindAllWithTag(std::string_view tag,
                                             Include include = Include::ActiveOnly) const;
    template <class T>
    T* FindFirst(Include include = Include::ActiveOnly) const;
    template <class T>
    std::vector<T*> FindAll(Include include = Include::ActiveOnly) const;

    // Scenes. A scene is read from scenes/<name>.xml. LoadScene reads the file at once (throwing
    // AssetError when it is broken) and swaps scenes at the end of the frame: every scene but the
    // kept one is destroyed, then the new one wakes and enables.
    void LoadScene(std::string_view name);
    std::shared_ptr<SceneLoad> LoadSceneInBackground(std::string_view name, bool additive = false);
    void UnloadScene(std::string_view name);
    // An empty scene made in code; it becomes the active scene.
    Scene& CreateScene(std::string name);
    Scene& ActiveScene() const { return *active_; }
    Scene& KeptScene() const { return *kept_; }
    Scene* GetScene(std::string_view name) const;
    // Raised after a scene has been activated and its objects have woken and enabled.
    CallbackList<Scene&> sceneLoaded;

    ComponentTypes& Types() { return types_; }
    // The frame's input. Pushing a QuitEvent is how the game asks to stop.
    input::Input& Input() { return input_; }
    const input::Input& Input() const { return input_; }

    const FrameTime& Time() const { return time_; }
    void SetTimeScale(float scale);
    void SetFixedDelta(float seconds);
    RoutineRunner& Routines() { return routines_; }
    Tweens& Tweening() { return tweens_; }

    // The frame's phases, run by the runtime in this order.
    void BeginFrame(float unscaledDelta);
    void FixedSteps();
    void Update();
    void LateUpdate();
    void StepTweens();
    void StepRoutines();
    void EndFrame();

    // Destroys every object and scene now, running their hooks; used when the program stops.
    void Clear();

    const Lifetime& Life() const { return life_; }

private:
    friend class SceneObject;
    friend class Component;

    struct TimedDestroy {
        double at;
        Handle<SceneObject> object;
    };
    struct Staged {
        std::unique_ptr<Scene> scene;
        bool additive = false;
        std::shared_ptr<SceneLoad> load;  // set for a background load
        std::string name;
    };

    SceneObject& CreateIn(Scene& scene, std::string name, SceneObject* parent);
    void Register(Component& component);
    void Unregister(Component& component);
    void Refresh(Component& component);
    void Activate(std::span<SceneObject* const> roots);
    void QueueDestroy(SceneObject& object, float delaySeconds);
    void QueueDestroy(Component& component);
    void DestroyNow(SceneObject& object);
    void DestroyNow(Component& component);
    void RunDestroys();
    void DestroyScene(Scene& scene);
    void StartPending();
    void RunStaged();
    void ActivateStaged(Staged staged);
    std::unique_ptr<Scene> Stage(std::string_view name);
    SceneObject& Build(const ObjectData& data, const std::filesystem::path& file, Scene& scene,
                       SceneObject* parent, int depth);
    SceneObject& BuildTemplate(std::string_view name, Scene& scene, SceneObject* parent, int depth);
    void Configure(SceneObject& object, const ComponentData& data, const std::filesystem::path& file);
    const SceneData& TemplateData(std::string_view name);
    void ForEachRoot(const std::function<bool(SceneObject&)>& visit) const;
    template <class Hook>
    void ForEachLive(Hook hook);

    std::vector<std::unique_ptr<Scene>> scenes_;  // the kept scene first
    Scene* kept_ = nullptr;
    Scene* active_ = nullptr;
    ComponentTypes types_;
    input::Input input_;
    std::map<std::string, std::function<void(SceneObject&)>, std::less<>> codeTemplates_;
    std::map<std::string, SceneData, std::less<>> fileTemplates_;
    FrameTime time_;
    double fixedAccumulator_ = 0;
    RoutineRunner routines_{time_};
    Tweens tweens_{time_};
    std::vector<Component*> components_;  // update order; empty slots are compacted at frame end
    std::vector<Handle<Component>> pendingStart_;
    std::vector<Handle<SceneObject>> destroyQueue_;
    std::vector<Handle<Component>> componentDestroyQueue_;
    std::vector<TimedDestroy> timedDestroys_;
    std::vector<Staged> staged_;
    std::vector<std::string> pendingUnloads_;
    int building_ = 0;  // while above 0, new components wait to wake until the whole tree exists
    Lifetime life_;
};

template <class T>
T* World::FindFirst(Include include) const {
    T* found = nullptr;
    ForEachRoot([&](SceneObject& root) {
        found = root.GetInChildren<T>(include);
        return found == nullptr;
    });
    return found;
}

template <class T>
std::vector<T*> World::FindAll(Include include) const {
    std::vector<T*> found;
    ForEachRoot([&](SceneObject& root) {
        for (T* match : root.GetAllInChildren<T>(include))
            found.push_back(match);
        return true;
    });
    return found;
}

}  // namespace ombrel::engine
