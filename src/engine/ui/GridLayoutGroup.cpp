/*
 * Works out each cell's place from its index and writes it to the child. SetLayout collects the
 * active children that have a RectTransform and asks CellCenter for each centre, which in turn
 * asks Columns how wide the grid is. Nothing is kept between calls, so changed fields take effect
 * at the next layout.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

int GridLayoutGroup::Columns(int count) const {
    switch (constraint) {
        case Constraint::FixedColumnCount:
            return std::max(1, constraintCount);
        case Constraint::FixedRowCount: {
            const int rows = std::max(1, constraintCount);
            // Rounds up: 7 children in 3 rows need (7 + 2) / 3 = 3 columns.
            return std::max(1, (count + rows - 1) / rows);
        }
        case Constraint::Flexible:
            break;
    }
    const RectTransform* rt = GetComponent<RectTransform>();
    const float width = (rt ? rt->rect().width : 0) - padding.left - padding.right;
    const float step = cellSize.x + spacing.x;
    // Cells without a positive step cannot be counted by division; all go in one row.
    if (step <= 0) return std::max(1, count);
    // n cells have n - 1 gaps, so one spacing is added to the width: 320 with cells of 100 and
    // gaps of 10 gives 330 / 110 = 3. The 0.001 keeps float rounding from losing a column that
    // just fits.
    return std::max(1, static_cast<int>(std::floor((width + spacing.x + 0.001f) / step)));
}

Vec2 GridLayoutGroup::CellCenter(int index, int count) const {
    const RectTransform* rt = GetComponent<RectTransform>();
    const Rect r = rt ? rt->rect() : Rect{};
    const int cols = Columns(count);
    // With fewer children than columns the block shrinks to the columns in use, so alignment and
    // right-hand corners ignore empty ones.
    const int usedCols = std::min(cols, std::max(1, count));
    const int rows = std::max(1, (count + cols - 1) / cols);
    int col = index % cols;
    int row = index / cols;
    if (startCorner == Corner::UpperRight || startCorner == Corner::LowerRight)
        col = usedCols - 1 - col;
    if (startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight) row = rows - 1 - row;
    const Vec2 block{usedCols * cellSize.x + (usedCols - 1) * spacing.x,
                     rows * cellSize.y + (rows - 1) * spacing.y};
    const Vec2 room{r.width - padding.left - padding.right,
                    r.height - padding.top - padding.bottom};
    const float left = padding.left + (room.x - block.x) * HorizontalFraction(childAlignment);
    const float top = padding.top + (room.y - block.y) * (1 - VerticalFraction(childAlignment));
    // Offsets from the upper-left corner, where the children are anchored.
    return {left + col * (cellSize.x + spacing.x) + cellSize.x / 2,
            -(top + row * (cellSize.y + spacing.y) + cellSize.y / 2)};
}

void GridLayoutGroup::SetLayout() {
    std::vector<RectTransform*> cells;
    for (GameObject* child : gameObject()->children())
        if (child->activeSelf())
            if (auto* rt = child->GetComponent<RectTransform>()) cells.push_back(rt);
    const int count = static_cast<int>(cells.size());
    for (int i = 0; i < count; ++i) {
        RectTransform* cell = cells[static_cast<size_t>(i)];
        const Vec2 center = CellCenter(i, count);
        cell->anchorMin = {0, 1};
        cell->anchorMax = {0, 1};
        cell->sizeDelta = cellSize;
        // The position set is the pivot's, not the centre's: pivot x 0 in a cell 100 wide shifts
        // it by -50.
        const Vec2 pivotShift{(cell->pivot.x - 0.5f) * cellSize.x,
                              (cell->pivot.y - 0.5f) * cellSize.y};
        // Runs every frame, so a cell already in place is not written again.
        if (cell->anchoredPosition() != center + pivotShift)
            cell->SetAnchoredPosition(center + pivotShift);
    }
}

}  // namespace engine
