#pragma once
// A button that opens a list of choices over everything else. The caption child "Label" shows the
// chosen option; the hidden child "List" opens beneath it with one row per option, made by
// `makeItem` (a layout template), each row holding a "Label" and optionally a "Checkmark". It
// opens upwards when the screen has no room below. A tap outside the open list closes it.

#include "engine/ui/button.h"

#include <functional>
#include <memory>
#include <vector>

namespace ombrel::ui {

class Dropdown : public Button {
public:
    // The element name of this kind in layout files.
    static constexpr std::string_view kKind = "dropdown";
    std::string_view Kind() const override { return kKind; }
    explicit Dropdown(std::string name = {});

    void SetOptions(std::vector<std::string> options);
    const std::vector<std::string>& Options() const { return options_; }
    int Value() const { return value_; }
    void SetValue(int value, bool notify = true);
    CallbackList<int> onValueChanged;

    std::function<std::unique_ptr<Widget>()> makeItem;
    int listSortOrder = 100;  // the open list draws above the rest of the screen

    bool IsOpen() const;
    void Open();
    void Close();

    void OnClick(const PointerEvent& e) override;

protected:
    void OnLayout() override;

private:
    Widget* List() const { return Find("List"); }
    Widget* ListContent() const;
    void PlaceList(Widget& list) const;
    static constexpr float kListGap = 8.0f;

    std::vector<std::string> options_;
    int value_ = 0;
    WidgetRef<Widget> blocker_;
};

}  // namespace ombrel::ui
