#include "actions/transfer.h"

#include "actions/action_support.h"
#include "actions/command_host.h"
#include "erp/erp_reply.h"
#include "erp/erp_session.h"

void RunTransfer(ICommandHost& host)
{
    CCommandBusy busy(host);
    CErpSession* erp = host.Erp();
    if (!erp) return;
    if (!CErpReply(WhileErpAnswers(host, [&] { return erp->TransferPlansToServiceOrder(); })).Accepted())
        ShowActionMessage(IDS_PLANS_NOT_TRANSFERRED);
}
