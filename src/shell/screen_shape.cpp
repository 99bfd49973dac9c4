/*
 * Sorts a ratio into five classes by rising upper bounds, the first match winning: 1920 by 1080
 * gives 1.78, class 1.
 */
#include "shell/screen_shape.h"

namespace ombrel::shell {

ScreenShape ScreenShapeOfRatio(float r) {
    if (r < 1.59f) return {r, 0, "4:3"};
    if (r < 1.85f) return {r, 1, "16:9"};
    if (r < 2.05f) return {r, 2, "18:9"};
    if (r < 2.3f) return {r, 3, "19-20/9"};
    return {r, 4, "21/9"};
}

ScreenShape ScreenShapeOf(float width, float height) {
    return ScreenShapeOfRatio(height > 0 ? width / height : 16.0f / 9.0f);
}

}  // namespace ombrel::shell
