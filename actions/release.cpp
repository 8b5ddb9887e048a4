#include "actions/release.h"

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

// The answer of ".releaseactivity(" for the activity released alone; the
// others it accepts released the order with it.
constexpr long kActivityReleased = 0;
// UpdateActivitiesAfterRelease: also into the queue's list.
constexpr int kWithQueueList = 10;

long Seconds(const CDateTime& time) { return static_cast<long>(ToCTime(time)); }

// The ERP's release of the order; false (and the planner told) when it did
// not take it: then nothing is written and the bar keeps flashing.
bool ReleaseInErp(CErpSession& erp, COrderRecord& order, const CEngineerRecord& engineer)
{
    std::string details, second;
    const std::string answer =
        erp.ReleaseOrder(order, engineer, Seconds(order.pstm), Seconds(order.pftm), &details, &second);
    if (!CErpReply(answer).Accepted()) {
        ShowActionMessage(IDS_ORDER_NOT_SAVED);
        return false;
    }
    order.FromErpString(details);
    return true;
}

void FollowOrderFromErp(ICommandHost& host, const COrderRecord& order)
{
    bool stored = host.UpdateActivitiesFromErp(order);
    stored = host.UpdateAssignmentsFromErp(order) && stored;
    stored = host.UpdateEngineerAssignmentsFromErp(order) && stored;
    ReportIfNotStored(host, stored);
}

void OrderOnBoard(ICommandHost& host, CDataAccess& data, CErpSession& erp)
{
    IBoardView& board = host.Board();
    const int bar = board.SelectedBar();
    if (bar < 0) return;
    COrderRecord order;
    board.GetOrderBar(bar, order);
    CEngineerRecord engineer;
    if (host.ViewType() == kOrdersByEngineer)
        engineer = board.GetEngineerRow(board.GetBarRow(bar));
    else
        engineer.emno = order.emno;
    if (!ReleaseInErp(erp, order, engineer)) return;
    host.BoardOrders().Replace(order.orno, order);
    board.UpdateOrderBar(bar, order);
    data.Update(order);
    FollowOrderFromErp(host, order);
    board.StopFlashing(bar);
}

void OrderInQueue(ICommandHost& host, CDataAccess& data, CErpSession& erp)
{
    IQueueView& queue = host.Queue();
    const int row = queue.GetFirstSelectedRow();
    COrderRecord order;
    if (row < 0 || !QueueRowOrder(host, row, order)) return;
    if (!ReleaseInErp(erp, order, CEngineerRecord())) return;
    host.QueueOrders().Replace(order.orno, order);
    data.Update(order);
    FollowOrderFromErp(host, order);
    queue.DeleteItem(row);
    queue.InsertOrderRow(row, order);
    queue.UpdateItem(row);
    queue.SelectRow(row);
    if (host.ColorProcedure() == 1) queue.ApplyColorProcedure(host.ViewType());
}

// The bar repainted from the record of its keys as the refreshed board
// list holds it (not the times it shows now), and no longer flashing.
void RepaintFromList(ICommandHost& host, int bar)
{
    CActivityRecord shown;
    host.Board().GetActivityBar(bar, shown);
    CActivityRecord activity;
    activity.orno = shown.orno;
    activity.acln = shown.acln;
    activity.asln = shown.asln;
    if (!host.BoardActivities().Find(activity)) return;
    host.Board().UpdateActivityBar(bar, activity);
    host.Board().StopFlashing(bar);
}

void ActivityReleased(ICommandHost& host, CDataAccess& data, int bar, CActivityRecord activity,
                      const std::string& details)
{
    IBoardView& board = host.Board();
    const CActivityRecord key = activity;
    activity.FromErpString(details);
    activity.orno = key.orno;
    activity.acln = key.acln;
    host.BoardActivities().Replace(key, activity);
    board.UpdateActivityBar(bar, activity);
    data.Update(activity);
    COrderRecord order;
    order.orno = activity.orno;
    bool stored = host.UpdateOrderFromErp(order);
    stored = host.UpdateEngineerAssignmentsFromErp(order) && stored;
    ReportIfNotStored(host, stored);
    board.StopFlashing(bar);
    RepaintOtherLines(host, bar, activity, true);
}

// The ERP released the whole order with the activity: every activity of the
// order follows it, and the order's bars are repainted from the refreshed
// list.
void OrderReleasedWithActivity(ICommandHost& host, int bar, const CActivityRecord& activity, int row,
                               const CEngineerRecord& engineer)
{
    IBoardView& board = host.Board();
    const bool engineerRows = host.ViewType() != kActivitiesByObjects;
    COrderRecord order;
    order.orno = activity.orno;
    bool stored = host.UpdateOrderFromErp(order);
    stored = host.UpdateAssignmentsFromErp(order) && stored;
    ReportIfNotStored(host, stored);
    host.UpdateActivitiesAfterRelease(order, engineerRows ? kWithQueueList : 0);
    if (engineerRows) {
        CActivityList assigned, ofOrder;
        host.LoadAssignedActivities(engineer, assigned);
        assigned.CopyByOrder(ofOrder, activity);
        // An engineer left with none of the order's activities keeps the
        // bars as they are.
        if (ofOrder.IsEmpty()) return;
        for (const CActivityRecord& a : ofOrder)
            if (const int b = board.FindActivityBarInRow(a, row); b >= 0) RepaintFromList(host, b);
    } else {
        RepaintFromList(host, bar);
    }
    for (int other : board.OtherBarsOf(bar, false)) RepaintFromList(host, other);
}

void ActivityOnBoard(ICommandHost& host, CDataAccess& data, CErpSession& erp)
{
    IBoardView& board = host.Board();
    const int bar = board.SelectedBar();
    if (bar < 0) return;
    CActivityRecord activity;
    board.GetActivityBar(bar, activity);
    const int row = board.GetBarRow(bar);
    CEngineerRecord engineer;
    if (host.ViewType() != kActivitiesByObjects) engineer = board.GetEngineerRow(row);
    std::string details, second;
    const std::string answer =
        erp.ReleaseActivity(activity, engineer, Seconds(activity.pstm), Seconds(activity.pftm), &details, &second);
    const CErpReply reply(answer, kActivityReleaseAccepted);
    if (!reply.Accepted()) return;
    if (reply.Code() == kActivityReleased)
        ActivityReleased(host, data, bar, activity, details);
    else
        OrderReleasedWithActivity(host, bar, activity, row, engineer);
}

} // namespace

void RunRelease(ICommandHost& host)
{
    CCommandBusy busy(host);
    host.BeginWaitCursor();
    const int viewType = host.ViewType();
    CDataAccess* data = host.Data();
    CErpSession* erp = host.Erp();
    if (data && erp) {
        if (IsOrderView(viewType)) {
            if (host.IsListViewActive())
                OrderInQueue(host, *data, *erp);
            else
                OrderOnBoard(host, *data, *erp);
        } else if (IsActivityView(viewType)) {
            ActivityOnBoard(host, *data, *erp);
        }
        RefreshBoardActions(host);
    }
    host.EndWaitCursor();
}
