#include "engine/ui/canvas.h"

#include "engine/ui/dropdown.h"
#include "engine/ui/painter.h"
#include "engine/ui/widget_behaviour.h"

#include <glm/geometric.hpp>
#include <glm/vec4.hpp>

#include <algorithm>
#include <cmath>

namespace ombrel::ui {

Canvas::Canvas(std::string name, UiServices uiServices)
    : Widget(std::move(name)), services(std::move(uiServices)) {
    rect.Stretch();
}

void Canvas::SetScreenSize(glm::vec2 pixels) {
    screen_ = glm::max(pixels, glm::vec2(1.0f));
}

float Canvas::Scale() const {
    return screen_.x / referenceSize.x;
}

glm::vec2 Canvas::Extent() const {
    return screen_ / Scale();
}

float Canvas::FitScale() const {
    if (world_) return 1.0f;
    if (const Widget* host = Host()) {
        const Canvas* canvas = host->OwningCanvas();
        return canvas != nullptr && canvas != this ? canvas->FitScale() : 1.0f;
    }
    if (minHeight <= 0.0f) return 1.0f;
    return std::min(1.0f, Extent().y / minHeight);
}

bool Canvas::PlaceInWorld(const glm::mat4& viewProjection, glm::vec3 worldPosition, float worldHeight) {
    auto toCanvas = [&](glm::vec3 p) -> std::optional<glm::vec2> {
        const glm::vec4 clip = viewProjection * glm::vec4(p, 1.0f);
        if (clip.w <= 1e-4f) return std::nullopt;
        const glm::vec2 ndc{clip.x / clip.w, clip.y / clip.w};
        return (ndc * 0.5f + 0.5f) * Extent();
    };
    const auto base = toCanvas(worldPosition);
    const auto top = toCanvas(worldPosition + glm::vec3(0.0f, worldHeight, 0.0f));
    World world;
    if (base && top && rect.size.y > 0.0f) {
        const float scale = glm::length(*top - *base) / rect.size.y;
        world.placement = Affine{{scale, 0.0f}, {0.0f, scale}, *base};
        world.visible = true;
    }
    world_ = world;
    return world.visible;
}

void Canvas::ShowInside(Widget* host) {
    if (Canvas* old = Host() ? Host()->OwningCanvas() : nullptr) {
        std::erase_if(old->guests_, [this](const WidgetRef<Canvas>& g) { return g.Get() == this; });
    }
    host_.reset();
    if (!host) return;
    host_.emplace(host);
    if (Canvas* canvas = host->OwningCanvas(); canvas && canvas != this) canvas->guests_.emplace_back(this);
}

Widget* Canvas::Host() const {
    return host_ ? host_->Get() : nullptr;
}

bool Canvas::Shown() const {
    if (!ActiveInHierarchy()) return false;
    if (!host_) return true;
    const Widget* host = host_->Get();
    return host && host->ActiveInHierarchy();
}

void Canvas::LayoutTree() {
    if (world_) {
        rect.anchorMin = rect.anchorMax = rect.pivot = {0.5f, 0.5f};
        rect.position = {0.0f, 0.0f};
        Widget::Layout(Rect{}, world_->placement);
    } else {
        const float k = FitScale();
        const Affine scaled{{k, 0.0f}, {0.0f, k}, {0.0f, 0.0f}};
        const Widget* host = Host();
        const Rect space = host ? host->CanvasBounds() : Rect{{0.0f, 0.0f}, Extent()};
        Widget::Layout(Rect{space.min / k, space.max / k}, scaled);
    }
    std::erase_if(guests_, [](const WidgetRef<Canvas>& g) { return !g.Get(); });
    for (const auto& guest : guests_) {
        if (Canvas* g = guest.Get(); g && g->Shown()) g->LayoutTree();
    }
}

void Canvas::Update(float dt) {
    std::vector<WidgetRef<Widget>> ticking;
    for (const Entry& e : PaintOrder())
        ticking.emplace_back(e.widget);
    for (auto& ref : ticking) {
        if (Widget* w = ref.Get(); w && w->ActiveInHierarchy()) {
            w->Tick(dt);
            TickBehaviours(*w, dt);
        }
    }
    LayoutTree();
}

namespace {

// The open list of a drop-down lies over the rest of the screen: no mask around the field (a
// scroll view it sits in) cuts it off, for the eye or for the finger.
bool EscapesMasks(const Widget& w) {
    return w.sortOrder && w.Name() == "List" && dynamic_cast<const Dropdown*>(w.Parent()) != nullptr;
}

}  // namespace

std::vector<Canvas::Entry> Canvas::PaintOrder() const {
    struct Layer {
        int order;
        std::vector<Entry> entries;
    };
    if (world_ && !world_->visible) return {};
    std::vector<Layer> layers{{0, {}}};
    // The shown guests with their hosts, found once: every widget visited asks for its own.
    struct Guest {
        const Widget* host;
        Canvas* canvas;
    };
    std::vector<Guest> shownGuests;
    for (const auto& guest : guests_) {
        Canvas* g = guest.Get();
        if (g && g->Shown()) shownGuests.push_back({g->Host(), g});
    }
    auto visit = [&](auto& self, Widget* w, std::optional<Clip> clip, std::size_t layer) -> void {
        if (!w->Active() || w->Destroyed()) return;
        if (w != this && w->sortOrder) {
            layers.push_back({*w->sortOrder, {}});
            layer = layers.size() - 1;
            if (EscapesMasks(*w)) clip.reset();
        }
        layers[layer].entries.push_back({w, clip});
        std::optional<Clip> inner = clip;
        if (w->mask) {
            const Rect bounds = w->CanvasBounds();
            if (!inner) inner = Clip{bounds};
            inner->rect = clip ? clip->rect.Intersect(bounds) : bounds;
            if (w->maskRadius > 0) {
                const Affine& a = w->ToCanvas();
                inner->rounded = bounds;
                inner->radius = w->maskRadius * std::sqrt(std::abs(a.x.x * a.y.y - a.y.x * a.x.y));
            }
        }
        for (const auto& child : w->Children())
            self(self, child.get(), inner, layer);
        for (const Guest& guest : shownGuests) {
            if (guest.host == w) self(self, guest.canvas, inner, layer);
        }
    };
    visit(visit, const_cast<Canvas*>(this), std::nullopt, 0);
    std::stable_sort(layers.begin(), layers.end(),
                     [](const Layer& a, const Layer& b) { return a.order < b.order; });
    std::vector<Entry> out;
    for (auto& l : layers)
        out.insert(out.end(), l.entries.begin(), l.entries.end());
    return out;
}

void Canvas::Draw(Painter& painter) const {
    std::optional<Clip> current;
    auto pop = [&] {
        if (!current) return;
        painter.PopClip();
        if (current->radius > 0) painter.PopClip();
    };
    for (const Entry& e : PaintOrder()) {
        const float a = e.widget->EffectiveAlpha();
        if (a <= 0.001f) continue;
        if (e.clip != current) {
            pop();
            if (e.clip) {
                painter.PushClip(e.clip->rect);
                if (e.clip->radius > 0) painter.PushClip(e.clip->rounded, e.clip->radius);
            }
            current = e.clip;
        }
        e.widget->Paint(painter, a);
    }
    pop();
}

Widget* Canvas::HitTest(glm::vec2 canvasPoint) const {
    const auto entries = PaintOrder();
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        Widget* w = it->widget;
        if (!w->CatchesPointer() || !w->EffectiveBlocksPointer()) continue;
        if (it->clip && !it->clip->Contains(canvasPoint)) continue;
        if (w->ContainsCanvasPoint(canvasPoint)) return w;
    }
    return nullptr;
}

}  // namespace ombrel::ui
