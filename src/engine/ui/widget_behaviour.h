#pragma once
// Something a widget does over time besides being drawn: a rainbow running through a name, a shine
// sweeping across a button. Behaviours are held beside their widget rather than in it, so the
// thousands of widgets that never carry one pay nothing; the widget still owns them: they are
// ticked while it is shown, told when it shows or hides, and freed with it.
//
// A behaviour can be switched off on its own (a nickname keeps its rainbow for the pass holder's
// rows only); switching it on or off tells it as showing or hiding the widget would.

#include <memory>
#include <utility>

namespace ombrel::ui {

class Widget;

class WidgetBehaviour {
public:
    virtual ~WidgetBehaviour() = default;
    WidgetBehaviour() = default;
    WidgetBehaviour(const WidgetBehaviour&) = delete;
    WidgetBehaviour& operator=(const WidgetBehaviour&) = delete;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and its widget shown: ticking.
    bool Running() const { return live_; }
    Widget& Owner() const { return *owner_; }

protected:
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    // Unscaled seconds, once a frame while running.
    virtual void Tick(float /*dt*/) {}

private:
    friend struct BehaviourAccess;
    void Attach(Widget& owner);
    void WidgetShown(bool shown);

    Widget* owner_ = nullptr;
    bool enabled_ = true;
    bool live_ = false;  // OnEnable has run without its OnDisable
};

WidgetBehaviour& AddBehaviour(Widget& widget, std::unique_ptr<WidgetBehaviour> behaviour);
template <typename T, typename... Args>
T& AddBehaviour(Widget& widget, Args&&... args) {
    return static_cast<T&>(AddBehaviour(widget, std::make_unique<T>(std::forward<Args>(args)...)));
}
// The widget's first behaviour of a kind, if it has one.
WidgetBehaviour* FindBehaviour(const Widget& widget, bool (*isKind)(const WidgetBehaviour&));
template <typename T>
T* FindBehaviour(const Widget& widget) {
    return static_cast<T*>(FindBehaviour(
        widget, [](const WidgetBehaviour& b) { return dynamic_cast<const T*>(&b) != nullptr; }));
}

// The widget's side of the bargain: its frame, its showing and hiding, and its end.
void TickBehaviours(const Widget& widget, float dt);
void BehavioursShown(const Widget& widget, bool shown);
void DropBehaviours(const Widget& widget);

}  // namespace ombrel::ui
