/*
 * Puts a row-and-column property interface, with sizes in twips and colours as packed numbers, on
 * top of QTableWidget. m_nRow and m_nCol hold the current cell and follow Qt's own current cell
 * from both sides: MoveCurrent pushes moves made by code, and the currentCellChanged handler takes
 * in the others. m_bMoving tells the two apart, so that a move by code is not signalled twice.
 * Changing the number of rows or columns reapplies the stored alignments, repaints the fixed cells
 * and brings the current cell back into range where it can.
 */
#include "dialogs/ms_flex_grid.h"

#include <QHeaderView>
#include <QScrollBar>

#include <algorithm>
#include <map>

namespace {
QColor FromColorRef(long colour)
{
    // Red sits in the lowest byte: 0xFF8000 gives red 0, green 128, blue 255.
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                  static_cast<int>((colour >> 16) & 0xFF));
}

Qt::Alignment ToQtAlignment(short a)
{
    static const std::map<short, Qt::Alignment> kMap = {
        {CMSFlexGrid::flexAlignLeftTop, Qt::AlignLeft | Qt::AlignTop},
        {CMSFlexGrid::flexAlignLeftCenter, Qt::AlignLeft | Qt::AlignVCenter},
        {CMSFlexGrid::flexAlignLeftBottom, Qt::AlignLeft | Qt::AlignBottom},
        {CMSFlexGrid::flexAlignCenterTop, Qt::AlignHCenter | Qt::AlignTop},
        {CMSFlexGrid::flexAlignCenterCenter, Qt::AlignCenter},
        {CMSFlexGrid::flexAlignCenterBottom, Qt::AlignHCenter | Qt::AlignBottom},
        {CMSFlexGrid::flexAlignRightTop, Qt::AlignRight | Qt::AlignTop},
        {CMSFlexGrid::flexAlignRightCenter, Qt::AlignRight | Qt::AlignVCenter},
        {CMSFlexGrid::flexAlignRightBottom, Qt::AlignRight | Qt::AlignBottom},
    };
    auto it = kMap.find(a);
    // flexAlignGeneral has no entry and, like an unknown value, comes out left and vertically
    // centred.
    return it == kMap.end() ? Qt::AlignLeft | Qt::AlignVCenter : it->second;
}

// Negative sizes count as 0 and remainders are cut: 1440 twips give 96 pixels, 100 twips give 6.
int ToPixels(long twips) { return static_cast<int>(std::max(0L, twips) / CMSFlexGrid::kTwipsPerPixel); }
} // namespace

CMSFlexGrid::CMSFlexGrid(QWidget* parent) : QTableWidget(2, 2, parent)
{
    // The headings are cells of the fixed row and column, as in the control.
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    PaintFixed();
    // Starts on the first cell outside the fixed row and column; the grid is built 2 by 2 so that
    // this cell exists.
    MoveCurrent(1, 1);
    connect(this, &QTableWidget::currentCellChanged, this, [this](int row, int col, int, int) {
        // MoveCurrent and RemoveItem set m_bMoving while they change the table, so this handler
        // stays out of their way. Qt reports -1 when no cell is current, and the last known
        // position is then kept.
        if (m_bMoving || row < 0 || col < 0) return;
        // Sent before m_nRow and m_nCol change, so a receiver still reads the cell being left.
        emit LeaveCell();
        m_nRow = m_nRowSel = row;
        m_nCol = col;
        emit EnterCell();
        emit RowColChange();
    });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { emit Scroll(); });
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { emit Scroll(); });
}

QTableWidgetItem* CMSFlexGrid::Cell(long row, long col)
{
    QTableWidgetItem* it = item(static_cast<int>(row), static_cast<int>(col));
    // QTableWidget returns null for a cell that was never filled. The new item belongs to the
    // table once setItem has taken it.
    if (!it) {
        it = new QTableWidgetItem;
        setItem(static_cast<int>(row), static_cast<int>(col), it);
    }
    return it;
}

