#include "actions/read_back.h"

#include "actions/details_read_back.h"
#include "actions/field_compare.h"
#include "actions/replan.h"
#include "actions/show_as_stored.h"
#include "commands/activity_line_fields.h"
#include "commands/board_edit.h"
#include "commands/session.h"
#include "data/data_access.h"
#include "erp/erp_session.h"
#include "records/convert.h"
#include "records/status.h"
#include "records/view_type.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace readback {

bool OrderBar(ISkedraSession& session, int bar, bool withLines)
{
    CErpSession* erp = session.Erp();
    CDataAccess* data = session.Data();
    if (!erp || !data || bar < 0) return false;
    IBoardEdit& board = session.Board();
    COrderRecord order;
    board.GetOrderBar(bar, order);
    const EReadBack read =
        withLines ? OrderDetailsReadBackWithLines(session, *erp, order) : OrderDetailsReadBack(session, *erp, order);
    // A refused read-back wrote nothing: the bar keeps what the database holds.
    if (read == EReadBack::kNotAnswered || read == EReadBack::kRefused) return false;
    session.BoardOrders().Replace(order.orno, order);
    board.UpdateOrderBar(bar, order);
    // The rows are engineers in Orders by Engineer alone.
    if (session.ViewType() == kOrdersByEngineer) FollowOrderEngineer(session, bar, order);
    return true;
}

bool ActivityBar(ISkedraSession& session, int bar, bool refreshOrder, bool siblings)
{
    CErpSession* erp = session.Erp();
    CDataAccess* data = session.Data();
    if (!erp || !data || bar < 0) return false;
    IBoardEdit& board = session.Board();
    CActivityRecord activity;
    board.GetActivityBar(bar, activity);
    const CActivityRecord key = activity;
    // The rows are engineers in Activities by Engineer and by Order.
    const bool byEngineer = IsActivityQueueView(session.ViewType());
    const std::string rowEngineer = byEngineer ? board.GetEngineerRow(board.GetBarRow(bar)).emno : std::string();
    const EReadBack read = refreshOrder ? ActivityDetailsReadBackWithOrder(session, *erp, activity)
                                        : ActivityDetailsReadBack(session, *erp, activity);
    // A refused read-back wrote nothing: the bars keep what the database holds.
    if (read == EReadBack::kNotAnswered || read == EReadBack::kRefused) return false;
    session.BoardActivities().Replace(key, activity);
    board.UpdateActivityBar(bar, activity);
    if (siblings) SpreadActivityStatus(session, bar, activity);
    if (byEngineer) FollowActivityEngineers(session, key, rowEngineer);
    return true;
}

void FollowActivityEngineers(ISkedraSession& session, const CActivityRecord& key, const std::string& rowEngineer)
{
    CDataAccess* data = session.Data();
    if (!data || Trim(rowEngineer).empty()) return;
    CActivityRecord line = key;
    if (!data->LoadAssignmentLineFields(&line) || SameEngineer(line.emno, rowEngineer)) return;
    // The assignment line is another engineer's now: the order was planned
    // again since the board was loaded, so every line of it shown here goes
    // where the database has it, as Get Latest Data would show it.
    std::vector<int> lines{key.acln};
    for (const CActivityRecord& a : session.BoardActivities())
        if (Trim(a.orno) == Trim(key.orno) && std::find(lines.begin(), lines.end(), a.acln) == lines.end())
            lines.push_back(a.acln);
    for (const int acln : lines) stale::ShowActivityAsStored(session, key.orno, acln);
}

bool PlannedActivityBar(ISkedraSession& session, int bar)
{
    CErpSession* erp = session.Erp();
    CDataAccess* data = session.Data();
    if (!erp || !data || bar < 0) return false;
    IBoardEdit& board = session.Board();
    CPlannedActivityRecord planned;
    board.GetPlannedActivityBar(bar, planned);
    const CPlannedActivityRecord key = planned;
    if (PlannedActivityDetailsReadBack(*erp, *data, planned) == EReadBack::kNotAnswered) return false;
    session.PlannedActivities().Replace(key, planned);
    board.UpdatePlannedActivityBar(bar, planned);
    return true;
}

void SpreadActivityStatus(ISkedraSession& session, int bar, const CActivityRecord& activity)
{
    IBoardEdit& board = session.Board();
    // Found before any bar is redrawn: a redraw searches the board again.
    const std::vector<int> siblings = board.OtherBarsOf(bar, true);
    CActivityList& list = session.BoardActivities();
    for (int sibling : siblings) {
        CActivityRecord line = board.GetActivityBarKey(sibling);
        const CActivityRecord key = line;
        if (!list.Find(line)) continue;
        // The status is the activity's, shared by all its assignment lines;
        // the list keeps it too, or the next read-back of the bar would
        // bring the old one back. Each line keeps its own times.
        line.asta = activity.asta;
        list.Replace(key, line);
        board.UpdateActivityBar(sibling, line);
        board.StopFlashing(sibling);
    }
}

