#include "actions/paste_on_board.h"

#include "view/board_view_interface.h"
#include "actions/command_host.h"
#include "commands/clipboard_record.h"
#include "data/data_access.h"
#include "queue/queue_view_interface.h"
#include "records/convert.h"
#include "records/engineer.h"
#include "records/view_type.h"

void PasteOnBoard(ICommandHost& host, const CClipboardRecord& record)
{
    IBoardView& board = host.Board();
    CDataAccess* data = host.Data();
    if (!data || !host.Erp()) return;
    host.Queue().ClearFlashImages();
    const int row = board.SelectedRow();
    SPlacing p;
    p.targetRow = row;
    p.newEngineer.emno = board.EngineerOfRow(row);
    if (p.newEngineer.emno.empty()) return;
    p.oldEngineer.emno = kNoEngineer;
    p.engineerAssignments = true;
    p.staffing = true;
    const CDateTime when = board.PasteTime();
    // The view the planner looks at decides, not the record's own.
    const int viewType = host.ViewType();
    if (viewType == kOrdersByEngineer) {
        COrderRecord order;
        order.orno = record.m_strOrder;
        data->GetOrder(&order);
        data->LoadAssignedOrder(&order);
        order.pstm = order.pftm = when;
        p.oldEngineer.emno = order.emno;
        board.PlaceOrder(order, p);
    } else if (viewType == kActivitiesByEngineer || viewType == kActivitiesByOrder) {
        CActivityRecord activity;
        activity.orno = record.m_strOrder;
        activity.acln = record.m_nActivityLine;
        data->LoadActivity(&activity);
        activity.asgPstm = activity.asgPftm = when;
        p.ownLines = false;
        board.PlaceActivity(activity, p);
    }
    if (host.QueueFlashing()) host.Queue().UpdateFlashRows(viewType);
}
