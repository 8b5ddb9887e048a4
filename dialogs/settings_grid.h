#pragma once
// The two- and three-column grids of the settings pages: title cells, value
// cells holding a check box or an edit, and colour cells whose colour is
// changed through a small "...." button shown over the right part of the
// current colour cell.
#include <QTableWidget>

#include <vector>

class QPushButton;

class CSettingsGrid : public QTableWidget {
    Q_OBJECT
public:
    // Column widths in twips, rows of the system's minimum height (350 twips).
    CSettingsGrid(int rows, const std::vector<int>& columnTwips, QWidget* parent);

    void SetTitle(int row, int column, const QString& text);
    // Puts the control in the cell, centred when centre is set.
    void PlaceControl(int row, int column, QWidget* control, bool centre);
    void SetColour(int row, int column, int stored);
    int Colour(int row, int column) const;

    // The colour button: shown over the right part (width fraction) of a cell
    // of column whose row lies in [firstRow, lastRow] when it becomes current;
    // hidden when the current cell is left.
    void SetColourButton(QPushButton* button, int column, int firstRow, int lastRow, double fraction);
    // The row whose colour the button edits (-1 before any).
    int ColourRow() const { return m_nColourRow; }
    bool IsButtonShown() const { return m_bButtonShown; }

    static int TwipsToPixelsX(int twips, const QWidget* w);
    static int TwipsToPixelsY(int twips, const QWidget* w);

private:
    void OnLeaveCell();
    void OnRowColChange(int row, int column);

    QPushButton* m_button = nullptr;
    int m_nButtonColumn = -1;
    int m_nFirstRow = 0;
    int m_nLastRow = -1;
    double m_fraction = 0.25;
    int m_nColourRow = -1;
    bool m_bButtonShown = false;
};
