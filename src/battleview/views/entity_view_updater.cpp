/*
 * Turns the entities of a simulation frame into scene objects once per late update. Sync gathers
 * the live entities into a flat list with Collect, builds missing views through Make, moves them
 * with Place and hands the leftovers to Remove. View lookups read the map that Sync maintains, so
 * they answer as of its last run, while the existence and state queries read the runner's current
 * frames. Template ids resolve through a name table that is filled on enabling and again on
 * binding.
 */
#include "battleview/views/entity_view_updater.h"

#include <cmath>
#include <exception>

#include "battleview/battle_context.h"
#include "battleview/fx/skill_fx.h"
#include "battleview/views/turret.h"
#include "battleview/views/unit.h"
#include "battleview/views/unit_view_factory.h"
#include "core/log.h"
#include "data/unit_db.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "lockstep/asset_database.h"
#include "lockstep/runner.h"
#include "sim/frame.h"

namespace ombrel::battleview {

namespace {

// The raw value counts 65536ths, so a raw 98304 gives 1.5.
float ToFloat(lockstep::FP value) {
    return static_cast<float>(value.Raw()) / 65536.0f;
}

glm::vec3 BoardToWorld(const lockstep::FPVector2& p) {
    return {ToFloat(p.X), 0, ToFloat(p.Y)};
}

// Takes radians and returns degrees with the sign flipped: a quarter turn of about 1.5708 becomes
// a yaw of -90.
float YawOf(lockstep::FP rotation) {
    return -glm::degrees(ToFloat(rotation));
}

// One cached updater for the whole process, which is why Find checks that it belongs to the world
// asked about.
engine::Handle<EntityViewUpdater> current;

}  // namespace

EntityViewUpdater* EntityViewUpdater::Find(engine::World& world) {
    if (EntityViewUpdater* found = current.Get(); found != nullptr && &found->GetWorld() == &world)
        return found;
    // Hidden objects are searched too. A search that finds nothing leaves the cache empty, so the
    // next call searches again.
    EntityViewUpdater* found = world.FindFirst<EntityViewUpdater>(engine::Include::Hidden);
    current = found;
    return found;
}

void EntityViewUpdater::OnEnable() {
    current = this;
    // emplace keeps a name already stored under the id, whereas RegisterTemplateName overwrites
    // it.
    names_.emplace(lockstep::AssetDatabase::IdForGuid("SkillBuffFX"), "SkillBuffFX");
    names_.emplace(lockstep::AssetDatabase::IdForGuid("SkillDamageFX"), "SkillDamageFX");
    FillNamesFromCatalogue();
}

void EntityViewUpdater::OnDisable() {
    // Another updater may have been enabled since and taken the cache; its entry must survive this
    // one being disabled.
    if (current.Get() == this) current.Reset();
}

void EntityViewUpdater::Bind(const lockstep::Runner* runner) {
    runner_ = runner;
    // The catalogue may not have been there on enabling, so the table is filled again; repeating
    // it only rewrites the same ids.
    FillNamesFromCatalogue();
}

std::optional<int> EntityViewUpdater::LocalPlayer() const {
    // With no battle bound, the device counts as player 0.
    if (runner_ == nullptr) return 0;
    return runner_->LocalPlayer();
}

void EntityViewUpdater::FillNamesFromCatalogue() {
    const data::UnitDB* units = BattleContext::Current().units;
    if (units == nullptr) return;
    for (const auto& unit : units->UnitsData())
        RegisterTemplateName("PREFABS/" + unit.ID, unit.ID);
}

void EntityViewUpdater::RegisterTemplateName(const std::string& name, const std::string& guid) {
    names_[lockstep::AssetDatabase::IdForGuid(guid)] = name;
}

std::optional<std::string> EntityViewUpdater::TemplateName(std::int32_t id) const {
    const auto found = names_.find(id);
    if (found == names_.end()) return std::nullopt;
    return found->second;
}

engine::SceneObject* EntityViewUpdater::GetView(sim::EntityRef entity) const {
    const auto found = views_.find(entity);
    // Null has two causes: the entity has no entry, or its entry holds no object because the view
    // could not be made or is gone.
    return found == views_.end() ? nullptr : found->second.object.Get();
}

const sim::Frame* EntityViewUpdater::NewestFrame() const {
    // There is no frame before the runner has started, so callers must handle null.
    if (runner_ == nullptr || !runner_->Started()) return nullptr;
    return &static_cast<const sim::Frame&>(runner_->PredictedFrame());
}

bool EntityViewUpdater::EntityExists(sim::EntityRef entity) const {
    const sim::Frame* frame = NewestFrame();
    // Looking an entity up changes nothing in the frame.
    return frame != nullptr && const_cast<sim::Frame*>(frame)->GetEntity(entity) != nullptr;
}

bool EntityViewUpdater::EntityExistsVerified(sim::EntityRef entity) const {
    if (runner_ == nullptr || !runner_->Started()) return false;
    // Predicted entities may not have reached this frame yet, so one that EntityExists finds can
    // still be absent here.
    const auto& frame = static_cast<const sim::Frame&>(runner_->VerifiedFrame());
    return const_cast<sim::Frame&>(frame).GetEntity(entity) != nullptr;
}

bool EntityViewUpdater::ViewExpected(sim::EntityRef entity) const {
    const sim::Frame* frame = NewestFrame();
    // Without a frame nothing can be ruled out, so callers go on waiting.
    if (frame == nullptr) return true;
    const auto* live = const_cast<sim::Frame*>(frame)->GetEntity(entity);
    if (live == nullptr) return false;
    const auto bound = views_.find(entity);
    // An entry without an object will not be filled later: Sync calls Make again only if the
    // template or owner in that slot changes.
    if (bound != views_.end()) return bound->second.object.Get() != nullptr;
    std::int32_t id = 0;
    if (auto* unit = const_cast<sim::Entity*>(live)->CastToUnit()) id = unit->view.Id;
    if (auto* turret = const_cast<sim::Entity*>(live)->CastToTurret()) id = turret->view.Id;
    if (auto* skill = const_cast<sim::Entity*>(live)->CastToUnitSkill()) id = skill->view.Id;
    // An id still at 0 means a kind without a view or an entity that names no template. Testing
    // for the key is enough, because Make leaves true under each id it enters in refused_.
    return id != 0 && !refused_.contains(id);
}

std::int32_t EntityViewUpdater::VerifiedTick() const {
    return runner_ != nullptr && runner_->Started() ? runner_->VerifiedTick() : 0;
}

std::optional<sim::E_UnitState> EntityViewUpdater::EntityState(sim::EntityRef entity) const {
    const sim::Frame* frame = NewestFrame();
    if (frame == nullptr) return std::nullopt;
    auto* live = const_cast<sim::Frame*>(frame)->GetEntity(entity);
    if (live == nullptr) return std::nullopt;
    if (const sim::Unit* unit = live->CastToUnit()) return unit->fields.UnitState;
    if (const sim::Turret* turret = live->CastToTurret()) return turret->fields.UnitState;
    return std::nullopt;
}

std::vector<std::pair<sim::EntityRef, engine::SceneObject*>> EntityViewUpdater::Views() const {
    std::vector<std::pair<sim::EntityRef, engine::SceneObject*>> out;
    for (const auto& [ref, bound] : views_) {
        if (bound.object) out.emplace_back(ref, bound.object.Get());
    }
    return out;
}

void EntityViewUpdater::Collect(const sim::Frame& frame, std::vector<Seen>& seen) const {
    seen.clear();
    const sim::EntityBlock& block = frame.Entities();
    for (const sim::Unit& unit : block.Units) {
        // An entity skipped here is missing from the list, so Sync also removes a view it already
        // had.
        if (!unit.header.IsActive() || unit.view.Id == 0) continue;
        seen.push_back({unit.header._ref, unit.view.Id, unit.fields.PlayerOwner.Stored,
                        BoardToWorld(unit.transform.Position), YawOf(unit.transform.Rotation),
                        unit.dynamic.CurrentHealth, unit.dynamic.MaxRealHealth});
    }
    for (const sim::Turret& turret : block.Turrets) {
        if (!turret.header.IsActive() || turret.view.Id == 0) continue;
        seen.push_back({turret.header._ref, turret.view.Id, turret.fields.PlayerOwner.Stored,
                        BoardToWorld(turret.transform.Position), YawOf(turret.transform.Rotation),
                        turret.dynamic.CurrentHealth, turret.dynamic.MaxRealHealth});
    }
    for (const sim::UnitSkill& skill : block.UnitSkills) {
        if (!skill.header.IsActive() || skill.view.Id == 0) continue;
        // Skills get a fixed heading of 0 and no health.
        seen.push_back({skill.header._ref, skill.view.Id, skill.fields.PlayerOwner.Stored,
                        BoardToWorld(skill.transform.Position), 0, 0, 0});
    }
}

engine::SceneObject* EntityViewUpdater::Make(const Seen& entity) {
    const auto name = TemplateName(entity.templateId);
    if (!name) {
        // The subscript creates the entry as false on first sight, so the warning appears once per
        // template id, however many entities name it.
        if (!refused_[entity.templateId])
            log::Warning("no view template is known for an entity's template id");
        refused_[entity.templateId] = true;
        return nullptr;
    }
    engine::SceneObject* object = nullptr;
    try {
        // A makeView hook replaces the factory, but its result still passes the kind check and the
        // binding below.
        object = makeView ? makeView(*name, entity.ref) : MakeEntityView(GetWorld(), *name);
    } catch (const std::exception& error) {
        if (!refused_[entity.templateId]) log::Error("cannot make the view " + *name + ": " + error.what());
        refused_[entity.templateId] = true;
        return nullptr;
    }
    if (object == nullptr) return nullptr;
    // A template of the wrong kind for its entity is no view of it.
    const bool fits = entity.ref._type == sim::EntityTypes::Unit     ? object->Get<Unit>() != nullptr
                      : entity.ref._type == sim::EntityTypes::Turret ? object->Get<Turret>() != nullptr
                                                                     : true;
    if (!fits) {
        // The object is already in the scene and no entry refers to it yet, so it has to be
        // destroyed here.
        object->Destroy();
        return nullptr;
    }
    if (auto* unit = object->Get<Unit>()) unit->Bind(entity.ref);
    if (auto* skill = object->Get<SkillView>()) skill->Bind(entity.ref);
    return object;
}

void EntityViewUpdater::Place(Bound& bound, const Seen& entity, float dt) {
    engine::SceneObject* object = bound.object.Get();
    if (object == nullptr) return;
    const glm::quat heading = engine::SceneObject::RotationFromEuler({0, entity.yaw, 0});
    const glm::vec3 at = object->Position();
    const bool turret = entity.ref._type == sim::EntityTypes::Turret;
    // At 3.5 units from its entity a view jumps, at 2 it glides. A new view jumps at any distance,
    // so it never slides in from where it was created.
    if (!bound.placed || glm::distance(at, entity.position) > kSnapDistance) {
        object->SetPosition(entity.position);
        // A turret's view follows only the position; its root rotation is left as it is.
        if (!turret) object->SetRotation(heading);
        bound.placed = true;
    } else {
        // The exponential makes the pace independent of the frame rate: a frame closes about 26%
        // of the gap at 60 frames a second and about 51% at 25. The share stays below 1, so a view
        // cannot overshoot.
        const float follow = 1.0f - std::exp(-kFollowRate * dt);
        object->SetPosition(at + (entity.position - at) * follow);
        if (!turret) object->SetRotation(glm::slerp(object->Rotation(), heading, follow));
    }
    if (auto* unit = object->Get<Unit>()) unit->SetFrameHealth(entity.health, entity.maxHealth);
}

void EntityViewUpdater::Remove(Bound& bound, bool died) {
    engine::SceneObject* object = bound.object.Get();
    if (object == nullptr) return;
    if (died) {
        // This has to come before Destroy, while the unit component can still be reached. A view
        // that is merely replaced skips it and goes without a death.
        if (auto* unit = object->Get<Unit>()) unit->OnEntityGone();
    }
    object->Destroy();
}

void EntityViewUpdater::Sync() {
    if (runner_ == nullptr || !runner_->Started()) return;
    Collect(static_cast<const sim::Frame&>(runner_->PredictedFrame()), seen_);
    const float dt = Time().delta;
    std::map<sim::EntityRef, Bound, EntityRefLess> kept;
    for (const Seen& entity : seen_) {
        auto found = views_.find(entity.ref);
        if (found != views_.end() &&
            (found->second.templateId != entity.templateId || found->second.owner != entity.owner)) {
            // A correction put another entity in the slot: its view starts afresh.
            Remove(found->second, false);
            views_.erase(found);
            found = views_.end();
        }
        if (found == views_.end()) {
            // The entry is stored even when Make returns null; without it Make would run again
            // every frame for the same entity.
            Bound bound{Make(entity), entity.templateId, entity.owner, false};
            found = views_.emplace(entity.ref, bound).first;
        }
        Place(found->second, entity, dt);
        // Extracting moves the entry over without copying it, and leaves in views_ just the
        // entities this frame no longer has.
        kept.insert(views_.extract(found));
    }
    for (auto& [ref, bound] : views_)
        Remove(bound, true);
    views_ = std::move(kept);
}

void EntityViewUpdater::OnLateUpdate() {
    Sync();
}

}  // namespace ombrel::battleview
