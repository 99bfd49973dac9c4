/*
 * Keeps the widget tree, hands state down it and lays it out. Parents own their children, and
 * destruction takes two steps: Destroy marks the widget and its ancestors, and CollectDestroyed
 * frees it later, so a handler may destroy the widget it runs on. Layout runs from parent to
 * child, each group writing its children's rectangles before they resolve them. Preferred sizes
 * come the other way, from the children up. Group flags and alpha are not stored per subtree but
 * read by walking up the ancestors.
 */
#include "engine/ui/widget.h"

#include "engine/ui/canvas.h"
#include "engine/ui/widget_behaviour.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace ombrel::ui {

Widget::Widget(std::string name) : name_(std::move(name)), token_(std::make_shared<Widget*>(this)) {}

// The token empties first, so a WidgetRef read while the behaviours are dropped already gives
// null.
Widget::~Widget() {
    *token_ = nullptr;
    DropBehaviours(*this);
}

Widget& Widget::Add(std::unique_ptr<Widget> child, std::optional<std::size_t> index) {
    if (!child) throw std::invalid_argument("Widget::Add given no widget");
    child->parent_ = this;
    const std::size_t at = std::min(index.value_or(children_.size()), children_.size());
    auto it = children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(at), std::move(child));
    // A subtree can arrive with widgets still waiting to be freed. Their marks went up the old
    // ancestors, so the new ones must be marked too or collection would skip this branch.
    if ((*it)->destroyed_ || (*it)->collectPending_) (*it)->MarkForCollection();
    return **it;
}

void Widget::SetParent(Widget& parent, std::optional<std::size_t> index) {
    // Either case would make a cycle, and every walk up the parents would then run forever.
    if (&parent == this || parent.IsDescendantOf(*this))
        throw std::invalid_argument("a widget cannot go under itself");
    if (!parent_) throw std::logic_error("the canvas root has no parent to leave");
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& c) { return c.get() == this; });
    std::unique_ptr<Widget> self = std::move(*it);
    // Leaves the old list before joining the new one, so within the same parent `index` counts the
    // siblings without this widget.
    siblings.erase(it);
    parent.Add(std::move(self), index);
}

std::size_t Widget::SiblingIndex() const {
    if (!parent_) return 0;
    const auto& siblings = parent_->children_;
    return static_cast<std::size_t>(
        std::find_if(siblings.begin(), siblings.end(), [&](auto& c) { return c.get() == this; }) -
        siblings.begin());
}

void Widget::SetSiblingIndex(std::size_t index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    const std::size_t from = SiblingIndex();
    std::unique_ptr<Widget> self = std::move(siblings[from]);
    siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(from));
    // The index applies after removal: in A, B, C, moving A to 1 gives B, A, C. SetAsLastSibling
    // passes 3 there, which is clamped to 2.
    const std::size_t to = std::min(index, siblings.size());
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(to), std::move(self));
}

void Widget::SetAsLastSibling() {
    SetSiblingIndex(parent_ ? parent_->children_.size() : 0);
}

void Widget::SortChildren(const std::function<bool(const Widget&, const Widget&)>& less) {
    std::stable_sort(children_.begin(), children_.end(),
                     [&](const auto& a, const auto& b) { return less(*a, *b); });
}

// All direct children are compared before any of them is searched, so a direct child wins over a
// deeper match under an earlier sibling. Destroyed widgets are skipped with everything below them.
Widget* Widget::Find(std::string_view name) const {
    for (const auto& child : children_) {
        if (child->destroyed_) continue;
        if (child->name_ == name) return child.get();
    }
    for (const auto& child : children_) {
        if (child->destroyed_) continue;
        if (Widget* found = child->Find(name)) return found;
    }
    return nullptr;
}

void Widget::Visit(const std::function<void(Widget&)>& visit) const {
    visit(const_cast<Widget&>(*this));
    for (const auto& child : children_) {
        if (!child->destroyed_) child->Visit(visit);
    }
}

bool Widget::IsDescendantOf(const Widget& ancestor) const {
    for (const Widget* p = parent_; p; p = p->parent_) {
        if (p == &ancestor) return true;
    }
    return false;
}

void Widget::Destroy() {
    if (destroyed_) return;
    // Read before the flag is set, because a destroyed widget never counts as active. One that was
    // already hidden gets no second notice.
    const bool wasShown = ActiveInHierarchy();
    destroyed_ = true;
    MarkForCollection();
    if (wasShown) NotifyActive(false);
}