void CMSFlexGrid::PaintFixed()
{
    const QColor fixed = palette().color(QPalette::Button);
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c)
            if (r < m_nFixedRows || c < m_nFixedCols) Cell(r, c)->setBackground(fixed);
}

void CMSFlexGrid::MoveCurrent(long row, long col)
{
    if (!ValidRow(row) || !ValidCol(col)) return;
    // Moving to the cell that is already current sends no signals, but it still resets m_nRowSel
    // and Qt's current cell.
    const bool moved = row != m_nRow || col != m_nCol;
    if (moved) emit LeaveCell();
    m_nRow = m_nRowSel = row;
    m_nCol = col;
    // setCurrentCell triggers currentCellChanged at once; without the flag the handler would send
    // the same three signals again.
    m_bMoving = true;
    setCurrentCell(static_cast<int>(row), static_cast<int>(col));
    m_bMoving = false;
    if (moved) {
        emit EnterCell();
        emit RowColChange();
    }
}

void CMSFlexGrid::SetCols(long count)
{
    if (count < 0) return;
    const int old = columnCount();
    setColumnCount(static_cast<int>(count));
    // m_colAlignment outlives its columns, so a column that was removed and comes back gets its
    // old alignment again.
    for (long c = old; c < count; ++c) ApplyAlignment(c);
    PaintFixed();
    // A current column cut off at the right moves to the last one left: from 5 columns to 3,
    // column 4 becomes 2.
    if (!ValidCol(m_nCol)) MoveCurrent(m_nRow, std::max(0L, count - 1));
}

void CMSFlexGrid::SetRows(long count)
{
    if (count < 0) return;
    const int old = rowCount();
    setRowCount(static_cast<int>(count));
    for (long r = old; r < count; ++r) {
        // Only rows that are too low are raised; a taller default height stays.
        if (m_nRowHeightMin > 0) setRowHeight(static_cast<int>(r), std::max(rowHeight(static_cast<int>(r)), ToPixels(m_nRowHeightMin)));
    }
    // Alignment is stored in the cell items, not in the column, so the new rows need it set as
    // well.
    for (long c = 0; c < columnCount(); ++c) ApplyAlignment(c);
    PaintFixed();
    if (!ValidRow(m_nRow)) MoveCurrent(std::max(0L, count - 1), m_nCol);
}

void CMSFlexGrid::SetFixedRows(long count)
{
    if (count < 0 || count > rowCount()) return;
    m_nFixedRows = count;
    PaintFixed();
}

void CMSFlexGrid::SetFixedCols(long count)
{
    if (count < 0 || count > columnCount()) return;
    m_nFixedCols = count;
    PaintFixed();
}

void CMSFlexGrid::SetRow(long row) { MoveCurrent(row, m_nCol); }

void CMSFlexGrid::SetCol(long col) { MoveCurrent(m_nRow, col); }

void CMSFlexGrid::SetRowSel(long row)
{
    if (!ValidRow(row)) return;
    m_nRowSel = row;
    // The old range goes first, otherwise a shorter new one would leave cells selected. The
    // current cell does not move: from row 4, SetRowSel(2) selects rows 2 to 4 of the current
    // column.
    clearSelection();
    const int top = static_cast<int>(std::min(m_nRow, row)), bottom = static_cast<int>(std::max(m_nRow, row));
    setRangeSelected(QTableWidgetSelectionRange(top, static_cast<int>(m_nCol), bottom, static_cast<int>(m_nCol)), true);
}

std::string CMSFlexGrid::GetText() const { return GetTextMatrix(m_nRow, m_nCol); }

void CMSFlexGrid::SetText(const std::string& text) { SetTextMatrix(m_nRow, m_nCol, text); }

void CMSFlexGrid::SetCellFontName(const std::string& face)
{
    // A grid can be cut down to no rows or columns, which leaves no valid current cell, and Cell
    // must not create an item outside the table.
    if (!ValidRow(m_nRow) || !ValidCol(m_nCol)) return;
    QTableWidgetItem* it = Cell(m_nRow, m_nCol);
    QFont font = it->font();
    font.setFamily(QString::fromStdString(face));
    it->setFont(font);
}

