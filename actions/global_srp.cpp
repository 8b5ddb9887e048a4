#include "actions/global_srp.h"

#include "view/board_view_interface.h"
#include "view/details_read_back.h"
#include "actions/command_host.h"
#include "actions/erp_sessions.h"
#include "data/data_access.h"
#include "erp/erp_session.h"
#include "records/convert.h"
#include "records/view_type.h"

void StartGlobalSrp(ICommandHost& host)
{
    CCommandBusy busy(host);
    CErpSession* erp = host.Erp();
    CDataAccess* data = host.Data();
    if (!erp || !data) return;
    const int v = host.ViewType();
    COrderRecord order;
    COrderList* list = nullptr;
    bool fromSelection = false;
    if (!IsPlannedActivityView(v)) {
        if (!host.IsListViewActive() && host.Board().HasSelectedBar()) {
            fromSelection = host.Board().GetSelectedOrder(order);
            if (IsOrderView(v)) list = &host.BoardOrders();
        } else if (host.IsListViewActive()) {
            // From the queue, with or without a selected row.
            fromSelection = true;
            order.orno = QueueSelectionKey(host).orno;
            list = &host.QueueOrders();
        }
    }
    // Only a whole record is written: the bare number would blank the rest.
    const bool complete = CompleteOrder(*data, list, order);
    std::string details;
    const std::string returnValue = erp->ShowGSRP(order, &details);
    if (Trim(returnValue) == CErpSession::FailureReturnValue()) return;  // the run did not happen
    if (complete && IsDetailsAnswer(returnValue, details)) {
        order.FromErpString(details);
        data->Update(order);
        if (!host.UpdateOrderLinesFromErp(order)) data->ReportErpChangeNotStored();
    }
    if (fromSelection) host.ReloadAllData();
}
