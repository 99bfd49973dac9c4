/*
 * Takes the canvases through each frame and answers where named widgets can be tapped and what is
 * on screen. BeforeInput ends the last frame on every canvas and passes on the screen size, the
 * input is then handed out, and AfterInput updates the shown canvases; Paint lays them out and
 * draws them. Updating, painting and listing skip canvases that have a host. Widgets measure in
 * canvas units, so results are multiplied by the canvas's scale to give window pixels.
 */
#include "engine/ui/interface.h"

#include "engine/input/input.h"
#include "engine/interface_input.h"
#include "engine/runtime.h"
#include "engine/ui/label.h"
#include "engine/ui/layout_library.h"

#include <stdexcept>

#include <algorithm>

namespace ombrel::ui {
namespace {

std::string TextOf(const Widget& w) {
    // A label answers with its own text even when that is empty; another widget gives the first
    // active label inside it that has text.
    if (const auto* label = dynamic_cast<const Label*>(&w)) return label->Text();
    for (const auto* label : w.FindAll<Label>()) {
        if (label->ActiveInHierarchy() && !label->Text().empty()) return label->Text();
    }
    return {};
}

std::vector<Canvas*> ByOrder(std::span<Canvas* const> canvases) {
    std::vector<Canvas*> sorted(canvases.begin(), canvases.end());
    // Lowest order first, so higher canvases are drawn over it. Equal orders stay as added, which
    // matches EventSystem::HitAt trying the last added first.
    std::stable_sort(sorted.begin(), sorted.end(), [](Canvas* a, Canvas* b) { return a->order < b->order; });
    return sorted;
}

Interface* current = nullptr;

}  // namespace

Interface::Interface(engine::Runtime& runtime, std::shared_ptr<LayoutLibrary> library)
    : runtime_(runtime), library_(std::move(library)) {
    if (!library_) throw std::invalid_argument("the interface needs a layout library");
    // Thrown before `current` is set, and a constructor that throws runs no destructor, so a
    // refused second interface leaves the first one in place.
    if (current) throw std::logic_error("the game has one interface");
    current = this;
    // Stage order: free last frame's dead widgets, let the input reach the widgets, then tick them.
    runtime_.pointerStage.Add(lifetime_, [this](engine::input::Input& input) { BeforeInput(input); });
    input_ = std::make_unique<engine::InterfaceInput>(runtime_, events_);
    runtime_.pointerStage.Add(lifetime_, [this](engine::input::Input&) { AfterInput(); });
}

Interface::~Interface() {
    current = nullptr;
}

Interface& Interface::Instance() {
    if (!current) throw std::logic_error("no interface has been made yet");
    return *current;
}

void Interface::Add(Canvas& canvas) {
    canvas.SetScreenSize(screen_);
    events_.AddCanvas(canvas);
}

void Interface::BeforeInput(const engine::input::Input& input) {
    screen_ = input.ScreenSize();
    for (Canvas* c : events_.Canvases()) {
        c->EndFrame();
        c->SetScreenSize(screen_);
    }
}

void Interface::AfterInput() {
    const float dt = runtime_.Time().unscaledDelta;
    for (Canvas* c : ByOrder(events_.Canvases())) {
        if (c->Shown() && !c->Host()) c->Update(dt);
    }
}

void Interface::Paint(Painter& painter) {
    for (Canvas* c : ByOrder(events_.Canvases())) {
        if (!c->Shown() || c->Host()) continue;
        // Laid out right before drawing, so changes made since the update show in this frame.
        c->LayoutTree();
        c->Draw(painter);
    }
}

void Interface::LayOut() {
    for (Canvas* c : ByOrder(events_.Canvases())) {
        if (c->Shown() && !c->Host()) c->LayoutTree();
    }
}

std::optional<glm::vec2> Interface::TapPoint(const Widget& w) const {
    if (w.Destroyed() || !w.ActiveInHierarchy()) return std::nullopt;
    const Canvas* canvas = w.OwningCanvas();
    if (!canvas) return std::nullopt;
    const Rect screen{{0.0f, 0.0f}, canvas->Extent()};
    // Cutting off what lies outside the screen moves the centre onto the visible part: a widget
    // from -100 to 50 across is tapped at 25, not at -25.
    const Rect visible = w.CanvasBounds().Intersect(screen);
    if (visible.Empty()) return std::nullopt;
    const glm::vec2 pixel = visible.Center() * canvas->Scale();
    const Widget* hit = events_.HitTest(pixel);
    // Only that one point is tried. A hit on a descendant counts, but a widget covered at its
    // centre gives none even if its edges are free.
    if (!hit || !(hit == &w || hit->IsDescendantOf(w))) return std::nullopt;
    return pixel;
}

std::optional<glm::vec2> Interface::TapPoint(std::string_view name) const {
    if (const Widget* first = events_.Find(name)) {
        if (auto pixel = TapPoint(*first)) return pixel;
    }
    // Pop-ups share button names ("OkButton", "CloseButton"): the first of a name is often one
    // that is closed, while another of the same name is in front of the player.
    std::optional<glm::vec2> found;
    for (const Canvas* c : events_.Canvases()) {
        c->Visit([&](Widget& w) {
            // Visit cannot be stopped from here, so `found` keeps the first match that can be
            // tapped.
            if (!found && w.Name() == name) found = TapPoint(w);
        });
        if (found) break;
    }
    return found;
}

std::vector<ShownWidget> Interface::Shown() const {
    std::vector<ShownWidget> out;
    for (Canvas* c : ByOrder(events_.Canvases())) {
        if (!c->Shown() || c->Host()) continue;
        for (const Canvas::Entry& e : c->PaintOrder()) {
            const Widget& w = *e.widget;
            if (w.Name().empty() || w.EffectiveAlpha() <= 0.001f) continue;
            const Rect bounds = w.CanvasBounds();
            out.push_back({w.Name(),
                           std::string(w.Kind()),
                           TextOf(w),
                           {bounds.min * c->Scale(), bounds.max * c->Scale()}});
        }
    }
    return out;
}

}  // namespace ombrel::ui
