/*
 * Keeps each widget's behaviours in one table keyed by the widget's address and turns its showing,
 * ticking and end into calls on them. AddBehaviour stores a behaviour and then attaches it, and
 * from there WidgetShown alone decides when OnEnable and OnDisable run. The free functions reach
 * the private hooks through BehaviourAccess, the one friend the class names.
 */
#include "engine/ui/widget_behaviour.h"

#include "engine/ui/widget.h"

#include <stdexcept>
#include <unordered_map>
#include <vector>

namespace ombrel::ui {

struct BehaviourAccess {
    static void Attach(WidgetBehaviour& b, Widget& owner) { b.Attach(owner); }
    static void Shown(WidgetBehaviour& b, bool shown) { b.WidgetShown(shown); }
    static void Tick(WidgetBehaviour& b, float dt) { b.Tick(dt); }
};

namespace {

using List = std::vector<std::unique_ptr<WidgetBehaviour>>;

// The interface lives on the main thread, so one table serves every canvas.
std::unordered_map<const Widget*, List>& Table() {
    static std::unordered_map<const Widget*, List> table;
    return table;
}

}  // namespace

void WidgetBehaviour::Attach(Widget& owner) {
    owner_ = &owner;
    WidgetShown(owner.ActiveInHierarchy());
}

void WidgetBehaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Before Attach there is no owner to ask, so only the flag is kept, and Attach applies it
    // later.
    if (owner_) WidgetShown(owner_->ActiveInHierarchy());
}

void WidgetBehaviour::WidgetShown(bool shown) {
    const bool live = shown && enabled_;
    if (live == live_) return;
    // Set before the hook runs, so Running() is already right inside it. Disabling a shown
    // behaviour calls OnDisable; hiding its widget afterwards finds false equal to false and calls
    // nothing.
    live_ = live;
    if (live) {
        OnEnable();
    } else {
        OnDisable();
    }
}

WidgetBehaviour& AddBehaviour(Widget& widget, std::unique_ptr<WidgetBehaviour> behaviour) {
    if (!behaviour) throw std::invalid_argument("AddBehaviour given no behaviour");
    WidgetBehaviour& added = *Table()[&widget].emplace_back(std::move(behaviour));
    // Attached only once stored, so an OnEnable fired from here can already find the behaviour
    // through its widget.
    BehaviourAccess::Attach(added, widget);
    return added;
}

WidgetBehaviour* FindBehaviour(const Widget& widget, bool (*isKind)(const WidgetBehaviour&)) {
    auto it = Table().find(&widget);
    if (it == Table().end()) return nullptr;
    for (const auto& b : it->second) {
        if (isKind(*b)) return b.get();
    }
    return nullptr;
}

void TickBehaviours(const Widget& widget, float dt) {
    auto it = Table().find(&widget);
    if (it == Table().end()) return;
    // A behaviour may add another while it ticks: index, and only those there at the start.
    const std::size_t count = it->second.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Looked up again by key on each pass, since an insertion during a tick can rehash the
        // table and invalidate the iterator.
        auto& list = Table()[&widget];
        if (list[i]->Running()) BehaviourAccess::Tick(*list[i], dt);
    }
}

void BehavioursShown(const Widget& widget, bool shown) {
    auto it = Table().find(&widget);
    if (it == Table().end()) return;
    for (auto& b : it->second)
        BehaviourAccess::Shown(*b, shown);
}

void DropBehaviours(const Widget& widget) {
    auto it = Table().find(&widget);
    if (it == Table().end()) return;
    // Out of the table first: a behaviour's end may look its widget up.
    List gone = std::move(it->second);
    Table().erase(it);
}

}  // namespace ombrel::ui
