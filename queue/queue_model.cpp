/*
 * Serves the queue's rows to Qt views and tells them when rows are filled, inserted, removed or
 * replaced. A view reads through data, which turns a role into a text, image, key or flash code of
 * one CQueueRow. Writers change whole rows between the begin and end calls Qt needs, or edit a row
 * in place and then announce it with CellsChanged. Beside the rows runs a list of order number
 * prints, one per row; a change of rows either keeps it aligned or leaves it to be rebuilt before
 * its next use.
 */
#include "queue/queue_model.h"

#include <QMimeData>

#include <algorithm>
#include <set>

CQueueModel::CQueueModel(QObject* parent) : QAbstractTableModel(parent) {}

// A valid parent is a cell, and cells have no children here; answering 0 keeps the table flat in a
// tree view.
int CQueueModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : Count(); }

int CQueueModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_titles.size());
}

QVariant CQueueModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= Count() || index.column() >= columnCount()) return QVariant();
    const CQueueRow& row = Row(index.row());
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: {
        const std::string_view text = row.Text(column);
        return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    }
    case Qt::DecorationRole: {
        const int image = row.Image(column);
        return image >= 0 ? QVariant(m_images.Icon(image)) : QVariant();
    }
    case kImageRole: {
        const int image = row.Image(column);
        return image >= 0 ? QVariant(image) : QVariant();
    }
    case kSortKeyRole: {
        const std::optional<double> key = row.Key(column);
        return key ? QVariant(*key) : QVariant();
    }
    case kFlashRole: return column == 1 ? QVariant(row.Flash()) : QVariant();
    default: return QVariant();
    }
}

QVariant CQueueModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return QVariant();
    if (role == Qt::DisplayRole) return m_titles[section];
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    return QVariant();
}

Qt::ItemFlags CQueueModel::flags(const QModelIndex& index) const
{
    if (!index.isValid()) return Qt::NoItemFlags;
    // No drop flag is given: the list's own dragMoveEvent and dropEvent decide about drops, not
    // the cells.
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsDragEnabled;
}

QStringList CQueueModel::mimeTypes() const { return {QString::fromLatin1(kQueueRowsMimeType)}; }

QMimeData* CQueueModel::mimeData(const QModelIndexList& indexes) const
{
    // A selected row comes in as one index per column; the set folds these into one entry and
    // sorts the rows, so rows 7 and 3 are written as 3, then 7.
    std::set<int> rows;
    for (const QModelIndex& index : indexes)
        if (index.isValid() && index.model() == this) rows.insert(index.row());
    if (rows.empty()) return nullptr;
    QByteArray text;
    for (int row : rows) text += QByteArray::number(row) + '\n';
    auto* mime = new QMimeData;
    mime->setData(QString::fromLatin1(kQueueRowsMimeType), text);
    if (m_onMimeData) m_onMimeData(*mime);
    return mime;
}

std::vector<int> CQueueModel::DraggedRows(const QMimeData& mime)
{
    std::vector<int> rows;
    // The text ends with a line break, so the split yields an empty last piece; toInt fails on it
    // and it is dropped.
    for (const QByteArray& line : mime.data(QString::fromLatin1(kQueueRowsMimeType)).split('\n')) {
        bool ok = false;
        const int row = line.toInt(&ok);
        if (ok && row >= 0) rows.push_back(row);
    }
    return rows;
}

// The list moves a row itself and never lets the drag remove one.
Qt::DropActions CQueueModel::supportedDragActions() const { return Qt::CopyAction | Qt::MoveAction; }
Qt::DropActions CQueueModel::supportedDropActions() const { return Qt::CopyAction | Qt::MoveAction; }

void CQueueModel::SetColumns(const std::vector<std::string>& titles)
{
    beginResetModel();
    m_rows.clear();
    m_orderPrints.clear();
    m_editedRows.clear();
    m_allEdited = false;
    m_titles.clear();
    for (const std::string& title : titles) m_titles << QString::fromStdString(title);
    endResetModel();
}

void CQueueModel::SetTitle(int column, const std::string& title)
{
    if (column < 0 || column >= columnCount()) return;
    m_titles[column] = QString::fromStdString(title);
    emit headerDataChanged(Qt::Horizontal, column, column);
}

std::string CQueueModel::Title(int column) const
{
    return column >= 0 && column < columnCount() ? m_titles[column].toStdString() : std::string();
}

std::string CQueueModel::Text(int row, int column) const
{
    if (row < 0 || row >= Count()) return std::string();
    return std::string(Row(row).Text(column));
}

void CQueueModel::InsertRow(int index, CQueueRow row)
{
    if (index < 0 || index > Count()) index = Count();
    // Pending edits are noted by row number, and the insertion shifts the numbers from index up,
    // so they are worked off while they still fit.
    SyncOrderPrints();
    beginInsertRows(QModelIndex(), index, index);
    // The 0 is a placeholder; noting the row as edited below gets its real print worked out before
    // the prints are next used.
    m_orderPrints.insert(m_orderPrints.begin() + index, 0);
    m_rows.insert(m_rows.begin() + index, std::move(row));
    m_editedRows.push_back(index);
    endInsertRows();
}

void CQueueModel::RemoveRow(int row)
{
    if (row < 0 || row >= Count()) return;
    // Removing row 4 turns row 5 into row 4, so an edit still noted for 5 would reprint the wrong
    // row.
    SyncOrderPrints();
    beginRemoveRows(QModelIndex(), row, row);
    m_orderPrints.erase(m_orderPrints.begin() + row);
    m_rows.erase(m_rows.begin() + row);
    endRemoveRows();
}

void CQueueModel::SetRows(std::vector<CQueueRow> rows)
{
    // Announced as rows gone and rows come, not as a model reset: the
    // columns and the header's state are not part of a refill.
    if (!m_rows.empty()) {
        beginRemoveRows(QModelIndex(), 0, Count() - 1);
        m_rows.clear();
        endRemoveRows();
    }
    // An empty refill ends here: a last row of -1 is no valid range for beginInsertRows.
    if (rows.empty()) return;
    beginInsertRows(QModelIndex(), 0, static_cast<int>(rows.size()) - 1);
    m_rows = std::move(rows);
    // A refill with as many rows as before leaves the print count matching, so the size check in
    // SyncOrderPrints alone would not notice it.
    m_allEdited = true;
    endInsertRows();
}

void CQueueModel::CellsChanged(int firstRow, int lastRow, int firstColumn, int lastColumn)
{
    // Ranges may reach past the table: 0 to 999 on 20 rows becomes 0 to 19. An empty table gives a
    // last row of -1, and nothing is announced.
    firstRow = std::max(firstRow, 0);
    lastRow = std::min(lastRow, Count() - 1);
    firstColumn = std::max(firstColumn, 0);
    lastColumn = std::min(lastColumn, columnCount() - 1);
    if (firstRow > lastRow || firstColumn > lastColumn) return;
    emit dataChanged(index(firstRow, firstColumn), index(lastRow, lastColumn));
}
