#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ui/RectTransform.h"

namespace brindlemoor::ui {
namespace {

// The alignment as fractions: 0 left or bottom, 0.5 centre, 1 right or top.
core::Vec2 Fractions(GridLayoutGroup::Alignment alignment) {
    const int index = static_cast<int>(alignment);
    return {static_cast<float>(index % 3) * 0.5f, 1 - static_cast<float>(index / 3) * 0.5f};
}

}  // namespace

void GridLayoutGroup::SetFixedColumnCount(int count) {
    if (count < 1) {
        throw std::invalid_argument("A grid needs at least one column, not " + std::to_string(count));
    }
    constraint = Constraint::FixedColumnCount;
    columnCount = count;
}

int GridLayoutGroup::Columns(float width) const {
    if (constraint == Constraint::FixedColumnCount) {
        return columnCount;
    }
    const float inside = width - padding.left - padding.right;
    const float step = cellSize.x + spacing.x;
    if (step <= 0) {
        return 1;
    }
    // A small tolerance, so cells that fit exactly are not lost to rounding.
    return std::max(1, static_cast<int>(std::floor((inside + spacing.x) / step + 1e-4f)));
}

void GridLayoutGroup::Arrange(RectTransform& self) {
    const std::vector<RectTransform*> children = ActiveChildren(self);
    const int count = static_cast<int>(children.size());
    const int columns = Columns(self.Size().x);
    const int usedColumns = std::max(1, std::min(columns, count));
    const int rows = count == 0 ? 0 : (count + columns - 1) / columns;
    const core::Vec2 block{usedColumns * cellSize.x + (usedColumns - 1) * spacing.x,
                           rows == 0 ? 0 : rows * cellSize.y + (rows - 1) * spacing.y};

    if (fitContent) {
        // The size delta is what the anchors do not already span.
        const float height = padding.top + block.y + padding.bottom;
        self.SetSizeDelta({self.SizeDelta().x, self.SizeDelta().y + height - self.Size().y});
    }

    const core::Vec2 size = self.Size();
    const core::Vec2 align = Fractions(childAlignment);
    const float left = padding.left + (size.x - padding.left - padding.right - block.x) * align.x;
    const float top = padding.top + (size.y - padding.top - padding.bottom - block.y) * (1 - align.y);
    const bool fromRight = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
    const bool fromBottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
    for (int i = 0; i < count; ++i) {
        const int column = fromRight ? usedColumns - 1 - i % columns : i % columns;
        const int row = fromBottom ? rows - 1 - i / columns : i / columns;
        RectTransform& child = *children[static_cast<size_t>(i)];
        // Children hang from the top-left corner of the group, one cell each.
        child.SetAnchors({0, 1}, {0, 1});
        child.SetSizeDelta(cellSize);
        const core::Vec2 pivot = child.Pivot();
        const float x = left + static_cast<float>(column) * (cellSize.x + spacing.x);
        const float y = top + static_cast<float>(row) * (cellSize.y + spacing.y);
        child.SetAnchoredPosition({x + pivot.x * cellSize.x, -(y + (1 - pivot.y) * cellSize.y)});
    }
}

}  // namespace brindlemoor::ui
