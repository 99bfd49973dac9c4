/*
 * Turns a card drag into a launch event by casting the pointer onto the board. UnitBeginDrag picks
 * the marker, the visible area and the event to fire; OnUpdate lets FollowPointer move the marker
 * until the release, fires the event and ends the drag. `markerShown_` links these steps: it tells
 * whether there is a point to drop on, and a release without one launches nothing. Button and
 * junction reports bypass the drag state and go straight to their events.
 */
#include "match/game_play_interaction_manager.h"

#include <limits>

#include "core/log.h"
#include "data/unit_db.h"
#include "engine/render/camera_view.h"
#include "engine/render/collider_view.h"
#include "engine/render/graphics.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "match/battle_services.h"

namespace ombrel::match {

namespace {

constexpr std::string_view kBlockRaycast = "BlockRaycast";
constexpr std::string_view kCancelDrop = "CancelDrop";

// A hit that carries no object does not block; only the two tags do.
bool Blocks(const engine::SceneObject* object) {
    return object != nullptr && (object->Tag() == kBlockRaycast || object->Tag() == kCancelDrop);
}

}  // namespace

// Hidden objects are searched too, so an inactive manager is found rather than doubled.
GamePlayInteractionManager& GamePlayInteractionManager::Instance(engine::World& world) {
    if (auto* found = world.FindFirst<GamePlayInteractionManager>(engine::Include::Hidden)) return *found;
    return world.Create("GamePlayInteractionManager").Add<GamePlayInteractionManager>();
}

void GamePlayInteractionManager::Configure(const engine::Fields& fields) {
    dropAreaLayer_ = fields.Int("dropAreaLayer", dropAreaLayer_);
    dropAreaExtraLayer_ = fields.Int("dropAreaExtraLayer", dropAreaExtraLayer_);
}

engine::SceneObject* GamePlayInteractionManager::FindNamed(std::string_view name) const {
    engine::SceneObject* found = GetWorld().Find(name, engine::Include::Hidden);
    if (found == nullptr) log::Warning("Unable to find object " + std::string(name) + " in the Scene.");
    return found;
}

// Colliders are looked up in children, hidden ones included, before the areas are switched off. A
// missing object only logs a warning, so later steps test each handle before use.
void GamePlayInteractionManager::OnWake() {
    if (engine::SceneObject* camera = FindNamed("Main Camera"))
        mainCamera_ = camera->Get<render::CameraView>();
    unitLaunchMarker_ = FindNamed("UnitLaunchMarker");
    spellLaunchMarker_ = FindNamed("SpellAreaMarker");
    unitSpawnArea_ = FindNamed("LocalUnitLaunchArea");
    if (unitSpawnArea_) {
        unitSpawnAreaCollider_ = unitSpawnArea_->GetInChildren<render::ColliderView>(engine::Include::Hidden);
        unitSpawnArea_->SetActive(false);
    }
    if (engine::SceneObject* spellArea = FindNamed("SpellSpawnArea")) {
        spellSpawnAreaCollider_ = spellArea->GetInChildren<render::ColliderView>(engine::Include::Hidden);
        if (spellSpawnAreaCollider_) {
            // The object toggled later is the one holding the collider, which may be a child of
            // the `SpellSpawnArea` object searched for.
            spellSpawnArea_ = &spellSpawnAreaCollider_->Object();
            spellSpawnArea_->SetActive(false);
        }
    }
    for (auto* marker : {unitLaunchMarker_.Get(), spellLaunchMarker_.Get()}) {
        if (marker != nullptr) marker->SetActive(false);
    }
}

// Goes out even while input is disabled, unlike the junction and turret reports below.
void GamePlayInteractionManager::UnitButtonAction(const std::string& unitID) {
    OnUnitButtonPressed.Invoke(unitID);
}

void GamePlayInteractionManager::PathNodeAction(E_PathNodeType pathNodeID, std::int32_t simNodeID) {
    if (isEnabled_) OnPathPressed.Invoke(pathNodeID, simNodeID);
}

void GamePlayInteractionManager::BaseTurretAction(const std::string& unitID, sim::E_TurretLoc turretLoc) {
    if (isEnabled_) OnBaseTurretPressed.Invoke(unitID, turretLoc);
}

// Ignored while another drag runs, so the first card keeps the pointer.
void GamePlayInteractionManager::UnitBeginDrag(const std::string& unitID) {
    if (!isEnabled_ || isDraggingActive_) return;
    const data::UnitDB* units = BattleServices::Current().units;
    const protocol::UnitData* data = nullptr;
    try {
        if (units != nullptr) data = &units->GetUnitData(unitID);
    } catch (const std::out_of_range&) {
        // Returns before any drag state changes, so an unknown card starts no drag.
        log::Warning("A card without catalogue data was dragged: " + unitID);
        return;
    }
    using protocol::E_UnitType;
    // Without a catalogue the card is handled as a troop and the spell marker keeps its scale.
    const E_UnitType type = data != nullptr ? data->TypeEnum : E_UnitType::TROOP;
    if (type == E_UnitType::TROOP) {
        isUnit_ = true;
        ShowAreas(true, false);
        dragMarker_ = unitLaunchMarker_;
    } else if (type == E_UnitType::SPELL && data->LimitedRangeSpell) {
        // A limited-range spell shares the troops' area and, through `isUnit_`, leaves by
        // OnUnitLaunched; only its marker is the spell one.
        isUnit_ = true;
        ShowAreas(true, false);
        dragMarker_ = spellLaunchMarker_;
    } else if (type == E_UnitType::SPELL) {
        isUnit_ = false;
        ShowAreas(false, true);
        dragMarker_ = spellLaunchMarker_;
    } else {
        dragMarker_ = spellLaunchMarker_;
    }
    isDraggingActive_ = true;
    dragUnitID_ = unitID;
    if (spellLaunchMarker_ && data != nullptr) {
        // An AreaDmgRange of 3 gives the marker a local scale of 3 by 3 by 0.
        spellLaunchMarker_->SetLocalScale(glm::vec3(data->AreaDmgRange, data->AreaDmgRange, 0));
    }
}

// The point counts as a valid drop even when there is no marker object to show.
void GamePlayInteractionManager::SetLaunchLocation(glm::vec3 point) {
    launchLocation_ = point;
    markerShown_ = true;
    if (dragMarker_) {
        dragMarker_->SetActive(true);
        dragMarker_->SetPosition(point);
    }
}

// Hiding also withdraws the drop point: a release now launches nothing until SetLaunchLocation is
// called again.
void GamePlayInteractionManager::HideMarker() {
    markerShown_ = false;
    if (dragMarker_) dragMarker_->SetActive(false);
}

void GamePlayInteractionManager::ShowAreas(bool unitArea, bool spellArea) {
    if (unitSpawnArea_) unitSpawnArea_->SetActive(unitArea);
    if (spellSpawnArea_) spellSpawnArea_->SetActive(spellArea);
}

void GamePlayInteractionManager::OnUpdate() {
    if (!isEnabled_ || !isDraggingActive_) return;
    const engine::input::Input& input = GetWorld().Input();
    if (input.PointerHeld() && !input.PointerReleased()) {
        FollowPointer();
        return;
    }
    // With the pointer neither held nor released the drag stays open and the marker stays put.
    if (!input.PointerReleased()) return;
    // The release frame still carries the last position: follow it once more before landing.
    FollowPointer();
    if (markerShown_) {
        if (isUnit_) {
            OnUnitLaunched.Invoke(dragUnitID_, launchLocation_);
        } else {
            OnSpellLaunched.Invoke(dragUnitID_, launchLocation_);
        }
    }
    // Comes after the events because it clears `markerShown_`; listeners therefore still see
    // IsDragging as true.
    EndDrag();
}

// Tries the drop layer first and the extra layer only when that ray misses. Every path ends in
// either SetLaunchLocation or HideMarker, so `markerShown_` is fresh after each call.
void GamePlayInteractionManager::FollowPointer() {
    render::Graphics* graphics = BattleServices::Current().graphics;
    if (graphics == nullptr || !mainCamera_) return HideMarker();
    const engine::input::Input& input = GetWorld().Input();
    const render::Ray ray = mainCamera_->ScreenRay(input.PointerPosition(), input.ScreenSize());
    constexpr float kNoLimit = std::numeric_limits<float>::max();
    if (const auto hit = graphics->Raycast(ray, kNoLimit, render::LayerMask(dropAreaLayer_))) {
        // A blocking tag here ends the search; the extra layer is not tried.
        if (Blocks(hit->object)) return HideMarker();
        return SetLaunchLocation(hit->hit.point);
    }
    const auto extra = graphics->Raycast(ray, kNoLimit, render::LayerMask(dropAreaExtraLayer_));
    if (!extra || Blocks(extra->object)) return HideMarker();
    // A finger just outside the area still drops on its edge.
    const auto& area = isUnit_ ? unitSpawnAreaCollider_ : spellSpawnAreaCollider_;
    // For an area whose straight edge lies at x = 10, an extra-layer hit at x = 12 lands on x =
    // 10.
    const std::optional<glm::vec3> edge = area ? area->ClosestPoint(extra->hit.point) : std::nullopt;
    if (!edge) return HideMarker();
    SetLaunchLocation(*edge);
}

void GamePlayInteractionManager::EndDrag() {
    isDraggingActive_ = false;
    HideMarker();
    ShowAreas(false, false);
}

}  // namespace ombrel::match
