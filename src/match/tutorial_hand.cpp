#include "match/tutorial_hand.h"

#include "engine/render/camera_view.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/interface.h"

namespace ombrel::match {

namespace {

// The interface is laid out 1920 units wide and as tall as the window's shape allows.
constexpr float kCanvasWidth = 1920.0f;

}  // namespace

void TutorialHand::OnWake() {
    ui::Screen::OnWake();
    hand_ = &Get<ui::Widget>("Hand");
    hand_->SetActive(false);
}

glm::vec2 TutorialHand::CanvasSize() const {
    const glm::ivec2 screen = GetWorld().Input().ScreenSize();
    const float width = static_cast<float>(std::max(1, screen.x));
    return {kCanvasWidth, kCanvasWidth * static_cast<float>(screen.y) / width};
}

glm::vec2 TutorialHand::Position() const { return hand_ != nullptr ? hand_->rect.position : glm::vec2(0); }

std::optional<glm::vec2> TutorialHand::GetScreenPosOverUIElement(std::string_view element) const {
    // The hand points at a place of the interface whether or not that place takes the touch
    // itself: a card of the hand lies over its slot marker rather than inside it.
    const ui::Widget* widget = ui::Interface::Instance().Events().Find(element);
    const ui::Canvas* canvas = widget != nullptr && widget->ActiveInHierarchy() ? widget->OwningCanvas() : nullptr;
    if (canvas == nullptr) return std::nullopt;
    const ui::Rect visible = widget->CanvasBounds().Intersect(ui::Rect{{0.0f, 0.0f}, canvas->Extent()});
    if (visible.Empty()) return std::nullopt;
    const std::optional<glm::vec2> pixel = visible.Center() * canvas->Scale();
    const glm::vec2 screen = glm::vec2(GetWorld().Input().ScreenSize());
    // Centred coordinates on the hand's canvas, whose middle is the anchor of the hand.
    return (*pixel / screen - glm::vec2(0.5f)) * CanvasSize();
}

std::optional<glm::vec2> TutorialHand::GetScreenPosOver3DElement(const engine::SceneObject& object3D) const {
    engine::SceneObject* cameraObject = GetWorld().Find("Main Camera");
    const render::CameraView* camera = cameraObject != nullptr ? cameraObject->Get<render::CameraView>() : nullptr;
    if (camera == nullptr) return std::nullopt;
    const glm::vec3 v = camera->WorldToViewport(object3D.Position(), GetWorld().Input().ScreenSize());
    const glm::vec2 size = CanvasSize();
    return glm::vec2(v.x * size.x - size.x / 2, v.y * size.y - size.y / 2);
}

void TutorialHand::SetHandPositionOverUIElement(std::string_view element, float xOffset, float yOffset,
                                                bool overrideSortOrder) {
    const std::optional<glm::vec2> at = GetScreenPosOverUIElement(element);
    if (!at) return;
    handType_ = EHandType::SIMPLE;
    hand_->rect.position = *at + glm::vec2(xOffset, yOffset);
    if (overrideSortOrder) hand_->sortOrder = 100;
    Show();
}

void TutorialHand::SetHandPositionOver3DElement(const engine::SceneObject& object3D) {
    const std::optional<glm::vec2> at = GetScreenPosOver3DElement(object3D);
    if (!at) return;
    handType_ = EHandType::SIMPLE;
    hand_->rect.position = *at;
    Show();
}

void TutorialHand::SetDragPositions(glm::vec2 initPos, glm::vec2 finalPos) {
    initDragPosition_ = initPos;
    finalDragPosition_ = finalPos;
    handType_ = EHandType::DRAG;
    Show();
}

void TutorialHand::DelayedSetHandPositionOverUIElement(std::string element, float delay) {
    Tweening().Call(*this, delay, [this, element] { SetHandPositionOverUIElement(element, 0, 0, true); });
}

void TutorialHand::DelayedSetHandPositionOver3DElement(engine::SceneObject& object3D, float delay) {
    Tweening().Call(*this, delay, [this, target = engine::Handle<engine::SceneObject>(&object3D)] {
        if (target) SetHandPositionOver3DElement(*target);
    });
}

void TutorialHand::DelayedSetDragPositions(glm::vec2 initPos, glm::vec2 finalPos, float delay) {
    Tweening().Call(*this, delay, [this, initPos, finalPos] { SetDragPositions(initPos, finalPos); });
}

void TutorialHand::StopTweens() { Tweening().Kill(hand_); }

void TutorialHand::Show() {
    // A hand already showing keeps its animation; one that appears starts it.
    if (shown_ && handType_ == EHandType::SIMPLE) return;
    shown_ = true;
    hand_->SetActive(true);
    Animate();
}

void TutorialHand::Animate() {
    StopTweens();
    if (handType_ == EHandType::DRAG) {
        hand_->rect.position = initDragPosition_;
        hand_->rect.scale = initScale;
        Tweening().Move(*this, *hand_, finalDragPosition_, dragTime).SetEase(engine::Ease::InOutExpo).SetLoops(-1);
        return;
    }
    hand_->rect.scale = initScale;
    Tweening().Scale(*this, *hand_, finalScale, scaleTime).SetEase(engine::Ease::InOutCubic).SetLoops(-1, engine::LoopKind::Yoyo);
}

void TutorialHand::Hide() {
    if (hand_ == nullptr) return;
    shown_ = false;
    StopTweens();
    if (handType_ == EHandType::SIMPLE) hand_->rect.scale = initScale;
    hand_->SetActive(false);
}

}  // namespace ombrel::match
