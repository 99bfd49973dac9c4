#pragma once
// Small animators placed on the objects of view templates and battle scenes: a spin about an
// axis, a pulsing scale, a part that never turns with its parent, wheels, scrolling tracks and
// the flashes of an energy shield where it was hit. They show state only and feed nothing back.

#include <glm/vec3.hpp>

#include "engine/render/color.h"
#include "engine/scene/component.h"
#include "engine/tween/ease.h"

namespace ombrel::render {
class Material;
}

namespace ombrel::battleview {

class Rotator : public engine::Component {
public:
    void Configure(const engine::Fields& fields) override;
    void Hide();
    void Show();

    glm::vec3 rotation{0, 1, 0};  // the axis, in the object's own space
    float force = 90;             // degrees a second

protected:
    void OnUpdate() override;
};

class WheelRotator : public engine::Component {
public:
    void Configure(const engine::Fields& fields) override;
    void EnableWheel() { enabled_ = true; }
    void DisableWheel() { enabled_ = false; }

    float rotationSpeed = 300;

protected:
    void OnUpdate() override;

private:
    bool enabled_ = false;
};

// Scrolls the texture of its object's model ("_MainTex") while enabled; stopping keeps the offset.
class TankTrackScroller : public engine::Component {
public:
    void Configure(const engine::Fields& fields) override;
    void EnableTracks() { enabled_ = true; }
    void DisableTracks() { enabled_ = false; }

    float scrollSpeed = 5;

protected:
    void OnUpdate() override;

private:
    bool enabled_ = false;
};

// Pulses its uniform scale between two sizes for as long as it lives.
class Scaler : public engine::Component {
public:
    void Configure(const engine::Fields& fields) override;
    void Scale();

    float minScale = 0.9f;
    float maxScale = 1.1f;
    float duration = 0.6f;
    engine::Ease ease = engine::Ease::InOutSine;

protected:
    void OnStart() override;
};

// Keeps its object's world rotation as it was at the start, whatever its parent does.
class NeverRotate : public engine::Component {
protected:
    void OnStart() override;
    void OnLateUpdate() override;
};

// A shield bubble that lights up where it was hit, keeping the five latest hits.
class EnergyShields : public engine::Component {
public:
    void Configure(const engine::Fields& fields) override;
    void OnHit();
    int LastHit() const { return lastHit_; }

    glm::vec3 hitPoint{0, 0.8f, 0.6f};
    render::Color color = render::colors::White;  // the bubble's light

protected:
    void OnWake() override;
    void OnLateUpdate() override;

private:
    render::Material* material_ = nullptr;
    float strengths_[5] = {};
    glm::vec3 points_[5] = {};
    int lastHit_ = 0;
};

}  // namespace ombrel::battleview
