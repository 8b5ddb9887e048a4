#include "actions/appointment.h"

#include "view/board_view_interface.h"
#include "actions/action_support.h"
#include "actions/command_host.h"
#include "data/data_access.h"
#include "erp/erp_reply.h"
#include "erp/erp_session.h"
#include "queue/queue_view_interface.h"
#include "records/convert.h"
#include "records/view_type.h"

namespace {


// The order as the ERP now holds it; an empty answer leaves it as it was.
void ReadOrderBack(CErpSession& erp, COrderRecord& order)
{
    std::string details;
    erp.GetFullOrderDetails(order, &details);
    const std::string orno = order.orno;
    order.FromErpString(details);
    order.orno = orno;
}

void ReadActivityBack(CErpSession& erp, CActivityRecord& activity)
{
    std::string details;
    erp.GetFullActivityDetails(activity, &details);
    const CActivityRecord key = activity;
    activity.FromErpString(details);
    // The keys stay as the lists hold them.
    activity.orno = key.orno;
    activity.acln = key.acln;
}

bool SetInErp(CErpSession& erp, const std::string& orno, int acln, int status, int flag)
{
    COrderRecord order;
    order.orno = orno;
    // Only a call that could not run (or an answer that is no number)
    // leaves the ERP unchanged; any answer of its own means it took it.
    return CErpReply(erp.SetAppointment(order, acln, status, flag)).Answered();
}

void OrderOnBoard(ICommandHost& host, CDataAccess& data, CErpSession& erp, int flag)
{
    IBoardView& board = host.Board();
    const int bar = board.SelectedBar();
    COrderRecord order;
    board.GetOrderBar(bar, order);
    if (!WhileErpAnswers(host, [&] { return SetInErp(erp, order.orno, 0, order.osta, flag); })) return;
    ReadOrderBack(erp, order);
    data.Update(order);
    host.BoardOrders().Replace(order.orno, order);
    board.UpdateOrderBar(bar, order);
}

void OrderInQueue(ICommandHost& host, CDataAccess& data, CErpSession& erp, int flag)
{
    IQueueView& queue = host.Queue();
    const int row = queue.GetFirstSelectedRow();
    COrderRecord order;
    if (row < 0 || !QueueRowOrder(host, row, order)) return;
    if (!WhileErpAnswers(host, [&] { return SetInErp(erp, order.orno, 0, order.osta, flag); })) return;
    ReadOrderBack(erp, order);
    data.Update(order);
    host.QueueOrders().Replace(order.orno, order);
    queue.SetOrderRowTexts(row, order);
    queue.UpdateItem(row);
}

void ActivityOnBoard(ICommandHost& host, CDataAccess& data, CErpSession& erp, int flag)
{
    IBoardView& board = host.Board();
    const int bar = board.SelectedBar();
    CActivityRecord activity;
    board.GetActivityBar(bar, activity);
    const CActivityRecord key = activity;
    if (!WhileErpAnswers(host, [&] { return SetInErp(erp, activity.orno, activity.acln, activity.asta, flag); })) return;
    ReadActivityBack(erp, activity);
    data.Update(activity);
    host.BoardActivities().Replace(key, activity);
    board.UpdateActivityBar(bar, activity);
    // The other engineers' bars show their own lines: each takes the
    // activity's new fields and keeps its own times.
    RepaintOtherLines(host, bar, activity, false);
}

void ActivityInQueue(ICommandHost& host, CDataAccess& data, CErpSession& erp, int flag)
{
    IQueueView& queue = host.Queue();
    const int row = queue.GetFirstSelectedRow();
    CActivityRecord activity;
    if (row < 0 || !QueueRowActivity(host, row, activity)) return;
    const CActivityRecord key = activity;
    if (!WhileErpAnswers(host, [&] { return SetInErp(erp, activity.orno, activity.acln, activity.asta, flag); })) return;
    ReadActivityBack(erp, activity);
    data.Update(activity);
    data.LoadActivity(&activity);
    host.QueueActivities().Replace(key, activity);
    queue.DeleteItem(row);
    queue.InsertActivityRow(row, activity);
    queue.UpdateItem(row);
    queue.SelectRow(row);
    if (flag == kAppointmentSet && host.ColorProcedure() == 1) queue.ApplyColorProcedure(host.ViewType());
}

} // namespace

void RunAppointment(ICommandHost& host, int flag)
{
    CCommandBusy busy(host);
    const bool onBoard = !host.IsListViewActive();
    if (onBoard && host.Board().SelectedBar() < 0) return;
    CDataAccess* data = host.Data();
    CErpSession* erp = host.Erp();
    if (!data || !erp) return;
    const int viewType = host.ViewType();
    if (IsOrderView(viewType)) {
        if (onBoard)
            OrderOnBoard(host, *data, *erp, flag);
        else
            OrderInQueue(host, *data, *erp, flag);
    } else if (IsActivityView(viewType)) {
        if (onBoard)
            ActivityOnBoard(host, *data, *erp, flag);
        else
            ActivityInQueue(host, *data, *erp, flag);
    }
    if (onBoard) RefreshBoardActions(host);
}
