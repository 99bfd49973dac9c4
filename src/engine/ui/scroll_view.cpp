#include "engine/ui/scroll_view.h"

#include <cmath>

namespace ombrel::ui {

ScrollView::ScrollView(std::string name) : Widget(std::move(name)) {
    mask = true;
}

// The content is one of the view's own children, so only they are looked at: a list's rows may
// hold widgets of any name, and searching them all on every layout cost a long list dearly.
Widget* ScrollView::Content() const {
    for (const auto& child : Children()) {
        if (!child->Destroyed() && child->Name() == "Content") return child.get();
    }
    return ChildCount() > 0 ? Child(0) : nullptr;
}

void ScrollView::SetSettings(const ScrollSettings& settings) {
    axes_[0].settings = settings;
    axes_[1].settings = settings;
}

glm::vec2 ScrollView::NormalizedPosition() const {
    return {axes_[0].Normalized(), 1.0f - axes_[1].Normalized()};
}

void ScrollView::SetNormalizedPosition(glm::vec2 position) {
    axes_[0].SetNormalized(position.x);
    axes_[1].SetNormalized(1.0f - position.y);
    NotifyIfMoved();
}

void ScrollView::SetVerticalPosition(float y) {
    SetNormalizedPosition({NormalizedPosition().x, y});
}

void ScrollView::AttachTo(ScrollView& outer) {
    if (&outer == this) return;
    outer_ = &outer;
    handingOver_ = false;
}

void ScrollView::Detach() {
    if (handingOver_) {
        if (ScrollView* o = outer_.Get()) o->OnEndDrag({});
    }
    outer_ = nullptr;
    handingOver_ = false;
}

bool ScrollView::HandsOver(const PointerEvent& e) const {
    const ScrollView* o = outer_.Get();
    if (!o || !o->ActiveInHierarchy()) return false;
    const glm::vec2 moved = e.position - e.pressPosition;
    const bool sideways = std::abs(moved.x) > std::abs(moved.y);
    const bool outerWants = sideways ? o->horizontal : o->vertical;
    const bool selfWants = sideways ? horizontal : vertical;
    return outerWants && !selfWants;
}

void ScrollView::OnBeginDrag(const PointerEvent& e) {
    Widget::OnBeginDrag(e);
    handingOver_ = HandsOver(e);
    if (handingOver_) {
        outer_->OnBeginDrag(e);
        return;
    }
    ownDrag_ = draggable;
    if (!ownDrag_) return;
    for (int a = 0; a < 2; ++a) {
        if (Scrolls(a)) axes_[a].BeginDrag();
    }
}

void ScrollView::OnDrag(const PointerEvent& e) {
    Widget::OnDrag(e);
    if (handingOver_) {
        if (ScrollView* o = outer_.Get()) o->OnDrag(e);
        return;
    }
    if (!ownDrag_) return;
    // The finger moves in canvas units; the content in the view's own, which differ on a canvas
    // scaled to fit the screen.
    const auto toLocal = ToCanvas().Inverse();
    const glm::vec2 delta = toLocal ? toLocal->ApplyVector(e.delta) : e.delta;
    for (int a = 0; a < 2; ++a) {
        if (Scrolls(a)) axes_[a].Drag(Travel(a, delta));
    }
    NotifyIfMoved();
}

void ScrollView::OnEndDrag(const PointerEvent& e) {
    Widget::OnEndDrag(e);
    if (handingOver_) {
        handingOver_ = false;
        if (ScrollView* o = outer_.Get()) o->OnEndDrag(e);
        return;
    }
    if (!ownDrag_) return;
    ownDrag_ = false;
    for (auto& axis : axes_)
        axis.EndDrag();
}

void ScrollView::OnScroll(const PointerEvent& e) {
    Widget::OnScroll(e);
    if (!draggable) return;
    // The wheel scrolls down the page when turned towards the player (negative steps).
    if (vertical) {
        axes_[1].Wheel(-e.scroll.y);
    } else if (horizontal) {
        axes_[0].Wheel(-(e.scroll.x != 0.0f ? e.scroll.x : e.scroll.y));
    }
    NotifyIfMoved();
}

void ScrollView::Tick(float dt) {
    for (int a = 0; a < 2; ++a) {
        if (Scrolls(a)) axes_[a].Tick(dt);
    }
    NotifyIfMoved();
}

void ScrollView::NotifyIfMoved() {
    const glm::vec2 now = NormalizedPosition();
    if (now == lastNotified_) return;
    const bool first = lastNotified_.x < 0.0f;
    lastNotified_ = now;
    if (!first) onValueChanged.Invoke(now);
}

void ScrollView::OnLayout() {
    Widget* content = Content();
    if (!content) return;
    const glm::vec2 view = LocalRect().Size();
    RectTransform& t = content->rect;
    // The content hangs from the top-left corner along the axes it scrolls.
    if (horizontal) {
        t.anchorMin.x = t.anchorMax.x = t.pivot.x = 0.0f;
    }
    if (vertical) {
        t.anchorMin.y = t.anchorMax.y = t.pivot.y = 1.0f;
    }
    const glm::vec2 size =
        content->fit != Fit::None ? content->PreferredSize() : t.Resolve(LocalRect()).Size();
    axes_[0].SetRange(horizontal ? size.x - view.x : 0.0f, view.x);
    axes_[1].SetRange(vertical ? size.y - view.y : 0.0f, view.y);
    if (horizontal) t.position.x = -axes_[0].Offset();
    if (vertical) t.position.y = axes_[1].Offset();
}

}  // namespace ombrel::ui
