/*
 * Lends out objects built from one template. Build records each object in made_, Take moves one
 * out of idle_ or builds it, and Return checks it against made_ before hiding it and listing it in
 * idle_ again. Both lists hold weak handles, so entries whose object is gone are pruned along the
 * way.
 */
#include "engine/scene/pool.h"

#include <algorithm>

#include "core/log.h"
#include "engine/scene/world.h"

namespace ombrel::engine {

Pool::Pool(World& world, std::string templateName, SceneObject* holder)
    : world_(world), templateName_(std::move(templateName)), holder_(holder) {}

SceneObject& Pool::Holder() {
    // The handle also turns empty when the holder is destroyed, and a new one is then made.
    if (!holder_) {
        SceneObject& holder = world_.Create("Pool " + templateName_);
        holder.SetActive(false);
        holder_ = holder;
    }
    return *holder_;
}

SceneObject& Pool::Build() {
    SceneObject& object = world_.Instantiate(templateName_, &Holder());
    made_.emplace_back(object);
    std::erase_if(made_, [](const Handle<SceneObject>& handle) { return !handle; });
    return object;
}

void Pool::Prewarm(std::size_t count) {
    // Tops up rather than adds: with 2 idle, Prewarm(5) builds 3.
    while (IdleCount() < count) {
        SceneObject& object = Build();
        object.SetActive(false);
        idle_.emplace_back(object);
    }
}

SceneObject& Pool::Take(SceneObject* parent) {
    // An object waiting for destruction still resolves through its handle, so it is filtered out
    // separately.
    std::erase_if(idle_,
                  [](const Handle<SceneObject>& handle) { return !handle || handle->DestroyPending(); });
    SceneObject* object = nullptr;
    if (!idle_.empty()) {
        object = idle_.back().Get();
        idle_.pop_back();
    } else {
        object = &Build();
    }
    object->SetParent(parent, false);
    object->SetActive(true);
    return *object;
}

void Pool::Return(SceneObject& object) {
    const bool ours =
        std::any_of(made_.begin(), made_.end(), [&](const auto& made) { return made == &object; });
    if (!ours) {
        log::Warning("An object was given back to the pool of " + templateName_ +
                     " that it did not come from");
        return;
    }
    // A second Return must not list the object twice, or two Takes would hand out the same one.
    if (std::any_of(idle_.begin(), idle_.end(), [&](const auto& idle) { return idle == &object; })) return;
    object.SetActive(false);
    object.SetParent(&Holder(), false);
    idle_.emplace_back(object);
}

std::size_t Pool::IdleCount() {
    std::erase_if(idle_,
                  [](const Handle<SceneObject>& handle) { return !handle || handle->DestroyPending(); });
    return idle_.size();
}

}  // namespace ombrel::engine
