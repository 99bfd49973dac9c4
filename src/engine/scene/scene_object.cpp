/*
 * Keeps the object tree, its poses and its activity. A parent, or the scene for a root, owns its
 * objects through unique_ptr, while parent_ is a plain pointer back up. Only local poses are
 * stored; world poses are worked out from the parent chain on request, so moving a parent needs no
 * update below it. Changes of activity reach components through RefreshLive and World::Refresh,
 * except while the world is building. Destruction is queued with the world.
 */
#include "engine/scene/scene_object.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include "engine/scene/scene.h"
#include "engine/scene/world.h"

namespace ombrel::engine {
namespace {

// Roll about z, then pitch about x, then yaw about y.
glm::quat FromEuler(glm::vec3 degrees) {
    const glm::vec3 r = glm::radians(degrees);
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

float Wrap360(float degrees) {
    // fmod keeps the sign of its input, so -450 becomes -90 here and 270 below.
    float wrapped = std::fmod(degrees, 360.0f);
    return wrapped < 0 ? wrapped + 360.0f : wrapped;
}

// The inverse of FromEuler, with angles in [0, 360).
glm::vec3 ToEuler(glm::quat q) {
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // m = Ry * Rx * Rz; column-major: m[column][row].
    const float sinPitch = std::clamp(-m[2][1], -1.0f, 1.0f);
    const float pitch = std::asin(sinPitch);
    float yaw, roll;
    if (std::abs(sinPitch) < 0.99999f) {
        yaw = std::atan2(m[2][0], m[2][2]);
        roll = std::atan2(m[0][1], m[1][1]);
    } else {
        // With pitch at about 90 or -90 degrees, yaw and roll turn about the same axis and can't
        // be told apart. Roll is set to 0 and yaw takes up both: pitch 90, yaw 30, roll 10 reads
        // back as yaw 20.
        yaw = std::atan2(-m[0][2], m[0][0]);
        roll = 0;
    }
    const glm::vec3 degrees = glm::degrees(glm::vec3(pitch, yaw, roll));
    return {Wrap360(degrees.x), Wrap360(degrees.y), Wrap360(degrees.z)};
}

}  // namespace

SceneObject::SceneObject(World& world, Scene& scene, std::string name)
    : world_(world), scene_(&scene), name_(std::move(name)) {}

SceneObject::~SceneObject() {
    life_.End();
    // Children go first, so that nothing below refers to a parent that is already half gone.
    children_.clear();
    // Components are unregistered while they still exist; none is freed until the loop is over.
    for (auto& component : components_) {
        component->life_.End();
        world_.Unregister(*component);
    }
    components_.clear();
}

bool SceneObject::ActiveInHierarchy() const {
    for (const SceneObject* object = this; object; object = object->parent_) {
        if (!object->active_) return false;
    }
    return true;
}

void SceneObject::SetActive(bool active) {
    if (active_ == active) return;
    active_ = active;
    // While the world is building only the flag changes, and no refresh is started here.
    if (!world_.building_) RefreshLive();
}

void SceneObject::CollectComponents(std::vector<Component*>& out) const {
    for (const auto& component : components_)
        out.push_back(component.get());
    for (const auto& child : children_)
        child->CollectComponents(out);
}

void SceneObject::RefreshLive() {
    // Works on a snapshot, because hooks may change the component and child lists. A component
    // added by a hook isn't in it, but Attach refreshes that one itself.
    std::vector<Component*> components;
    CollectComponents(components);
    std::vector<LifetimeWatch> watches;
    watches.reserve(components.size());
    for (Component* component : components)
        watches.push_back(component->Life().Watch());
    // A hook may destroy or deactivate what follows it; the watches tell which are still there.
    for (std::size_t i = 0; i < components.size(); ++i) {
        if (watches[i].Alive()) world_.Refresh(*components[i]);
    }
}

Component& SceneObject::Attach(std::unique_ptr<Component> owned) {
    Component& component = *owned;
    // The back pointer is set before Register and Refresh, so that both can reach the object from
    // the component.
    component.object_ = this;
    components_.push_back(std::move(owned));
    world_.Register(component);
    if (!world_.building_) world_.Refresh(component);
    return component;
}

void SceneObject::DestroyComponent(Component& component) {
    world_.QueueDestroy(component);
}

void SceneObject::Destroy(float delaySeconds) {
    world_.QueueDestroy(*this, delaySeconds);
}

// Hands over the only owning pointer, so dropping the result destroys the object and its subtree.
// The object must be in its parent's or scene's list, since the search result is used unchecked.
// scene_ stays set, which SetParent relies on when it makes the object a root.
std::unique_ptr<SceneObject> SceneObject::Detach() {
    auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
    auto found =
        std::find_if(siblings.begin(), siblings.end(), [&](const auto& s) { return s.get() == this; });
    // Moved out before the erase, which would otherwise destroy the object.
    std::unique_ptr<SceneObject> self = std::move(*found);
    siblings.erase(found);
    parent_ = nullptr;
    return self;
}

void SceneObject::SetScene(Scene& scene) {
    scene_ = &scene;
    for (auto& child : children_)
        child->SetScene(scene);
}

void SceneObject::Adopt(std::unique_ptr<SceneObject> child, std::size_t index) {
    child->parent_ = this;
    // The whole subtree takes the new scene, because a root finds its siblings through scene_.
    child->SetScene(*scene_);
    index = std::min(index, children_.size());
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), std::move(child));
}