void CMSFlexGrid::SetCellBackColor(long colour)
{
    if (!ValidRow(m_nRow) || !ValidCol(m_nCol)) return;
    Cell(m_nRow, m_nCol)->setBackground(FromColorRef(colour));
}

void CMSFlexGrid::SetRowHeightMin(long twips)
{
    m_nRowHeightMin = std::max(0L, twips);
    const int min = ToPixels(m_nRowHeightMin);
    // Existing rows are only ever raised here; lowering the minimum does not shrink them.
    for (int r = 0; r < rowCount(); ++r)
        if (rowHeight(r) < min) setRowHeight(r, min);
}

void CMSFlexGrid::ApplyAlignment(long col)
{
    const auto it = m_colAlignment.find(col);
    if (it == m_colAlignment.end()) return;
    const Qt::Alignment align = ToQtAlignment(it->second);
    // Fixed rows are left out, so headings keep their own alignment.
    for (int r = static_cast<int>(m_nFixedRows); r < rowCount(); ++r) Cell(r, col)->setTextAlignment(align);
}

void CMSFlexGrid::SetColAlignment(long col, short alignment)
{
    if (!ValidCol(col)) return;
    m_colAlignment[col] = alignment;
    ApplyAlignment(col);
}

long CMSFlexGrid::GetColWidth(long col) const
{
    // Twips read back are whole pixels: a width set as 100 twips is 6 pixels and reads as 90.
    return ValidCol(col) ? static_cast<long>(columnWidth(static_cast<int>(col))) * kTwipsPerPixel : 0;
}

void CMSFlexGrid::SetColWidth(long col, long twips)
{
    if (ValidCol(col)) setColumnWidth(static_cast<int>(col), ToPixels(twips));
}

long CMSFlexGrid::GetRowHeight(long row) const
{
    return ValidRow(row) ? static_cast<long>(rowHeight(static_cast<int>(row))) * kTwipsPerPixel : 0;
}

void CMSFlexGrid::SetRowHeight(long row, long twips)
{
    // The row minimum wins: with a minimum of 300 twips (20 pixels), asking for 150 (10 pixels)
    // still gives 20 pixels.
    if (ValidRow(row)) setRowHeight(static_cast<int>(row), std::max(ToPixels(twips), ToPixels(m_nRowHeightMin)));
}

std::string CMSFlexGrid::GetTextMatrix(long row, long col) const
{
    if (!ValidRow(row) || !ValidCol(col)) return "";
    // Reads with item rather than Cell, so that looking at an empty cell creates nothing.
    const QTableWidgetItem* it = item(static_cast<int>(row), static_cast<int>(col));
    return it ? it->text().toStdString() : "";
}

void CMSFlexGrid::SetTextMatrix(long row, long col, const std::string& text)
{
    if (ValidRow(row) && ValidCol(col)) Cell(row, col)->setText(QString::fromStdString(text));
}

void CMSFlexGrid::RemoveItem(long row)
{
    // The control keeps its fixed rows and at least one row below them.
    if (!ValidRow(row) || row < m_nFixedRows || rowCount() <= m_nFixedRows + 1) return;
    // Qt may pick another current cell while the row goes; the flag keeps that passing state out
    // of m_nRow and the signals.
    m_bMoving = true;
    removeRow(static_cast<int>(row));
    m_bMoving = false;
    // The current row keeps its number, so the row below moves into it. If the last of 5 rows was
    // current and is removed, row 4 no longer exists and row 3 becomes current.
    if (!ValidRow(m_nRow)) MoveCurrent(rowCount() - 1, m_nCol);
    else setCurrentCell(static_cast<int>(m_nRow), static_cast<int>(m_nCol));
}

long CMSFlexGrid::GetColPos(long col) const
{
    if (!ValidCol(col)) return 0;
    // The viewport position already takes horizontal scrolling into account, so a column scrolled
    // off to the left gives a negative value.
    const int x = columnViewportPosition(static_cast<int>(col)) + viewport()->x();
    return static_cast<long>(x) * kTwipsPerPixel;
}
