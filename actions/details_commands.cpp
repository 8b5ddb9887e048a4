#include "actions/details_commands.h"

#include "actions/details_read_back.h"
#include "actions/erp_sessions.h"
#include "actions/read_back.h"
#include "commands/board_edit.h"
#include "commands/queue_rows.h"
#include "commands/session.h"
#include "data/data_access.h"
#include "erp/erp_session.h"
#include "records/convert.h"
#include "records/view_type.h"

namespace {

// A screen for a record the database does not hold: looked at, never written.
void LookOnly(CErpSession& erp, const COrderRecord& order)
{
    std::string details;
    erp.ShowOrderDetails(order, &details);
}

void BoardOrderDetails(ISkedraSession& session, CErpSession& erp, CDataAccess& data)
{
    const int v = session.ViewType();
    COrderRecord order;
    if (!session.Board().GetSelectedOrder(order)) return;
    // Activity and planned-activity bars give the order number alone.
    if (!CompleteOrder(data, IsOrderView(v) ? &session.BoardOrders() : nullptr, order)) {
        LookOnly(erp, order);
        return;
    }
    IBoardEdit& board = session.Board();
    const int bar = board.SelectedBar();
    if (OrderDetailsReadBackWithLines(session, erp, order) != EReadBack::kWritten) return;
    if (IsOrderView(v)) {
        data.LoadAssignedOrder(&order);
        session.BoardOrders().Replace(order.orno, order);
        board.UpdateSelectedOrderBar(order);
        if (v == kOrdersByEngineer && bar >= 0) readback::FollowOrderEngineer(session, bar, order);
    } else if (IsActivityView(v)) {
        CActivityRecord activity;
        if (session.Board().GetSelectedActivity(activity)) session.Board().UpdateSelectedActivityBar(activity);
    }
}

void QueueOrderDetails(ISkedraSession& session, CErpSession& erp, CDataAccess& data)
{
    const SQueueKey key = QueueSelectionKey(session);
    if (Trim(key.orno).empty()) return;
    COrderRecord order;
    order.orno = key.orno;
    if (!CompleteOrder(data, &session.QueueOrders(), order)) {
        LookOnly(erp, order);
        return;
    }
    // As on the board: an order the database did not take stays as the
    // database holds it (the data access told the planner), rather than
    // leave the queue for a row read back from the old one.
    if (OrderDetailsReadBackWithLines(session, erp, order) != EReadBack::kWritten) return;
    if (session.ViewType() != kOrdersByEngineer) return;

    IQueueRows& queue = session.Queue();
    if (!Trim(order.emno).empty() && !order.ityn && order.pstm.IsValid()) {
        // Planned in the screen: the order leaves the queue for its
        // engineer's row, or both panes when that engineer has no row here.
        session.QueueOrders().Remove(order);
        queue.DeleteItem(key.row);
        data.GetOrder(&order);
        data.LoadAssignedOrder(&order);
        session.BoardOrders().Add(order);
        if (!session.Board().AddOrderBarToEngineerRow(order)) session.BoardOrders().Remove(order);
        return;
    }
    // Oracle reads the queue's own columns apart from the order's row, so
    // the record the row is written from is completed the same way.
    if (data.m_nDatabaseType == kOracle) data.GetRemainingOrderFields(&order, 1);
    session.QueueOrders().Replace(order.orno, order);
    queue.DeleteItem(key.row);
    queue.InsertOrderRow(key.row, order);
    queue.UpdateItem(key.row);
    queue.SelectRow(key.row);
    if (session.QueueFlashing()) queue.UpdateFlashRows(session.ViewType());
}

void BoardActivityDetails(ISkedraSession& session, CErpSession& erp, CDataAccess& data)
{
    const int v = session.ViewType();
    if (IsActivityView(v)) {
        CActivityRecord activity;
        if (!session.Board().GetSelectedActivity(activity)) return;
        const CActivityRecord key = activity;
        const EReadBack read = ActivityDetailsReadBackWithOrder(session, erp, activity);
        if (read == EReadBack::kNotAnswered || read == EReadBack::kRefused) return;
        session.BoardActivities().Replace(key, activity);
        session.Board().UpdateSelectedActivityBar(activity);
    } else if (IsPlannedActivityView(v)) {
        CPlannedActivityRecord planned;
        if (!session.Board().GetSelectedPlannedActivity(planned)) return;
        const CPlannedActivityRecord key = planned;
        if (PlannedActivityDetailsReadBack(erp, data, planned) == EReadBack::kNotAnswered) return;
        session.PlannedActivities().Replace(key, planned);
        session.Board().UpdateSelectedPlannedActivityBar(planned);
    }
}

void QueueActivityDetails(ISkedraSession& session, CErpSession& erp, CDataAccess& data)
{
    const SQueueKey key = QueueSelectionKey(session);
    if (Trim(key.orno).empty()) return;
    CActivityRecord activity;
    activity.orno = key.orno;
    activity.acln = key.acln;  // assignment line 0: the queue's rows carry none
    const CActivityRecord listKey = activity;
    const bool listed = session.QueueActivities().Find(activity);
    if (!listed && !data.LoadStoredActivity(&activity)) {
        // Nothing to complete the record from: the screen only.
        std::string details;
        erp.ShowActivityDetails(listKey, &details);
        return;
    }
    activity.asln = 0;
    // The row keeps the texts it showed for these.
    const std::string cfgDescription = activity.cfgDescription, objectDescription = activity.objectDescription,
                      preferredEngineer = activity.preferredEngineer;
    const EReadBack read = ActivityDetailsReadBackWithOrder(session, erp, activity);
    if (read == EReadBack::kNotAnswered || read == EReadBack::kRefused) return;
    activity.cfgDescription = cfgDescription;
    activity.objectDescription = objectDescription;
    activity.preferredEngineer = preferredEngineer;
    if (data.m_nDatabaseType == kOracle) data.GetRemainingActyFields(&activity, 2);
    session.QueueActivities().Replace(listKey, activity);
    IQueueRows& queue = session.Queue();
    queue.DeleteItem(key.row);
    queue.InsertActivityRow(key.row, activity);
    queue.UpdateItem(key.row);
    queue.SelectRow(key.row);
    if (session.QueueFlashing()) queue.UpdateFlashRows(session.ViewType());
}

} // namespace

void StartOrderDetails(ISkedraSession& session)
{
    CSessionBusy busy(session);
    CErpSession* erp = session.Erp();
    CDataAccess* data = session.Data();
    if (!erp || !data) return;
    if (session.IsListViewActive())
        QueueOrderDetails(session, *erp, *data);
    else
        BoardOrderDetails(session, *erp, *data);
}

void StartActivityDetails(ISkedraSession& session)
{
    CSessionBusy busy(session);
    CErpSession* erp = session.Erp();
    CDataAccess* data = session.Data();
    if (!erp || !data) return;
    if (session.IsListViewActive())
        QueueActivityDetails(session, *erp, *data);
    else
        BoardActivityDetails(session, *erp, *data);
}
