#include "actions/paste_on_board.h"

#include "actions/action_support.h"
#include "actions/place_on_row.h"
#include "actions/stale_check.h"
#include "commands/board_edit.h"
#include "commands/session.h"
#include "commands/clipboard_record.h"
#include "data/data_access.h"
#include "commands/queue_rows.h"
#include "records/convert.h"
#include "records/engineer.h"
#include "records/view_type.h"

void PasteOnBoard(ISkedraSession& session, const CClipboardRecord& record)
{
    IBoardEdit& board = session.Board();
    CDataAccess* data = session.Data();
    if (!data || !session.Erp()) return;
    session.Queue().ClearFlashImages();
    const int row = board.SelectedRow();
    SPlacing p;
    p.targetRow = row;
    p.newEngineer.emno = board.EngineerOfRow(row);
    if (p.newEngineer.emno.empty()) return;
    // Planned or changed by another planner since the record was made: the
    // record's engineer and status are no longer the item's. Checked before
    // the question, and again under the placing's hold after it.
    const auto changed = [&] { return stale::RefuseIfRecordChangedElsewhere(session, record); };
    if (changed()) return;
    p.oldEngineer.emno = kNoEngineer;
    p.engineerAssignments = true;
    p.staffing = true;
    const CDateTime when = board.PasteTime();
    // The view the planner looks at decides, not the record's own.
    const int viewType = session.ViewType();
    if (viewType == kOrdersByEngineer) {
        COrderRecord order;
        order.orno = record.m_strOrder;
        data->GetOrder(&order);
        data->LoadAssignedOrder(&order);
        order.pstm = order.pftm = when;
        p.oldEngineer.emno = order.emno;
        PlaceOrder(session, order, p, changed);
    } else if (viewType == kActivitiesByEngineer || viewType == kActivitiesByOrder) {
        CActivityRecord activity;
        activity.orno = record.m_strOrder;
        activity.acln = record.m_nActivityLine;
        if (!ReadActivityToSend(session, activity)) return;
        activity.asgPstm = activity.asgPftm = when;
        p.ownLines = false;
        PlaceActivity(session, activity, p, changed);
    }
    if (session.QueueFlashing()) session.Queue().UpdateFlashRows(viewType);
}
