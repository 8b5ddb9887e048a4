#include "actions/release.h"

#include "actions/held_step.h"
#include "commands/board_edit.h"
#include "actions/action_support.h"
#include "actions/replan.h"
#include "actions/stale_check.h"
#include "commands/session.h"
#include "data/data_access.h"
#include "erp/erp_reply.h"
#include "erp/erp_session.h"
#include "commands/queue_rows.h"
#include "records/convert.h"
#include "records/view_type.h"

#include <vector>

namespace {

// The answer of ".releaseactivity(" for the activity released alone; the
// others it accepts released the order with it.
constexpr long kActivityReleased = 0;

long Seconds(const CDateTime& time) { return static_cast<long>(ToCTime(time)); }

// The ERP's release of the order; false (and the planner told, the wait
// over) when it did not take it: then nothing is written and the bar keeps
// flashing.
bool ReleaseInErp(ISkedraSession& session, CErpSession& erp, COrderRecord& order, const CEngineerRecord& engineer,
                  CSessionErpWait& wait)
{
    std::string details, second;
    const std::string answer =
        erp.ReleaseOrder(order, engineer, Seconds(order.pstm), Seconds(order.pftm), &details, &second);
    if (!CErpReply(answer).Accepted()) {
        wait.End();
        TellNotDone(session, IDS_ORDER_NOT_SAVED);
        return false;
    }
    order.FromErpString(details);
    return true;
}

void OrderOnBoard(ISkedraSession& session, CErpSession& erp)
{
    IBoardEdit& board = session.Board();
    const int bar = board.SelectedBar();
    if (bar < 0) return;
    COrderRecord order;
    board.GetOrderBar(bar, order);
    CEngineerRecord engineer;
    if (session.ViewType() == kOrdersByEngineer)
        engineer = board.GetEngineerRow(board.GetBarRow(bar));
    else
        engineer.emno = order.emno;
    CSessionErpWait wait(session);
    if (!ReleaseInErp(session, erp, order, engineer, wait)) return;
    session.BoardOrders().Replace(order.orno, order);
    board.UpdateOrderBar(bar, order);
    replan::WriteOrderFollowingErp(session, order, true);
    board.StopFlashing(bar);
}

void OrderInQueue(ISkedraSession& session, CErpSession& erp)
{
    IQueueRows& queue = session.Queue();
    const int row = queue.GetFirstSelectedRow();
    COrderRecord order;
    if (row < 0 || !QueueRowOrder(session, row, order)) return;
    CSessionErpWait wait(session);
    if (!ReleaseInErp(session, erp, order, CEngineerRecord(), wait)) return;
    session.QueueOrders().Replace(order.orno, order);
    replan::WriteOrderFollowingErp(session, order, true);
    queue.DeleteItem(row);
    queue.InsertOrderRow(row, order);
    queue.UpdateItem(row);
    queue.SelectRow(row);
    if (session.ColorProcedure() == 1) queue.ApplyColorProcedure(session.ViewType());
}

// The bar repainted from the record of its keys as the refreshed board
// list holds it (not the times it shows now), and no longer flashing.
void RepaintFromList(ISkedraSession& session, int bar)
{
    CActivityRecord shown;
    session.Board().GetActivityBar(bar, shown);
    CActivityRecord activity;
    activity.orno = shown.orno;
    activity.acln = shown.acln;
    activity.asln = shown.asln;
    if (!session.BoardActivities().Find(activity)) return;
    session.Board().UpdateActivityBar(bar, activity);
    session.Board().StopFlashing(bar);
}

void ActivityReleased(ISkedraSession& session, int bar, CActivityRecord activity, const std::string& details)
{
    IBoardEdit& board = session.Board();
    const CActivityRecord key = activity;
    activity.FromErpString(details);
    activity.orno = key.orno;
    activity.acln = key.acln;
    session.BoardActivities().Replace(key, activity);
    board.UpdateActivityBar(bar, activity);
    replan::WriteActivityFollowingErp(session, activity, replan::EActivityRows::kObjects);
    board.StopFlashing(bar);
    RepaintOtherLines(session, bar, activity, true);
}

// The ERP released the whole order with the activity: every activity of the
// order follows it, and the order's bars are repainted from the refreshed
// list.
void OrderReleasedWithActivity(ISkedraSession& session, int bar, const CActivityRecord& activity, int row,
                               const CEngineerRecord& engineer)
{
    IBoardEdit& board = session.Board();
    const bool engineerRows = session.ViewType() != kActivitiesByObjects;
    COrderRecord order;
    order.orno = activity.orno;
    // The engineer views' queue lists activities: a released one there takes the release too.
    OrderReleaseFollowsErp(session, order, engineerRows);
    if (engineerRows) {
        CActivityList assigned, ofOrder;
        session.LoadAssignedActivities(engineer, assigned);
        assigned.CopyByOrder(ofOrder, activity);
        // An engineer left with none of the order's activities keeps the
        // bars as they are.
        if (ofOrder.IsEmpty()) return;
        for (const CActivityRecord& a : ofOrder)
            if (const int b = board.FindActivityBarInRow(a, row); b >= 0) RepaintFromList(session, b);
    } else {
        RepaintFromList(session, bar);
    }
    for (int other : board.OtherBarsOf(bar, false)) RepaintFromList(session, other);
}

void ActivityOnBoard(ISkedraSession& session, CErpSession& erp)
{
    IBoardEdit& board = session.Board();
    const int bar = board.SelectedBar();
    if (bar < 0) return;
    CActivityRecord activity;
    board.GetActivityBar(bar, activity);
    const int row = board.GetBarRow(bar);
    CEngineerRecord engineer;
    if (session.ViewType() != kActivitiesByObjects) engineer = board.GetEngineerRow(row);
    CSessionErpWait wait(session);
    std::string details, second;
    const std::string answer =
        erp.ReleaseActivity(activity, engineer, Seconds(activity.pstm), Seconds(activity.pftm), &details, &second);
    const CErpReply reply(answer, kActivityReleaseAccepted);
    if (!reply.Accepted()) {
        wait.End();
        TellIfUnanswered(session);
        return;
    }
    if (reply.Code() == kActivityReleased)
        ActivityReleased(session, bar, activity, details);
    else
        OrderReleasedWithActivity(session, bar, activity, row, engineer);
}

} // namespace

