/*
 * Runs the battle camera's opening flight, its mirroring for the other side, the player's pan and
 * zoom, and a shake shared through static values. GameplayCamera takes its resting pose and field
 * of view on waking; CameraHandler then adopts that field of view as its widest zoom and that
 * pose's z as its centre. InvertCamera flips the poses and passes the new centre to the handler.
 * Zoom decides how far a pan may go, so both end in ApplyBounds.
 */
#include "battleview/camera/gameplay_camera.h"

#include <algorithm>
#include <cmath>

#include "battleview/battle_context.h"
#include "data/game_meta_data_db.h"
#include "data/session_persistent_data.h"
#include "engine/input/input.h"
#include "engine/random.h"
#include "engine/render/camera_view.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace ombrel::battleview {

namespace {

// A cache of the camera that woke last, or that Find last looked up.
engine::Handle<GameplayCamera> current;

glm::vec3 Mirrored(glm::vec3 position) {
    return {position.x, position.y, -position.z};
}

}  // namespace

// ---- the battle camera ----

void GameplayCamera::Configure(const engine::Fields& fields) {
    initPos = fields.Vec3("initPos", initPos);
    initRot = fields.Vec3("initRot", initRot);
    finalPos = fields.Vec3("finalPos", finalPos);
    finalRot = fields.Vec3("finalRot", finalRot);
    for (std::size_t i = 0; i < CameraFOVs.size(); ++i) {
        CameraFOVs[i] = fields.Float("fov" + std::to_string(i), CameraFOVs[i]);
    }
}

GameplayCamera* GameplayCamera::Find(engine::World& world) {
    // A cached camera from another world does not count; the search below replaces it, possibly
    // with nothing.
    if (GameplayCamera* found = current.Get(); found != nullptr && &found->GetWorld() == &world) return found;
    current = world.FindFirst<GameplayCamera>(engine::Include::Hidden);
    return current.Get();
}

void GameplayCamera::OnWake() {
    current = this;
    camera_ = Object().Get<render::CameraView>();
    // Needs camera_, so it must follow the look-up above.
    SetFov();
    handler = Object().Get<CameraHandler>();
    Object().SetPosition(finalPos);
    Object().SetLocalEulerAngles(finalRot);
}

void GameplayCamera::SetFov() {
    const data::SessionPersistentData* session = BattleContext::Current().session;
    // The ratio indexes the table, so it is held to 0 to 4: a value of 7 uses entry 4, and no
    // session means entry 1.
    const int k = std::clamp(session != nullptr ? session->aspectRatio : 1, 0, 4);
    if (camera_ != nullptr) camera_->fieldOfView = CameraFOVs[static_cast<std::size_t>(k)];
}

void GameplayCamera::Fly(glm::vec3 toPosition, glm::vec3 toRotation, float seconds) {
    auto& tweens = GetWorld().Tweening();
    // Both tweens are kept so that InvertCamera can stop them in mid-flight.
    introMove_ = tweens.Move(Object(), toPosition, seconds);
    introMove_.SetEase(engine::Ease::InCirc);
    introTurn_ = tweens.Rotate(Object(), toRotation, seconds, engine::RotateMode::Beyond360);
    // The landing shake hangs on the turn's end, so a flight that is killed and restarted shakes
    // when the new one lands.
    introTurn_.SetEase(engine::Ease::InCirc).OnComplete([this] {
        GetWorld().Tweening().ShakePosition(Object(), 0.4f, glm::vec3(0.7f), 17, 90);
    });
}

void GameplayCamera::PlayCamAnim(bool /*isTutorial*/) {
    Object().SetLocalPosition(initPos);
    Object().SetLocalEulerAngles(initRot);
    // InvertCamera works out the remaining flight time from this.
    introStarted_ = Time().time;
    Fly(finalPos, finalRot, kIntroSeconds);
}

void GameplayCamera::ShakeCamera(float duration, float strenght, int vibrato) {
    GetWorld().Tweening().ShakePosition(Object(), duration, glm::vec3(strenght), vibrato, 90);
}

