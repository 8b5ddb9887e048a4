// Bringing an order whose ERP call went unanswered in line with the ERP
// (catch_up.h).
#include "actions/catch_up.h"

#include "actions/action_strings.h"
#include "actions/held_step.h"
#include "actions/replan.h"
#include "actions/show_as_stored.h"
#include "commands/session.h"
#include "data/data_access.h"
#include "erp/erp_session.h"
#include "platform/ui/message_helpers.h"
#include "platform/ui/user_interface.h"
#include "records/convert.h"
#include "records/string_table.h"
#include "records/view_type.h"

#include <string>

namespace catchup {

namespace {

void Tell(const std::string& orno)
{
    RegisterActionStrings();
    std::string text = strings::Load(IDS_ORDER_BROUGHT_IN_LINE);
    if (const std::size_t at = text.find("%s"); at != std::string::npos) text.replace(at, 2, TrimRight(orno));
    ShowMessage(text, ui::kInformation, ui::kMbOk);
}

void ShowAsStored(ISkedraSession& session, const std::string& orno, const SOrderFromErp& answers)
{
    const int v = session.ViewType();
    if (IsOrderView(v)) stale::ShowOrderAsStored(session, orno);
    if (!IsActivityView(v)) return;
    for (const CActivityRecord& activity : answers.activities)
        stale::ShowActivityAsStored(session, orno, activity.acln);
}

} // namespace

void NoteUnansweredStep(ISkedraSession& session)
{
    CDataAccess* data = session.Data();
    const CErpSession* erp = session.Erp();
    if (!data || !erp) return;
    for (const std::string& orno : data->Holds().HeldOrders())
        data->Holds().NoteUnansweredOrder(orno, erp->AnsweredCalls());
}

bool Due(ISkedraSession& session)
{
    const CDataAccess* data = session.Data();
    const CErpSession* erp = session.Erp();
    if (!data || !erp) return false;
    for (const auto& [orno, since] : data->Holds().UnansweredOrders())
        if (erp->AnsweredCalls() > since) return true;
    return false;
}

int BringInLine(ISkedraSession& session)
{
    CDataAccess* data = session.Data();
    const CErpSession* erp = session.Erp();
    if (!data || !erp) return 0;
    int done = 0;
    for (const auto& [orno, since] : data->Holds().UnansweredOrders()) {
        if (erp->AnsweredCalls() <= since) continue;
        COrderRecord order;
        order.orno = orno;
        // Held as every road that writes an order after the ERP holds it, or
        // another planner's step could move it between the reads and leave
        // the row and the lines apart. The planner did not start this: a
        // refusal is not told.
        replan::SHeldFollow follow;
        follow.parts = kErpOrderRow | kErpOrderLines;
        follow.refusal = held::ERefusal::kQuiet;
        SOrderFromErp answers;
        const replan::EHeldFollow followed =
            WhileErpAnswers(session, [&] { return replan::FollowHeld(session, order, follow, answers); });
        // Another planner is mid-step on it: it stays due, for a later tick.
        if (followed == replan::EHeldFollow::kRefused) continue;
        // Whatever the ERP answered meanwhile, this order waits for its next answer.
        if (followed != replan::EHeldFollow::kStored) {
            data->Holds().NoteUnansweredOrder(orno, erp->AnsweredCalls());
            continue;
        }
        data->Holds().ForgetUnansweredOrder(orno);
        data->Holds().ForgetUnstoredStep(orno);
        ShowAsStored(session, orno, answers);
        Tell(orno);
        ++done;
    }
    return done;
}

} // namespace catchup
