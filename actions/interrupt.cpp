#include "actions/interrupt.h"

#include "actions/held_step.h"
#include "commands/board_edit.h"
#include "actions/action_support.h"
#include "actions/stale_check.h"
#include "commands/session.h"
#include "data/data_access.h"
#include "erp/erp_reply.h"
#include "erp/erp_session.h"
#include "commands/queue_rows.h"
#include "records/view_type.h"

namespace {

constexpr int kInterrupt = 1;
constexpr int kResume = 0;

// The commands act only in the order views, and on the board only with a
// selected bar.
bool Applies(ISkedraSession& session)
{
    if (!session.IsListViewActive() && session.Board().SelectedBar() < 0) return false;
    return IsOrderView(session.ViewType());
}

std::string AskErp(CErpSession& erp, const COrderRecord& order, int flag)
{
    return erp.InterruptOrder(order, order.osta, flag);
}

// The order is no longer interrupted in the ERP: the database and the
// record follow. The column holds 1 or 0, as the record does.
void WriteResumed(CDataAccess& data, COrderRecord& order)
{
    order.ityn = 0;
    data.UpdateInterrupt(order, 0);
}

// Only the ERP's "no" means the order was resumed. A "yes" leaves it
// interrupted, which the planner is told; any other answer (a failed call
// among them) changes nothing.
bool Resumed(ISkedraSession& session, const std::string& answer)
{
    const CErpReply reply(answer, kInterruptionRemoved);
    if (reply.Accepted()) return true;
    if (reply.Code() == kErpYes) ShowActionMessage(IDS_ORDER_NOT_SAVED);
    TellIfUnanswered(session);
    return false;
}

void RemoveInterruptionOnBoard(ISkedraSession& session, CDataAccess& data, CErpSession& erp)
{
    IBoardEdit& board = session.Board();
    const int bar = board.SelectedBar();
    COrderRecord order;
    board.GetOrderBar(bar, order);
    session.BoardOrders().Find(order);
    if (!Resumed(session, WhileErpAnswers(session, [&] { return AskErp(erp, order, kResume); }))) return;
    WriteResumed(data, order);
    session.BoardOrders().Replace(order.orno, order);
    RefreshBoardActions(session);
}

void RemoveInterruptionInQueue(ISkedraSession& session, CDataAccess& data, CErpSession& erp)
{
    IQueueRows& queue = session.Queue();
    const int row = queue.GetFirstSelectedRow();
    if (row < 0) return;
    COrderRecord order;
    if (!QueueRowOrder(session, row, order)) return;
    if (!Resumed(session, WhileErpAnswers(session, [&] { return AskErp(erp, order, kResume); }))) return;
    WriteResumed(data, order);
    session.BoardOrders().Add(order);
    session.QueueOrders().Remove(order);
    // An engineer without a row keeps the order off the board until a load
    // finds it a place.
    if (IsEngineerView(session.ViewType()))
        session.Board().AddOrderBarToRow(order, session.Board().FindEngineerRow(order.emno));
    queue.DeleteItem(row);
}

} // namespace

void RunInterrupt(ISkedraSession& session)
{
    CSessionBusy busy(session);
    if (!Applies(session)) return;
    // The board's selected bar, whichever pane is active.
    // Held from the check until the step's writes have committed.
    const held::CHeldStep step(session, held::ItemOfSelection(session, held::ESelectionPane::kBoard),
                               [&] { return stale::RefuseIfSelectionChangedElsewhere(session, false); });
    if (step.Refused()) return;
    IBoardEdit& board = session.Board();
    const int bar = board.SelectedBar();
    CDataAccess* data = session.Data();
    CErpSession* erp = session.Erp();
    if (bar < 0 || !data || !erp) return;
    const int rows = session.Queue().GetItemCount();
    COrderRecord order;
    board.GetOrderBar(bar, order);
    session.BoardOrders().Find(order);
    if (!CErpReply(WhileErpAnswers(session, [&] { return AskErp(*erp, order, kInterrupt); }), kOrderInterrupted)
             .Accepted()) {
        TellIfUnanswered(session);
        return;
    }
    order.ityn = 1;
    if (session.ViewType() == kOrdersByConfiguration) session.BoardOrders().Replace(order.orno, order);
    data->UpdateInterrupt(order, 1);
    if (session.ViewType() == kOrdersByEngineer) {
        session.QueueOrders().Add(order);
        session.BoardOrders().Remove(order);
        session.Queue().InsertOrderRow(rows, order);
        session.Queue().UpdateItem(rows);
        // The order has left the board's list: none of its bars may stay to
        // be read back as an empty record.
        board.RemoveOrderBars(order.orno);
    }
    RefreshBoardActions(session);
}

void RunRemoveInterruption(ISkedraSession& session)
{
    CSessionBusy busy(session);
    if (!Applies(session)) return;
    // Held from the check until the step's writes have committed.
    const held::CHeldStep step(session, held::ItemOfSelection(session, held::ESelectionPane::kActivePane),
                               [&] { return stale::RefuseIfSelectionChangedElsewhere(session, true); });
    if (step.Refused()) return;
    CDataAccess* data = session.Data();
    CErpSession* erp = session.Erp();
    if (!data || !erp) return;
    if (session.IsListViewActive())
        RemoveInterruptionInQueue(session, *data, *erp);
    else
        RemoveInterruptionOnBoard(session, *data, *erp);
}
