#include "actions/interrupt.h"

#include "view/board_view_interface.h"
#include "actions/action_support.h"
#include "actions/command_host.h"
#include "data/data_access.h"
#include "erp/erp_reply.h"
#include "erp/erp_session.h"
#include "queue/queue_view_interface.h"
#include "records/view_type.h"

namespace {

constexpr int kInterrupt = 1;
constexpr int kResume = 0;

// The commands act only in the order views, and on the board only with a
// selected bar.
bool Applies(ICommandHost& host)
{
    if (!host.IsListViewActive() && host.Board().SelectedBar() < 0) return false;
    return IsOrderView(host.ViewType());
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
bool Resumed(const std::string& answer)
{
    const CErpReply reply(answer, kInterruptionRemoved);
    if (reply.Accepted()) return true;
    if (reply.Code() == kErpYes) ShowActionMessage(IDS_ORDER_NOT_SAVED);
    return false;
}

void RemoveInterruptionOnBoard(ICommandHost& host, CDataAccess& data, CErpSession& erp)
{
    IBoardView& board = host.Board();
    const int bar = board.SelectedBar();
    COrderRecord order;
    board.GetOrderBar(bar, order);
    host.BoardOrders().Find(order);
    if (!Resumed(WhileErpAnswers(host, [&] { return AskErp(erp, order, kResume); }))) return;
    WriteResumed(data, order);
    host.BoardOrders().Replace(order.orno, order);
    RefreshBoardActions(host);
}

void RemoveInterruptionInQueue(ICommandHost& host, CDataAccess& data, CErpSession& erp)
{
    IQueueView& queue = host.Queue();
    const int row = queue.GetFirstSelectedRow();
    if (row < 0) return;
    COrderRecord order;
    if (!QueueRowOrder(host, row, order)) return;
    if (!Resumed(WhileErpAnswers(host, [&] { return AskErp(erp, order, kResume); }))) return;
    WriteResumed(data, order);
    host.BoardOrders().Add(order);
    host.QueueOrders().Remove(order);
    // An engineer without a row keeps the order off the board until a load
    // finds it a place.
    if (IsEngineerView(host.ViewType())) host.Board().AddOrderBarToRow(order, host.Board().FindEngineerRow(order.emno));
    queue.DeleteItem(row);
}

} // namespace

void RunInterrupt(ICommandHost& host)
{
    CCommandBusy busy(host);
    if (!Applies(host)) return;
    IBoardView& board = host.Board();
    const int bar = board.SelectedBar();
    CDataAccess* data = host.Data();
    CErpSession* erp = host.Erp();
    if (bar < 0 || !data || !erp) return;
    const int rows = host.Queue().GetItemCount();
    COrderRecord order;
    board.GetOrderBar(bar, order);
    host.BoardOrders().Find(order);
    if (!CErpReply(WhileErpAnswers(host, [&] { return AskErp(*erp, order, kInterrupt); }), kOrderInterrupted)
             .Accepted())
        return;
    order.ityn = 1;
    if (host.ViewType() == kOrdersByConfiguration) host.BoardOrders().Replace(order.orno, order);
    data->UpdateInterrupt(order, 1);
    if (host.ViewType() == kOrdersByEngineer) {
        host.QueueOrders().Add(order);
        host.BoardOrders().Remove(order);
        host.Queue().InsertOrderRow(rows, order);
        host.Queue().UpdateItem(rows);
        // The order has left the board's list: none of its bars may stay to
        // be read back as an empty record.
        board.RemoveOrderBars(order.orno);
    }
    RefreshBoardActions(host);
}

void RunRemoveInterruption(ICommandHost& host)
{
    CCommandBusy busy(host);
    if (!Applies(host)) return;
    CDataAccess* data = host.Data();
    CErpSession* erp = host.Erp();
    if (!data || !erp) return;
    if (host.IsListViewActive())
        RemoveInterruptionInQueue(host, *data, *erp);
    else
        RemoveInterruptionOnBoard(host, *data, *erp);
}
