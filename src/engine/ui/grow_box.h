#pragma once
// A box whose children, each drawn at a fixed size, grow evenly into the room the box gives them:
// as far as the narrower side of that room allows, and at most by `limit`. A panel laid out for a
// 16:9 screen so fills more of a taller 4:3 one. A child never shrinks below its drawn size, and
// the box sets only its children's scale, so what the child holds may still scale itself.

#include "engine/ui/widget.h"

namespace ombrel::ui {

class GrowBox : public Widget {
public:
    // The element name of this kind in layout files.
    static constexpr std::string_view kKind = "grow";
    std::string_view Kind() const override { return kKind; }
    using Widget::Widget;

    float limit = 1.0f;

protected:
    void OnLayout() override;
};

}  // namespace ombrel::ui
