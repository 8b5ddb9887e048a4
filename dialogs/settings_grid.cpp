/*
 * Lays out a small fixed-size grid whose cells hold titles, controls or colours. Sizes are given
 * in twips and turned into pixels for the widget's resolution. One shared button serves the colour
 * cells: each change of the current cell first hides it, then shows it again if the new cell lies
 * in the range set by SetColourButton.
 */
#include "dialogs/settings_grid.h"

#include "dialogs/colour_choice.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>

namespace {
constexpr int kMinRowTwips = 350;
}

// A twip is 1/1440 inch. Multiplying before dividing keeps the precision: 350 twips at 96 dpi give
// 33600 / 1440 = 23 pixels, rounded down.
int CSettingsGrid::TwipsToPixelsX(int twips, const QWidget* w) { return w->logicalDpiX() * twips / 1440; }
int CSettingsGrid::TwipsToPixelsY(int twips, const QWidget* w) { return w->logicalDpiY() * twips / 1440; }

CSettingsGrid::CSettingsGrid(int rows, const std::vector<int>& columnTwips, QWidget* parent)
    : QTableWidget(rows, static_cast<int>(columnTwips.size()), parent)
{
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const int rowHeight = TwipsToPixelsY(kMinRowTwips, this);
    int width = 0;
    for (int c = 0; c < columnCount(); ++c) {
        setColumnWidth(c, TwipsToPixelsX(columnTwips[c], this));
        // The width is read back because the header may apply another one than was asked for.
        width += columnWidth(c);
    }
    for (int r = 0; r < rows; ++r) setRowHeight(r, rowHeight);
    setFixedSize(width + 2 * frameWidth(), rows * rowHeight + 2 * frameWidth());
    // Every cell gets an item here, because SetTitle, SetColour and Colour use item() without a
    // null check.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columnCount(); ++c) setItem(r, c, new QTableWidgetItem());
    connect(this, &QTableWidget::currentCellChanged, this, [this](int row, int column, int, int) {
        OnLeaveCell();
        OnRowColChange(row, column);
    });
}

void CSettingsGrid::SetTitle(int row, int column, const QString& text) { item(row, column)->setText(text); }

void CSettingsGrid::PlaceControl(int row, int column, QWidget* control, bool centre)
{
    if (!centre) {
        setCellWidget(row, column, control);
        return;
    }
    // A cell widget is stretched to fill its cell, so a centred control sits in a holder whose
    // layout keeps it in the middle.
    auto* holder = new QWidget(this);
    auto* layout = new QHBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(control, 0, Qt::AlignCenter);
    setCellWidget(row, column, holder);
}

void CSettingsGrid::SetColour(int row, int column, int stored)
{
    item(row, column)->setBackground(ColourFromStored(stored));
    // The stored number is kept beside the brush so that Colour returns exactly what was set; a
    // cell without one gives 0.
    item(row, column)->setData(Qt::UserRole, stored);
}

int CSettingsGrid::Colour(int row, int column) const { return item(row, column)->data(Qt::UserRole).toInt(); }

void CSettingsGrid::SetColourButton(QPushButton* button, int column, int firstRow, int lastRow, double fraction)
{
    m_button = button;
    // visualRect gives viewport coordinates, so the button must be a child of the viewport for
    // setGeometry to match.
    m_button->setParent(viewport());
    m_button->hide();
    m_nButtonColumn = column;
    m_nFirstRow = firstRow;
    m_nLastRow = lastRow;
    m_fraction = fraction;
}

void CSettingsGrid::OnLeaveCell()
{
    if (m_button && m_bButtonShown) {
        m_button->hide();
        m_bButtonShown = false;
    }
}

void CSettingsGrid::OnRowColChange(int row, int column)
{
    // The initial row range, 0 to -1, is empty and matches no row.
    if (!m_button || column != m_nButtonColumn || row < m_nFirstRow || row > m_nLastRow) return;
    // Leaving the cell does not reset this, so ColourRow still names the last colour cell after
    // the button is hidden.
    m_nColourRow = row;
    const QRect cell = visualRect(model()->index(row, column));
    const int width = static_cast<int>(cell.width() * m_fraction);
    // Aligns the button to the cell's right edge. A cell at x 100, 80 wide, with fraction 0.25
    // gives a width of 20 and x = 179 + 1 - 20 = 160.
    m_button->setGeometry(cell.right() + 1 - width, cell.top(), width, cell.height());
    m_button->show();
    m_button->raise();
    m_bButtonShown = true;
}
