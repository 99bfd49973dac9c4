/*
 * Turns a horizontal scroll view into pages by mapping page n to scroll offset n times the
 * viewport width. A drag or a GoToPage call picks a target page, and Tick then glides the offset
 * there while settling_ is set. Otherwise the base scroll view does the moving.
 */
#include "engine/ui/pager.h"

#include <algorithm>
#include <cmath>

namespace ombrel::ui {

Pager::Pager(std::string name) : ScrollView(std::move(name)) {
    horizontal = true;
    vertical = false;
}

int Pager::PageCount() const {
    const Widget* content = Content();
    if (!content) return 0;
    int count = 0;
    for (const auto& child : content->Children())
        count += child->Active() && !child->Destroyed() ? 1 : 0;
    return count;
}

// At least 1, so NearestPage can divide by it before the widget has a size.
float Pager::PageWidth() const {
    return std::max(1.0f, LocalRect().Width());
}

int Pager::NearestPage() const {
    // With no pages this is 0, not -1, which keeps the clamp range valid. At offset 1300 and width
    // 800 the ratio 1.625 rounds to page 2.
    const int last = std::max(0, PageCount() - 1);
    return std::clamp(static_cast<int>(std::lround(Axis(0).Offset() / PageWidth())), 0, last);
}

void Pager::GoToPage(int page, bool animate) {
    page = std::clamp(page, 0, std::max(0, PageCount() - 1));
    // Runs before the jump, so listeners get the begin ahead of the end even without animation.
    BeginMove(page);
    if (!animate) {
        Axis(0).SetOffset(static_cast<float>(page) * PageWidth());
        settling_ = false;
        onPageChangeEnd.Invoke(page);
    }
}

void Pager::BeginMove(int page) {
    target_ = page;
    current_ = page;
    settling_ = true;
    Axis(0).Stop();
    onPageChangeBegin.Invoke(page);
}

void Pager::OnBeginDrag(const PointerEvent& e) {
    ScrollView::OnBeginDrag(e);
    if (!Axis(0).Dragging()) return;  // blocked, or the drag went to a list on the page
    dragStartPage_ = settling_ ? target_ : current_;
    // Hands Tick back to the base scrolling while the finger holds the content.
    settling_ = false;
    // The page change begins with the finger, from the page the swipe leaves.
    onPageChangeBegin.Invoke(dragStartPage_);
}

void Pager::OnEndDrag(const PointerEvent& e) {
    // Speed and drag state are read before the base handler ends the drag and can change them.
    const float speed = Axis(0).Velocity();
    const bool wasDragged = Axis(0).Dragging();
    ScrollView::OnEndDrag(e);
    if (!wasDragged) return;
    int page = NearestPage();
    if (std::abs(speed) >= swipeSpeed) page = dragStartPage_ + (speed > 0.0f ? 1 : -1);
    // The swipe already announced its begin; the page it settles on ends it.
    target_ = current_ = std::clamp(page, 0, std::max(0, PageCount() - 1));
    settling_ = true;
    Axis(0).Stop();
}

void Pager::Tick(float dt) {
    if (!settling_) {
        ScrollView::Tick(dt);
        return;
    }
    const float goal = static_cast<float>(target_) * PageWidth();
    const float now = Axis(0).Offset();
    // Covers a share of the remaining gap: at 12 per second, a 0.1 s step would ask for 1.2, and
    // the cap of 1 stops it overshooting.
    float next = now + (goal - now) * std::min(1.0f, dt * transitionSpeed);
    // Snapping makes the exact comparison below succeed, so the glide ends.
    if (std::abs(goal - next) < 0.5f) next = goal;
    Axis(0).SetOffset(next);
    NotifyIfMoved();
    if (next == goal) {
        settling_ = false;
        onPageChangeEnd.Invoke(target_);
    }
}

void Pager::OnLayout() {
    if (Widget* content = Content()) {
        const float w = PageWidth();
        int index = 0;
        for (const auto& page : content->Children()) {
            // Skips the same children as PageCount, so page numbers and offsets agree.
            if (!page->Active() || page->Destroyed()) continue;
            RectTransform& t = page->rect;
            t.anchorMin = {0.0f, 0.0f};
            t.anchorMax = {0.0f, 1.0f};
            t.pivot = {0.0f, 0.5f};
            t.position = {static_cast<float>(index++) * w, 0.0f};
            t.size = {w, 0.0f};
        }
        content->rect.anchorMin = {0.0f, 0.0f};
        content->rect.anchorMax = {0.0f, 1.0f};
        content->rect.size = {static_cast<float>(index) * w, 0.0f};
    }
    ScrollView::OnLayout();
}

}  // namespace ombrel::ui
