#pragma once
// The report-style list inside the queue view: a flat tree view over the
// queue's model whose rows can be dragged to another place in the list.
#include "queue/queue_model.h"

#include <QTreeView>

#include <functional>

class CQueueListCtrl : public QTreeView {
public:
    explicit CQueueListCtrl(QWidget* parent = nullptr);

    CQueueModel* Model() const { return m_model; }
    // Selects the one row and makes it the current row.
    void SelectRow(int row);
    bool IsRowSelected(int row) const;
    // A row is being dragged, or a cell edited.
    bool GestureInProgress() const { return m_dragging || state() == EditingState; }

    // Called when a row of this list is dropped on the list: the row dragged
    // and the row under the drop point (-1 below the last row).
    std::function<void(int dragRow, int dropRow)> m_onMoveRow;
    // Adds what a drag of the row carries to the board (queue_drag.cpp).
    std::function<void(QMimeData& data, int dragRow)> m_onDragData;

protected:
    void startDrag(Qt::DropActions actions) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    CQueueModel* m_model;  // owned by the list
    int m_nDragRow = -1;
    bool m_dragging = false;
};
