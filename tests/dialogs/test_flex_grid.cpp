// The grid wrapper: the flex grid's properties and methods over a real
// table widget, headless.
#include "dialogs/ms_flex_grid.h"

#include <QApplication>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class FlexGrid : public ::testing::Test {
protected:
    // Four rows and three columns give valid rows 0 to 3 and columns 0 to 2. Row 0 is the fixed
    // row without being set up as one, and several tests count on that.
    void SetUp() override
    {
        grid.SetRows(4);
        grid.SetCols(3);
    }
    CMSFlexGrid grid;
};

// Text written through the current cell must be readable by index, and the other way round. A cell
// that was never written reads as an empty string.
TEST_F(FlexGrid, CurrentCellTextAndMatrixAreOneStore)
{
    EXPECT_EQ(grid.GetRows(), 4);
    EXPECT_EQ(grid.GetCols(), 3);
    grid.SetRow(2);
    grid.SetCol(1);
    grid.SetText("Free");
    EXPECT_EQ(grid.GetRow(), 2);
    EXPECT_EQ(grid.GetCol(), 1);
    EXPECT_EQ(grid.GetText(), "Free");
    EXPECT_EQ(grid.GetTextMatrix(2, 1), "Free");
    EXPECT_EQ(grid.GetTextMatrix(0, 0), "");
    grid.SetTextMatrix(3, 2, "x");
    grid.SetRow(3);
    grid.SetCol(2);
    EXPECT_EQ(grid.GetText(), "x");
}

TEST_F(FlexGrid, IndicesOutsideTheGridChangeNothing)
{
    grid.SetRow(1);
    grid.SetCol(1);
    // Setters ignore a bad index and leave the current cell where it was; getters answer with an
    // empty string or 0. Column 3 is the first one past the end.
    grid.SetRow(9);
    grid.SetCol(-1);
    EXPECT_EQ(grid.GetRow(), 1);
    EXPECT_EQ(grid.GetCol(), 1);
    grid.SetTextMatrix(7, 0, "lost");
    EXPECT_EQ(grid.GetTextMatrix(7, 0), "");
    EXPECT_EQ(grid.GetColWidth(5), 0);
    EXPECT_EQ(grid.GetRowHeight(-2), 0);
    EXPECT_EQ(grid.GetColPos(3), 0);
}

TEST_F(FlexGrid, RemoveItemKeepsFixedRowsAndOneRowBelowThem)
{
    // The rows are labelled so the survivors can be told apart: r0 r1 r2 r3 becomes r0 r1 r3, then
    // r0 r3, after which removal is refused.
    for (int r = 0; r < 4; ++r) grid.SetTextMatrix(r, 0, "r" + std::to_string(r));
    grid.RemoveItem(2);
    EXPECT_EQ(grid.GetRows(), 3);
    EXPECT_EQ(grid.GetTextMatrix(2, 0), "r3");
    grid.RemoveItem(0);  // the fixed row
    EXPECT_EQ(grid.GetRows(), 3);
    grid.RemoveItem(1);
    EXPECT_EQ(grid.GetRows(), 2);
    grid.RemoveItem(1);  // the last row below the fixed one
    EXPECT_EQ(grid.GetRows(), 2);
    EXPECT_EQ(grid.GetTextMatrix(1, 0), "r3");
}

TEST_F(FlexGrid, SizesAreTwipsAndRowHeightHasItsMinimum)
{
    grid.SetColWidth(1, 2000);
    // Widths are held in whole pixels of 15 twips, so 2000 becomes 133 pixels and reads back as
    // 1995.
    EXPECT_EQ(grid.GetColWidth(1), 2000 / 15 * 15);
    EXPECT_EQ(grid.GetColPos(2) - grid.GetColPos(1), grid.GetColWidth(1));
    // Raising the minimum also lifts rows that already exist. Both 600 and 900 are multiples of
    // 15, so they read back without rounding.
    grid.SetRowHeightMin(600);
    for (int r = 0; r < 4; ++r) EXPECT_GE(grid.GetRowHeight(r), 600);
    grid.SetRowHeight(1, 300);  // below the minimum
    EXPECT_EQ(grid.GetRowHeight(1), 600);
    grid.SetRowHeight(1, 900);
    EXPECT_EQ(grid.GetRowHeight(1), 900);
    grid.SetRows(6);  // new rows get the minimum too
    EXPECT_GE(grid.GetRowHeight(5), 600);
}

TEST_F(FlexGrid, CellColourFontAndColumnAlignment)
{
    grid.SetRow(1);
    grid.SetCol(2);
    // The lowest byte is red, so this value is red 00, green 80, blue C0, the reverse of the order
    // QColor takes.
    grid.SetCellBackColor(0x00C08000);  // 0x00BBGGRR
    grid.SetCellFontName("Courier");
    const QTableWidgetItem* cell = grid.item(1, 2);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->background().color(), QColor(0x00, 0x80, 0xC0));
    EXPECT_EQ(cell->font().family(), "Courier");
    grid.SetColAlignment(2, CMSFlexGrid::flexAlignRightCenter);
    EXPECT_EQ(grid.item(3, 2)->textAlignment(), int(Qt::AlignRight | Qt::AlignVCenter));
    // The fixed row keeps its own alignment; rows added later take the column's.
    EXPECT_NE(grid.item(0, 2)->textAlignment(), int(Qt::AlignRight | Qt::AlignVCenter));
    // The alignment has to be remembered per column, not just applied to the cells present when it
    // was set.
    grid.SetRows(5);
    EXPECT_EQ(grid.item(4, 2)->textAlignment(), int(Qt::AlignRight | Qt::AlignVCenter));
}

TEST_F(FlexGrid, RowColChangeFiresOnEveryMoveOfTheCurrentCell)
{
    grid.SetRow(1);
    grid.SetCol(1);
    // The spies are attached after the first positioning, so their counts start at zero.
    QSignalSpy changes(&grid, &CMSFlexGrid::RowColChange);
    QSignalSpy leaves(&grid, &CMSFlexGrid::LeaveCell);
    grid.SetRow(1);  // no move
    EXPECT_EQ(changes.count(), 0);
    grid.SetRow(2);
    grid.SetCol(2);
    EXPECT_EQ(changes.count(), 2);
    EXPECT_EQ(leaves.count(), 2);
    // Row and column change together here, yet this counts as one move, unlike the separate SetRow
    // and SetCol above.
    grid.setCurrentCell(3, 0);  // as the planner's click does
    EXPECT_EQ(changes.count(), 3);
    EXPECT_EQ(grid.GetRow(), 3);
    EXPECT_EQ(grid.GetCol(), 0);
}

TEST_F(FlexGrid, RowSelFollowsRowAndSelectsTheRange)
{
    grid.SetRow(1);
    grid.SetCol(1);
    EXPECT_EQ(grid.GetRowSel(), 1);
    grid.SetRowSel(3);
    EXPECT_EQ(grid.GetRowSel(), 3);
    // Rows 1 to 3 in the current column give three selected cells. Moving the row afterwards drops
    // the range back to a single row.
    EXPECT_EQ(grid.selectionModel()->selectedIndexes().size(), 3);
    grid.SetRow(2);
    EXPECT_EQ(grid.GetRowSel(), 2);
}

} // namespace
