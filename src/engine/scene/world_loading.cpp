// The world's loading side: templates, building objects from scene and template data, and
// swapping scenes at the end of a frame.

#include <algorithm>
#include <string>

#include "core/log.h"
#include "engine/asset_error.h"
#include "engine/assets.h"
#include "engine/scene/fields.h"
#include "engine/scene/world.h"

namespace ombrel::engine {
namespace {

// Deeper nesting than this means a template that contains itself.
constexpr int kMaxTemplateDepth = 32;

std::string SceneFileName(std::string_view name) {
    return "scenes/" + std::string(name) + ".xml";
}
std::string TemplateFileName(std::string_view name) {
    return "scenes/templates/" + std::string(name) + ".xml";
}

}  // namespace

// Templates --------------------------------------------------------------------------------------

void World::DefineTemplate(std::string name, std::function<void(SceneObject& root)> build) {
    // Defining a name again replaces the earlier builder. BuildTemplate looks here first, so a
    // code template hides a file of the same name.
    codeTemplates_[std::move(name)] = std::move(build);
}

// Checks only that the template can be found. A file that exists but is broken still gives true,
// and Instantiate then throws.
bool World::HasTemplate(std::string_view name) const {
    if (codeTemplates_.find(name) != codeTemplates_.end()) return true;
    if (fileTemplates_.find(name) != fileTemplates_.end()) return true;
    if (!Assets::IsSafeName(name)) return false;
    std::error_code error;
    return std::filesystem::exists(Assets::Resolve(TemplateFileName(name)), error);
}

// Reads each file once and keeps the result. A failed read throws before anything is stored, so
// the next call tries the file again.
const SceneData& World::TemplateData(std::string_view name) {
    auto found = fileTemplates_.find(name);
    if (found != fileTemplates_.end()) return found->second;
    if (!Assets::IsSafeName(name)) throw AssetError(std::string(name), "not a valid template name");
    SceneData data = ReadTemplateFile(Assets::Resolve(TemplateFileName(name)));
    // The reference stays valid while Build loads further templates, because inserting into a
    // std::map does not move its existing entries.
    return fileTemplates_.emplace(std::string(name), std::move(data)).first->second;
}

SceneObject& World::BuildTemplate(std::string_view name, Scene& scene, SceneObject* parent, int depth) {
    // Depth grows by one for each file template entered, not for each child, so a wide or deep
    // plain tree never reaches the limit. Depths 0 to 32 pass and 33 throws.
    if (depth > kMaxTemplateDepth) {
        throw AssetError(TemplateFileName(name), "templates nest too deeply; does one contain itself?");
    }
    if (auto code = codeTemplates_.find(name); code != codeTemplates_.end()) {
        // The object is named after the last part of the path: "ui/button" gives "button", and
        // "button" stays as it is.
        const std::size_t slash = name.rfind('/');
        SceneObject& root = CreateIn(
            scene, std::string(name.substr(slash == std::string_view::npos ? 0 : slash + 1)), parent);
        try {
            code->second(root);
        } catch (...) {
            // The root already belongs to its scene or parent, so it has to be destroyed here or a
            // half-built object would stay behind.
            DestroyNow(root);
            throw;
        }
        return root;
    }
    const SceneData& data = TemplateData(name);
    return Build(data.objects.front(), data.file, scene, parent, depth + 1);
}

SceneObject& World::Instantiate(std::string_view templateName, SceneObject* parent) {
    // Counts nested builds. A code template may call Instantiate itself; that inner call sees the
    // count still above 0 and leaves waking to the outer one.
    ++building_;
    SceneObject* root = nullptr;
    try {
        root = &BuildTemplate(templateName, *active_, parent, 0);
    } catch (...) {
        --building_;
        throw;
    }
    --building_;
    // Only the outermost build activates, once the whole tree exists, so OnWake can find siblings
    // and children that were built later.
    if (building_ == 0) {
        SceneObject* roots[] = {root};
        Activate(roots);
    }
    return *root;
}

// Building from data -----------------------------------------------------------------------------

SceneObject& World::Build(const ObjectData& data, const std::filesystem::path& file, Scene& scene,
                          SceneObject* parent, int depth) {
    SceneObject* object = nullptr;
    // An object that names a template starts as a copy of it, and its own name, if it has one,
    // replaces the template's.
    if (!data.templateName.empty()) {
        object = &BuildTemplate(data.templateName, scene, parent, depth);
        if (!data.name.empty()) object->SetName(data.name);
    } else {
        object = &CreateIn(scene, data.name, parent);
    }
    try {
        // Without a template every value is applied, defaults included. With one, only values the
        // data really gives are applied: if the template has scale 2 and the entry gives just a
        // position, the scale stays 2. Components and children are added to those of the template.
        if (data.templateName.empty() || data.hasTag) object->SetTag(data.tag);
        if (data.templateName.empty() || data.hasLayer) object->SetLayer(data.layer);
        // Written straight to the flag; waking and enabling follow later in Activate, which checks
        // whether the object is active in its hierarchy.
        if (data.templateName.empty() || data.hasActive) object->active_ = data.active;
        if (data.templateName.empty() || data.hasPosition) object->SetLocalPosition(data.position);
        if (data.templateName.empty() || data.hasRotation) object->SetLocalEulerAngles(data.rotation);
        if (data.templateName.empty() || data.hasScale) object->SetLocalScale(data.scale);
        for (const ComponentData& component : data.components)
            Configure(*object, component, file);
        for (const ObjectData& child : data.children)
            Build(child, file, scene, object, depth);
    } catch (...) {
        // Each level removes its own object and rethrows, so a failure deep in the tree takes the
        // whole tree down with it.
        DestroyNow(*object);
        throw;
    }
    return *object;
}

// Attaches the component before configuring it, so its Configure can already rely on its object.
void World::Configure(SceneObject& object, const ComponentData& data, const std::filesystem::path& file) {
    std::unique_ptr<Component> made = types_.Make(data.type);
    if (!made) throw AssetError(file, data.line, "unknown component type \"" + data.type + "\"");
    Component& component = object.Attach(std::move(made));
    const Fields fields(file, data.line, data.fields);
    component.Configure(fields);
    // A field that was not read is an error, which catches misspelled names. A component's
    // Configure must therefore read every field it accepts, even one it then ignores. The error
    // names the first unread field only.
    const std::vector<std::string> unread = fields.Unread();
    if (!unread.empty()) {
        throw AssetError(file, data.line, "\"" + data.type + "\" has no field \"" + unread.front() + "\"");
    }
}

// Finding ----------------------------------------------------------------------------------------

void World::ForEachRoot(const std::function<bool(SceneObject&)>& visit) const {
    // The first pass visits the ordinary scenes in load order and the second the kept scene. A
    // visitor that returns false ends both.
    for (std::size_t pass = 0; pass < 2; ++pass) {
        for (const auto& scene : scenes_) {
            if ((scene.get() == kept_) != (pass == 1)) continue;
            for (std::size_t i = 0; i < scene->RootCount(); ++i) {
                if (!visit(scene->Root(i))) return;
            }
        }
    }
}

// Walks the scenes in the same order as ForEachRoot, so an ordinary scene's match wins over one in
// the kept scene.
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
            // Skips the whole subtree, since the children are never pushed. Checking the object's
            // own flag is enough, because an inactive ancestor would have ended the walk earlier.
            if (include == Include::ActiveOnly && !object->ActiveSelf()) continue;
            if (object->Tag() == tag) found.push_back(object);
            // Pushed last to first so that the first child is popped first; matches come out
            // parent before child, in sibling order.
            for (std::size_t i = object->ChildCount(); i-- > 0;)
                stack.push_back(&object->Child(i));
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
        // The kept scene is never returned, so UnloadScene cannot remove it by name. If several
        // scenes share a name, the earliest in the list is found.
        if (scene.get() != kept_ && scene->Name() == name) return scene.get();
    }
    return nullptr;
}

