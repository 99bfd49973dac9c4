#pragma once
// The battle's input: the hand's card and turret buttons and the own junctions report the
// player's gestures here, a card dragged over the board is followed by a marker and lands where
// the raycasts against the drop layers say, and five events carry the card and the drop point to
// whoever listens (the local controller). It knows nothing of energy, levels or game modes.

#include <cstdint>
#include <string>

#include <glm/vec3.hpp>

#include "core/callback_list.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "match/match_enums.h"
#include "sim/battle_enums.h"

namespace ombrel::render {
class CameraView;
class ColliderView;
}  // namespace ombrel::render
namespace ombrel::engine {
class World;
}

namespace ombrel::match {

class GamePlayInteractionManager final : public engine::Component {
public:
    // The layers of the board's drop colliders, unless the scene says otherwise.
    static constexpr int kDropAreaLayer = 8;
    static constexpr int kDropAreaExtraLayer = 9;

    // The scene's manager, made on a new object when the scene has none.
    static GamePlayInteractionManager& Instance(engine::World& world);

    void Configure(const engine::Fields& fields) override;

    CallbackList<const std::string&> OnUnitButtonPressed;
    CallbackList<E_PathNodeType, std::int32_t> OnPathPressed;
    CallbackList<const std::string&, sim::E_TurretLoc> OnBaseTurretPressed;
    CallbackList<const std::string&, glm::vec3> OnUnitLaunched;
    CallbackList<const std::string&, glm::vec3> OnSpellLaunched;

    void Enable(bool enable) { isEnabled_ = enable; }
    bool IsEnabled() const { return isEnabled_; }
    bool IsDragging() const { return isDraggingActive_; }
    glm::vec3 LaunchLocation() const { return launchLocation_; }

    void UnitBeginDrag(const std::string& unitID);
    void UnitButtonAction(const std::string& unitID);
    void PathNodeAction(E_PathNodeType pathNodeID, std::int32_t simNodeID);
    void BaseTurretAction(const std::string& unitID, sim::E_TurretLoc turretLoc);
    void SetLaunchLocation(glm::vec3 point);

protected:
    void OnWake() override;
    void OnUpdate() override;

private:
    engine::SceneObject* FindNamed(std::string_view name) const;
    void FollowPointer();
    void EndDrag();
    void HideMarker();
    void ShowAreas(bool unitArea, bool spellArea);

    engine::Handle<engine::SceneObject> unitLaunchMarker_;
    engine::Handle<engine::SceneObject> spellLaunchMarker_;
    engine::Handle<engine::SceneObject> unitSpawnArea_;
    engine::Handle<engine::SceneObject> spellSpawnArea_;
    engine::Handle<engine::SceneObject> dragMarker_;
    engine::Handle<render::CameraView> mainCamera_;
    engine::Handle<render::ColliderView> unitSpawnAreaCollider_;
    engine::Handle<render::ColliderView> spellSpawnAreaCollider_;
    int dropAreaLayer_ = kDropAreaLayer;
    int dropAreaExtraLayer_ = kDropAreaExtraLayer;
    bool markerShown_ = false;
    bool isUnit_ = true;
    bool isDraggingActive_ = false;
    bool isEnabled_ = true;
    std::string dragUnitID_;
    glm::vec3 launchLocation_{0};
};

}  // namespace ombrel::match
