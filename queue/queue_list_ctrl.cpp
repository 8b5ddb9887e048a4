/*
 * Shows the queue's model as a flat list and turns a drag within it into a row move. startDrag
 * notes the current row, the base class then runs the whole drag, and dropEvent reports that row
 * with the one under the pointer through m_onMoveRow. The model asks for the extra drag data in
 * the middle of this, while the row is still noted.
 */
#include "queue/queue_list_ctrl.h"

#include <QDropEvent>
#include <QHeaderView>

CQueueListCtrl::CQueueListCtrl(QWidget* parent) : QTreeView(parent), m_model(new CQueueModel(this))
{
    setModel(m_model);
    m_model->m_onMimeData = [this](QMimeData& mime) {
        if (m_onDragData && m_nDragRow >= 0) m_onDragData(mime, m_nDragRow);
    };
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);  // full-row select
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSortingEnabled(false);  // the view sorts by its own rules
    setDragEnabled(true);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::MoveAction);
    setIconSize(QSize(32, 15));
    header()->setSectionsMovable(true);
    header()->setSectionsClickable(true);
    header()->setStretchLastSection(false);
}

void CQueueListCtrl::SelectRow(int row)
{
    const QModelIndex index = m_model->index(row, 0);
    if (!index.isValid()) return;
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

bool CQueueListCtrl::IsRowSelected(int row) const { return selectionModel()->isRowSelected(row, QModelIndex()); }

void CQueueListCtrl::startDrag(Qt::DropActions actions)
{
    // With several rows selected, the row moved is the current one.
    m_nDragRow = currentIndex().isValid() ? currentIndex().row() : -1;
    m_dragging = true;
    QTreeView::startDrag(actions);
    m_dragging = false;
    // The base call returns when the drag has ended; with the row cleared, dropEvent and the drag
    // data callback do nothing outside a drag.
    m_nDragRow = -1;
}

void CQueueListCtrl::dragMoveEvent(QDragMoveEvent* event)
{
    if (event->source() != this) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void CQueueListCtrl::dropEvent(QDropEvent* event)
{
    if (event->source() != this || m_nDragRow < 0) {
        event->ignore();
        return;
    }
    const QModelIndex at = indexAt(event->position().toPoint());
    // Dropping row 2 on row 5 reports 2 and 5; below the last row it reports 2 and -1.
    const int dropRow = at.isValid() ? at.row() : -1;
    // The view moves the row itself; the drag must not remove anything after.
    event->setDropAction(Qt::CopyAction);
    event->accept();
    if (m_onMoveRow) m_onMoveRow(m_nDragRow, dropRow);
}
