/*
 * Looks up scene objects by plain name, searching depth-first through the trees of the roots, or
 * by a path whose first name must be that of a root.
 */
#include "engine/scene/scene.h"

namespace ombrel::engine {
namespace {

SceneObject* FindIn(SceneObject& object, std::string_view name, Include include) {
    // An inactive object cuts off its whole subtree, so testing the object's own flag on the way
    // down amounts to ActiveInHierarchy.
    if (include == Include::ActiveOnly && !object.ActiveSelf()) return nullptr;
    if (object.Name() == name) return &object;
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        if (SceneObject* found = FindIn(object.Child(i), name, include)) return found;
    }
    return nullptr;
}

}  // namespace

SceneObject* Scene::Find(std::string_view nameOrPath, Include include) const {
    const std::size_t slash = nameOrPath.find('/');
    if (slash == std::string_view::npos) {
        for (const auto& root : roots_) {
            if (SceneObject* found = FindIn(*root, nameOrPath, include)) return found;
        }
        return nullptr;
    }
    const std::string_view head = nameOrPath.substr(0, slash);
    for (const auto& root : roots_) {
        if (root->Name() != head) continue;
        SceneObject* found = root->FindChild(nameOrPath.substr(slash + 1));
        // FindChild ignores activity, so the filter is applied to its result.
        if (found && (include == Include::Hidden || found->ActiveInHierarchy())) return found;
    }
    return nullptr;
}

}  // namespace ombrel::engine
