#pragma once
// A picture: a sprite (or a plain colour) drawn plain, nine-sliced so its corners keep their size,
// or filled part-way (bars, cooldown overlays). Tinted by its colour and optionally greyed out.

#include "engine/ui/painter.h"
#include "engine/ui/widget.h"

namespace ombrel::ui {

class Image : public Widget {
public:
    // The element name of this kind in layout files.
    static constexpr std::string_view kKind = "image";
    std::string_view Kind() const override { return kKind; }
    explicit Image(std::string name = {});

    std::string sprite;
    glm::vec4 color{1.0f};
    ImageKind kind = ImageKind::Simple;
    FillMethod fill = FillMethod::Horizontal;
    float fillAmount = 1.0f;
    bool fillFromEnd = false;
    bool grey = false;
    bool preserveAspect = false;
    float sliceScale = 1.0f;

    void SetFillAmount(float amount);
    void Paint(Painter& painter, float opacity) const override;
    glm::vec2 ContentSize() const override;

protected:
    // The draw this image makes; kinds that change how it looks (a held button) adjust it.
    ImageDraw MakeDraw(float opacity) const;
};

}  // namespace ombrel::ui
