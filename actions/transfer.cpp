/*
 * Sends one transfer call to the ERP and tells the planner only when the reply is not accepted.
 */
#include "actions/transfer.h"

#include "actions/action_support.h"
#include "commands/session.h"
#include "erp/erp_reply.h"
#include "erp/erp_session.h"

void RunTransfer(ISkedraSession& session)
{
    CSessionBusy busy(session);
    CErpSession* erp = session.Erp();
    // With no ERP session the command ends without a message.
    if (!erp) return;
    if (!CErpReply(WhileErpAnswers(session, [&] { return erp->TransferPlansToServiceOrder(); })).Accepted())
        TellNotDone(session, IDS_PLANS_NOT_TRANSFERRED);
}
