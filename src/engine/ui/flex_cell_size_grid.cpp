#include "engine/ui/flex_cell_size_grid.h"

#include "engine/ui/widget.h"

#include <algorithm>
#include <cmath>

namespace ombrel::ui {

void FlexCellSizeGrid::Tick(float) {
    const Widget& holder = container ? *container : Owner();
    const auto count = static_cast<int>(holder.Children().size());
    if (count <= kFixedUpTo) return;
    LayoutGroup& grid = Owner().layout;
    const int columns = grid.columns > 0 ? grid.columns : kColumns;
    const float rows = std::ceil(static_cast<float>(count) / static_cast<float>(columns));
    // The rows and the gaps between them together take the whole height, padding aside.
    const float free =
        holder.LocalRect().Height() - grid.padding.top - grid.padding.bottom - grid.spacing.y * (rows - 1);
    grid.cell.y = std::max(free / rows, 1.0f);
}

}  // namespace ombrel::ui
