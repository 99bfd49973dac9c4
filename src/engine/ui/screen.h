#pragma once
// The base of every menu screen: a component whose look is a layout file. It loads the file named
// by its designer value "layout" when it wakes, so a missing widget or sprite fails the scene's
// load naming the layout; its canvas is shown while the component is active and enabled, and
// leaves the interface with it. A screen class binds its widgets with `Get` and keeps no
// coordinates of its own.

#include "engine/scene/component.h"
#include "engine/ui/layout_library.h"

#include <optional>
#include <string>

namespace ombrel::ui {

class Interface;

class Screen : public engine::Component {
public:
    Screen() = default;
    // For screens made in code rather than read from a scene.
    explicit Screen(std::string layoutFile) : file_(std::move(layoutFile)) {}

    // Fields: "layout", the layout file; "page", optionally, the name of a widget of an earlier
    // screen (a page of the menus' pager) that this screen is shown inside.
    void Configure(const engine::Fields& fields) override;

    // The loaded layout; valid from the screen's wake on.
    Layout& GetLayout();
    template <typename T>
    T& Get(std::string_view name) {
        return GetLayout().Get<T>(name);
    }

protected:
    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    std::string file_;
    std::string page_;
    std::optional<Layout> layout_;
    Interface* interface_ = nullptr;
};

}  // namespace ombrel::ui
