#pragma once
// The tutorial's pointing hand: it pulses over a button or a map object, or repeats a drag from
// one point to another, on a canvas of its own above the battle. It is hidden by hiding it.
//
// A hand told the size of widget its ring frames at its layout size ("framedSize") takes the
// shape of each widget it points at, so a ring over a small square button does not spill onto its
// neighbours; over the board it takes "boardSize" when that is given.
//
// A hand whose layout draws its ring in arcs ("HandArc0", "HandArc1", ... each turned to its place)
// leaves out the arcs that would run across words near its target, so a ring over a button never
// crosses the button's caption or its neighbour's.

#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/ui/screen.h"

namespace ombrel::ui {
class Canvas;
}

namespace ombrel::match {

class TutorialHand final : public ui::Screen {
public:
    enum class EHandType { SIMPLE = 0, DRAG = 1 };

    static constexpr glm::vec2 initScale{0.9f, 0.9f};
    static constexpr glm::vec2 finalScale{0.7f, 0.7f};
    static constexpr float scaleTime = 1.0f;
    static constexpr float dragTime = 2.0f;

    // Over a widget of the interface, by name: nothing when it is not shown.
    void SetHandPositionOverUIElement(std::string_view element, float xOffset, float yOffset,
                                      bool overrideSortOrder);
    void SetHandPositionOver3DElement(const engine::SceneObject& object3D);
    void SetDragPositions(glm::vec2 initPos, glm::vec2 finalPos);
    std::optional<glm::vec2> GetScreenPosOverUIElement(std::string_view element) const;
    std::optional<glm::vec2> GetScreenPosOver3DElement(const engine::SceneObject& object3D) const;
    void DelayedSetHandPositionOverUIElement(std::string element, float delay);
    void DelayedSetHandPositionOver3DElement(engine::SceneObject& object3D, float delay);
    void DelayedSetDragPositions(glm::vec2 initPos, glm::vec2 finalPos, float delay);
    void Hide();
    // The menus' hand lies with what it points at: while a pop-up of a canvas above the target's
    // covers the target, the ring is not drawn, and it comes back when the pop-up goes. (The
    // battle's hand stays above everything.)
    void LieUnderCovers(std::string_view element);

    bool Shown() const { return shown_; }
    bool Covered() const { return covered_; }
    // The arcs of the ring as drawn now, in layout order; empty for a ring drawn whole.
    std::vector<bool> ArcsShown() const;
    EHandType HandType() const { return handType_; }
    glm::vec2 Position() const;

    void Configure(const engine::Fields& fields) override;

protected:
    void OnWake() override;

private:
    void Show();
    void Animate();
    void StopTweens();
    glm::vec2 CanvasSize() const;
    // A point of a canvas of the interface in the hand's own units.
    glm::vec2 ToHandUnits(const ui::Canvas& canvas, glm::vec2 point) const;
    const ui::Widget* ShownWidget(std::string_view element) const;
    void OpenRingOverWords(const ui::Widget& target);
    void CloseRing();
    // The hand's size over a widget of the interface.
    glm::vec2 SizeOver(const ui::Widget& target) const;

    ui::Widget* hand_ = nullptr;
    std::vector<ui::Widget*> arcs_;
    EHandType handType_ = EHandType::SIMPLE;
    glm::vec2 initDragPosition_{0};
    glm::vec2 finalDragPosition_{0};
    bool shown_ = false;
    glm::vec2 restSize_{0};
    glm::vec2 framedSize_{0};
    glm::vec2 boardSize_{0};
    bool covered_ = false;
};

}  // namespace ombrel::match
