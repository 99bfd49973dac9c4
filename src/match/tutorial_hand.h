#pragma once
// The tutorial's pointing hand: it pulses over a button or a map object, or repeats a drag from
// one point to another, on a canvas of its own above the battle. It is hidden by hiding it.

#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/ui/screen.h"

namespace ombrel::match {

class TutorialHand final : public ui::Screen {
public:
    enum class EHandType { SIMPLE = 0, DRAG = 1 };

    static constexpr glm::vec2 initScale{0.9f, 0.9f};
    static constexpr glm::vec2 finalScale{0.7f, 0.7f};
    static constexpr float scaleTime = 1.0f;
    static constexpr float dragTime = 2.0f;

    // Over a widget of the interface, by name: nothing when it is not shown.
    void SetHandPositionOverUIElement(std::string_view element, float xOffset, float yOffset, bool overrideSortOrder);
    void SetHandPositionOver3DElement(const engine::SceneObject& object3D);
    void SetDragPositions(glm::vec2 initPos, glm::vec2 finalPos);
    std::optional<glm::vec2> GetScreenPosOverUIElement(std::string_view element) const;
    std::optional<glm::vec2> GetScreenPosOver3DElement(const engine::SceneObject& object3D) const;
    void DelayedSetHandPositionOverUIElement(std::string element, float delay);
    void DelayedSetHandPositionOver3DElement(engine::SceneObject& object3D, float delay);
    void DelayedSetDragPositions(glm::vec2 initPos, glm::vec2 finalPos, float delay);
    void Hide();

    bool Shown() const { return shown_; }
    EHandType HandType() const { return handType_; }
    glm::vec2 Position() const;

protected:
    void OnWake() override;

private:
    void Show();
    void Animate();
    void StopTweens();
    glm::vec2 CanvasSize() const;

    ui::Widget* hand_ = nullptr;
    EHandType handType_ = EHandType::SIMPLE;
    glm::vec2 initDragPosition_{0};
    glm::vec2 finalDragPosition_{0};
    bool shown_ = false;
};

}  // namespace ombrel::match