void Widget::MarkForCollection() {
    // Stops at the first marked ancestor, because those above it are marked already.
    for (Widget* w = parent_; w && !w->collectPending_; w = w->parent_)
        w->collectPending_ = true;
}

void Widget::DestroyChildren() {
    for (auto& child : children_)
        child->Destroy();
}

void Widget::CollectDestroyed() {
    if (!collectPending_) return;
    // Cleared before anything is freed, so a mark made during the freeing stays for the next pass.
    collectPending_ = false;
    std::erase_if(children_, [](const auto& c) { return c->destroyed_; });
    for (auto& child : children_)
        child->CollectDestroyed();
}

void Widget::SetActive(bool active) {
    if (active_ == active) return;
    // Under a hidden parent only the flag changes. The notice comes when the parent is shown and
    // NotifyActive reaches this child.
    const bool parentShown = !parent_ || parent_->ActiveInHierarchy();
    active_ = active;
    if (parentShown && !destroyed_) NotifyActive(active);
}

void Widget::NotifyActive(bool shown) {
    OnActiveChanged(shown);
    BehavioursShown(*this, shown);
    for (auto& child : children_) {
        // A child that is switched off itself stays hidden either way, so nothing changes for it
        // or its subtree.
        if (child->active_ && !child->destroyed_) child->NotifyActive(shown);
    }
}

bool Widget::ActiveInHierarchy() const {
    for (const Widget* w = this; w; w = w->parent_) {
        if (!w->active_ || w->destroyed_) return false;
    }
    return true;
}

// The group flags run on from a canvas shown inside another's widget to that widget, as they would
// for its last child: a page that fades or lets the pointer through takes what rides it along.
const Widget* Widget::GroupParent() const {
    if (parent_) return parent_;
    const auto* canvas = dynamic_cast<const Canvas*>(this);
    return canvas ? canvas->Host() : nullptr;
}

// Multiplies up to the root: 0.5 on a page and 0.5 on its button draw the button at 0.25.
float Widget::EffectiveAlpha() const {
    float a = 1.0f;
    for (const Widget* w = this; w; w = w->GroupParent())
        a *= w->alpha;
    return a;
}

bool Widget::EffectiveInteractable() const {
    for (const Widget* w = this; w; w = w->GroupParent()) {
        if (!w->interactable) return false;
    }
    return true;
}

bool Widget::EffectiveBlocksPointer() const {
    for (const Widget* w = this; w; w = w->GroupParent()) {
        if (!w->blocksPointer) return false;
    }
    return true;
}

bool Widget::ContainsCanvasPoint(glm::vec2 p) const {
    const auto inverse = toCanvas_.Inverse();
    // A transform with no inverse, such as a scale of zero, contains no point. CanvasToLocal
    // answers with the centre in that case.
    return inverse && rect_.Contains(inverse->Apply(p));
}

glm::vec2 Widget::CanvasToLocal(glm::vec2 p) const {
    const auto inverse = toCanvas_.Inverse();
    return inverse ? inverse->Apply(p) : rect_.Center();
}

// Starts from the parent's rectangle and transform as last laid out, and the ancestors are not
// laid out again. A root keeps its own rectangle.
void Widget::RebuildLayout() {
    if (parent_) {
        Layout(parent_->rect_, parent_->toCanvas_);
    } else {
        Layout(rect_, Affine{});
    }
}

PointerListeners& Widget::Events() {
    if (!events_) events_ = std::make_unique<PointerListeners>();
    return *events_;
}

// Looks for bound callbacks, not just for the listeners object, so calling Events() alone does not
// make a widget take presses.
bool Widget::HandlesPress() const {
    return events_ && (!events_->down.Empty() || !events_->up.Empty() || !events_->click.Empty());
}

bool Widget::HandlesDrag() const {
    return events_ && (!events_->beginDrag.Empty() || !events_->drag.Empty() || !events_->endDrag.Empty());
}

bool Widget::HandlesScroll() const {
    return events_ && !events_->scroll.Empty();
}

