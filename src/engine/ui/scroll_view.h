#pragma once
// A window onto content larger than itself, dragged with the finger or moved with the wheel. The
// scroll view is the clipping viewport; its child "Content" is what moves. A scroll view can be
// attached to an outer one (a vertical list on a page of the horizontal pager): a drag that runs
// mostly along the outer view's axis is handed to it, so swiping sideways over a list still turns
// the page. Detaching ends that hand-over, for as long as navigation is blocked.

#include "engine/ui/scroll_axis.h"
#include "engine/ui/widget.h"

namespace ombrel::ui {

class ScrollView : public Widget {
public:
    // The element name of this kind in layout files.
    static constexpr std::string_view kKind = "scroll";
    std::string_view Kind() const override { return kKind; }
    explicit ScrollView(std::string name = {});

    bool horizontal = false;
    bool vertical = true;
    // Off: the view ignores drags (navigation blocked) but still shows and clips its content.
    bool draggable = true;

    Widget* Content() const;
    ScrollAxis& Axis(int axis) { return axes_[axis]; }
    const ScrollAxis& Axis(int axis) const { return axes_[axis]; }
    void SetSettings(const ScrollSettings& settings);

    // x: 0 left to 1 right; y: 1 top to 0 bottom.
    glm::vec2 NormalizedPosition() const;
    void SetNormalizedPosition(glm::vec2 position);
    void SetVerticalPosition(float y);
    CallbackList<glm::vec2> onValueChanged;

    void AttachTo(ScrollView& outer);
    void Detach();
    ScrollView* Outer() const { return outer_.Get(); }

    bool CatchesPointer() const override { return true; }
    bool HandlesDrag() const override { return true; }
    bool HandlesScroll() const override { return true; }
    void OnBeginDrag(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnEndDrag(const PointerEvent& e) override;
    void OnScroll(const PointerEvent& e) override;
    void Tick(float dt) override;

protected:
    void OnLayout() override;
    void NotifyIfMoved();
    // The pointer's travel along an axis, in the direction that scrolls the content forward.
    static float Travel(int axis, glm::vec2 delta) { return axis == 0 ? -delta.x : delta.y; }

private:
    bool Scrolls(int axis) const { return axis == 0 ? horizontal : vertical; }
    bool HandsOver(const PointerEvent& e) const;

    ScrollAxis axes_[2];
    WidgetRef<ScrollView> outer_;
    bool handingOver_ = false;
    bool ownDrag_ = false;
    glm::vec2 lastNotified_{-1.0f, -1.0f};
};

}  // namespace ombrel::ui
