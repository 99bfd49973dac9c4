#pragma once
// A pool of objects built from one template: effects and list rows are taken and given back rather
// than built and destroyed each time. A returned object is hidden under the pool's holder; an
// object that was destroyed while out (with its scene, say) is simply forgotten.

#include <cstddef>
#include <string>
#include <vector>

#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"

namespace ombrel::engine {

class World;

class Pool {
public:
    // The holder is where idle objects wait; by default a hidden root object of the active scene.
    Pool(World& world, std::string templateName, SceneObject* holder = nullptr);
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

    // Builds `count` objects ahead of need.
    void Prewarm(std::size_t count);
    // An idle object (or a new one), active, under `parent`.
    SceneObject& Take(SceneObject* parent = nullptr);
    // Hides the object and keeps it for the next Take. Objects of other pools are refused.
    void Return(SceneObject& object);

    std::size_t IdleCount();
    const std::string& TemplateName() const { return templateName_; }

private:
    SceneObject& Holder();
    SceneObject& Build();

    World& world_;
    std::string templateName_;
    Handle<SceneObject> holder_;
    std::vector<Handle<SceneObject>> idle_;
    std::vector<Handle<SceneObject>> made_;
};

}  // namespace ombrel::engine