void Widget::OnPointerEnter(const PointerEvent& e) {
    if (events_) events_->enter.Invoke(e);
}
void Widget::OnPointerExit(const PointerEvent& e) {
    if (events_) events_->exit.Invoke(e);
}
void Widget::OnPointerDown(const PointerEvent& e) {
    if (events_) events_->down.Invoke(e);
}
void Widget::OnPointerUp(const PointerEvent& e) {
    if (events_) events_->up.Invoke(e);
}
void Widget::OnClick(const PointerEvent& e) {
    if (events_) events_->click.Invoke(e);
}
void Widget::OnBeginDrag(const PointerEvent& e) {
    if (events_) events_->beginDrag.Invoke(e);
}
void Widget::OnDrag(const PointerEvent& e) {
    if (events_) events_->drag.Invoke(e);
}
void Widget::OnEndDrag(const PointerEvent& e) {
    if (events_) events_->endDrag.Invoke(e);
}
void Widget::OnScroll(const PointerEvent& e) {
    if (events_) events_->scroll.Invoke(e);
}

glm::vec2 Widget::ContentSize() const {
    return rect.size;
}

// Climbs real parents only and, unlike GroupParent, does not cross into a host canvas. Gives null
// while the tree has no canvas at its root.
Canvas* Widget::OwningCanvas() const {
    const Widget* w = this;
    while (w->parent_)
        w = w->parent_;
    return dynamic_cast<Canvas*>(const_cast<Widget*>(w));
}

// An explicit preferred size wins. Without a layout group the content decides, and otherwise the
// children are measured, recursively.
glm::vec2 Widget::PreferredSize() const {
    if (layoutElement.preferred) return *layoutElement.preferred;
    if (layout.kind == LayoutKind::None) return ContentSize();
    std::vector<LayoutItem> items;
    for (const auto& child : children_) {
        if (child->active_ && !child->destroyed_ && !child->layoutElement.ignore) {
            items.push_back(
                {child->PreferredSize(), child->layoutElement.flex, child->layoutElement.squeeze});
        }
    }
    // Before the first layout the resolved width is still zero, so the width set on the transform
    // stands in.
    const float width = rect_.Width() > 0.0f ? rect_.Width() : rect.size.x;
    return MeasureChildren(layout, items, width);
}

void Widget::ApplyFit() {
    if (fit == Fit::None) return;
    const glm::vec2 wanted = PreferredSize();
    if (fit == Fit::Width || fit == Fit::Both) rect.size.x = wanted.x;
    if (fit == Fit::Height || fit == Fit::Both) rect.size.y = wanted.y;
}

void Widget::ArrangeGroup() {
    if (layout.kind == LayoutKind::None) return;
    std::vector<Widget*> placed;
    std::vector<LayoutItem> items;
    // The filter matches the one in PreferredSize, so the measured size covers the same children
    // that get placed. Both lists grow together, so rects[i] belongs to placed[i].
    for (const auto& child : children_) {
        if (child->active_ && !child->destroyed_ && !child->layoutElement.ignore) {
            placed.push_back(child.get());
            items.push_back(
                {child->PreferredSize(), child->layoutElement.flex, child->layoutElement.squeeze});
        }
    }
    const std::vector<Rect> rects = ArrangeChildren(layout, rect_, items);
    for (std::size_t i = 0; i < placed.size(); ++i) {
        RectTransform& t = placed[i]->rect;
        t.anchorMin = t.anchorMax = {0.0f, 0.0f};
        t.size = rects[i].Size();
        // With both anchors in the parent's minimum corner, the position is the pivot's distance
        // from there: a cell starting 10 in, 100 wide, with pivot 0.5, gives 60.
        t.position = rects[i].min - rect_.min + t.size * t.pivot;
    }
}

void Widget::Layout(const Rect& parentRect, const Affine& parentToCanvas) {
    // Must come before Resolve, which reads the size that the fit writes.
    ApplyFit();
    rect_ = rect.Resolve(parentRect);
    // A turn about the x or y axis is shown flat, as a narrowing by its cosine: 60 degrees about y
    // halves the width, and 90 closes it.
    const float squeezeX = std::cos(rect.rotation.y * 3.14159265f / 180.0f);
    const float squeezeY = std::cos(rect.rotation.x * 3.14159265f / 180.0f);
    const glm::vec2 pivot = rect_.At(rect.pivot);
    toCanvas_ = parentToCanvas * Affine::Translate(VisualOffset()) *
                Affine::About(pivot, rect.scale * glm::vec2(squeezeX, squeezeY), rect.rotation.z);
    // Runs once the rectangle and transform are known but before the group is arranged, so a child
    // shown or hidden here is counted or left out in the same pass. The children come last, since
    // ArrangeGroup writes the rectangles they resolve.
    OnLayout();
    ArrangeGroup();
    for (auto& child : children_) {
        if (child->active_ && !child->destroyed_) child->Layout(rect_, toCanvas_);
    }
}

}  // namespace ombrel::ui
