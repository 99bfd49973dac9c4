#pragma once
// The battle camera: it frames the board for the screen's shape, flies in when the battle begins,
// shakes when a base is hit, and mirrors its poses for the second player, whose device shows the
// board from the other end. The mirror may come after the intro has begun (the second player's
// board is turned once the battle is running): the live camera and its flight are mirrored too.
//
// The board's lanes run along x and the camera looks along z at a landscape screen, so the own
// side is on the left.

#include <array>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/component.h"
#include "engine/tween/tween.h"

namespace ombrel::render {
class CameraView;
}

namespace ombrel::battleview {

class CameraHandler;

class GameplayCamera : public engine::Component {
public:
    static constexpr float kIntroSeconds = 1.75f;

    void Configure(const engine::Fields& fields) override;

    static GameplayCamera* Find(engine::World& world);

    void SetFov();
    void PlayCamAnim(bool isTutorial);
    void ShakeCamera(float duration, float strenght, int vibrato);
    void InvertCamera();

    bool Inverted() const { return inverted_; }
    bool IntroPlaying() const { return introMove_.IsActive(); }
    glm::vec3 FinalPosition() const { return finalPos; }
    glm::vec3 FinalRotation() const { return finalRot; }
    CameraHandler* Handler() const { return handler; }

    glm::vec3 initPos{0, 19.5f, -30.7f};
    glm::vec3 initRot{35, 0, 0};
    glm::vec3 finalPos{0, 48.91f, -49.71f};
    glm::vec3 finalRot{45.71f, 0, 0};
    // Vertical field of view by screen-shape class, narrowest for the widest screens.
    // The widest screens get a little more than their width asks for: the HUD is matched to the
    // width, so its top bar grows with it and would hide the far edge of the board.
    std::array<float, 5> CameraFOVs{24.3f, 18.3f, 16.8f, 16.5f, 16.5f};

protected:
    void OnWake() override;

private:
    void Fly(glm::vec3 toPosition, glm::vec3 toRotation, float seconds);

    CameraHandler* handler = nullptr;
    render::CameraView* camera_ = nullptr;
    engine::Tween introMove_;
    engine::Tween introTurn_;
    double introStarted_ = -1;
    bool inverted_ = false;
};

// One-finger pan and two-finger (or wheel) zoom within limits; off while a card is dragged.
class CameraHandler : public engine::Component {
public:
    void Configure(const engine::Fields& fields) override;

    void PanCamera(glm::vec3 p);
    void ZoomCamera(float offset, float speed);
    // The second player's board is seen from the other end: bounds centre on the mirrored pose and
    // a drag moves the board the way the finger goes.
    void Mirror(float centreZ);

    bool blockCam = false;
    float PanMultiplier = 0.005f;
    float orthographicSize = 4;
    float ZoomSpeedTouch = 0.1f;
    float ZoomSpeedMouse = 0.5f;
    glm::vec2 BoundsX{0, 0};
    glm::vec2 BoundsZ{-49.71f, -49.71f};
    glm::vec2 ZoomBounds{10, 85};
    float StartZ = -49.71f;
    bool isPanning = false;

protected:
    void OnStart() override;
    void OnLateUpdate() override;

private:
    void ApplyBounds();
    float PanFactor() const;

    render::CameraView* cam = nullptr;
    glm::vec3 lastPanPosition{0};
    int panFingerId = -1;
    bool wasZoomingLastFrame = false;
    glm::vec2 lastZoomPositions[2] = {};
    engine::Tween zoomTween;
    float direction_ = 1;
};

// A stand-alone positional shake of a camera's object, shared by every instance.
class CameraShake : public engine::Component {
public:
    static float shakeDuration;
    static float shakeAmount;
    float decreaseFactor = 1;

protected:
    void OnEnable() override;
    void OnUpdate() override;

private:
    glm::vec3 rest_{0};
};

}  // namespace ombrel::battleview
