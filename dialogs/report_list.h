#pragma once
// The report list of the capacity and overtime result dialogs: headed
// columns and lines of texts, the whole line selected, grid lines on. Lines
// and columns are counted from 0; column 0 holds a line's text.
#include <QTableWidget>

#include <functional>
#include <string>

class CReportList : public QTableWidget {
    Q_OBJECT
public:
    explicit CReportList(QWidget* parent = nullptr);

    int InsertColumn(const std::string& heading, int width);  // appended; its index
    std::string Heading(int col) const;
    // The column whose heading is exactly heading, from column first on; -1 when none.
    int FindColumn(const std::string& heading, int first = 0) const;

    int LineCount() const { return rowCount(); }
    int AppendLine(const std::string& text);  // its index
    // The line whose text is exactly text; -1 when none.
    int FindLine(const std::string& text) const;
    std::string Text(int line, int col) const;
    void SetText(int line, int col, const std::string& text);
    void DeleteLine(int line);

    // Moves the first "[ TOTAL ]" line to the top behind an empty line: an
    // empty line is appended, then the lines above the total line are moved,
    // in order, to the end.
    void AddTotalsRow(const std::string& totalText);

    // The headings and lines 0 to lastLine as tab-separated text, every line
    // ended by "\n"; "" when the list has no column besides the first.
    std::string CopyText(int lastLine) const;
};

// Puts text on the clipboard as plain text; an empty text empties it.
void PutOnClipboard(const std::string& text);

// Ctrl+C in the dialog runs onCopy before the focused control sees the key
// (the list would copy its current cell otherwise).
void InstallCopyKey(QWidget* dialog, CReportList* list, std::function<void()> onCopy);