Scene& World::CreateScene(std::string name) {
    // The scenes already loaded stay; only the target of Create changes.
    scenes_.push_back(std::make_unique<Scene>(std::move(name)));
    active_ = scenes_.back().get();
    return *active_;
}

std::unique_ptr<Scene> World::Stage(std::string_view name) {
    if (!Assets::IsSafeName(name)) throw AssetError(std::string(name), "not a valid scene name");
    const SceneData data = ReadSceneFile(Assets::Resolve(SceneFileName(name)));
    auto scene = std::make_unique<Scene>(std::string(name));
    // Held above 0 for the whole scene so that nothing wakes yet. The scene is not in `scenes_`
    // either, so searches cannot see it until ActivateStaged adds it.
    ++building_;
    try {
        for (const ObjectData& object : data.objects)
            Build(object, data.file, *scene, nullptr, 0);
    } catch (...) {
        --building_;
        DestroyScene(*scene);
        throw;
    }
    --building_;
    return scene;
}

void World::LoadScene(std::string_view name) {
    // Staged before earlier requests are dropped: if this throws, an earlier request still stands.
    std::unique_ptr<Scene> scene = Stage(name);
    // A later request replaces an earlier one of the same frame.
    for (auto& staged : staged_) {
        // Entries with a `load` are background requests and are left alone. The others always hold
        // a scene, because they are pushed only after Stage succeeded.
        if (!staged.load) DestroyScene(*staged.scene);
    }
    std::erase_if(staged_, [](const Staged& staged) { return !staged.load; });
    staged_.push_back(Staged{std::move(scene), false, nullptr, std::string(name)});
}

