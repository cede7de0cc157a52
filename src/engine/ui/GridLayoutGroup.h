// Places the active children of its object in a grid of equal cells: cell size, spacing,
// padding, a fixed number of columns or rows (or as many columns as fit), filled row by row
// from a start corner, the block aligned inside the rectangle. Children get anchors at the
// upper-left corner and the cell's size. The layout is redone every frame and on SetLayout.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/UiGeometry.h"

namespace engine {

class GridLayoutGroup : public Component {
  public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    struct Padding {
        float left = 0;    ///< canvas units
        float right = 0;   ///< canvas units
        float top = 0;     ///< canvas units
        float bottom = 0;  ///< canvas units
    };

    /// Size of every cell, canvas units.
    Vec2 cellSize{100, 100};
    /// Gap between cells, canvas units.
    Vec2 spacing{0, 0};
    /// Room left free inside the rectangle's edges.
    Padding padding;
    /// Where the first cell goes.
    Corner startCorner = Corner::UpperLeft;
    /// Where the block of cells sits when it is smaller than the rectangle.
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    /// How the column count is chosen.
    Constraint constraint = Constraint::Flexible;
    /// Columns (FixedColumnCount) or rows (FixedRowCount).
    int constraintCount = 2;

    /// Columns the grid has for count children.
    int Columns(int count) const;
    /// Anchored position of the pivot of a centred-pivot cell number index among count.
    Vec2 CellCenter(int index, int count) const;
    /// Places the children now.
    void SetLayout();

    void OnEnable() override { SetLayout(); }
    void LateUpdate() override { SetLayout(); }
};

}  // namespace engine
