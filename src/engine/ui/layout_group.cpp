/*
 * Places and measures the children of a layout group as plain arithmetic on rectangles, with no
 * state kept between calls. ArrangeChildren takes the padding off the area and hands the rest to
 * the line or the grid routine, while MeasureChildren runs the sums the other way, from children
 * to the size they need. Both take the column count from GridColumns, so a measured grid and a
 * placed one agree when the width is the same. The y axis points up, so whatever reads from the
 * top is counted down from max.y.
 */
#include "engine/ui/layout_group.h"

#include <algorithm>
#include <cmath>

namespace ombrel::ui {
namespace {

// With y pointing up, the bottom padding raises min.y and the top padding lowers max.y.
Rect Inner(const LayoutGroup& g, const Rect& area) {
    return {{area.min.x + g.padding.left, area.min.y + g.padding.bottom},
            {area.max.x - g.padding.right, area.max.y - g.padding.top}};
}

// Lays items along one axis. `axis` 0 is a row (left to right), 1 a column (top to bottom).
std::vector<Rect> ArrangeLine(const LayoutGroup& g, const Rect& inner, std::span<const LayoutItem> items,
                              int axis) {
    const int cross = 1 - axis;
    const float gap = axis == 0 ? g.spacing.x : g.spacing.y;
    float used = 0.0f, flexTotal = 0.0f, squeezable = 0.0f;
    for (const auto& item : items) {
        used += item.preferred[axis];
        flexTotal += item.flex;
        if (item.squeeze) squeezable += item.preferred[axis];
    }
    // Gaps lie only between items, so three items have two; the check keeps an empty line from
    // counting the unsigned size down past zero.
    if (!items.empty()) used += gap * static_cast<float>(items.size() - 1);
    const float room = inner.Size()[axis];
    const float spare = std::max(0.0f, room - used);
    // Too long: the children that may give way lose the excess in proportion to their length.
    const float excess = std::min(std::max(0.0f, used - room), squeezable);
    // With room 300, no gap and two items of 200 of which one may squeeze, the excess is 100 and
    // that item keeps 1 - 100/200 = 0.5, so it ends at 100. With no squeezable item the factor
    // stays 1 and the line runs past the edge.
    const float kept = squeezable > 0.0f ? 1.0f - excess / squeezable : 1.0f;
    // Spare room goes to flexible children first; only what is left moves the whole block.
    const float blockShift = flexTotal > 0.0f ? 0.0f : spare * (axis == 0 ? g.align.x : 1.0f - g.align.y);

    std::vector<Rect> out(items.size());
    float cursor = blockShift;
    for (std::size_t k = 0; k < items.size(); ++k) {
        // k is the place along the line and i the item put there; writing to out[i] keeps the
        // results in item order even when reversed.
        const std::size_t i = g.reverse ? items.size() - 1 - k : k;
        const LayoutItem& item = items[i];
        float length = item.preferred[axis];
        if (item.squeeze) length *= kept;
        // Spare room of 90 over flex 1 and 2 adds 30 and 60.
        if (flexTotal > 0.0f) length += spare * item.flex / flexTotal;
        const float crossRoom = inner.Size()[cross];
        const float crossLength = g.stretchCross ? crossRoom : item.preferred[cross];
        const float crossFree = crossRoom - crossLength;
        glm::vec2 size, origin;
        size[axis] = length;
        size[cross] = crossLength;
        if (axis == 0) {
            origin = {inner.min.x + cursor, inner.min.y + crossFree * g.align.y};
        } else {
            // The cursor runs down from the top edge, and the item's length is taken off too
            // because the origin is its lower corner.
            origin = {inner.min.x + crossFree * g.align.x, inner.max.y - cursor - length};
        }
        out[i] = Rect::FromSize(origin, size);
        cursor += length + gap;
    }
    return out;
}

std::vector<Rect> ArrangeGrid(const LayoutGroup& g, const Rect& inner, std::size_t count) {
    const int columns = GridColumns(g, inner.Width());
    // Rounds up: 7 items in 3 columns give (7 + 2) / 3 = 3 rows. GridColumns returns at least 1,
    // so the division holds.
    const int rows = count == 0 ? 0
                                : static_cast<int>((count + static_cast<std::size_t>(columns) - 1) /
                                                   static_cast<std::size_t>(columns));
    // A single short row is aligned by the cells it really has, not by the full column count.
    const int usedColumns = std::min<int>(columns, static_cast<int>(count));
    const glm::vec2 block{usedColumns * g.cell.x + std::max(0, usedColumns - 1) * g.spacing.x,
                          rows * g.cell.y + std::max(0, rows - 1) * g.spacing.y};
    // Clamped at zero, so a block larger than its room starts at the left and top edges and
    // overflows to the right and below.
    const glm::vec2 free = glm::max(inner.Size() - block, glm::vec2(0.0f));
    const float left = inner.min.x + free.x * g.align.x;
    const float top = inner.max.y - free.y * (1.0f - g.align.y);

    std::vector<Rect> out(count);
    for (std::size_t i = 0; i < count; ++i) {
        const GridCell c = GridCellOf(static_cast<int>(i), columns);
        const glm::vec2 origin{left + c.column * (g.cell.x + g.spacing.x),
                               top - (c.row + 1) * g.cell.y - c.row * g.spacing.y};
        out[i] = Rect::FromSize(origin, g.cell);
    }
    return out;
}

}  // namespace

// n cells and their n - 1 gaps plus one more gap make n whole steps, hence the added spacing:
// width 320 with cell 100 and spacing 10 gives 330 / 110 = 3. At least one column results even
// when no cell fits.
int GridColumns(const LayoutGroup& g, float innerWidth) {
    if (g.columns > 0) return g.columns;
    const float step = g.cell.x + g.spacing.x;
    if (step <= 0.0f) return 1;
    // A small tolerance so that a width made for exactly n cells holds n, despite rounding.
    return std::max(1, static_cast<int>(std::floor((innerWidth + g.spacing.x + 0.01f) / step)));
}

GridCell GridCellOf(int index, int columns) {
    return {index / columns, index % columns};
}

// The inverse of GridCellOf for the same column count; it does not check that the cell holds an
// item.
int GridIndexOf(GridCell cell, int columns) {
    return cell.row * columns + cell.column;
}

// A group of kind None yields an empty list rather than one rectangle per item.
std::vector<Rect> ArrangeChildren(const LayoutGroup& g, const Rect& area, std::span<const LayoutItem> items) {
    const Rect inner = Inner(g, area);
    switch (g.kind) {
        case LayoutKind::Row:
            return ArrangeLine(g, inner, items, 0);
        case LayoutKind::Column:
            return ArrangeLine(g, inner, items, 1);
        case LayoutKind::Grid:
            return ArrangeGrid(g, inner, items.size());
        case LayoutKind::None:
            break;
    }
    return {};
}

// The result includes the padding, even for no items. Rows and columns ignore the available width,
// flex and squeeze; a grid needs the outer width, from which it takes the padding itself.
glm::vec2 MeasureChildren(const LayoutGroup& g, std::span<const LayoutItem> items, float availableWidth) {
    glm::vec2 content{0.0f, 0.0f};
    const auto n = static_cast<float>(items.size());
    switch (g.kind) {
        case LayoutKind::Row:
            for (const auto& i : items)
                content = {content.x + i.preferred.x, std::max(content.y, i.preferred.y)};
            if (n > 0) content.x += g.spacing.x * (n - 1);
            break;
        case LayoutKind::Column:
            for (const auto& i : items)
                content = {std::max(content.x, i.preferred.x), content.y + i.preferred.y};
            if (n > 0) content.y += g.spacing.y * (n - 1);
            break;
        case LayoutKind::Grid: {
            const int columns = GridColumns(g, availableWidth - g.padding.left - g.padding.right);
            const int count = static_cast<int>(items.size());
            const int used = std::min(columns, count);
            const int rows = (count + columns - 1) / columns;
            content = {used * g.cell.x + std::max(0, used - 1) * g.spacing.x,
                       rows * g.cell.y + std::max(0, rows - 1) * g.spacing.y};
            break;
        }
        case LayoutKind::None:
            break;
    }
    return content + glm::vec2(g.padding.left + g.padding.right, g.padding.top + g.padding.bottom);
}

}  // namespace ombrel::ui
