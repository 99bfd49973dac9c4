#pragma once
// The unit viewer, a development scene: one card of the catalogue at a time on a stage, in
// demonstration mode (troops and turrets fire at a dummy, spells play their effect), paged with
// the arrow keys and turned by dragging, its name written above it. Trigger units are never shown.

#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/scene/handle.h"
#include "engine/ui/screen.h"
#include "protocol/unit_records.h"

namespace ombrel::engine {
class SceneObject;
}

namespace ombrel::ui {
class Label;
}

namespace ombrel::battleview {

class Unit;

class UnitVisor : public ui::Screen {
public:
    static constexpr float kStageScale = 0.75f;
    static constexpr const char* kLayout = "shell/unit_visor.xml";

    UnitVisor() : ui::Screen(kLayout) {}

    void Configure(const engine::Fields& fields) override;
    static UnitVisor* Find(engine::World& world);

    void SwitchUnit(bool next);
    void RotateUnitInVisor(float rotX, float rotY);

    const protocol::UnitData* unitData() const { return unitData_; }
    std::string ShownUnitId() const { return unitData_ != nullptr ? unitData_->ID : std::string(); }
    int CurrentIndex() const { return currentIndex; }
    const std::vector<engine::Handle<engine::SceneObject>>& Instances() const { return unitPrefabInstances; }
    std::string ShownName() const;

    bool resetRotation = true;
    float rotSpeed = 100;

protected:
    void OnWake() override;
    void OnUpdate() override;

private:
    void ClearStage();
    void PutOnStage();
    engine::SceneObject& Stage();

    const protocol::UnitData* unitData_ = nullptr;
    std::vector<engine::Handle<engine::SceneObject>> unitPrefabInstances;
    engine::Handle<engine::SceneObject> prefabPosition;
    engine::Handle<engine::SceneObject> fakeUnitPosition;
    engine::Handle<Unit> fakeUnit;
    ui::Label* unitName = nullptr;
    glm::quat startRotation{1, 0, 0, 0};
    int currentIndex = -1;
};

}  // namespace ombrel::battleview
