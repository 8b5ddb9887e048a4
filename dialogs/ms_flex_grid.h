#pragma once
// CMSFlexGrid: the grid the settings pages and the filter editor drive, with
// the properties and methods of the classic flex grid they use, by the same
// names. Row 0 and column 0 are the fixed (heading) cells unless the
// template's initialisation says otherwise; every cell, fixed or not, is
// addressed by its row and column from 0. Sizes are in twips (15 twips to a
// pixel, 96 pixels to the inch), colours are 0x00BBGGRR.
//
// An index outside the grid is ignored by a setter and read as "" or 0 by
// a getter, where the original control raised an error.
//
// The current cell is (Row, Col); setting Row or Col makes RowSel / ColSel
// follow, as the control does. RowColChange fires whenever the current cell
// changes, by the planner or by code; EnterCell and LeaveCell bracket it.
#include <QTableWidget>

#include <map>
#include <string>

class CMSFlexGrid : public QTableWidget {
    Q_OBJECT
public:
    static constexpr int kTwipsPerPixel = 15;

    // Alignments of SetColAlignment.
    enum : short {
        flexAlignLeftTop = 0, flexAlignLeftCenter, flexAlignLeftBottom,
        flexAlignCenterTop, flexAlignCenterCenter, flexAlignCenterBottom,
        flexAlignRightTop, flexAlignRightCenter, flexAlignRightBottom,
        flexAlignGeneral
    };

    explicit CMSFlexGrid(QWidget* parent = nullptr);

    // The template's initialisation data.
    void SetCols(long count);
    long GetCols() const { return columnCount(); }
    void SetFixedRows(long count);
    long GetFixedRows() const { return m_nFixedRows; }
    void SetFixedCols(long count);
    long GetFixedCols() const { return m_nFixedCols; }

    long GetRows() const { return rowCount(); }
    void SetRows(long count);
    long GetRow() const { return m_nRow; }
    void SetRow(long row);
    long GetCol() const { return m_nCol; }
    void SetCol(long col);
    long GetRowSel() const { return m_nRowSel; }
    void SetRowSel(long row);

    // The current cell.
    std::string GetText() const;
    void SetText(const std::string& text);
    void SetCellFontName(const std::string& face);
    void SetCellBackColor(long colour);

    void SetRowHeightMin(long twips);
    void SetColAlignment(long col, short alignment);
    long GetColWidth(long col) const;
    void SetColWidth(long col, long twips);
    long GetRowHeight(long row) const;
    void SetRowHeight(long row, long twips);
    std::string GetTextMatrix(long row, long col) const;
    void SetTextMatrix(long row, long col, const std::string& text);
    void RemoveItem(long row);
    // The left edge of a column from the grid's left edge.
    long GetColPos(long col) const;

signals:
    void RowColChange();
    void EnterCell();
    void LeaveCell();
    void Scroll();

private:
    bool ValidRow(long row) const { return row >= 0 && row < rowCount(); }
    bool ValidCol(long col) const { return col >= 0 && col < columnCount(); }
    QTableWidgetItem* Cell(long row, long col);
    void MoveCurrent(long row, long col);
    void PaintFixed();
    void ApplyAlignment(long col);

    long m_nFixedRows = 1;
    long m_nFixedCols = 1;
    long m_nRow = 0;
    long m_nCol = 0;
    long m_nRowSel = 0;
    long m_nRowHeightMin = 0;
    std::map<long, short> m_colAlignment;  // by column, as set
    bool m_bMoving = false;
};
