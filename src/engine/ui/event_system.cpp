#include "engine/ui/event_system.h"

#include "engine/ui/card_deselecter.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace ombrel::ui {
namespace {

// A hosted canvas passes on to its host what nothing inside it takes.
Widget* EventParent(const Widget* w) {
    if (Widget* parent = w->Parent()) return parent;
    if (const auto* canvas = dynamic_cast<const Canvas*>(w)) return canvas->Host();
    return nullptr;
}

template <typename Want>
Widget* NearestHandler(Widget* from, Want want) {
    for (Widget* w = from; w; w = EventParent(w)) {
        if (want(*w)) return w;
    }
    return nullptr;
}

// Areas that deselect on a press see a gesture that lands on them before anything nearer under
// the pointer takes it: the chain is walked from the widget hit up to the one handling it.
bool TellDeselecters(Widget* hit, const Widget* handler) {
    std::vector<WidgetRef<Widget>> areas;
    for (Widget* w = hit; w; w = EventParent(w)) {
        if (FindBehaviour<CardDeselecter>(*w)) areas.emplace_back(w);
        if (w == handler) break;
    }
    // Clearing a selection may hide or end widgets; each area is looked at again before its turn.
    for (auto& area : areas) {
        if (Widget* w = area.Get()) {
            if (auto* deselecter = FindBehaviour<CardDeselecter>(*w)) deselecter->Pressed();
        }
    }
    return !areas.empty();
}

}  // namespace

void EventSystem::AddCanvas(Canvas& canvas) {
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end())
        canvases_.push_back(&canvas);
}

void EventSystem::RemoveCanvas(const Canvas& canvas) {
    std::erase(canvases_, &canvas);
}

EventSystem::Hit EventSystem::HitAt(glm::vec2 pixels) const {
    // Higher orders first; among equal orders the canvas added last draws last, so it is tried first.
    std::vector<Canvas*> order(canvases_.rbegin(), canvases_.rend());
    std::stable_sort(order.begin(), order.end(), [](Canvas* a, Canvas* b) { return a->order > b->order; });
    for (Canvas* c : order) {
        // A hosted canvas is hit through its host's.
        if (!c->Shown() || c->Host()) continue;
        if (Widget* w = c->HitTest(c->ScreenToCanvas(pixels))) return {w, c};
    }
    return {};
}

Widget* EventSystem::HitTest(glm::vec2 pixels) const {
    return HitAt(pixels).widget;
}

Widget* EventSystem::Find(std::string_view name) const {
    for (Canvas* c : canvases_) {
        if (c->Name() == name) return c;
        if (Widget* w = c->Find(name)) return w;
    }
    return nullptr;
}

PointerEvent EventSystem::MakeEvent(glm::vec2 pixels, const Hit& hit) const {
    const Canvas* c = pressCanvas_.Get() ? pressCanvas_.Get() : hit.canvas;
    const float scale = c ? c->Scale() : 1.0f;
    PointerEvent e;
    e.position = pixels / scale;
    e.delta = (pixels - lastPixels_) / scale;
    e.pressPosition = pressPixels_ / scale;
    e.dragging = dragging_;
    e.hovered = hit.widget;
    return e;
}

void EventSystem::UpdateHover(glm::vec2 pixels, const Hit& hit) {
    std::vector<Widget*> chain;
    for (Widget* w = hit.widget; w; w = EventParent(w))
        chain.push_back(w);
    const PointerEvent e = MakeEvent(pixels, hit);
    std::vector<WidgetRef<Widget>> stillHovered;
    for (auto& ref : hovered_) {
        Widget* w = ref.Get();
        if (!w) continue;
        if (std::find(chain.begin(), chain.end(), w) == chain.end()) {
            w->OnPointerExit(e);
        } else {
            stillHovered.push_back(ref);
        }
    }
    std::vector<WidgetRef<Widget>> next;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const bool known =
            std::any_of(stillHovered.begin(), stillHovered.end(), [&](auto& r) { return r.Get() == *it; });
        if (!known) (*it)->OnPointerEnter(e);
        next.emplace_back(*it);
    }
    hovered_ = std::move(next);
}