bool SceneObject::IsDescendantOf(const SceneObject& ancestor) const {
    for (const SceneObject* object = parent_; object; object = object->parent_) {
        if (object == &ancestor) return true;
    }
    return false;
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPose) {
    // Moving an object under itself or a descendant would make a cycle of owners cut off from the
    // scene, so such a call does nothing.
    if (parent == parent_ || parent == this || (parent && parent->IsDescendantOf(*this))) return;
    // Activity and world pose depend on the old parent, so they are read before Detach.
    const bool wasActive = ActiveInHierarchy();
    const glm::vec3 position = Position();
    const glm::quat rotation = Rotation();
    const glm::vec3 scale = LossyScale();
    std::unique_ptr<SceneObject> self = Detach();
    if (parent) {
        parent->Adopt(std::move(self), parent->children_.size());
    } else {
        scene_->roots_.push_back(std::move(self));
    }
    if (keepWorldPose) {
        SetPosition(position);
        SetRotation(rotation);
        const glm::vec3 parentScale = parent ? parent->LossyScale() : glm::vec3(1);
        // Divides out the new parent's scale per axis: a world scale of 6 under a parent of 2
        // gives 3. An axis where the parent has 0 keeps the world scale undivided.
        localScale_ = glm::vec3(parentScale.x != 0 ? scale.x / parentScale.x : scale.x,
                                parentScale.y != 0 ? scale.y / parentScale.y : scale.y,
                                parentScale.z != 0 ? scale.z / parentScale.z : scale.z);
    }
    if (wasActive != ActiveInHierarchy() && !world_.building_) RefreshLive();
}

std::size_t SceneObject::SiblingIndex() const {
    const auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) return i;
    }
    return 0;
}

void SceneObject::SetSiblingIndex(std::size_t index) {
    auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
    const std::size_t from = SiblingIndex();
    // The index is the place in the finished list: moving A in A B C D to 2 first leaves B C D,
    // then gives B C A D. The list holds at least this object, so size() - 1 can't wrap around.
    index = std::min(index, siblings.size() - 1);
    std::unique_ptr<SceneObject> self = std::move(siblings[from]);
    siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(from));
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
}

void SceneObject::SetAsLastSibling() {
    const auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
    SetSiblingIndex(siblings.size() - 1);
}

void SceneObject::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

