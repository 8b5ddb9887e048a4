/*
 * Wraps a read-only table widget as a list of text lines, with exact-text searches, a totals
 * rotation and a tab-separated copy. Reading and writing go through Text and SetText, which accept
 * cells that hold no item yet, so the other methods need no checks of their own. The clipboard
 * function and the key filter complete the copy path: the filter catches the key and runs the
 * caller's function.
 */
#include "dialogs/report_list.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>

CReportList::CReportList(QWidget* parent) : QTableWidget(parent)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(true);
    verticalHeader()->hide();
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setWordWrap(false);
}

int CReportList::InsertColumn(const std::string& heading, int width)
{
    // The count before growing is the new column's index.
    const int col = columnCount();
    setColumnCount(col + 1);
    setHorizontalHeaderItem(col, new QTableWidgetItem(QString::fromStdString(heading)));
    setColumnWidth(col, width);
    return col;
}

std::string CReportList::Heading(int col) const
{
    const QTableWidgetItem* it = horizontalHeaderItem(col);
    return it ? it->text().toStdString() : "";
}

int CReportList::FindColumn(const std::string& heading, int first) const
{
    // Where a heading occurs twice, passing the found index plus one as first finds the next one.
    for (int c = first; c < columnCount(); ++c)
        if (Heading(c) == heading) return c;
    return -1;
}

int CReportList::AppendLine(const std::string& text)
{
    const int line = rowCount();
    setRowCount(line + 1);
    SetText(line, 0, text);
    return line;
}

int CReportList::FindLine(const std::string& text) const
{
    for (int line = 0; line < rowCount(); ++line)
        if (Text(line, 0) == text) return line;
    return -1;
}

std::string CReportList::Text(int line, int col) const
{
    const QTableWidgetItem* it = item(line, col);
    return it ? it->text().toStdString() : "";
}

void CReportList::SetText(int line, int col, const std::string& text)
{
    // A position outside the table is ignored, so AppendLine on a list without columns adds a row
    // but drops its text.
    if (line < 0 || line >= rowCount() || col < 0 || col >= columnCount()) return;
    QTableWidgetItem* it = item(line, col);
    // New rows have no items; one is made at the first write, and the table owns it from setItem
    // on.
    if (!it) {
        it = new QTableWidgetItem;
        setItem(line, col, it);
    }
    it->setText(QString::fromStdString(text));
}

void CReportList::DeleteLine(int line)
{
    if (line >= 0 && line < rowCount()) removeRow(line);
}

void CReportList::AddTotalsRow(const std::string& totalText)
{
    // Appended before the search, so a list without the total line gains the empty line too.
    AppendLine("");
    // Without a total line there is nothing to bring up; never rotate forever.
    if (FindLine(totalText) < 0) return;
    // Lines A, B, TOTAL, C and the empty line become TOTAL, C, empty, A, B after two turns. The
    // top line is copied before it is deleted, and only its texts move, not other item data.
    while (Text(0, 0) != totalText) {
        const int line = AppendLine(Text(0, 0));
        for (int c = 1; c < columnCount(); ++c) SetText(line, c, Text(0, c));
        DeleteLine(0);
    }
}

std::string CReportList::CopyText(int lastLine) const
{
    if (columnCount() <= 1) return "";
    auto join = [this](auto cell) {
        std::string out;
        for (int c = 0; c < columnCount(); ++c) out += cell(c) + (c + 1 < columnCount() ? "\t" : "\n");
        return out;
    };
    std::string text = join([this](int c) { return Heading(c); });
    // A lastLine of -1 gives the headings alone, and one past the end stops at the last row.
    for (int line = 0; line <= lastLine && line < rowCount(); ++line)
        text += join([this, line](int c) { return Text(line, c); });
    return text;
}

void PutOnClipboard(const std::string& text)
{
    QClipboard* clipboard = QApplication::clipboard();
    if (!clipboard) return;
    clipboard->clear();
    if (!text.empty()) clipboard->setText(QString::fromStdString(text));
}

namespace {
// Watches key presses for the platform's copy shortcut and runs the stored function instead of
// passing the key on.
class CCopyKeyFilter : public QObject {
public:
    CCopyKeyFilter(QObject* parent, std::function<void()> onCopy) : QObject(parent), m_onCopy(std::move(onCopy)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
            m_onCopy();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // Kept as long as the filter lives, so whatever the function captures must last as long as the
    // dialog.
    std::function<void()> m_onCopy;
};
} // namespace

void InstallCopyKey(QWidget* dialog, CReportList* list, std::function<void()> onCopy)
{
    // The dialog is the filter's parent and deletes it.
    auto* filter = new CCopyKeyFilter(dialog, std::move(onCopy));
    // The list first; keys the other controls leave reach the dialog.
    list->installEventFilter(filter);
    // One press does not run onCopy twice: a key caught at the list is consumed there and does not
    // go on to the dialog.
    dialog->installEventFilter(filter);
}