void GameplayCamera::InvertCamera() {
    // The z values are negated below, so a second pass would undo the first.
    if (inverted_) return;
    inverted_ = true;
    initRot.y = 180;
    finalRot.y = 180;
    initPos.z = -initPos.z;
    finalPos.z = -finalPos.z;
    // The camera may already be flying, or resting in the unmirrored pose: mirror it where it is.
    const bool flying = introMove_.IsActive();
    const float left =
        flying ? std::max(0.0f, kIntroSeconds - static_cast<float>(Time().time - introStarted_)) : 0;
    introMove_.Kill();
    introTurn_.Kill();
    glm::vec3 euler = Object().LocalEulerAngles();
    Object().SetLocalPosition(Mirrored(Object().LocalPosition()));
    // The live yaw is turned by half a circle, whereas the stored poses are set to 180 outright.
    Object().SetLocalEulerAngles({euler.x, euler.y + 180, euler.z});
    if (flying && left > 0) Fly(finalPos, finalRot, left);
    if (handler != nullptr) handler->Mirror(finalPos.z);
}

// ---- pan and zoom ----

void CameraHandler::Configure(const engine::Fields& fields) {
    PanMultiplier = fields.Float("PanMultiplier", PanMultiplier);
    orthographicSize = fields.Float("orthographicSize", orthographicSize);
    ZoomSpeedTouch = fields.Float("ZoomSpeedTouch", ZoomSpeedTouch);
    ZoomSpeedMouse = fields.Float("ZoomSpeedMouse", ZoomSpeedMouse);
    ZoomBounds.x = fields.Float("minFieldOfView", ZoomBounds.x);
}

void CameraHandler::OnStart() {
    cam = Object().Get<render::CameraView>();
    // The upper zoom limit is not authored: it is whatever field of view the camera has at this
    // moment.
    if (cam != nullptr) ZoomBounds.y = cam->fieldOfView;
    // Fully zoomed out the camera stays on its battle pose.
    const GameplayCamera* gameplay = Object().Get<GameplayCamera>();
    StartZ = gameplay != nullptr ? gameplay->FinalPosition().z : Object().Position().z;
    // Zero-width bounds pin the camera, so panning has no effect until the player zooms in.
    BoundsX = {0, 0};
    BoundsZ = {StartZ, StartZ};
}

void CameraHandler::Mirror(float centreZ) {
    // Seen from the other side, screen right is world left, so pan steps change sign.
    direction_ = -1;
    // BoundsX is symmetric about zero, so half its width is the current pan allowance: {-5, 5}
    // around a centre of 12 gives z from 7 to 17.
    const float f = (BoundsX.y - BoundsX.x) * 0.5f;
    StartZ = centreZ;
    BoundsZ = {StartZ - f, StartZ + f};
}

float CameraHandler::PanFactor() const {
    const data::GameMetaDataDB* meta = BattleContext::Current().meta;
    // A missing or non-positive setting counts as 1, so it can neither freeze nor reverse the pan.
    const float multiplier =
        meta != nullptr && meta->GeneralGameConfig && meta->GeneralGameConfig->PanCameraMultiplier > 0
            ? meta->GeneralGameConfig->PanCameraMultiplier
            : 1.0f;
    return PanMultiplier * orthographicSize * multiplier * direction_;
}

