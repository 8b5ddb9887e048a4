// A queue row dragged onto the board: while it is over the board the status
// bar shows the time it would be planned at; let go over an engineer's row
// it is planned there, as a paste from the queue would plan it.
#include "view/skedra_view.h"

#include "commands/queue_rows.h"

#include "board/board_values.h"
#include "commands/queue_drag_row.h"
#include "records/convert.h"
#include "records/engineer.h"
#include "records/view_type.h"

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>

#include <optional>

using namespace board;

namespace {

// A row of this board's own queue; nothing for any other drag. Another
// instance's queue starts drags of the same type, but its row index and its
// list are not this board's.
std::optional<SQueueDragRow> DraggedRow(const QMimeData* mime, const std::string& ownQueue)
{
    if (!mime || !mime->hasFormat(kQueueRowMimeType) || ownQueue.empty()) return std::nullopt;
    std::optional<SQueueDragRow> row = DecodeQueueDragRow(mime->data(kQueueRowMimeType).toStdString());
    if (!row || row->origin != ownQueue) return std::nullopt;
    return row;
}

// Queue entries and the row texts may differ in trailing blanks.
bool SameOrder(const std::string& a, const std::string& b) { return Cut(a) == Cut(b); }

bool FindQueueOrder(COrderList& list, const std::string& orno, COrderRecord& out)
{
    for (const COrderRecord& o : list)
        if (SameOrder(o.orno, orno)) {
            out = o;
            return true;
        }
    return false;
}

bool FindQueueActivity(CActivityList& list, const std::string& orno, int acln, CActivityRecord& out)
{
    for (const CActivityRecord& a : list)
        if (a.acln == acln && SameOrder(a.orno, orno)) {
            out = a;
            return true;
        }
    return false;
}

constexpr int kCompleted = 20;
constexpr int kCosted = 23;

} // namespace


bool CSkedraView::OnQueueDrag(QEvent* event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* e = static_cast<QDragMoveEvent*>(event);
        if (!DraggedRow(e->mimeData(), m_session.Queue().DragOrigin())) return false;
        const QPoint p = e->position().toPoint();
        const CDateTime at = ParseDateText(m_board.DateFromPoint(p.x(), p.y()));
        m_host.SetPromptText(at.IsValid() ? S(DateText(PlannedTime(at))) : std::string());
        // The queue keeps its row until the placing removes it.
        e->setDropAction(Qt::CopyAction);
        e->accept();
        return true;
    }
    case QEvent::Drop: {
        auto* e = static_cast<QDropEvent*>(event);
        const std::optional<SQueueDragRow> row = DraggedRow(e->mimeData(), m_session.Queue().DragOrigin());
        if (!row) return false;
        e->setDropAction(Qt::CopyAction);
        e->accept();
        DropOnBoard(row->row, row->orno, row->acln, e->position().toPoint());
        return true;
    }
    default: return false;
    }
}

void CSkedraView::DropOnBoard(int queueRow, const std::string& orno, int acln, const QPoint& boardPoint)
{
    CSessionBusy busy(m_session);
    m_session.Queue().ClearFlashImages();
    const int row = m_board.RowFromPoint(boardPoint.x(), boardPoint.y());
    const CDateTime at = ParseDateText(m_board.DateFromPoint(boardPoint.x(), boardPoint.y()));
    const std::string engineer = EngineerOfRow(row);
    if (engineer.empty() || !at.IsValid()) return;

    SPlacing p;
    p.targetRow = row;
    p.newEngineer.emno = engineer;
    p.oldEngineer.emno = kNoEngineer;
    p.queueRow = queueRow;
    p.staffing = true;
    const CDateTime when = PlannedTime(at);
    const int viewType = m_doc.ViewType();
    if (viewType == kOrdersByEngineer) {
        COrderList* queue = &m_session.QueueOrders();
        COrderRecord order;
        // A row whose order the queue's list no longer holds plans nothing.
        if (!queue || !FindQueueOrder(*queue, orno, order)) return;
        if (order.osta == kCompleted || order.osta == kCosted) return;
        order.pstm = order.pftm = when;
        p.oldEngineer.emno = order.emno;
        PlaceOrder(order, p);
    } else if (viewType == kActivitiesByEngineer || viewType == kActivitiesByOrder) {
        CActivityList* queue = &m_session.QueueActivities();
        CActivityRecord activity;
        if (!queue || !FindQueueActivity(*queue, orno, acln, activity)) return;
        activity.asgPstm = activity.asgPftm = when;
        PlaceActivity(activity, p);
    }
    if (m_session.QueueFlashing()) m_session.Queue().UpdateFlashRows(viewType);
}
