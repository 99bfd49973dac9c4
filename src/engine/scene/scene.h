#pragma once
// A scene: the root objects loaded from one scene file (or made in code), living together until the
// scene is unloaded. The world also keeps one scene of its own for objects kept across scenes.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/scene_object.h"

namespace ombrel::engine {

class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    std::size_t RootCount() const { return roots_.size(); }
    SceneObject& Root(std::size_t index) const { return *roots_.at(index); }

    // True while the scene is being torn down, so that destroy hooks can skip what only makes sense
    // in play (a unit's death explosion, for one).
    bool Unloading() const { return unloading_; }

    // An object by name, or by a path of names from a root ("Canvas/Panel/Button").
    SceneObject* Find(std::string_view nameOrPath, Include include = Include::ActiveOnly) const;

private:
    friend class World;
    friend class SceneObject;

    std::string name_;
    std::vector<std::unique_ptr<SceneObject>> roots_;
    bool unloading_ = false;
};

}  // namespace ombrel::engine
