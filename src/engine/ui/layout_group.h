#pragma once
// Rows, columns and grids: a widget with a layout group places its children itself, so a list of
// rows or a wall of cards needs no positions in the layout file. Children keep their own size
// unless the group stretches them; a widget can also fit itself to what its children need.

#include "engine/ui/rect.h"

#include <glm/vec2.hpp>

#include <span>
#include <vector>

namespace ombrel::ui {

enum class LayoutKind { None, Row, Column, Grid };

// Which of its own axes a widget sizes to its content.
enum class Fit { None, Width, Height, Both };

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

struct LayoutGroup {
    LayoutKind kind = LayoutKind::None;
    Padding padding;
    glm::vec2 spacing{0.0f, 0.0f};  // rows and columns use x and y respectively; grids use both
    // Where the block of children sits in free space, as fractions: (0, 1) is the upper left.
    glm::vec2 align{0.0f, 1.0f};
    bool stretchCross = false;  // rows stretch children to the full height, columns to the full width
    bool reverse = false;
    glm::vec2 cell{100.0f, 100.0f};  // grids only
    int columns = 0;                 // grids only; 0 fits as many as the width holds
};

// What a child asks of the group that places it.
struct LayoutItem {
    glm::vec2 preferred{0.0f, 0.0f};
    float flex = 0.0f;  // share of the main axis' spare room
    // Gives up length when the line is too long for its room, so that the line ends at the edge
    // (a text in a too-short box then shrinks to fit it).
    bool squeeze = false;
};

// A grid cell in reading order: row 0 is the top, column 0 the left.
struct GridCell {
    int row = 0;
    int column = 0;
    bool operator==(const GridCell&) const = default;
};

// Resulting child rectangles in the same space as `area`, one per item.
std::vector<Rect> ArrangeChildren(const LayoutGroup& group, const Rect& area,
                                  std::span<const LayoutItem> items);

// The size the group needs for these items (the content size a fitting widget takes).
glm::vec2 MeasureChildren(const LayoutGroup& group, std::span<const LayoutItem> items, float availableWidth);

int GridColumns(const LayoutGroup& group, float innerWidth);
GridCell GridCellOf(int index, int columns);
int GridIndexOf(GridCell cell, int columns);

}  // namespace ombrel::ui
