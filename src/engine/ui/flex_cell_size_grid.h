#pragma once
// Keeps a long grid filling the height of its container: past ten items the cells grow or shrink
// so that all rows and the gaps between them fit the container's height exactly; their width
// stays. Rows hold four items unless the grid names its columns. Shorter grids keep the cell the
// layout gives them.

#include "engine/ui/widget_behaviour.h"

namespace ombrel::ui {

class FlexCellSizeGrid : public WidgetBehaviour {
public:
    static constexpr int kFixedUpTo = 10;
    static constexpr int kColumns = 4;

    // The widget whose children are counted and whose height is shared out; its own widget,
    // which holds the grid, when none is given.
    Widget* container = nullptr;

protected:
    void Tick(float dt) override;
};

}  // namespace ombrel::ui