SceneObject* SceneObject::FindChild(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    // Siblings may share a name: if the first match lacks the rest of the path, the next one is
    // tried. Inactive children count too.
    for (const auto& child : children_) {
        if (child->name_ != head) continue;
        if (slash == std::string_view::npos) return child.get();
        if (SceneObject* found = child->FindChild(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

SceneObject* SceneObject::FindDescendant(std::string_view name) const {
    // Direct children are checked before going deeper, so a near match wins over one inside an
    // earlier sibling. Below that, each child's subtree is searched in full before the next.
    for (const auto& child : children_) {
        if (child->name_ == name) return child.get();
    }
    for (const auto& child : children_) {
        if (SceneObject* found = child->FindDescendant(name)) return found;
    }
    return nullptr;
}

void SceneObject::SetLocalRotation(glm::quat rotation) {
    localRotation_ = glm::normalize(rotation);
    localEuler_ = ToEuler(localRotation_);
}

void SceneObject::SetLocalEulerAngles(glm::vec3 degrees) {
    // The angles are kept as given, so 450 reads back as 450 although the rotation equals that of
    // 90.
    localEuler_ = degrees;
    localRotation_ = FromEuler(degrees);
}

glm::mat4 SceneObject::LocalMatrix() const {
    // The rightmost factor acts first: scale, then rotation, then translation. Unrotated, with
    // scale 2 and position x = 5, local x = 1 lands on 7.
    return glm::translate(glm::mat4(1), localPosition_) * glm::mat4_cast(localRotation_) *
           glm::scale(glm::mat4(1), localScale_);
}

glm::mat4 SceneObject::WorldMatrix() const {
    return parent_ ? parent_->WorldMatrix() * LocalMatrix() : LocalMatrix();
}

glm::vec3 SceneObject::Position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void SceneObject::SetPosition(glm::vec3 position) {
    // The parent's scale counts too: under an unrotated parent at x = 10 with scale 2, world x =
    // 14 is stored as 2.
    localPosition_ = parent_ ? parent_->InverseTransformPoint(position) : position;
}

glm::quat SceneObject::Rotation() const {
    return parent_ ? parent_->Rotation() * localRotation_ : localRotation_;
}

void SceneObject::SetRotation(glm::quat rotation) {
    SetLocalRotation(parent_ ? glm::inverse(parent_->Rotation()) * rotation : rotation);
}

void SceneObject::SetEulerAngles(glm::vec3 degrees) {
    if (!parent_) {
        // A root keeps the angles as given; under a parent they pass through a quaternion and are
        // read back by ToEuler.
        SetLocalEulerAngles(degrees);
        return;
    }
    SetRotation(FromEuler(degrees));
}

glm::vec3 SceneObject::LossyScale() const {
    // Multiplies axis by axis and ignores rotation, so it is only an approximation when a rotated
    // child sits under an unevenly scaled parent.
    return parent_ ? parent_->LossyScale() * localScale_ : localScale_;
}

void SceneObject::LookAt(glm::vec3 point, glm::vec3 up) {
    const glm::vec3 forward = point - Position();
    if (glm::length(forward) < 1e-6f) return;
    const glm::vec3 f = glm::normalize(forward);
    glm::vec3 r = glm::cross(up, f);
    // Looking along `up` leaves no sideways direction, so the world's z axis stands in for it.
    if (glm::length(r) < 1e-6f) r = glm::cross(glm::vec3(0, 0, 1), f);
    r = glm::normalize(r);
    const glm::vec3 u = glm::cross(f, r);
    // The columns are the images of x, y and z, so Forward() then yields f.
    SetRotation(glm::quat_cast(glm::mat3(r, u, f)));
}

glm::quat SceneObject::RotationFromEuler(glm::vec3 degrees) {
    return FromEuler(degrees);
}

glm::vec3 SceneObject::TransformPoint(glm::vec3 local) const {
    return glm::vec3(WorldMatrix() * glm::vec4(local, 1));
}

glm::vec3 SceneObject::InverseTransformPoint(glm::vec3 world) const {
    return glm::vec3(glm::inverse(WorldMatrix()) * glm::vec4(world, 1));
}

}  // namespace ombrel::engine
