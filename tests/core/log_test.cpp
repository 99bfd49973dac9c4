/*
 * Checks that a Capture collects the lines logged while it lives, that lines below the minimum
 * level are dropped, and that captures nest, with the inner one taking the lines until it is
 * destroyed.
 */
#include "core/log.h"

#include <gtest/gtest.h>

namespace ombrel::log {
namespace {

TEST(Log, CaptureSeesLinesAtOrAboveTheMinimumLevel) {
    Capture capture;
    SetMinimumLevel(Level::Info);
    Debug("hidden line");
    Error("Error trying to set load ammount");
    EXPECT_FALSE(capture.Contains("hidden line"));
    EXPECT_TRUE(capture.Contains("Error trying to set load ammount"));
}

TEST(Log, NestedCapturesRestoreTheOuterSink) {
    Capture outer;
    {
        Capture inner;
        Warning("inner");
        EXPECT_TRUE(inner.Contains("inner"));
    }
    Warning("outer");
    EXPECT_TRUE(outer.Contains("outer"));
    EXPECT_FALSE(outer.Contains("inner"));
}

}  // namespace
}  // namespace ombrel::log
