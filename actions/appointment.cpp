/*
 * Sets or clears the appointment flag, with one road for each mix of order or activity and board
 * or queue. RunAppointment takes the hold, lets the stale check refuse, and picks the road by the
 * active pane and the view type. Each road then goes the same way: the ERP is asked first, the
 * record is read back from it, and only then are the database, the session's list and the screen
 * changed. A call the ERP did not answer ends the road before anything local is touched.
 */
#include "actions/appointment.h"

#include "actions/held_step.h"
#include "commands/board_edit.h"
#include "actions/action_support.h"
#include "actions/stale_check.h"
#include "commands/session.h"
#include "data/data_access.h"
#include "erp/erp_reply.h"
#include "erp/erp_session.h"
#include "commands/queue_rows.h"
#include "records/convert.h"
#include "records/view_type.h"

namespace {


// The order as the ERP now holds it; an empty answer leaves it as it was.
void ReadOrderBack(CErpSession& erp, COrderRecord& order)
{
    std::string details;
    erp.GetFullOrderDetails(order, &details);
    // Kept before the parse, which may overwrite orno; the later Replace looks the order up by it.
    const std::string orno = order.orno;
    order.FromErpString(details);
    order.orno = orno;
}

void ReadActivityBack(CErpSession& erp, CActivityRecord& activity)
{
    std::string details;
    erp.GetFullActivityDetails(activity, &details);
    // The whole record is copied before the parse, though only its two key fields are put back
    // below.
    const CActivityRecord key = activity;
    activity.FromErpString(details);
    // The keys stay as the lists hold them.
    activity.orno = key.orno;
    activity.acln = key.acln;
}

// An order is sent with acln 0, an activity with its own acln. False makes the callers ask
// TellIfUnanswered, which shows a box only when the call went unanswered; after another failure
// the road ends without a message.
bool SetInErp(CErpSession& erp, const std::string& orno, int acln, int status, int flag)
{
    COrderRecord order;
    order.orno = orno;
    // Only a call that could not run (or an answer that is no number)
    // leaves the ERP unchanged; any answer of its own means it took it.
    return CErpReply(erp.SetAppointment(order, acln, status, flag)).Answered();
}

void OrderOnBoard(ISkedraSession& session, CDataAccess& data, CErpSession& erp, int flag)
{
    IBoardEdit& board = session.Board();
    const int bar = board.SelectedBar();
    COrderRecord order;
    board.GetOrderBar(bar, order);
    if (!WhileErpAnswers(session, [&] { return SetInErp(erp, order.orno, 0, order.osta, flag); })) {
        TellIfUnanswered(session);
        return;
    }
    // From here on the ERP has taken the change. The read back comes before the write so that the
    // database, the list and the bar all get the ERP's record and not the one read from the bar.
    ReadOrderBack(erp, order);
    data.Update(order);
    session.BoardOrders().Replace(order.orno, order);
    board.UpdateOrderBar(bar, order);
}

void OrderInQueue(ISkedraSession& session, CDataAccess& data, CErpSession& erp, int flag)
{
    IQueueRows& queue = session.Queue();
    const int row = queue.GetFirstSelectedRow();
    COrderRecord order;
    // The selected row may be missing or name an order the queue's list does not hold; then the
    // ERP is not called.
    if (row < 0 || !QueueRowOrder(session, row, order)) return;
    if (!WhileErpAnswers(session, [&] { return SetInErp(erp, order.orno, 0, order.osta, flag); })) {
        TellIfUnanswered(session);
        return;
    }
    ReadOrderBack(erp, order);
    data.Update(order);
    session.QueueOrders().Replace(order.orno, order);
    queue.SetOrderRowTexts(row, order);
    queue.UpdateItem(row);
}

void ActivityOnBoard(ISkedraSession& session, CDataAccess& data, CErpSession& erp, int flag)
{
    IBoardEdit& board = session.Board();
    const int bar = board.SelectedBar();
    CActivityRecord activity;
    board.GetActivityBar(bar, activity);
    // The record as it was before the read back, needed to find the list entry to replace.
    const CActivityRecord key = activity;
    if (!WhileErpAnswers(session, [&] { return SetInErp(erp, activity.orno, activity.acln, activity.asta, flag); })) {
        TellIfUnanswered(session);
        return;
    }
    ReadActivityBack(erp, activity);
    data.Update(activity);
    session.BoardActivities().Replace(key, activity);
    board.UpdateActivityBar(bar, activity);
    // The other engineers' bars show their own lines: each takes the
    // activity's new fields and keeps its own times.
    RepaintOtherLines(session, bar, activity, false);
}

void ActivityInQueue(ISkedraSession& session, CDataAccess& data, CErpSession& erp, int flag)
{
    IQueueRows& queue = session.Queue();
    const int row = queue.GetFirstSelectedRow();
    CActivityRecord activity;
    if (row < 0 || !QueueRowActivity(session, row, activity)) return;
    const CActivityRecord key = activity;
    if (!WhileErpAnswers(session, [&] { return SetInErp(erp, activity.orno, activity.acln, activity.asta, flag); })) {
        TellIfUnanswered(session);
        return;
    }
    ReadActivityBack(erp, activity);
    data.Update(activity);
    // Read again after the write, so the list and the new row show what the database returns for
    // this activity.
    data.LoadActivity(&activity);
    session.QueueActivities().Replace(key, activity);
    // The row is taken out and put in again at the same index instead of having its texts set, and
    // is then selected again so that the planner keeps the place.
    queue.DeleteItem(row);
    queue.InsertActivityRow(row, activity);
    queue.UpdateItem(row);
    queue.SelectRow(row);
    // Only setting the flag colours the rows again, and only with colour procedure 1; clearing it
    // leaves the colours alone.
    if (flag == kAppointmentSet && session.ColorProcedure() == 1) queue.ApplyColorProcedure(session.ViewType());
}

} // namespace

void RunAppointment(ISkedraSession& session, int flag)
{
    CSessionBusy busy(session);
    const bool onBoard = !session.IsListViewActive();
    // The queue roads check their row themselves, but the board roads use the selected bar
    // unchecked, so this line has to stay ahead of them.
    if (onBoard && session.Board().SelectedBar() < 0) return;
    // Held from the check until the step's writes have committed.
    const held::CHeldStep step(session, held::ItemOfSelection(session, held::ESelectionPane::kActivePane),
                               [&] { return stale::RefuseIfSelectionChangedElsewhere(session, true); });
    // Leaves before the ERP is touched. The hold lives in step until the function returns, so it
    // also covers the repaint and any message box.
    if (step.Refused()) return;
    CDataAccess* data = session.Data();
    CErpSession* erp = session.Erp();
    if (!data || !erp) return;
    const int viewType = session.ViewType();
    if (IsOrderView(viewType)) {
        if (onBoard)
            OrderOnBoard(session, *data, *erp, flag);
        else
            OrderInQueue(session, *data, *erp, flag);
    } else if (IsActivityView(viewType)) {
        if (onBoard)
            ActivityOnBoard(session, *data, *erp, flag);
        else
            ActivityInQueue(session, *data, *erp, flag);
    }
    // Runs whether or not the ERP took the change.
    if (onBoard) RefreshBoardActions(session);
}
