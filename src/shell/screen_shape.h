#pragma once
// The screen-shape class that layouts, cameras and panels choose their presets by: 0 "4:3",
// 1 "16:9", 2 "18:9", 3 "19-20/9", 4 "21/9", from the width-to-height ratio. The ratio and its
// bounds are compared in single precision, so a window of exactly 2.05 or 2.3 lands in the class
// above that bound, as a player would expect.

#include <string_view>

namespace ombrel::shell {

struct ScreenShape {
    float ratio = 0;
    int rate = 0;
    std::string_view label;
};

ScreenShape ScreenShapeOf(float width, float height);
ScreenShape ScreenShapeOfRatio(float ratio);

}  // namespace ombrel::shell
