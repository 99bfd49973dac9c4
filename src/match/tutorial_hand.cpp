/*
 * Places a pointing ring over a widget or a map object, or moves it along a drag, and animates it
 * until it is hidden. The placing methods turn the target into the hand's own units, a canvas 1920
 * wide with its origin in the middle, then set size, position and arcs, and end in Show. OnWake
 * has to run before them, since it finds the hand and its arcs. The delayed variants make the same
 * calls later, and LieUnderCovers stops the drawing without forgetting that the hand is shown.
 */
#include "match/tutorial_hand.h"

#include "engine/render/camera_view.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/interface.h"
#include "engine/ui/label.h"

#include <algorithm>
#include <cmath>

namespace ombrel::match {

namespace {

// The interface is laid out 1920 units wide and as tall as the window's shape allows.
constexpr float kCanvasWidth = 1920.0f;

// Where an arc of the ring lies in its sprite, as parts of the sprite's width: the ring's radius,
// the half width of its band with the dark rim, and the half angle one arc spans.
constexpr float kArcRadius = 41.0f / 96.0f;
constexpr float kArcHalfWidth = 5.0f / 96.0f;
constexpr float kArcHalfAngle = 18.5f;
// Room kept between a word and the ring.
constexpr float kWordMargin = 4.0f;

// The canvas a canvas is drawn as part of: a page shown inside another canvas's widget is drawn
// with that canvas.
const ui::Canvas* DrawnWith(const ui::Canvas* canvas) {
    // Climbs to the outermost canvas; a host without a canvas, or a canvas hosting itself, ends
    // the climb instead of looping for ever.
    while (canvas != nullptr && canvas->Host() != nullptr) {
        const ui::Canvas* host = canvas->Host()->OwningCanvas();
        if (host == nullptr || host == canvas) break;
        canvas = host;
    }
    return canvas;
}

}  // namespace

void TutorialHand::Configure(const engine::Fields& fields) {
    ui::Screen::Configure(fields);
    framedSize_ = fields.Vec2("framedSize");
    boardSize_ = fields.Vec2("boardSize");
    // Zero is allowed and means not given: the rest size is used instead.
    if ((framedSize_.x < 0 || framedSize_.y < 0 || boardSize_.x < 0 || boardSize_.y < 0))
        fields.Fail("a hand's sizes are not negative");
}

void TutorialHand::OnWake() {
    ui::Screen::OnWake();
    hand_ = &Get<ui::Widget>("Hand");
    // Read before any target reshapes the hand, because SizeOver scales from it.
    restSize_ = hand_->rect.size;
    hand_->SetActive(false);
    // Arcs are numbered without gaps, as the first missing number ends the list: HandArc0,
    // HandArc1 and HandArc3 give two arcs.
    for (int k = 0;; ++k) {
        auto* arc = hand_->Find("HandArc" + std::to_string(k));
        if (arc == nullptr) break;
        arcs_.push_back(arc);
    }
}

// A 1600 by 900 window gives 1920 by 1080. The width is held to at least 1 to avoid dividing by
// zero.
glm::vec2 TutorialHand::CanvasSize() const {
    const glm::ivec2 screen = GetWorld().Input().ScreenSize();
    const float width = static_cast<float>(std::max(1, screen.x));
    return {kCanvasWidth, kCanvasWidth * static_cast<float>(screen.y) / width};
}

glm::vec2 TutorialHand::Position() const {
    return hand_ != nullptr ? hand_->rect.position : glm::vec2(0);
}

// Goes through screen pixels, since the two canvases may differ in scale. On a 1280 by 720 window,
// pixel (960, 360) becomes (0.75, 0.5) and then (480, 0).
glm::vec2 TutorialHand::ToHandUnits(const ui::Canvas& canvas, glm::vec2 point) const {
    const glm::vec2 pixel = point * canvas.Scale();
    const glm::vec2 screen = glm::vec2(GetWorld().Input().ScreenSize());
    // Centred coordinates on the hand's canvas, whose middle is the anchor of the hand.
    return (pixel / screen - glm::vec2(0.5f)) * CanvasSize();
}

// Gives null for an unknown name, an inactive widget, one without a canvas and one lying wholly
// outside its canvas. Callers rely on this and use the result's OwningCanvas without testing it.
const ui::Widget* TutorialHand::ShownWidget(std::string_view element) const {
    // The hand points at a place of the interface whether or not that place takes the touch
    // itself: a card of the hand lies over its slot marker rather than inside it.
    const ui::Widget* widget = ui::Interface::Instance().Events().Find(element);
    const ui::Canvas* canvas =
        widget != nullptr && widget->ActiveInHierarchy() ? widget->OwningCanvas() : nullptr;
    if (canvas == nullptr) return nullptr;
    const ui::Rect visible = widget->CanvasBounds().Intersect(ui::Rect{{0.0f, 0.0f}, canvas->Extent()});
    return visible.Empty() ? nullptr : widget;
}

// Aims at the middle of the visible part: a widget reaching from -100 to 100 across the canvas's
// left edge is pointed at 50.
std::optional<glm::vec2> TutorialHand::GetScreenPosOverUIElement(std::string_view element) const {
    const ui::Widget* widget = ShownWidget(element);
    if (widget == nullptr) return std::nullopt;
    const ui::Canvas& canvas = *widget->OwningCanvas();
    const ui::Rect visible = widget->CanvasBounds().Intersect(ui::Rect{{0.0f, 0.0f}, canvas.Extent()});
    return ToHandUnits(canvas, visible.Center());
}

// Each axis scales on its own: a rest size of 120 by 120 framing 100 by 100 becomes 60 by 96 over
// a widget of 50 by 80.
glm::vec2 TutorialHand::SizeOver(const ui::Widget& target) const {
    if (framedSize_.x <= 0 || framedSize_.y <= 0) return restSize_;
    const ui::Canvas& canvas = *target.OwningCanvas();
    const ui::Rect bounds = target.CanvasBounds();
    const glm::vec2 size = ToHandUnits(canvas, bounds.max) - ToHandUnits(canvas, bounds.min);
    return restSize_ * size / framedSize_;
}

std::vector<bool> TutorialHand::ArcsShown() const {
    std::vector<bool> shown;
    for (const ui::Widget* arc : arcs_)
        shown.push_back(arc->Active());
    return shown;
}

void TutorialHand::CloseRing() {
    for (ui::Widget* arc : arcs_)
        arc->SetActive(true);
}

// Measures from the hand's current position and size, so both must be set before the call.
// CloseRing comes first to bring back arcs an earlier target had hidden.
void TutorialHand::OpenRingOverWords(const ui::Widget& target) {
    CloseRing();
    if (arcs_.empty()) return;
    const ui::Canvas& canvas = *target.OwningCanvas();
    const glm::vec2 centre = hand_->rect.position;
    const float size = hand_->rect.size.x;
    const float largest = std::max(initScale.x, finalScale.x), smallest = std::min(initScale.x, finalScale.x);
    // The ring's outer edge at its largest pulse: for a hand 100 wide at scale 0.9 about 43, plus
    // the margin of 4.
    const float reach = size * (kArcRadius + kArcHalfWidth) * largest + kWordMargin;
    // The lines of text of the target's canvas that come near the ring at its largest.
    std::vector<ui::Rect> words;
    canvas.Visit([&](ui::Widget& widget) {
        const auto* label = dynamic_cast<const ui::Label*>(&widget);
        if (label == nullptr || !label->ActiveInHierarchy() || label->Text().empty()) return;
        for (const ui::GlyphRun& run : label->Laid().runs) {
            if (run.text.find_first_not_of(' ') == std::string::npos) continue;
            const ui::Rect line =
                ui::Rect::FromSize({run.origin.x, run.origin.y - run.height}, {run.width, run.height});
            const ui::Rect box = label->ToCanvas().Bounds(line);
            const ui::Rect inHand{ToHandUnits(canvas, box.min) - glm::vec2(kWordMargin),
                                  ToHandUnits(canvas, box.max) + glm::vec2(kWordMargin)};
            if (inHand.max.x > centre.x - reach && inHand.min.x < centre.x + reach &&
                inHand.max.y > centre.y - reach && inHand.min.y < centre.y + reach)
                words.push_back(inHand);
        }
    });
    if (words.empty()) return;
    // An arc is left out when any point of its band, from the ring's smallest pulse to its
    // largest, lies on a line of text.
    auto crossesWords = [&](const ui::Widget& arc) {
        const float middle = arc.rect.rotation.z;
        // Tests 30 points for each arc: two scales, three radii across the band and five angles
        // along it. For a size of 96 the radii run from 25.2, the inner edge at scale 0.7, to
        // 41.4, the outer edge at 0.9.
        for (float scale : {smallest, largest}) {
            for (float across : {-1.0f, 0.0f, 1.0f}) {
                const float radius = size * scale * (kArcRadius + across * kArcHalfWidth);
                for (float along : {-1.0f, -0.5f, 0.0f, 0.5f, 1.0f}) {
                    const float angle = glm::radians(middle + along * kArcHalfAngle);
                    const glm::vec2 point = centre + radius * glm::vec2(std::cos(angle), std::sin(angle));
                    for (const ui::Rect& word : words)
                        if (word.Contains(point)) return true;
                }
            }
        }
        return false;
    };
    std::vector<ui::Widget*> crossing;
    for (ui::Widget* arc : arcs_)
        if (crossesWords(*arc)) crossing.push_back(arc);
    // A ring with no arc left would point at nothing: then the words give way.
    if (crossing.size() == arcs_.size()) return;
    for (ui::Widget* arc : crossing)
        arc->SetActive(false);
}

// Viewport parts are centred by taking off half the canvas: (0.75, 0.5) on 1920 by 1080 gives
// (480, 0).
std::optional<glm::vec2> TutorialHand::GetScreenPosOver3DElement(const engine::SceneObject& object3D) const {
    engine::SceneObject* cameraObject = GetWorld().Find("Main Camera");
    const render::CameraView* camera =
        cameraObject != nullptr ? cameraObject->Get<render::CameraView>() : nullptr;
    if (camera == nullptr) return std::nullopt;
    const glm::vec3 v = camera->WorldToViewport(object3D.Position(), GetWorld().Input().ScreenSize());
    const glm::vec2 size = CanvasSize();
    return glm::vec2(v.x * size.x - size.x / 2, v.y * size.y - size.y / 2);
}

void TutorialHand::SetHandPositionOverUIElement(std::string_view element, float xOffset, float yOffset,
                                                bool overrideSortOrder) {
    const ui::Widget* target = ShownWidget(element);
    if (target == nullptr) return;
    handType_ = EHandType::SIMPLE;
    hand_->rect.size = SizeOver(*target);
    // The optional holds a value here, because ShownWidget has just found the same element.
    hand_->rect.position = *GetScreenPosOverUIElement(element) + glm::vec2(xOffset, yOffset);
    if (overrideSortOrder) hand_->sortOrder = 100;
    OpenRingOverWords(*target);
    Show();
}

void TutorialHand::SetHandPositionOver3DElement(const engine::SceneObject& object3D) {
    const std::optional<glm::vec2> at = GetScreenPosOver3DElement(object3D);
    if (!at) return;
    handType_ = EHandType::SIMPLE;
    hand_->rect.size = boardSize_.x > 0 && boardSize_.y > 0 ? boardSize_ : restSize_;
    hand_->rect.position = *at;
    CloseRing();
    Show();
}

void TutorialHand::SetDragPositions(glm::vec2 initPos, glm::vec2 finalPos) {
    initDragPosition_ = initPos;
    finalDragPosition_ = finalPos;
    handType_ = EHandType::DRAG;
    hand_->rect.size = restSize_;
    CloseRing();
    Show();
}

void TutorialHand::DelayedSetHandPositionOverUIElement(std::string element, float delay) {
    // The name is looked up only when the delay ends, so the widget need not be shown yet; if it
    // still is not, nothing happens.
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

void TutorialHand::StopTweens() {
    Tweening().Kill(hand_);
}

// Needs handType_ set beforehand. A drag starts again on every call, because its end points may
// have changed.
void TutorialHand::Show() {
    // A hand already showing keeps its animation; one that appears starts it.
    if (shown_ && handType_ == EHandType::SIMPLE) return;
    shown_ = true;
    hand_->SetActive(true);
    Animate();
}

void TutorialHand::Animate() {
    // The earlier endless tween has to go first, or two of them would drive the same hand.
    StopTweens();
    if (handType_ == EHandType::DRAG) {
        hand_->rect.position = initDragPosition_;
        hand_->rect.scale = initScale;
        Tweening()
            .Move(*this, *hand_, finalDragPosition_, dragTime)
            .SetEase(engine::Ease::InOutExpo)
            .SetLoops(-1);
        return;
    }
    // Shrinks from 0.9 to 0.7 in one second and grows back in the next, so a full pulse takes two.
    hand_->rect.scale = initScale;
    Tweening()
        .Scale(*this, *hand_, finalScale, scaleTime)
        .SetEase(engine::Ease::InOutCubic)
        .SetLoops(-1, engine::LoopKind::Yoyo);
}

// Finds what lies on top at the target's visible middle and compares the outermost canvases of the
// two. Only a strictly higher order covers, so a hit on the target's own canvas does not. Without
// a shown target the hand counts as uncovered.
void TutorialHand::LieUnderCovers(std::string_view element) {
    bool covered = false;
    if (const ui::Widget* target = ShownWidget(element)) {
        const ui::Canvas& canvas = *target->OwningCanvas();
        const ui::Rect visible = target->CanvasBounds().Intersect(ui::Rect{{0.0f, 0.0f}, canvas.Extent()});
        const ui::Widget* hit = ui::Interface::Instance().Events().HitTest(visible.Center() * canvas.Scale());
        const ui::Canvas* over = hit != nullptr ? DrawnWith(hit->OwningCanvas()) : nullptr;
        const ui::Canvas* own = DrawnWith(&canvas);
        covered = over != nullptr && own != nullptr && over->order > own->order;
    }
    covered_ = covered;
    // shown_ stays true under a cover, so a later call that finds the target free can bring the
    // hand back.
    if (shown_) hand_->SetActive(!covered_);
}

void TutorialHand::Hide() {
    if (hand_ == nullptr) return;
    shown_ = false;
    StopTweens();
    if (handType_ == EHandType::SIMPLE) hand_->rect.scale = initScale;
    hand_->SetActive(false);
}

}  // namespace ombrel::match
