/*
 * Sends one order through the ERP's Global SRP run and stores what comes back. The order is
 * completed from a list or the database before the call, because the answer is read into that same
 * record afterwards. Writing and reloading are decided separately.
 */
#include "actions/global_srp.h"

#include "actions/details_read_back.h"
#include "actions/erp_sessions.h"
#include "commands/board_edit.h"
#include "commands/session.h"
#include "data/data_access.h"
#include "erp/erp_session.h"
#include "records/convert.h"
#include "records/view_type.h"

void StartGlobalSrp(ISkedraSession& session)
{
    CSessionBusy busy(session);
    CErpSession* erp = session.Erp();
    CDataAccess* data = session.Data();
    if (!erp || !data) return;
    const int v = session.ViewType();
    COrderRecord order;
    COrderList* list = nullptr;
    bool fromSelection = false;
    if (!IsPlannedActivityView(v)) {
        if (!session.IsListViewActive() && session.Board().SelectedBar() >= 0) {
            fromSelection = session.Board().GetSelectedOrder(order);
            // In the board's other views no list is passed, so CompleteOrder has the database's
            // row to go by.
            if (IsOrderView(v)) list = &session.BoardOrders();
        } else if (session.IsListViewActive()) {
            // From the queue, with or without a selected row.
            fromSelection = true;
            order.orno = QueueSelectionKey(session).orno;
            list = &session.QueueOrders();
        }
    }
    // Only a whole record is written: the bare number would blank the rest.
    const bool complete = CompleteOrder(*data, list, order);
    std::string details;
    const std::string returnValue = erp->ShowGSRP(order, &details);
    if (Trim(returnValue) == CErpSession::FailureReturnValue()) return;  // the run did not happen
    if (complete && IsDetailsAnswer(returnValue, details)) {
        order.FromErpString(details);
        WriteOrderWithLines(session, order);
    }
    // Reached also when the answer was blank or the write failed; only a failed run skips the
    // reload.
    if (fromSelection) session.ReloadAllData();
}