void EventSystem::PointerDown(glm::vec2 pixels) {
    const Hit hit = HitAt(pixels);
    pressPixels_ = lastPixels_ = pixels;
    pressCanvas_ = hit.canvas;
    dragging_ = false;
    UpdateHover(pixels, hit);
    Widget* focus = NearestHandler(hit.widget, [](Widget& w) { return w.Focusable(); });
    SetFocus(focus);
    pressed_ = NearestHandler(hit.widget, [](Widget& w) { return w.HandlesPress(); });
    drag_ = NearestHandler(hit.widget, [](Widget& w) { return w.HandlesDrag(); });
    pressHit_ = hit.widget;
    // One gesture lets go once: a press that reached an area does not again as it starts a drag.
    pressDeselected_ = TellDeselecters(hit.widget, pressed_.Get());
    if (Widget* p = pressed_.Get()) p->OnPointerDown(MakeEvent(pixels, hit));
}

void EventSystem::PointerMove(glm::vec2 pixels) {
    const Hit hit = HitAt(pixels);
    UpdateHover(pixels, hit);
    Widget* target = drag_.Get();
    if (target && !dragging_ && glm::distance(pixels, pressPixels_) >= dragThreshold) {
        dragging_ = true;
        if (!pressDeselected_) TellDeselecters(pressHit_.Get(), target);
        if (Widget* w = drag_.Get()) w->OnBeginDrag(MakeEvent(pixels, hit));
    }
    if (dragging_) {
        if (Widget* w = drag_.Get()) w->OnDrag(MakeEvent(pixels, hit));
    }
    lastPixels_ = pixels;
}

void EventSystem::PointerUp(glm::vec2 pixels) {
    const Hit hit = HitAt(pixels);
    const PointerEvent e = MakeEvent(pixels, hit);
    Widget* pressed = pressed_.Get();
    const bool wasDragging = dragging_;
    if (pressed) pressed->OnPointerUp(e);
    // The handler may have destroyed or replaced things; look again before the click.
    pressed = pressed_.Get();
    if (pressed && !wasDragging && hit.widget &&
        (hit.widget == pressed || hit.widget->IsDescendantOf(*pressed))) {
        pressed->OnClick(e);
    }
    if (wasDragging) {
        if (Widget* w = drag_.Get()) w->OnEndDrag(e);
    }
    pressed_ = nullptr;
    drag_ = nullptr;
    pressHit_ = nullptr;
    pressCanvas_ = nullptr;
    dragging_ = false;
    lastPixels_ = pixels;
    UpdateHover(pixels, HitAt(pixels));
}

void EventSystem::Cancel() {
    if (Widget* p = pressed_.Get()) p->OnPointerUp(MakeEvent(lastPixels_, {}));
    if (dragging_) {
        if (Widget* w = drag_.Get()) w->OnEndDrag(MakeEvent(lastPixels_, {}));
    }
    pressed_ = nullptr;
    drag_ = nullptr;
    pressHit_ = nullptr;
    pressCanvas_ = nullptr;
    dragging_ = false;
    UpdateHover(lastPixels_, {});
}

void EventSystem::Wheel(glm::vec2 pixels, glm::vec2 steps) {
    const Hit hit = HitAt(pixels);
    if (Widget* w = NearestHandler(hit.widget, [](Widget& x) { return x.HandlesScroll(); })) {
        PointerEvent e = MakeEvent(pixels, hit);
        e.scroll = steps;
        w->OnScroll(e);
    }
}

void EventSystem::SetFocus(Widget* widget) {
    Widget* old = focused_.Get();
    if (old == widget) return;
    focused_ = widget;
    if (old) old->OnFocus(false);
    if (widget) widget->OnFocus(true);
}

void EventSystem::TextInput(std::string_view utf8) {
    if (Widget* w = focused_.Get()) w->OnTextInput(utf8);
}

void EventSystem::Key(EditKey key) {
    if (Widget* w = focused_.Get()) w->OnKey(key);
}

}  // namespace ombrel::ui
