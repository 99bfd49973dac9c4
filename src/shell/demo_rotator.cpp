/*
 * Turns its own object every frame and switches one child, the model, on or off; hiding the model
 * does not stop the turning.
 */
#include "shell/demo_rotator.h"

#include "engine/scene/fields.h"
#include "engine/scene/scene_object.h"

#include <glm/gtc/quaternion.hpp>

namespace ombrel::shell {

void DemoRotator::Configure(const engine::Fields& fields) {
    unit_ = fields.Text("Unit");
}

engine::SceneObject* DemoRotator::Unit() const {
    if (!unit_.empty()) return Object().FindChild(unit_);
    return Object().ChildCount() > 0 ? &Object().Child(0) : nullptr;
}

void DemoRotator::Show() {
    if (auto* unit = Unit()) unit->SetActive(true);
}

void DemoRotator::Hide() {
    if (auto* unit = Unit()) unit->SetActive(false);
}

void DemoRotator::OnUpdate() {
    // Scaled by the frame's length: a frame of 0.02 s turns the object by 1 degree.
    const float degrees = kDegreesPerSecond * Time().delta;
    // The new turn is multiplied on the left, so it goes about the parent's vertical axis even if
    // the object is tilted.
    Object().SetLocalRotation(glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)) *
                              Object().LocalRotation());
}

}  // namespace ombrel::shell