std::shared_ptr<SceneLoad> World::LoadSceneInBackground(std::string_view name, bool additive) {
    auto load = std::make_shared<SceneLoad>(std::string(name));
    load->additive_ = additive;
    // Only notes the request. The file is read by the next RunStaged, on the thread that runs
    // EndFrame, and a bad name or broken file is reported through the SceneLoad rather than thrown
    // here.
    staged_.push_back(Staged{nullptr, additive, load, std::string(name)});
    return load;
}

void World::UnloadScene(std::string_view name) {
    // Only notes the name; EndFrame looks it up, and a name with no loaded scene is passed over.
    pendingUnloads_.emplace_back(name);
}

void World::DestroyScene(Scene& scene) {
    scene.unloading_ = true;
    // Counts again each time, because destroy hooks may add or remove roots.
    while (scene.RootCount() > 0)
        DestroyNow(scene.Root(scene.RootCount() - 1));
}

void World::ActivateStaged(Staged staged) {
    // The old scenes run their destroy hooks before anything in the new scene wakes. An additive
    // scene leaves them, and the active scene, as they are.
    if (!staged.additive) {
        for (auto& scene : scenes_) {
            if (scene.get() != kept_) DestroyScene(*scene);
        }
        std::erase_if(scenes_, [&](const auto& scene) { return scene.get() != kept_; });
        active_ = nullptr;
    }
    // Taken before the pointer is moved; the scene itself stays where it is, so the reference
    // remains good.
    Scene& scene = *staged.scene;
    scenes_.push_back(std::move(staged.scene));
    if (!active_) active_ = &scene;
    // Copied first, as OnWake may change the scene's root list while Activate is running.
    std::vector<SceneObject*> roots;
    for (std::size_t i = 0; i < scene.RootCount(); ++i)
        roots.push_back(&scene.Root(i));
    Activate(roots);
    if (staged.load) {
        // Set after Activate, so whoever waits on the load sees it done only when the objects have
        // woken.
        staged.load->progress_ = 1;
        staged.load->done_ = true;
    }
    sceneLoaded.Invoke(scene);
}

// Background loads are read in the frame after they are asked for, then wait for permission.
void World::RunStaged() {
    // Ready entries are moved out before any is activated. A hook that asks for another scene then
    // adds to `staged_` without disturbing either loop, and its request waits for the next
    // RunStaged.
    std::vector<Staged> ready;
    for (auto it = staged_.begin(); it != staged_.end();) {
        if (it->load && !it->scene) {
            try {
                it->scene = Stage(it->name);
                // Stays at 0.9 until activation is allowed. The entry keeps its scene, so later
                // frames do not read the file again.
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
    for (auto& staged : ready)
        ActivateStaged(std::move(staged));
}

}  // namespace ombrel::engine
