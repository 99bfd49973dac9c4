#pragma once
// The little stage of the card information pop-up: the unit's own models, as many as one card
// brings onto the board, firing at a dummy (or a spell playing its effect), drawn by the stage's
// camera into a picture that the pop-up shows in a panel. A drag on the panel turns the stage.
// The camera draws only while a unit is on show, so the closed pop-up costs nothing.

#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "protocol/unit_records.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace ombrel::engine {
class SceneObject;
}
namespace ombrel::render {
class CameraView;
class RenderTarget;
}  // namespace ombrel::render
namespace ombrel::battleview {
class Unit;
}

namespace ombrel::cards {

// Where the models of one card stand on the stage, in the order they are placed: a squad of two
// to five stands in two ranks; any other count is one model in the middle.
std::vector<glm::vec3> ModelPlaces(std::int32_t modelsPerCard);

class UnitModelViewer : public engine::Component {
public:
    UnitModelViewer();
    ~UnitModelViewer() override;

    // Puts the unit's models on the stage, in place of whatever stood there.
    void ShowUnit(const protocol::UnitData& unit);
    // Empties the stage, brings the dummy home and stops the camera.
    void ClearStage();
    // Turns the models and the dummy about the stage's centre by -degrees.
    void RotateUnitInVisor(float degrees);
    // The picture the stage is drawn into, sized for a panel of `pixels`; 0 while nothing can be
    // drawn (no unit on show, or a game without a screen).
    std::uint32_t Texture(glm::ivec2 pixels);

    std::size_t ModelCount() const;
    const engine::SceneObject* Model(std::size_t index) const;

protected:
    void OnWake() override;

private:
    engine::SceneObject& Stage();
    void Place(const protocol::UnitData& unit, glm::vec3 at);

    engine::Handle<engine::SceneObject> stage_;
    engine::Handle<engine::SceneObject> fakeUnitPosition_;
    engine::Handle<engine::SceneObject> camera_;
    engine::Handle<battleview::Unit> fakeUnit_;
    std::vector<engine::Handle<engine::SceneObject>> models_;
    std::unique_ptr<render::RenderTarget> target_;
};

}  // namespace ombrel::cards
