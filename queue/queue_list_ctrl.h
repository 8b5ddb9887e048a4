#pragma once
// The report-style list inside the queue view: a flat tree widget whose rows
// can be dragged to another place in the list.
#include <QTreeWidget>

#include <functional>

// Data roles of the cells: the image index a cell shows, and the flash image
// (2 or 3, 0 when the row does not flash) kept on column 1.
inline constexpr int kImageRole = Qt::UserRole + 8;
inline constexpr int kFlashRole = Qt::UserRole + 9;

class CQueueListCtrl : public QTreeWidget {
public:
    explicit CQueueListCtrl(QWidget* parent = nullptr);

    // Called when a row of this list is dropped on the list: the row dragged
    // and the row under the drop point (-1 below the last row).
    std::function<void(int dragRow, int dropRow)> m_onMoveRow;
    // Adds what a drag of the row carries to the board (queue_drag.cpp).
    std::function<void(QMimeData& data, int dragRow)> m_onDragData;

protected:
    void startDrag(Qt::DropActions actions) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    QMimeData* mimeData(const QList<QTreeWidgetItem*>& items) const override;

private:
    int m_nDragRow = -1;
};
