#pragma once
// The queue list's rows as a table model: the rows' texts, images, sort keys
// and flash codes (CQueueRow), the column titles and the row image list. The
// queue view writes rows through it; the list control shows it.
#include "queue/queue_images.h"
#include "queue/queue_row.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

class QMimeData;

// Data roles beside the text and the picture: the sort key of a date or
// status cell, the image index a cell shows, and the flash image (2 or 3, 0
// when the row does not flash) kept on column 1.
inline constexpr int kSortKeyRole = Qt::UserRole + 7;
inline constexpr int kImageRole = Qt::UserRole + 8;
inline constexpr int kFlashRole = Qt::UserRole + 9;

// What a drag out of the queue carries: the dragged rows, ascending, as
// decimal numbers one a line. Their cells are read back from the model.
inline constexpr char kQueueRowsMimeType[] = "application/x-skedra-queue-rows";

class CQueueModel : public QAbstractTableModel {
public:
    explicit CQueueModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    // Adds to what a drag of rows carries (the list's row for the board).
    std::function<void(QMimeData& mime)> m_onMimeData;
    Qt::DropActions supportedDragActions() const override;
    Qt::DropActions supportedDropActions() const override;

    // ---- columns ---------------------------------------------------------------
    // New columns with these titles and no rows.
    void SetColumns(const std::vector<std::string>& titles);
    void SetTitle(int column, const std::string& title);
    std::string Title(int column) const;

    // ---- rows ------------------------------------------------------------------
    int Count() const { return static_cast<int>(m_rows.size()); }
    // Row must be in 0..Count()-1.
    const CQueueRow& Row(int row) const { return m_rows[static_cast<std::size_t>(row)]; }
    std::string Text(int row, int column) const;
    // index outside 0..Count() appends.
    void InsertRow(int index, CQueueRow row);
    void RemoveRow(int row);
    // Every row replaced at once, the columns kept.
    void SetRows(std::vector<CQueueRow> rows);
    // Changes through EditRow are shown once announced with CellsChanged.
    // The row's order number is looked at again before its rows are next
    // searched or moved: the reference is for the edit at hand only.
    CQueueRow& EditRow(int row);
    // The rows, ascending, whose order number (column 2, blanks aside) is one
    // of ornos (given without blanks).
    std::vector<int> RowsOfOrders(const std::unordered_set<std::string>& ornos) const;
    void CellsChanged(int firstRow, int lastRow, int firstColumn, int lastColumn);
    // Stable sort by one column (queue_sort.cpp); the view's selection and
    // current row follow their rows.
    void Sort(int column, bool ascending, int sortType);

    // The rows a drag carries, from its data; empty when it is none of ours.
    static std::vector<int> DraggedRows(const QMimeData& mime);

    CQueueRowImages& Images() { return m_images; }
    const CQueueRowImages& Images() const { return m_images; }

private:
    void SyncOrderPrints() const;

    std::vector<CQueueRow> m_rows;
    // A print of each row's order number, in row order: a refresh's few keys
    // are looked up among tens of thousands of rows without reading a text
    // of any row but theirs. Rows handed out by EditRow are printed again
    // before the prints are next used; after an edit of most rows, all are.
    mutable std::vector<std::uint64_t> m_orderPrints;
    mutable std::vector<int> m_editedRows;
    mutable bool m_allEdited = false;
    QStringList m_titles;
    CQueueRowImages m_images;
};
