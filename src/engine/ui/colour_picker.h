#pragma once
// A palette of colour swatches laid out as a grid; tapping one picks it. Each swatch is a child
// made from `makeSwatch` (a layout template) whose own colour is set to the palette entry and whose
// child "Ring" marks the chosen one.

#include "engine/ui/widget.h"

#include <glm/vec4.hpp>

#include <functional>
#include <memory>
#include <vector>

namespace ombrel::ui {

class ColourPicker : public Widget {
public:
    // The element name of this kind in layout files.
    static constexpr std::string_view kKind = "colourpicker";
    std::string_view Kind() const override { return kKind; }
    explicit ColourPicker(std::string name = {});

    void SetColours(std::vector<glm::vec4> colours);
    const std::vector<glm::vec4>& Colours() const { return colours_; }
    int Selected() const { return selected_; }
    void Select(int index, bool notify = true);
    glm::vec4 SelectedColour() const;
    CallbackList<int> onColourChanged;

    std::function<std::unique_ptr<Widget>()> makeSwatch;

private:
    void Rebuild();
    std::vector<glm::vec4> colours_;
    int selected_ = 0;
};

}  // namespace ombrel::ui
