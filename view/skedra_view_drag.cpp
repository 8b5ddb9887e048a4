// Dragging a bar down onto the queue: a Ctrl (or Shift) press on a bar
// whose work may leave its engineer starts it, and releasing the button
// over the queue's list unassigns the bar as the Unassign command does.
// The control leaves presses with a modifier to the view, and keeps
// sending the moves and the release to the view while the button is held.
#include "view/skedra_view.h"

#include "commands/board_strings.h"
#include "commands/planning_menu.h"
#include "platform/ui/message_helpers.h"
#include "platform/ui/user_interface.h"
#include "records/status.h"
#include "records/string_table.h"
#include "records/view_type.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCursor>
#include <QItemSelectionModel>
#include <QPainter>
#include <QPixmap>

namespace {

// The small picture that follows the pointer: 32 x 8, hot spot at its
// top left corner.
QCursor DragCursor()
{
    QPixmap image(32, 8);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setPen(QColor(0, 0, 128));
    painter.setBrush(QColor(0, 0, 255, 160));
    painter.drawRect(0, 0, 31, 7);
    return QCursor(image, 0, 0);
}

} // namespace

bool CSkedraView::BeginBarDrag(int bar)
{
    RegisterMoveStrings();
    const int v = m_doc.ViewType();
    if (IsOrderView(v) && IsEngineerView(v)) {
        if (!IsOpenWork(ReadBar(bar).order.osta)) {
            ShowMessageId(IDS_ORDER_CANNOT_BE_MOVED, ui::kExclamation, ui::kMbOk);
            return false;
        }
    } else if (IsActivityQueueView(v)) {
        if (!IsOpenWork(ReadBar(bar).activity.asta)) {
            ShowMessageId(IDS_ACTIVITY_CANNOT_BE_MOVED, ui::kExclamation, ui::kMbOk);
            return false;
        }
    }
    EndBarDrag();
    QApplication::setOverrideCursor(DragCursor());
    m_bDragging = 1;
    m_nDropItem = -1;
    return true;
}

void CSkedraView::EndBarDrag()
{
    if (!m_bDragging) return;
    m_bDragging = 0;
    QApplication::restoreOverrideCursor();
}

QWidget* CSkedraView::QueueListAt(const QPoint& viewPoint) const
{
    for (QWidget* w = QApplication::widgetAt(mapToGlobal(viewPoint)); w; w = w->parentWidget())
        if (qobject_cast<QAbstractItemView*>(w)) return w;
    return nullptr;
}

void CSkedraView::SetDropItem(QWidget* list, int item)
{
    auto* view = qobject_cast<QAbstractItemView*>(list);
    if (!view || !view->model() || !view->selectionModel()) return;
    m_nDropItem = item;
    // The row under the pointer shows as the drop target without changing
    // the queue's selection.
    const QModelIndex index = item >= 0 ? view->model()->index(item, 0) : QModelIndex();
    view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    view->viewport()->update();
}

void CSkedraView::OnMouseMove(const QPoint& point)
{
    if (!m_bDragging) return;
    CSessionBusy busy(m_session);
    QWidget* list = QueueListAt(point);
    if (!list) return;
    auto* view = qobject_cast<QAbstractItemView*>(list);
    const QPoint listPoint = view->viewport()->mapFromGlobal(mapToGlobal(point));
    SetDropItem(list, view->indexAt(listPoint).row());
}

void CSkedraView::OnLButtonUp(const QPoint& point)
{
    if (!m_bDragging) return;
    CSessionBusy busy(m_session);
    EndBarDrag();
    if (QWidget* list = QueueListAt(point)) {
        SetDropItem(list, -1);
        DropBarOnQueue(list, mapToGlobal(point));
    }
}

void CSkedraView::DropBarOnQueue(QWidget*, const QPoint&)
{
    RunPlanningCommand(m_host.PlanningAction(ID_ACTIONS_UNASSIGN));
}
