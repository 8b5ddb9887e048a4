// A double-click on a bar opens the ERP's details screen of its order,
// activity or planned activity. When the planner closes it, the item as the
// ERP now holds it reaches the database, the document's lists and the board;
// an order that became interrupted after its release leaves the board for
// the queue, and an order handed to another engineer follows to that row.
#include "view/skedra_view.h"

#include "view/details_read_back.h"
#include "data/data_access.h"
#include "erp/erp_session.h"
#include "records/convert.h"
#include "records/status.h"
#include "records/view_type.h"

namespace {

bool SameEngineer(const std::string& a, const std::string& b) { return Trim(a) == Trim(b); }

} // namespace

void CSkedraView::OnBarDblClick(int bar)
{
    // Busy for the whole screen, so the timers wait while the planner works in the ERP.
    CSessionBusy busy(m_session);
    // The press of this double-click snapped the bar to the grid: the screen
    // gets the bar as the board had it, and the release after it must not
    // put those times over what the ERP answers.
    UndoGridSnap();
    switch (m_doc.ViewType()) {
    case kOrdersByEngineer: ReadBackEngineerOrderBar(bar); break;
    case kOrdersByConfiguration: ReadBackOrderBar(bar, true); break;  // an interrupted order stays on this board
    case kActivitiesByEngineer:
    case kActivitiesByObjects:
    case kActivitiesByOrder: ReadBackActivityBar(bar, true, true); break;
    case kPlannedActivitiesByConfiguration:
    case kPlannedActivitiesByObjects: ReadBackPlannedActivityBar(bar); break;
    default: break;
    }
    m_board.SetRedraw(true);
}

void CSkedraView::ReadBackEngineerOrderBar(int bar)
{
    CErpSession* erp = m_session.Erp();
    CDataAccess* data = m_session.Data();
    if (!erp || !data || bar < 0) return;
    const int row = m_board.GetBarRow(bar);
    CEngineerRecord engineer;
    m_board.GetEngineerRow(row, &engineer);
    COrderRecord order;
    m_board.GetOrderBar(bar, &order);
    const std::string formerEngineer = order.emno;
    const bool ownRow = SameEngineer(engineer.emno, order.emno);

    if (OrderDetailsReadBack(*erp, *data, order) == EReadBack::kNotAnswered) return;
    FollowOrderLines(order);

    if (order.osta >= kWorkReleased && order.ityn) {
        // Interrupted after its release: the order is the queue's now, and
        // every bar of it leaves the board.
        m_session.AppendQueueOrder(order);
        m_doc.BoardOrders().Remove(order);
        std::vector<int> bars{bar};
        const int count = m_board.FindOtherBarsOfOrder(bar, order);
        for (int i = 0; i < count; ++i) bars.push_back(m_board.GetFoundBar(i));
        RemoveBars(std::move(bars));
        return;
    }

    m_doc.BoardOrders().Replace(order.orno, order);
    m_board.UpdateOrderBar(bar, order);
    // The bar of the order's engineer follows a change of engineer made in
    // the screen; a bar in another engineer's row stays, and the order's
    // bar in the former engineer's row moves instead.
    int moving = -1;
    if (ownRow) {
        moving = bar;
    } else if (!SameEngineer(formerEngineer, order.emno)) {
        const int formerRow = m_board.FindEngineerRow(formerEngineer);
        if (formerRow >= 0) moving = m_board.FindOrderBarInRow(formerRow, order);
    }
    if (moving < 0) return;
    const int fromRow = m_board.GetBarRow(moving);
    const int toRow = m_board.FindEngineerRow(order.emno);
    if (toRow == fromRow) return;
    if (toRow < 0) {
        // An engineer without a row here: the order no longer belongs on this board.
        RemoveBars({moving});
        if (m_board.FindOrderBar(order) < 0) m_doc.BoardOrders().Remove(order);
        m_board.RelayoutRow(fromRow, fromRow);
        return;
    }
    m_board.SetBarRow(moving, toRow);
    m_board.RelayoutRow(fromRow, fromRow);
    m_board.RelayoutRow(toRow, toRow);
}
