#include "engine/scene/world.h"

#include <algorithm>
#include <utility>

#include "core/log.h"
#include "engine/asset_error.h"
#include "engine/assets.h"
#include "engine/scene/fields.h"

namespace ombrel::engine {
namespace {

// Deeper nesting than this means a template that contains itself.
constexpr int kMaxTemplateDepth = 32;
// Destroy hooks may destroy more; past this many rounds something destroys and recreates forever.
constexpr int kMaxDestroyRounds = 64;
// A long stall (a debugger, a dragged window) must not turn into a burst of fixed steps.
constexpr int kMaxFixedStepsPerFrame = 8;

std::string SceneFileName(std::string_view name) { return "scenes/" + std::string(name) + ".xml"; }
std::string TemplateFileName(std::string_view name) { return "scenes/templates/" + std::string(name) + ".xml"; }

}  // namespace

World::World() {
    scenes_.push_back(std::make_unique<Scene>("KeptAcrossScenes"));
    kept_ = scenes_.back().get();
    scenes_.push_back(std::make_unique<Scene>(""));
    active_ = scenes_.back().get();
}

World::~World() {
    Clear();
    life_.End();
}

void World::Clear() {
    for (auto& staged : staged_) DestroyScene(*staged.scene);
    staged_.clear();
    for (int round = 0; round < kMaxDestroyRounds; ++round) {
        bool any = false;
        for (auto& scene : scenes_) {
            any = any || scene->RootCount() > 0;
            DestroyScene(*scene);
        }
        RunDestroys();
        if (!any) break;
    }
    kept_->unloading_ = false;
    scenes_.erase(scenes_.begin() + 1, scenes_.end());
    scenes_.push_back(std::make_unique<Scene>(""));
    active_ = scenes_.back().get();
    timedDestroys_.clear();
    pendingStart_.clear();
}

// Objects and components -------------------------------------------------------------------------

SceneObject& World::CreateIn(Scene& scene, std::string name, SceneObject* parent) {
    auto object = std::make_unique<SceneObject>(*this, parent ? parent->GetScene() : scene, std::move(name));
    SceneObject& created = *object;
    if (parent) {
        parent->Adopt(std::move(object), parent->ChildCount());
    } else {
        scene.roots_.push_back(std::move(object));
    }
    return created;
}

SceneObject& World::Create(std::string name, SceneObject* parent) { return CreateIn(*active_, std::move(name), parent); }

void World::Register(Component& component) {
    component.slot_ = static_cast<int>(components_.size());
    components_.push_back(&component);
}

void World::Unregister(Component& component) {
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
    const bool live = component.enabled_ && component.woken_ && component.object_->ActiveInHierarchy();
    if (live && !component.live_) {
        component.live_ = true;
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
    for (SceneObject* root : roots) root->CollectComponents(components);
    std::vector<LifetimeWatch> watches;
    for (Component* component : components) watches.push_back(component->Life().Watch());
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
    std::unique_ptr<SceneObject> owned = object.Detach();
    owned->SetScene(*kept_);
    kept_->roots_.push_back(std::move(owned));
}

// Templates --------------------------------------------------------------------------------------

void World::DefineTemplate(std::string name, std::function<void(SceneObject& root)> build) {
    codeTemplates_[std::move(name)] = std::move(build);
}

bool World::HasTemplate(std::string_view name) const {
    if (codeTemplates_.find(name) != codeTemplates_.end()) return true;
    if (fileTemplates_.find(name) != fileTemplates_.end()) return true;
    if (!Assets::IsSafeName(name)) return false;
    std::error_code error;
    return std::filesystem::exists(Assets::Resolve(TemplateFileName(name)), error);
}

const SceneSpec& World::TemplateSpec(std::string_view name) {
    auto found = fileTemplates_.find(name);
    if (found != fileTemplates_.end()) return found->second;
    if (!Assets::IsSafeName(name)) throw AssetError(std::string(name), "not a valid template name");
    SceneSpec spec = ReadTemplateFile(Assets::Resolve(TemplateFileName(name)));
    return fileTemplates_.emplace(std::string(name), std::move(spec)).first->second;
}

SceneObject& World::BuildTemplate(std::string_view name, Scene& scene, SceneObject* parent, int depth) {
    if (depth > kMaxTemplateDepth) {
        throw AssetError(TemplateFileName(name), "templates nest too deeply; does one contain itself?");
    }
    if (auto code = codeTemplates_.find(name); code != codeTemplates_.end()) {
        const std::size_t slash = name.rfind('/');
        SceneObject& root = CreateIn(scene, std::string(name.substr(slash == std::string_view::npos ? 0 : slash + 1)), parent);
        try {
            code->second(root);
        } catch (...) {
            DestroyNow(root);
            throw;
        }
        return root;
    }
    const SceneSpec& spec = TemplateSpec(name);
    return Build(spec.objects.front(), spec.file, scene, parent, depth + 1);
}

SceneObject& World::Instantiate(std::string_view templateName, SceneObject* parent) {
    ++building_;
    SceneObject* root = nullptr;
    try {
        root = &BuildTemplate(templateName, *active_, parent, 0);
    } catch (...) {
        --building_;
        throw;
    }
    --building_;
    if (building_ == 0) {
        SceneObject* roots[] = {root};
        Activate(roots);
    }
    return *root;
}

// Building from data -----------------------------------------------------------------------------

SceneObject& World::Build(const ObjectSpec& spec, const std::filesystem::path& file, Scene& scene, SceneObject* parent,
                          int depth) {
    SceneObject* object = nullptr;
    if (!spec.templateName.empty()) {
        object = &BuildTemplate(spec.templateName, scene, parent, depth);
        if (!spec.name.empty()) object->SetName(spec.name);
    } else {
        object = &CreateIn(scene, spec.name, parent);
    }
    try {
        if (spec.templateName.empty() || spec.hasTag) object->SetTag(spec.tag);
        if (spec.templateName.empty() || spec.hasLayer) object->SetLayer(spec.layer);
        if (spec.templateName.empty() || spec.hasActive) object->active_ = spec.active;
        if (spec.templateName.empty() || spec.hasPosition) object->SetLocalPosition(spec.position);
        if (spec.templateName.empty() || spec.hasRotation) object->SetLocalEulerAngles(spec.rotation);
        if (spec.templateName.empty() || spec.hasScale) object->SetLocalScale(spec.scale);
        for (const ComponentSpec& component : spec.components) Configure(*object, component, file);
        for (const ObjectSpec& child : spec.children) Build(child, file, scene, object, depth);
    } catch (...) {
        DestroyNow(*object);
        throw;
    }
    return *object;
}

void World::Configure(SceneObject& object, const ComponentSpec& spec, const std::filesystem::path& file) {
    std::unique_ptr<Component> made = types_.Make(spec.type);
    if (!made) throw AssetError(file, spec.line, "unknown component type \"" + spec.type + "\"");
    Component& component = object.Attach(std::move(made));
    const Fields fields(file, spec.line, spec.fields);
    component.Configure(fields);
    const std::vector<std::string> unread = fields.Unread();
    if (!unread.empty()) {
        throw AssetError(file, spec.line, "\"" + spec.type + "\" has no field \"" + unread.front() + "\"");
    }
}

// Finding ----------------------------------------------------------------------------------------

void World::ForEachRoot(const std::function<bool(SceneObject&)>& visit) const {
    for (std::size_t pass = 0; pass < 2; ++pass) {
        for (const auto& scene : scenes_) {
            if ((scene.get() == kept_) != (pass == 1)) continue;
            for (std::size_t i = 0; i < scene->RootCount(); ++i) {
                if (!visit(scene->Root(i))) return;
            }
        }
    }
}

SceneObject* World::Find(std::string_view nameOrPath, Include include) const {
    for (std::size_t pass = 0; pass < 2; ++pass) {
        for (const auto& scene : scenes_) {
            if ((scene.get() == kept_) != (pass == 1)) continue;
            if (SceneObject* found = scene->Find(nameOrPath, include)) return found;
        }
    }
    return nullptr;
}

std::vector<SceneObject*> World::FindAllWithTag(std::string_view tag, Include include) const {
    std::vector<SceneObject*> found;
    std::vector<SceneObject*> stack;
    ForEachRoot([&](SceneObject& root) {
        stack.push_back(&root);
        while (!stack.empty()) {
            SceneObject* object = stack.back();
            stack.pop_back();
            if (include == Include::ActiveOnly && !object->ActiveSelf()) continue;
            if (object->Tag() == tag) found.push_back(object);
            for (std::size_t i = object->ChildCount(); i-- > 0;) stack.push_back(&object->Child(i));
        }
        return true;
    });
    return found;
}

SceneObject* World::FindWithTag(std::string_view tag, Include include) const {
    std::vector<SceneObject*> all = FindAllWithTag(tag, include);
    return all.empty() ? nullptr : all.front();
}

// Scenes -----------------------------------------------------------------------------------------

Scene* World::GetScene(std::string_view name) const {
    for (const auto& scene : scenes_) {
        if (scene.get() != kept_ && scene->Name() == name) return scene.get();
    }
    return nullptr;
}

Scene& World::CreateScene(std::string name) {
    scenes_.push_back(std::make_unique<Scene>(std::move(name)));
    active_ = scenes_.back().get();
    return *active_;
}

std::unique_ptr<Scene> World::Stage(std::string_view name) {
    if (!Assets::IsSafeName(name)) throw AssetError(std::string(name), "not a valid scene name");
    const SceneSpec spec = ReadSceneFile(Assets::Resolve(SceneFileName(name)));
    auto scene = std::make_unique<Scene>(std::string(name));
    ++building_;
    try {
        for (const ObjectSpec& object : spec.objects) Build(object, spec.file, *scene, nullptr, 0);
    } catch (...) {
        --building_;
        DestroyScene(*scene);
        throw;
    }
    --building_;
    return scene;
}

void World::LoadScene(std::string_view name) {
    std::unique_ptr<Scene> scene = Stage(name);
    // A later request replaces an earlier one of the same frame.
    for (auto& staged : staged_) {
        if (!staged.load) DestroyScene(*staged.scene);
    }
    std::erase_if(staged_, [](const Staged& staged) { return !staged.load; });
    staged_.push_back(Staged{std::move(scene), false, nullptr, std::string(name)});
}

std::shared_ptr<SceneLoad> World::LoadSceneInBackground(std::string_view name, bool additive) {
    auto load = std::make_shared<SceneLoad>(std::string(name));
    load->additive_ = additive;
    staged_.push_back(Staged{nullptr, additive, load, std::string(name)});
    return load;
}

void World::UnloadScene(std::string_view name) { pendingUnloads_.emplace_back(name); }

void World::DestroyScene(Scene& scene) {
    scene.unloading_ = true;
    while (scene.RootCount() > 0) DestroyNow(scene.Root(scene.RootCount() - 1));
}

void World::ActivateStaged(Staged staged) {
    if (!staged.additive) {
        for (auto& scene : scenes_) {
            if (scene.get() != kept_) DestroyScene(*scene);
        }
        std::erase_if(scenes_, [&](const auto& scene) { return scene.get() != kept_; });
        active_ = nullptr;
    }
    Scene& scene = *staged.scene;
    scenes_.push_back(std::move(staged.scene));
    if (!active_) active_ = &scene;
    std::vector<SceneObject*> roots;
    for (std::size_t i = 0; i < scene.RootCount(); ++i) roots.push_back(&scene.Root(i));
    Activate(roots);
    if (staged.load) {
        staged.load->progress_ = 1;
        staged.load->done_ = true;
    }
    sceneLoaded.Invoke(scene);
}

// Background loads are read in the frame after they are asked for, then wait for permission.
void World::RunStaged() {
    std::vector<Staged> ready;
    for (auto it = staged_.begin(); it != staged_.end();) {
        if (it->load && !it->scene) {
            try {
                it->scene = Stage(it->name);
                it->load->progress_ = 0.9f;
            } catch (const std::exception& error) {
                it->load->error_ = error.what();
                it->load->done_ = true;
                log::Error(std::string("Could not load the scene: ") + error.what());
                it = staged_.erase(it);
                continue;
            }
        }
        if (!it->load || it->load->allowActivation_) {
            ready.push_back(std::move(*it));
            it = staged_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& staged : ready) ActivateStaged(std::move(staged));
}

// Destruction ------------------------------------------------------------------------------------

void World::QueueDestroy(SceneObject& object, float delaySeconds) {
    if (delaySeconds > 0) {
        timedDestroys_.push_back(TimedDestroy{time_.time + delaySeconds, object});
        return;
    }
    object.destroyPending_ = true;
    destroyQueue_.emplace_back(object);
}

void World::QueueDestroy(Component& component) { componentDestroyQueue_.emplace_back(component); }

void World::DestroyNow(SceneObject& object) {
    const Handle<SceneObject> handle(object);
    std::vector<Component*> components;
    object.CollectComponents(components);
    std::vector<LifetimeWatch> watches;
    for (Component* component : components) {
        component->destroying_ = true;
        watches.push_back(component->Life().Watch());
    }
    object.destroyPending_ = true;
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
    component.life_.End();
    Unregister(component);
    object.components_.erase(found);
}

void World::RunDestroys() {
    for (int round = 0; round < kMaxDestroyRounds; ++round) {
        if (destroyQueue_.empty() && componentDestroyQueue_.empty()) return;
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

void World::SetTimeScale(float scale) { time_.scale = std::max(scale, 0.0f); }

void World::SetFixedDelta(float seconds) {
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
        if (!component || component->started_ || !component->live_ || component->destroying_) continue;
        component->started_ = true;
        component->OnStart();
    }
}

void World::FixedSteps() {
    StartPending();
    fixedAccumulator_ += time_.delta;
    int steps = 0;
    while (fixedAccumulator_ >= time_.fixedDelta && steps < kMaxFixedStepsPerFrame) {
        fixedAccumulator_ -= time_.fixedDelta;
        ++steps;
        ForEachLive([](Component& component) { component.OnFixedStep(); });
    }
    if (steps == kMaxFixedStepsPerFrame) fixedAccumulator_ = 0;
}

void World::Update() {
    StartPending();
    ForEachLive([](Component& component) { component.OnUpdate(); });
}

void World::LateUpdate() {
    ForEachLive([](Component& component) { component.OnLateUpdate(); });
}

void World::StepTweens() { tweens_.Step(); }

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
    for (const std::string& name : std::exchange(pendingUnloads_, {})) {
        if (Scene* scene = GetScene(name)) {
            DestroyScene(*scene);
            std::erase_if(scenes_, [&](const auto& owned) { return owned.get() == scene; });
            if (scenes_.size() == 1) scenes_.push_back(std::make_unique<Scene>(""));
            if (active_ == scene) active_ = scenes_.back().get();
        }
    }
    RunStaged();
    RunDestroys();
    std::erase(components_, nullptr);
    for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->slot_ = static_cast<int>(i);
}

}  // namespace ombrel::engine
