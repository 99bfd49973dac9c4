#pragma once
// A scene object: a named, tagged place in a hierarchy with a 3D pose and a set of components.
//
// Axes are left-handed with y up: x right, z forward. Euler angles are degrees; a rotation (pitch,
// yaw, roll) = (x, y, z) turns by roll about z, then pitch about x, then yaw about y, so a positive
// pitch looks down and a positive yaw turns from z toward x.
//
// Objects are created and destroyed only through the world. Destroy() takes effect at the end of the
// frame; hold objects across frames through Handle<SceneObject>.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/lifetime.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace ombrel::engine {

class Scene;
class World;

// Whether a search also looks at objects that are not active in the hierarchy.
enum class Include { ActiveOnly, Hidden };

class SceneObject {
public:
    SceneObject(World& world, Scene& scene, std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    // A layer is a bit index 0..31, for raycast masks and cameras.
    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool ActiveSelf() const { return active_; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    // Hierarchy.
    SceneObject* Parent() const { return parent_; }
    std::size_t ChildCount() const { return children_.size(); }
    SceneObject& Child(std::size_t index) const { return *children_.at(index); }
    // Moves the object under another parent (nullptr: to the root of its scene). By default it
    // keeps its world pose, as when a dragged card is lifted above the bar.
    void SetParent(SceneObject* parent, bool keepWorldPose = true);
    std::size_t SiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    bool IsDescendantOf(const SceneObject& ancestor) const;
    // A child by name, or a descendant by path of names separated by '/'.
    SceneObject* FindChild(std::string_view path) const;
    // The first descendant of that name at any depth, hidden ones included.
    SceneObject* FindDescendant(std::string_view name) const;

    // Pose relative to the parent.
    glm::vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(glm::vec3 position) { localPosition_ = position; }
    glm::quat LocalRotation() const { return localRotation_; }
    void SetLocalRotation(glm::quat rotation);
    // The angles last set, or angles read back from the rotation when it was set otherwise.
    glm::vec3 LocalEulerAngles() const { return localEuler_; }
    void SetLocalEulerAngles(glm::vec3 degrees);
    glm::vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(glm::vec3 scale) { localScale_ = scale; }

    // Pose in the world.
    glm::mat4 LocalMatrix() const;
    glm::mat4 WorldMatrix() const;
    glm::vec3 Position() const;
    void SetPosition(glm::vec3 position);
    glm::quat Rotation() const;
    void SetRotation(glm::quat rotation);
    void SetEulerAngles(glm::vec3 degrees);
    glm::vec3 LossyScale() const;
    glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }
    // Turns the object so that its forward axis points at a world point, keeping `up` up.
    void LookAt(glm::vec3 point, glm::vec3 up = glm::vec3(0, 1, 0));
    glm::vec3 TransformPoint(glm::vec3 local) const;
    glm::vec3 InverseTransformPoint(glm::vec3 world) const;
    // The rotation that SetLocalEulerAngles(degrees) gives.
    static glm::quat RotationFromEuler(glm::vec3 degrees);

    // Components.
    template <class T, class... Args>
    T& Add(Args&&... args);
    template <class T>
    T* Get() const;
    template <class T>
    T* GetInChildren(Include include = Include::ActiveOnly) const;
    template <class T>
    T* GetInParent() const;
    template <class T>
    std::vector<T*> GetAllInChildren(Include include = Include::ActiveOnly) const;
    std::span<const std::unique_ptr<Component>> Components() const { return components_; }
    // Destroys one component at the end of the frame.
    void DestroyComponent(Component& component);

    // Destroys the object and its children at the end of this frame, or after `delaySeconds` of
    // scaled time. Its handles then resolve to nothing.
    void Destroy(float delaySeconds = 0);
    bool DestroyPending() const { return destroyPending_; }

    const Lifetime& Life() const { return life_; }
    World& GetWorld() const { return world_; }
    Scene& GetScene() const { return *scene_; }

private:
    friend class World;
    friend class Scene;
    friend class Component;

    Component& Attach(std::unique_ptr<Component> component);
    void RefreshLive();  // runs enable or disable hooks after a change of activity
    void CollectComponents(std::vector<Component*>& out) const;
    std::unique_ptr<SceneObject> Detach();
    void Adopt(std::unique_ptr<SceneObject> child, std::size_t index);
    void SetScene(Scene& scene);
    template <class T>
    void Collect(std::vector<T*>& found, Include include, bool first) const;

    World& world_;
    Scene* scene_;
    std::string name_;
    std::string tag_;
    int layer_ = 0;
    bool active_ = true;
    bool destroyPending_ = false;
    SceneObject* parent_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    glm::vec3 localPosition_{0};
    glm::quat localRotation_{1, 0, 0, 0};
    glm::vec3 localEuler_{0};
    glm::vec3 localScale_{1};
    Lifetime life_;
};

template <class T, class... Args>
T& SceneObject::Add(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "only components can be added to scene objects");
    return static_cast<T&>(Attach(std::make_unique<T>(std::forward<Args>(args)...)));
}

template <class T>
T* SceneObject::Get() const {
    for (const auto& component : components_) {
        if (component->destroying_) continue;
        if (auto* found = dynamic_cast<T*>(component.get())) return found;
    }
    return nullptr;
}

template <class T>
void SceneObject::Collect(std::vector<T*>& found, Include include, bool first) const {
    if (include == Include::ActiveOnly && !active_) return;
    for (const auto& component : components_) {
        if (component->destroying_) continue;
        if (auto* match = dynamic_cast<T*>(component.get())) {
            found.push_back(match);
            if (first) return;
        }
    }
    for (const auto& child : children_) {
        child->Collect(found, include, first);
        if (first && !found.empty()) return;
    }
}

template <class T>
T* SceneObject::GetInChildren(Include include) const {
    if (include == Include::ActiveOnly && !ActiveInHierarchy()) return nullptr;
    std::vector<T*> found;
    Collect(found, include, true);
    return found.empty() ? nullptr : found.front();
}

template <class T>
std::vector<T*> SceneObject::GetAllInChildren(Include include) const {
    std::vector<T*> found;
    if (include == Include::ActiveOnly && !ActiveInHierarchy()) return found;
    Collect(found, include, false);
    return found;
}

template <class T>
T* SceneObject::GetInParent() const {
    for (const SceneObject* object = this; object; object = object->parent_) {
        if (T* found = object->Get<T>()) return found;
    }
    return nullptr;
}

}  // namespace ombrel::engine
