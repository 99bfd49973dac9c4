#pragma once
// The interface's text measurement, answered by the typesetter, so that what the interface lays
// out is exactly what the painter draws. Fonts are named as layouts name them: "title", "text",
// "bold" and "icons".

#include <optional>
#include <string_view>

#include "engine/text/typesetter.h"
#include "engine/ui/services.h"

namespace ombrel::text {

std::optional<Face> FaceNamed(std::string_view name);

class FontMeasure final : public ui::TextMeasure {
public:
    explicit FontMeasure(Typesetter& typesetter) : typesetter_(typesetter) {}

    float Width(std::string_view font, float size, std::string_view utf8) const override;
    float LineHeight(std::string_view font, float size) const override;
    bool HasFont(std::string_view font) const override { return FaceNamed(font).has_value(); }

    // Where a run's baseline lies below the top of a line box `lineHeight` tall.
    float BaselineBelowTop(std::string_view font, float size, float lineHeight) const;

private:
    Typesetter& typesetter_;
};

}  // namespace ombrel::text
