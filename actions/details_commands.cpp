#include "actions/details_commands.h"

#include "view/board_view_interface.h"
#include "view/details_read_back.h"
#include "actions/command_host.h"
#include "actions/erp_sessions.h"
#include "data/data_access.h"
#include "erp/erp_session.h"
#include "queue/queue_view_interface.h"
#include "records/convert.h"
#include "records/view_type.h"

namespace {

// A screen for a record the database does not hold: looked at, never written.
void LookOnly(CErpSession& erp, const COrderRecord& order)
{
    std::string details;
    erp.ShowOrderDetails(order, &details);
}

void BoardOrderDetails(ICommandHost& host, CErpSession& erp, CDataAccess& data)
{
    const int v = host.ViewType();
    COrderRecord order;
    if (!host.Board().GetSelectedOrder(order)) return;
    // Activity and planned-activity bars give the order number alone.
    if (!CompleteOrder(data, IsOrderView(v) ? &host.BoardOrders() : nullptr, order)) {
        LookOnly(erp, order);
        return;
    }
    if (OrderDetailsReadBack(erp, data, order) != EReadBack::kWritten) return;
    if (!host.UpdateOrderLinesFromErp(order)) data.ReportErpChangeNotStored();
    if (IsOrderView(v)) {
        data.LoadAssignedOrder(&order);
        host.BoardOrders().Replace(order.orno, order);
        host.Board().UpdateSelectedOrderBar(order);
    } else if (IsActivityView(v)) {
        CActivityRecord activity;
        if (host.Board().GetSelectedActivity(activity)) host.Board().UpdateSelectedActivityBar(activity);
    }
}

void QueueOrderDetails(ICommandHost& host, CErpSession& erp, CDataAccess& data)
{
    const SQueueKey key = QueueSelectionKey(host);
    if (Trim(key.orno).empty()) return;
    COrderRecord order;
    order.orno = key.orno;
    if (!CompleteOrder(data, &host.QueueOrders(), order)) {
        LookOnly(erp, order);
        return;
    }
    // As on the board: an order the database did not take stays as the
    // database holds it (the data access told the planner), rather than
    // leave the queue for a row read back from the old one.
    if (OrderDetailsReadBack(erp, data, order) != EReadBack::kWritten) return;
    if (!host.UpdateOrderLinesFromErp(order)) data.ReportErpChangeNotStored();
    if (host.ViewType() != kOrdersByEngineer) return;

    IQueueView& queue = host.Queue();
    if (!Trim(order.emno).empty() && !order.ityn && order.pstm.IsValid()) {
        // Planned in the screen: the order leaves the queue for its
        // engineer's row, or both panes when that engineer has no row here.
        host.QueueOrders().Remove(order);
        queue.DeleteItem(key.row);
        data.GetOrder(&order);
        data.LoadAssignedOrder(&order);
        host.BoardOrders().Add(order);
        if (!host.Board().AddOrderBarToEngineerRow(order)) host.BoardOrders().Remove(order);
        return;
    }
    host.QueueOrders().Replace(order.orno, order);
    queue.DeleteItem(key.row);
    queue.InsertOrderRow(key.row, order);
    queue.UpdateItem(key.row);
    queue.SelectRow(key.row);
    if (host.QueueFlashComputed()) queue.UpdateFlashRows(host.ViewType());
}

void BoardActivityDetails(ICommandHost& host, CErpSession& erp, CDataAccess& data)
{
    const int v = host.ViewType();
    if (IsActivityView(v)) {
        CActivityRecord activity;
        if (!host.Board().GetSelectedActivity(activity)) return;
        const CActivityRecord key = activity;
        if (ActivityDetailsReadBack(erp, data, activity) == EReadBack::kNotAnswered) return;
        host.BoardActivities().Replace(key, activity);
        COrderRecord order;
        order.orno = activity.orno;
        if (!host.UpdateOrderFromErp(order)) data.ReportErpChangeNotStored();
        host.Board().UpdateSelectedActivityBar(activity);
    } else if (IsPlannedActivityView(v)) {
        CPlannedActivityRecord planned;
        if (!host.Board().GetSelectedPlannedActivity(planned)) return;
        const CPlannedActivityRecord key = planned;
        if (PlannedActivityDetailsReadBack(erp, data, planned) == EReadBack::kNotAnswered) return;
        host.PlannedActivities().Replace(key, planned);
        host.Board().UpdateSelectedPlannedActivityBar(planned);
    }
}

void QueueActivityDetails(ICommandHost& host, CErpSession& erp, CDataAccess& data)
{
    const SQueueKey key = QueueSelectionKey(host);
    if (Trim(key.orno).empty()) return;
    CActivityRecord activity;
    activity.orno = key.orno;
    activity.acln = key.acln;  // assignment line 0: the queue's rows carry none
    const CActivityRecord listKey = activity;
    const bool listed = host.QueueActivities().Find(activity);
    if (!listed && !data.LoadActivity(&activity)) {
        // Nothing to complete the record from: the screen only.
        std::string details;
        erp.ShowActivityDetails(listKey, &details);
        return;
    }
    activity.asln = 0;
    // The row keeps the texts it showed for these.
    const std::string cfgDescription = activity.cfgDescription, objectDescription = activity.objectDescription,
                      preferredEngineer = activity.preferredEngineer;
    if (ActivityDetailsReadBack(erp, data, activity) == EReadBack::kNotAnswered) return;
    activity.cfgDescription = cfgDescription;
    activity.objectDescription = objectDescription;
    activity.preferredEngineer = preferredEngineer;
    host.QueueActivities().Replace(listKey, activity);
    COrderRecord order;
    order.orno = activity.orno;
    if (!host.UpdateOrderFromErp(order)) data.ReportErpChangeNotStored();
    IQueueView& queue = host.Queue();
    queue.DeleteItem(key.row);
    queue.InsertActivityRow(key.row, activity);
    queue.UpdateItem(key.row);
    queue.SelectRow(key.row);
    if (host.QueueFlashComputed()) queue.UpdateFlashRows(host.ViewType());
}

} // namespace

void StartOrderDetails(ICommandHost& host)
{
    CCommandBusy busy(host);
    CErpSession* erp = host.Erp();
    CDataAccess* data = host.Data();
    if (!erp || !data) return;
    if (host.IsListViewActive())
        QueueOrderDetails(host, *erp, *data);
    else
        BoardOrderDetails(host, *erp, *data);
}

void StartActivityDetails(ICommandHost& host)
{
    CCommandBusy busy(host);
    CErpSession* erp = host.Erp();
    CDataAccess* data = host.Data();
    if (!erp || !data) return;
    if (host.IsListViewActive())
        QueueActivityDetails(host, *erp, *data);
    else
        BoardActivityDetails(host, *erp, *data);
}