void CameraHandler::OnLateUpdate() {
    if (blockCam || cam == nullptr) return;
    const auto& input = GetWorld().Input();
    const auto touches = input.Touches();
    if (touches.size() == 2) {
        const glm::vec2 a = touches[0].position, b = touches[1].position;
        // The first frame of a pinch only records the fingers, as there is no earlier distance to
        // compare. Spreading them from 200 to 230 apart then gives an offset of 30, which zooms
        // in.
        if (wasZoomingLastFrame) {
            const float offset =
                glm::distance(a, b) - glm::distance(lastZoomPositions[0], lastZoomPositions[1]);
            ZoomCamera(offset, ZoomSpeedTouch);
        }
        lastZoomPositions[0] = a;
        lastZoomPositions[1] = b;
        wasZoomingLastFrame = true;
    } else if (touches.size() == 1) {
        wasZoomingLastFrame = false;
        const auto& touch = touches[0];
        if (touch.began) {
            lastPanPosition = {touch.position, 0};
            panFingerId = touch.id;
        } else if (touch.id == panFingerId && !touch.ended && touch.delta != glm::vec2(0)) {
            PanCamera({touch.position, 0});
        }
        if (touch.ended) isPanning = false;
    } else {
        // Three or more fingers neither pan nor pinch, and the next pinch starts afresh.
        wasZoomingLastFrame = false;
        if (touches.empty()) isPanning = false;
    }
    if (input.Scroll().y != 0) ZoomCamera(input.Scroll().y, ZoomSpeedMouse);
}

void CameraHandler::PanCamera(glm::vec3 p) {
    zoomTween.Kill();
    // Previous minus current makes the board follow the finger: with a factor of 0.01, dragging 10
    // to the right moves the camera by -0.1 in x, or by +0.1 once mirrored.
    const glm::vec3 delta = lastPanPosition - p;
    const float sensitivity = PanFactor();
    Object().SetPosition(Object().Position() + glm::vec3(sensitivity * delta.x, 0, sensitivity * delta.y));
    if (!isPanning && delta != glm::vec3(0)) isPanning = true;
    lastPanPosition = p;
    ApplyBounds();
}

void CameraHandler::ZoomCamera(float offset, float speed) {
    if (offset == 0 || cam == nullptr) return;
    zoomTween.Kill();
    // A positive offset narrows the field of view, which zooms in.
    const float target = std::clamp(cam->fieldOfView - offset * speed, ZoomBounds.x, ZoomBounds.y);
    render::CameraView* view = cam;
    zoomTween = GetWorld().Tweening().To<float>(
        *this, engine::PropertyKey::Of(view, "fieldOfView"), [view] { return view->fieldOfView; },
        [view](float v) { view->fieldOfView = v; }, target, 0.33f);
    // The allowance grows as the view narrows: 45 against a widest 60 gives (1 - 0.75) * 20 = 5
    // units each way, and the full 60 gives 0, which brings the camera back to its centre.
    const float f = (1 - cam->fieldOfView / ZoomBounds.y) * 20;
    BoundsX = {-f, f};
    BoundsZ = {StartZ - f, StartZ + f};
    ApplyBounds();
}

void CameraHandler::ApplyBounds() {
    glm::vec3 at = Object().Position();
    // std::clamp needs the lower bound not to exceed the upper, which holds while the field of
    // view stays within ZoomBounds.y. Height is left alone.
    at.x = std::clamp(at.x, BoundsX.x, BoundsX.y);
    at.z = std::clamp(at.z, BoundsZ.x, BoundsZ.y);
    Object().SetPosition(at);
}

// ---- a shared shake ----

float CameraShake::shakeDuration = 0;
// Static like the duration, so all CameraShake components draw on one shake.
float CameraShake::shakeAmount = 0.7f;

void CameraShake::OnEnable() {
    // Shake offsets are added to this pose, so they do not pile up from frame to frame.
    rest_ = Object().LocalPosition();
}

void CameraShake::OnUpdate() {
    if (shakeDuration > 0) {
        glm::vec3 offset;
        do {
            offset = {engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f),
                      engine::Random::Range(-1.0f, 1.0f)};
        } while (glm::dot(offset, offset) > 1);
        Object().SetLocalPosition(rest_ + offset * shakeAmount);
        shakeDuration -= Time().delta * decreaseFactor;
    }
    // Once the strength is used up, the remaining time is dropped and the object returns to its
    // rest pose.
    if (shakeAmount <= 0) {
        shakeAmount = 0;
        shakeDuration = 0;
        Object().SetLocalPosition(rest_);
    } else if (shakeDuration > 0) {
        shakeAmount -= Time().delta * decreaseFactor;
    }
}

}  // namespace ombrel::battleview
