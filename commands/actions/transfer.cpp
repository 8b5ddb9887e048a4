/*
 * Asks the ERP session to transfer the plans and shows a message when the answer is not accepted;
 * without a session it returns silently.
 */
#include "commands/actions/transfer.h"

#include "board/view/skedra_view_replan.h"
#include "commands/actions/action_support.h"
#include "commands/actions/command_host.h"
#include "erp/erp_session.h"

void RunTransfer(ICommandHost& host)
{
    CCommandBusy busy(host);
    CErpSession* erp = host.Erp();
    if (!erp) return;
    if (!replan::Accepted(erp->TransferPlansToServiceOrder())) ShowActionMessage(IDS_PLANS_NOT_TRANSFERRED);
}
