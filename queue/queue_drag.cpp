// A queue row dragged out of the list: besides the list's own move it carries
// the queue's name, the row's index, order number and activity line, which
// the board reads where the drag ends.
#include "commands/queue_drag_row.h"
#include "queue/list_ctrl_view.h"
#include "records/convert.h"

#include <QCoreApplication>
#include <QMimeData>

std::string CListCtrlView::DragOrigin() const { return QueueDragOrigin(QCoreApplication::applicationPid(), this); }

void CListCtrlView::AddDragRow(QMimeData& data, int dragRow) const
{
    if (dragRow < 0 || dragRow >= GetItemCount()) return;
    SQueueDragRow row;
    row.origin = DragOrigin();
    row.row = dragRow;
    row.orno = GetItemText(dragRow, 2);
    row.acln = StrToInt(GetItemText(dragRow, 3));
    data.setData(kQueueRowMimeType, QByteArray::fromStdString(EncodeQueueDragRow(row)));
}
