#pragma once
// Binds the battle's entities to their views. Each frame, after the battle has stepped and its
// events have been delivered, it walks the newest frame of the runner: an entity with a view
// template and no view gets one, made from the template the entity names ("PREFABS/" + the card
// id for units and turrets, "SkillBuffFX" and "SkillDamageFX" for lasting skills); a view whose
// entity is gone is removed, with its death explosion. Projectiles have no view.
//
// Views follow their entities smoothly: the board point (x, y) is the world point (x, 0, y) and
// the heading is the simulation's rotation turned the other way (its angles run counter-clockwise
// seen from above, the world's yaw clockwise). A view eases toward its entity's pose instead of
// jumping to it, so ticks that come in bursts and corrections after a rollback glide rather than
// teleport; a view far from its entity (a new one, or one the correction moved across the board)
// snaps.
//
// The kinds of view are checked: a unit entity whose template carries no unit view, or a turret
// entity without a turret view (a peer naming a card of the wrong type), is treated as having no
// view at all.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "sim/battle_enums.h"
#include "sim/entity_ref.h"

namespace ombrel::lockstep {
class Runner;
}

namespace ombrel::sim {
class Frame;
}

namespace ombrel::battleview {

class Unit;

struct EntityRefLess {
    bool operator()(const sim::EntityRef& a, const sim::EntityRef& b) const {
        if (a._type != b._type) return a._type < b._type;
        if (a._index != b._index) return a._index < b._index;
        return a._version < b._version;
    }
};

class EntityViewUpdater : public engine::Component {
public:
    // How quickly a view closes on its entity's pose, per second, and the distance beyond which
    // it jumps: enough to hide a 60 Hz tick stepping at 25 frames a second, little enough that a
    // runner's walk still looks like the battle's.
    static constexpr float kFollowRate = 18;
    static constexpr float kSnapDistance = 3;

    // The updater of the running battle scene, if any.
    static EntityViewUpdater* Find(engine::World& world);

    // The battle whose frames the views follow; none stops following (views stay as they are).
    void Bind(const lockstep::Runner* runner);
    const lockstep::Runner* Runner() const { return runner_; }
    // The device's own player, as the runner reports it.
    std::optional<int> LocalPlayer() const;

    // The view object bound to an entity, or none (not made yet, already gone, or no view).
    engine::SceneObject* GetView(sim::EntityRef entity) const;
    template <class T>
    T* GetViewAs(sim::EntityRef entity) const;
    // The newest frame of the bound battle, or none.
    const sim::Frame* NewestFrame() const;
    // Whether the entity lives in the newest frame, or in the verified one (which no correction
    // will change).
    bool EntityExists(sim::EntityRef entity) const;
    bool EntityExistsVerified(sim::EntityRef entity) const;
    // Whether the entity has a view or will get one: it lives, names a template, and its view
    // could be made. Events waiting for the view of any other entity wait in vain.
    bool ViewExpected(sim::EntityRef entity) const;
    std::int32_t VerifiedTick() const;
    // The state the newest frame gives a unit or turret.
    std::optional<sim::E_UnitState> EntityState(sim::EntityRef entity) const;
    std::size_t ViewCount() const { return views_.size(); }
    // Every bound view, by entity.
    std::vector<std::pair<sim::EntityRef, engine::SceneObject*>> Views() const;

    // Template names by the id the battle stores; filled from the unit catalogue when bound.
    void RegisterTemplateName(const std::string& name, const std::string& guid);
    std::optional<std::string> TemplateName(std::int32_t id) const;

    // Builds, binds and places views now; runs by itself after every frame's updates.
    void Sync();

    // Where a view is made when its entity appears; the default makes it from its template.
    std::function<engine::SceneObject*(const std::string& templateName, sim::EntityRef entity)> makeView;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnLateUpdate() override;

private:
    struct Bound {
        engine::Handle<engine::SceneObject> object;
        std::int32_t templateId = 0;
        std::int32_t owner = 0;
        bool placed = false;
    };
    struct Seen {
        sim::EntityRef ref;
        std::int32_t templateId;
        std::int32_t owner;
        glm::vec3 position;
        float yaw;
        int health;
        int maxHealth;
    };

    void Collect(const sim::Frame& frame, std::vector<Seen>& seen) const;
    engine::SceneObject* Make(const Seen& entity);
    void Place(Bound& bound, const Seen& entity, float dt);
    void Remove(Bound& bound, bool died);
    void FillNamesFromCatalogue();

    const lockstep::Runner* runner_ = nullptr;
    std::map<sim::EntityRef, Bound, EntityRefLess> views_;
    std::unordered_map<std::int32_t, std::string> names_;
    std::vector<Seen> seen_;
    std::map<std::int32_t, bool> refused_;  // templates that could not be built, logged once
};

template <class T>
T* EntityViewUpdater::GetViewAs(sim::EntityRef entity) const {
    engine::SceneObject* object = GetView(entity);
    return object != nullptr ? object->template Get<T>() : nullptr;
}

}  // namespace ombrel::battleview