void SpreadPlacedActivity(ISkedraSession& session, int bar, const CActivityRecord& activity)
{
    if (bar < 0) return;
    IBoardEdit& board = session.Board();
    CDataAccess* data = session.Data();
    // Found before any bar is redrawn: a redraw searches the board again.
    const std::vector<int> siblings = board.OtherBarsOf(bar, true);
    CActivityList& list = session.BoardActivities();
    std::vector<int> rows;
    for (int sibling : siblings) {
        CActivityRecord listed = board.GetActivityBarKey(sibling);
        const CActivityRecord key = listed;
        if (!list.Find(listed)) continue;
        CActivityRecord line = WithActivityFieldsOf(listed, activity);
        // A line the database cannot give now keeps what the board read of
        // it; the next action's check reads it again.
        CActivityRecord stored = line;
        if (data && data->LoadAssignmentLineFields(&stored)) line = stored;
        list.Replace(key, line);
        board.UpdateActivityBar(sibling, line);
        board.StopFlashing(sibling);
        rows.push_back(board.GetBarRow(sibling));
    }
    // A line's times may have changed: its row's tracks follow.
    for (int row : rows) board.RelayoutBarRows(row, row);
}

void EngineerOrderBar(ISkedraSession& session, int bar)
{
    CErpSession* erp = session.Erp();
    CDataAccess* data = session.Data();
    if (!erp || !data || bar < 0) return;
    IBoardEdit& board = session.Board();
    COrderRecord order;
    board.GetOrderBar(bar, order);

    const EReadBack read = OrderDetailsReadBackWithLines(session, *erp, order);
    if (read == EReadBack::kNotAnswered || read == EReadBack::kRefused) return;

    if (order.osta >= kWorkReleased && order.ityn) {
        // Interrupted after its release: the order is the queue's now, and
        // every bar of it leaves the board.
        session.AppendQueueOrder(order);
        session.BoardOrders().Remove(order);
        board.ShowOrderKeysAsStored(stale::BoardKey(order.orno), COrderList{});
        return;
    }

    session.BoardOrders().Replace(order.orno, order);
    board.UpdateOrderBar(bar, order);
    FollowOrderEngineer(session, bar, order);
}

void FollowOrderEngineer(ISkedraSession& session, int bar, const COrderRecord& order)
{
    IBoardEdit& board = session.Board();
    const int row = board.FindEngineerRow(order.emno);
    // Redrawn in place already, where the order belongs.
    if (row >= 0 && board.GetBarRow(bar) == row && board.OtherBarsOf(bar, false).empty()) return;
    // An engineer without a row here: the order no longer belongs on this board.
    COrderList stored;
    if (row >= 0) stored.AddTail(order);
    board.ShowOrderKeysAsStored(stale::BoardKey(order.orno), stored);
}

void BarDoubleClicked(ISkedraSession& session, int bar)
{
    switch (session.ViewType()) {
    case kOrdersByEngineer: EngineerOrderBar(session, bar); break;
    case kOrdersByConfiguration: OrderBar(session, bar, true); break;  // an interrupted order stays on this board
    case kActivitiesByEngineer:
    case kActivitiesByObjects:
    case kActivitiesByOrder: ActivityBar(session, bar, true, true); break;
    case kPlannedActivitiesByConfiguration:
    case kPlannedActivitiesByObjects: PlannedActivityBar(session, bar); break;
    default: break;
    }
}

void OrderActivityDetails(ISkedraSession& session, int bar)
{
    const int v = session.ViewType();
    if (IsOrderView(v))
        OrderBar(session, bar, false);
    else if (IsActivityView(v))
        ActivityBar(session, bar, false, true);
    else if (IsPlannedActivityView(v))
        PlannedActivityBar(session, bar);
}

void PlannedActivityDetails(ISkedraSession& session, int bar)
{
    const int v = session.ViewType();
    if (IsOrderView(v))
        OrderBar(session, bar, false);
    else if (IsActivityView(v))
        ActivityBar(session, bar, false, false);
    else if (IsPlannedActivityView(v))
        PlannedActivityBar(session, bar);
}

void PlannedActivityStartDetails(ISkedraSession& session, int bar)
{
    CErpSession* erp = session.Erp();
    if (!erp || bar < 0) return;
    CPlannedActivityRecord planned;
    session.Board().GetPlannedActivityBar(bar, planned);
    std::string details;
    erp->ShowPlannedActivityDetails(planned, &details);  // a look only: nothing is read back
}

void PlannedActivityOrderDetails(ISkedraSession& session, int bar)
{
    CErpSession* erp = session.Erp();
    if (!erp || bar < 0) return;
    CPlannedActivityRecord planned;
    session.Board().GetPlannedActivityBar(bar, planned);
    COrderRecord order;
    order.orno = planned.orno;
    std::string details;
    erp->ShowOrderDetails(order, &details);  // a look only: nothing is read back
}

} // namespace readback