void OrderReleaseFollowsErp(ISkedraSession& session, const COrderRecord& order, bool queueList)
{
    CDataAccess* data = session.Data();
    if (!data) {
        replan::ReportNotStored(session);
        return;
    }
    SOrderFromErp answers;
    const bool answered = session.AskErpForOrder(order, kErpOrderRow | kErpAssignmentLines | kErpActivities, answers);
    std::vector<CActivityRecord> released;
    for (const CActivityRecord& entry : answers.activities) {
        // The document's version of the activity where it has one, else the
        // database's: never what the previous entry left behind.
        CActivityRecord activity;
        activity.orno = order.orno;
        activity.acln = entry.acln;
        CActivityList* list = nullptr;
        if (session.BoardActivities().Find(activity))
            list = &session.BoardActivities();
        else if (queueList && session.QueueActivities().Find(activity))
            list = &session.QueueActivities();
        else if (!data->LoadStoredActivity(&activity))
            continue;  // no row to complete the entry from: the write would blank its other columns
        activity.TakeErpActivityLine(entry);
        if (list) list->Replace(activity, activity);
        released.push_back(activity);
    }
    // Written whole, from the records completed above.
    answers.activities.clear();
    replan::WriteAnswersFollowingErp(session, answered, answers, [&](CDataAccess& d) {
        for (const CActivityRecord& activity : released) d.Update(activity);
    });
}

void RunRelease(ISkedraSession& session)
{
    CSessionBusy busy(session);
    // The engineer, times and status the release would send, checked
    // before the wait begins. Activities are released from the board only.
    // Held from the check until the step's writes have committed.
    const held::ESelectionPane pane =
        IsOrderView(session.ViewType()) ? held::ESelectionPane::kActivePane : held::ESelectionPane::kBoard;
    const held::CHeldStep step(session, held::ItemOfSelection(session, pane), [&] {
        return stale::RefuseIfSelectionChangedElsewhere(session, IsOrderView(session.ViewType()));
    });
    if (step.Refused()) return;
    const int viewType = session.ViewType();
    CDataAccess* data = session.Data();
    CErpSession* erp = session.Erp();
    if (data && erp) {
        if (IsOrderView(viewType)) {
            if (session.IsListViewActive())
                OrderInQueue(session, *erp);
            else
                OrderOnBoard(session, *erp);
        } else if (IsActivityView(viewType)) {
            ActivityOnBoard(session, *erp);
        }
        RefreshBoardActions(session);
    }
}
