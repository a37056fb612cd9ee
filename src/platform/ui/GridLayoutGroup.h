#pragma once

#include "platform/core/Math.h"
#include "platform/ui/Layout.h"

namespace brindlemoor::ui {

// Places the active children of its object in a grid of equal cells, filling rows from a start
// corner: the cards of a shop, for one. Each child becomes one cell in size. The columns are as many
// as fit the width inside the padding (at least one), or a fixed count; the block of cells sits in
// the padded area by the child alignment, and the group can grow its own height to fit its rows
// (the content of a scroll view).
class GridLayoutGroup : public Layout {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Constraint { Flexible, FixedColumnCount };
    enum class Alignment {
        UpperLeft,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight
    };

    core::Vec2 CellSize() const { return cellSize; }
    void SetCellSize(core::Vec2 value) { cellSize = value; }
    core::Vec2 Spacing() const { return spacing; }
    void SetSpacing(core::Vec2 value) { spacing = value; }
    const Padding& Paddings() const { return padding; }
    void SetPadding(Padding value) { padding = value; }
    Corner StartCorner() const { return startCorner; }
    void SetStartCorner(Corner value) { startCorner = value; }
    Alignment ChildAlignment() const { return childAlignment; }
    void SetChildAlignment(Alignment value) { childAlignment = value; }
    Constraint ColumnConstraint() const { return constraint; }
    int ColumnCount() const { return columnCount; }
    // As many columns as fit the width.
    void SetFlexibleColumns() { constraint = Constraint::Flexible; }
    // Exactly `count` columns; throws std::invalid_argument below 1.
    void SetFixedColumnCount(int count);
    // Sets the group's own height to the height of its rows.
    bool FitsContent() const { return fitContent; }
    void SetFitsContent(bool value) { fitContent = value; }

    void Arrange(RectTransform& self) override;

private:
    int Columns(float width) const;

    core::Vec2 cellSize{100, 100};
    core::Vec2 spacing{0, 0};
    Padding padding;
    Corner startCorner = Corner::UpperLeft;
    Alignment childAlignment = Alignment::UpperLeft;
    Constraint constraint = Constraint::Flexible;
    int columnCount = 2;
    bool fitContent = false;
};

}  // namespace brindlemoor::ui
