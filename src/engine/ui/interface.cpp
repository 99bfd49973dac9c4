#include "engine/ui/interface.h"

#include "engine/input/input.h"
#include "engine/runtime.h"
#include "engine/ui/label.h"

#include <algorithm>
#include <variant>

namespace ombrel::ui {
namespace {

std::optional<EditKey> EditKeyOf(engine::input::Key key) {
    using K = engine::input::Key;
    switch (key) {
        case K::Backspace: return EditKey::Backspace;
        case K::Delete: return EditKey::Delete;
        case K::Left: return EditKey::Left;
        case K::Right: return EditKey::Right;
        case K::Home: return EditKey::Home;
        case K::End: return EditKey::End;
        case K::Return: return EditKey::Return;
        case K::Paste: return EditKey::Paste;
        case K::Copy: return EditKey::Copy;
        default: return std::nullopt;
    }
}

std::string TextOf(const Widget& w) {
    if (const auto* label = dynamic_cast<const Label*>(&w)) return label->Text();
    for (const auto* label : w.FindAll<Label>()) {
        if (label->ActiveInHierarchy() && !label->Text().empty()) return label->Text();
    }
    return {};
}

std::vector<Canvas*> ByOrder(std::span<Canvas* const> canvases) {
    std::vector<Canvas*> sorted(canvases.begin(), canvases.end());
    std::stable_sort(sorted.begin(), sorted.end(), [](Canvas* a, Canvas* b) { return a->order < b->order; });
    return sorted;
}

}  // namespace

Interface::Interface(engine::Runtime& runtime) : runtime_(runtime) {
    runtime_.pointerStage.Add(lifetime_, [this](engine::input::Input& input) { PointerStage(input); });
}

void Interface::Add(Canvas& canvas) {
    canvas.SetScreenSize(screen_);
    events_.AddCanvas(canvas);
}

void Interface::PointerStage(engine::input::Input& input) {
    using namespace engine::input;
    // Widgets destroyed last frame go now, before anything can reach them again.
    for (Canvas* c : events_.Canvases()) c->EndFrame();
    screen_ = input.ScreenSize();
    for (Canvas* c : events_.Canvases()) c->SetScreenSize(screen_);
    events_.dragThreshold = input.DragThreshold();
    for (const Event& event : input.Events()) {
        if (const auto* p = std::get_if<engine::input::PointerEvent>(&event)) {
            if (activePointer_ >= 0 && p->id != activePointer_) continue;
            switch (p->phase) {
                case PointerPhase::Down:
                    activePointer_ = p->id;
                    events_.PointerDown(p->position);
                    break;
                case PointerPhase::Move:
                    events_.PointerMove(p->position);
                    break;
                case PointerPhase::Up:
                    events_.PointerUp(p->position);
                    activePointer_ = -1;
                    break;
                case PointerPhase::Cancel:
                    events_.Cancel();
                    activePointer_ = -1;
                    break;
            }
        } else if (const auto* wheel = std::get_if<WheelEvent>(&event)) {
            events_.Wheel(input.PointerPosition(), wheel->delta);
        } else if (const auto* key = std::get_if<KeyEvent>(&event)) {
            if (!key->down) continue;
            if (auto edit = EditKeyOf(key->key)) events_.Key(*edit);
        } else if (const auto* typed = std::get_if<TextEvent>(&event)) {
            events_.TextInput(typed->text);
        } else if (const auto* focus = std::get_if<FocusEvent>(&event); focus && !focus->focused) {
            events_.Cancel();
            activePointer_ = -1;
        }
    }
    const float dt = runtime_.Time().unscaledDelta;
    for (Canvas* c : ByOrder(events_.Canvases())) {
        if (c->ActiveInHierarchy()) c->Update(dt);
    }
}

void Interface::Paint(Painter& painter) {
    for (Canvas* c : ByOrder(events_.Canvases())) {
        if (!c->ActiveInHierarchy()) continue;
        c->LayoutTree();
        c->Draw(painter);
    }
}

std::optional<glm::vec2> Interface::TapPoint(std::string_view name) const {
    Widget* w = events_.Find(name);
    if (!w || !w->ActiveInHierarchy()) return std::nullopt;
    const Canvas* canvas = w->OwningCanvas();
    if (!canvas) return std::nullopt;
    const Rect screen{{0.0f, 0.0f}, canvas->Extent()};
    const Rect visible = w->CanvasBounds().Intersect(screen);
    if (visible.Empty()) return std::nullopt;
    const glm::vec2 pixel = visible.Center() * canvas->Scale();
    const Widget* hit = events_.HitTest(pixel);
    if (!hit || !(hit == w || hit->IsDescendantOf(*w))) return std::nullopt;
    return pixel;
}

std::vector<ShownWidget> Interface::Shown() const {
    std::vector<ShownWidget> out;
    for (Canvas* c : ByOrder(events_.Canvases())) {
        if (!c->ActiveInHierarchy()) continue;
        for (const Canvas::Entry& e : c->PaintOrder()) {
            const Widget& w = *e.widget;
            if (w.Name().empty() || w.EffectiveAlpha() <= 0.001f) continue;
            const Rect bounds = w.CanvasBounds();
            out.push_back({w.Name(), std::string(w.Kind()), TextOf(w), {bounds.min * c->Scale(), bounds.max * c->Scale()}});
        }
    }
    return out;
}

}  // namespace ombrel::ui
