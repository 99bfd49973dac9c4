#pragma once
// The widget tree. Every piece of a menu is a widget: a named node with a rectangle, children and
// the shared state that groups pass down (shown, alpha, interactable, catching the pointer).
// Kinds of widget (images, texts, buttons, scroll views) derive from it and add drawing and
// pointer behaviour. A widget is found by name also while hidden, is held elsewhere through a
// `WidgetRef`, and is destroyed at the end of the frame, never under a running handler.

#include "core/callback_list.h"
#include "engine/ui/affine.h"
#include "engine/ui/edit_key.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/rect_transform.h"

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ombrel::ui {

class Canvas;
class Painter;

// The pointer actions a screen binds to a widget, each tied to its owner's lifetime.
struct PointerListeners {
    CallbackList<const PointerEvent&> enter, exit, down, up, click, beginDrag, drag, endDrag, scroll;
};

// How a widget takes part in its parent's layout group.
struct LayoutElement {
    std::optional<glm::vec2> preferred;
    float flex = 0.0f;
    bool squeeze = false;  // gives up length when the parent's row or column is too long
    bool ignore = false;
};

class Widget {
public:
    // The element name of this kind in layout files.
    static constexpr std::string_view kKind = "widget";
    virtual std::string_view Kind() const { return kKind; }
    explicit Widget(std::string name = {});
    virtual ~Widget();
    Widget(const Widget&) = delete;
    Widget& operator=(const Widget&) = delete;

    // ---- tree
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    Widget* Parent() const { return parent_; }
    std::span<const std::unique_ptr<Widget>> Children() const { return children_; }
    Widget* Child(std::size_t index) const {
        return index < children_.size() ? children_[index].get() : nullptr;
    }
    std::size_t ChildCount() const { return children_.size(); }

    Widget& Add(std::unique_ptr<Widget> child, std::optional<std::size_t> index = std::nullopt);
    template <typename T, typename... Args>
    T& Add(Args&&... args) {
        return static_cast<T&>(Add(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    // Moves this widget under another parent, keeping its anchors and offsets.
    void SetParent(Widget& parent, std::optional<std::size_t> index = std::nullopt);
    std::size_t SiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    void SetAsLastSibling();
    // Reorders the children; equal children keep their order.
    void SortChildren(const std::function<bool(const Widget&, const Widget&)>& less);

    // Depth-first search of the descendants by name, shown or hidden.
    Widget* Find(std::string_view name) const;
    template <typename T>
    T* Find(std::string_view name) const {
        return dynamic_cast<T*>(Find(name));
    }
    // Every descendant of a kind, in tree order, shown or hidden.
    template <typename T>
    std::vector<T*> FindAll() const {
        std::vector<T*> out;
        Visit([&](Widget& w) {
            if (auto* t = dynamic_cast<T*>(&w); t && &w != this) out.push_back(t);
        });
        return out;
    }
    void Visit(const std::function<void(Widget&)>& visit) const;
    bool IsDescendantOf(const Widget& ancestor) const;

    // Removed from the tree at the end of the frame; until then it is hidden from pointer and paint.
    void Destroy();
    bool Destroyed() const { return destroyed_; }
    void DestroyChildren();
    // Removes the children marked destroyed, throughout the subtree. Only the branches where
    // something was destroyed are walked.
    void CollectDestroyed();

    // ---- shared state
    bool Active() const { return active_; }
    void SetActive(bool active);
    bool ActiveInHierarchy() const;

    RectTransform rect;
    LayoutGroup layout;
    LayoutElement layoutElement;
    Fit fit = Fit::None;

    float alpha = 1.0f;            // group alpha, multiplied down the tree
    bool interactable = true;      // group flag: off makes every control below inert
    bool blocksPointer = true;     // group flag: off lets the pointer pass through the whole subtree
    bool mask = false;             // clips children to this widget's rectangle
    float maskRadius = 0;          // rounds that rectangle's corners, to clip to a rounded face
    std::optional<int> sortOrder;  // draws this subtree as its own layer, above lower orders

    float EffectiveAlpha() const;
    bool EffectiveInteractable() const;
    bool EffectiveBlocksPointer() const;

    // ---- geometry, valid after the canvas lays out
    const Rect& LocalRect() const { return rect_; }
    const Affine& ToCanvas() const { return toCanvas_; }
    Rect CanvasBounds() const { return toCanvas_.Bounds(rect_); }
    bool ContainsCanvasPoint(glm::vec2 p) const;
    glm::vec2 CanvasToLocal(glm::vec2 p) const;
    // Lays this subtree out again at once (a list just filled, a panel about to punch).
    void RebuildLayout();
    // The size this widget takes in a layout group or when fitting its content.
    glm::vec2 PreferredSize() const;

    // ---- behaviour
    PointerListeners& Events();
    bool HasEvents() const { return events_ != nullptr; }

    // Whether this widget itself can be hit by the pointer (a picture can; an empty group cannot).
    virtual bool CatchesPointer() const { return catchesPointer_; }
    void SetCatchesPointer(bool on) { catchesPointer_ = on; }
    // Whether it wants presses (and so the click that may follow), drags or the wheel.
    virtual bool HandlesPress() const;
    virtual bool HandlesDrag() const;
    virtual bool HandlesScroll() const;

    virtual void OnPointerEnter(const PointerEvent& e);
    virtual void OnPointerExit(const PointerEvent& e);
    virtual void OnPointerDown(const PointerEvent& e);
    virtual void OnPointerUp(const PointerEvent& e);
    virtual void OnClick(const PointerEvent& e);
    virtual void OnBeginDrag(const PointerEvent& e);
    virtual void OnDrag(const PointerEvent& e);
    virtual void OnEndDrag(const PointerEvent& e);
    virtual void OnScroll(const PointerEvent& e);
    // Keyboard focus, for input fields.
    virtual bool Focusable() const { return false; }
    virtual void OnFocus(bool /*focused*/) {}
    virtual void OnTextInput(std::string_view /*utf8*/) {}
    virtual void OnKey(EditKey /*key*/) {}

    // Called once a frame while shown, with unscaled seconds.
    virtual void Tick(float /*dt*/) {}
    // The size this widget asks of a layout group or of a fit, before any group stretches it.
    virtual glm::vec2 ContentSize() const;
    virtual void Paint(Painter& /*painter*/, float /*alpha*/) const {}

    Canvas* OwningCanvas() const;

    // A handle that empties when the widget is freed.
    std::weak_ptr<Widget*> Token() const { return token_; }
    // Ends when the widget is freed: the owner of callbacks that belong to the widget itself.
    const Lifetime& Life() const { return lifetime_; }

protected:
    // Kinds that lay out their own parts (a text wraps, a scroll view clamps) hook in here.
    virtual void OnLayout() {}
    virtual void OnActiveChanged(bool /*activeInHierarchy*/) {}
    // Moves how the widget and its children are drawn and hit without touching its layout (a
    // pressed button sinks).
    virtual glm::vec2 VisualOffset() const { return {0.0f, 0.0f}; }

private:
    friend class Canvas;
    void Layout(const Rect& parentRect, const Affine& parentToCanvas);
    void ApplyFit();
    void ArrangeGroup();
    void NotifyActive(bool activeInHierarchy);
    // The parent, or for a canvas shown inside another's widget, that widget.
    const Widget* GroupParent() const;
    // Tells the ancestors that a destroyed widget waits below them.
    void MarkForCollection();

    std::string name_;
    Widget* parent_ = nullptr;
    std::vector<std::unique_ptr<Widget>> children_;
    std::unique_ptr<PointerListeners> events_;
    bool active_ = true;
    bool destroyed_ = false;
    bool collectPending_ = false;
    bool catchesPointer_ = false;
    Rect rect_;
    Affine toCanvas_;
    std::shared_ptr<Widget*> token_;
    Lifetime lifetime_;
};

// A weak reference to a widget, for anything that may outlive it (a reply, a delayed call).
template <typename T>
class WidgetRef {
public:
    WidgetRef() = default;
    WidgetRef(T* widget) : token_(widget ? widget->Token() : std::weak_ptr<Widget*>{}) {}  // NOLINT
    T* Get() const {
        auto cell = token_.lock();
        return cell ? static_cast<T*>(*cell) : nullptr;
    }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }

private:
    std::weak_ptr<Widget*> token_;
};

}  // namespace ombrel::ui
