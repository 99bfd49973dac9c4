/*
 * Small per-object effects for battle views: spinning parts, scrolling tracks, a pulsing scale, a
 * fixed orientation and a shield that lights up where it is hit. Most are steered by fields read
 * in Configure, where a missing field keeps the member's present value. The spinners add a step
 * each frame, the track scroller computes its offset from the clock, and the pulse is handed to
 * the tweening system once at start. The shield records hits in OnHit and sends them to its
 * material in OnLateUpdate.
 */
#include "battleview/views/decorations.h"

#include <algorithm>
#include <string>

#include <iterator>
#include <utility>
#include "engine/render/material.h"
#include "engine/render/model_view.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace ombrel::battleview {

void Rotator::Configure(const engine::Fields& fields) {
    rotation = fields.Vec3("rotation", rotation);
    force = fields.Float("force", force);
}

void Rotator::Hide() {
    // Switches off the whole object, not just the spin.
    Object().SetActive(false);
}
void Rotator::Show() {
    Object().SetActive(true);
}

void Rotator::OnUpdate() {
    // Normalizing a zero vector would give NaN and spoil the object's rotation for good.
    if (glm::length(rotation) == 0) return;
    // rotation gives only the axis, its length has no effect; force is the speed in degrees per
    // second. A force of 90 over a 0.02 second frame turns 1.8 degrees.
    const glm::quat turn = glm::angleAxis(glm::radians(force * Time().delta), glm::normalize(rotation));
    Object().SetLocalRotation(Object().LocalRotation() * turn);
}

void WheelRotator::Configure(const engine::Fields& fields) {
    rotationSpeed = fields.Float("rotationSpeed", rotationSpeed);
}

void WheelRotator::OnUpdate() {
    if (!enabled_) return;
    const glm::quat turn = glm::angleAxis(glm::radians(rotationSpeed * Time().delta), glm::vec3(1, 0, 0));
    // Multiplying on the right turns the wheel about its own x axis, however the wheel is already
    // turned.
    Object().SetLocalRotation(Object().LocalRotation() * turn);
}

void TankTrackScroller::Configure(const engine::Fields& fields) {
    scrollSpeed = fields.Float("scrollSpeed", scrollSpeed);
}

void TankTrackScroller::OnUpdate() {
    if (!enabled_) return;
    auto* view = Object().Get<render::ModelView>();
    if (view == nullptr || !view->HasModel()) return;
    // The offset comes from the total time, not from a running sum: speed 5 at time 4 gives 5 * 4
    // / -10 = -2. A change of speed, or a pause through enabled_, therefore makes the texture
    // jump.
    view->GetMaterial().SetTextureOffset("_MainTex",
                                         {0, scrollSpeed * static_cast<float>(Time().time) / -10.0f});
}

void Scaler::Configure(const engine::Fields& fields) {
    minScale = fields.Float("minScale", minScale);
    maxScale = fields.Float("maxScale", maxScale);
    duration = fields.Float("duration", duration);
    if (fields.Has("ease")) {
        const std::string name = fields.Text("ease");
        const std::pair<const char*, engine::Ease> eases[] = {{"Linear", engine::Ease::Linear},
                                                              {"InOutSine", engine::Ease::InOutSine},
                                                              {"OutQuad", engine::Ease::OutQuad},
                                                              {"InOutQuad", engine::Ease::InOutQuad},
                                                              {"OutBack", engine::Ease::OutBack}};
        const auto found =
            std::find_if(std::begin(eases), std::end(eases), [&](const auto& e) { return name == e.first; });
        // Fail must not return here, because the next line dereferences found.
        if (found == std::end(eases)) fields.Fail("'" + name + "' is no ease a pulse can take");
        ease = found->second;
    }
}

void Scaler::OnStart() {
    Scale();
}

void Scaler::Scale() {
    // The scales and duration are read once, as the sequence is built, so later changes don't
    // reach a running pulse. One pass up and down takes twice the duration.
    auto sequence = GetWorld().Tweening().NewSequence(*this);
    sequence.Append(GetWorld().Tweening().Scale(Object(), glm::vec3(maxScale), duration).SetEase(ease));
    sequence.Append(GetWorld().Tweening().Scale(Object(), glm::vec3(minScale), duration).SetEase(ease));
    sequence.SetLoops(-1);
}

void NeverRotate::OnStart() {
    Object().SetRotation(glm::quat(1, 0, 0, 0));
}

void NeverRotate::OnLateUpdate() {
    // Sets the world rotation again in the late step, which undoes turns that parents made during
    // the frame's updates.
    Object().SetRotation(glm::quat(1, 0, 0, 0));
}

void EnergyShields::Configure(const engine::Fields& fields) {
    hitPoint = fields.Vec3("hitPoint", hitPoint);
    const glm::vec4 light = fields.Colour("color", {color.r, color.g, color.b, color.a});
    color = {light.x, light.y, light.z, light.w};
}

void EnergyShields::OnWake() {
    auto* view = Object().GetInChildren<render::ModelView>(engine::Include::Hidden);
    if (view == nullptr || !view->HasModel()) return;
    // The bubble is light, not armour: it takes the shield shader whatever its model says.
    view->GetMaterial() = render::Material(render::Shader::Shield);
    material_ = &view->GetMaterial();
    material_->SetColor("_Color", color);
}

void EnergyShields::OnHit() {
    // Five slots are used in a ring, so a sixth hit overwrites the oldest. At a loss of 2.5 per
    // second a strength of 1.6 is gone after 0.64 seconds.
    strengths_[lastHit_] = 1.6f;
    // Stored as a world point at the moment of the hit, so the mark doesn't follow a shield that
    // moves on.
    points_[lastHit_] = Object().TransformPoint(hitPoint);
    lastHit_ = (lastHit_ + 1) % 5;
}

void EnergyShields::OnLateUpdate() {
    if (material_ == nullptr) return;
    for (int i = 0; i < 5; ++i) {
        strengths_[i] = std::max(0.0f, strengths_[i] - Time().delta * 2.5f);
        // All five slots are sent each frame, faded ones with strength 0, so the shader never
        // keeps an old glow. The strength travels in w.
        material_->SetVector("_Hit" + std::to_string(i), glm::vec4(points_[i], strengths_[i]));
    }
}

}  // namespace ombrel::battleview
