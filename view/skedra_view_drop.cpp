// A queue row dragged onto the board: while it is over the board the status
// bar shows the time it would be planned at; let go over an engineer's row
// it is planned there (the roads plan it as a paste from the queue would).
#include "view/skedra_view.h"

#include "commands/queue_rows.h"

#include "board/board_values.h"
#include "commands/queue_drag_row.h"
#include "records/convert.h"
#include "records/view_type.h"

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>

#include <optional>
#include <utility>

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
        m_bQueueDragPrompt = true;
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
        // Before the road: its wait puts back what the pane said before the step.
        EndQueueDragPrompt();
        DropOnBoard(row->row, row->orno, row->acln, e->position().toPoint());
        return true;
    }
    case QEvent::DragLeave:
        // Not taken: the drag may go on over another widget.
        EndQueueDragPrompt();
        return false;
    default: return false;
    }
}

void CSkedraView::EndQueueDragPrompt()
{
    if (!std::exchange(m_bQueueDragPrompt, false)) return;
    m_host.SetPromptText(std::string());
}

void CSkedraView::DropOnBoard(int queueRow, const std::string& orno, int acln, const QPoint& boardPoint)
{
    CSessionBusy busy(m_session);
    m_session.Queue().ClearFlashImages();
    SQueueDrop drop;
    drop.queueRow = queueRow;
    drop.orno = orno;
    drop.acln = acln;
    drop.targetRow = m_board.RowFromPoint(boardPoint.x(), boardPoint.y());
    const CDateTime at = ParseDateText(m_board.DateFromPoint(boardPoint.x(), boardPoint.y()));
    drop.engineer = EngineerOfRow(drop.targetRow);
    if (drop.engineer.empty() || !at.IsValid()) return;
    drop.when = PlannedTime(at);
    m_roads.DropOnBoard(drop);
}
