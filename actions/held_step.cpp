// A planner's step held against other planners' steps (held_step.h).
#include "actions/held_step.h"

#include "actions/action_strings.h"
#include "actions/action_support.h"
#include "actions/erp_holding.h"
#include "commands/board_edit.h"
#include "commands/queue_rows.h"
#include "commands/session.h"
#include "data/data_access.h"
#include "data/order_hold.h"
#include "platform/ui/message_helpers.h"
#include "platform/ui/user_interface.h"
#include "records/view_type.h"

namespace held {

CHeldStep::CHeldStep(ISkedraSession& session, const SStepItem& item, const std::function<bool()>& refusedByCheck,
                     const std::function<void()>& putBack, ERefusal refusal)
{
    const std::string& orno = item.orno;
    CDataAccess* data = session.Data();
    if (data && !orno.empty()) {
        m_hold = std::make_unique<COrderHold>(*data, orno);
        if (m_hold->State() != EOrderHold::kHeld) {
            m_refused = true;
            m_heldElsewhere = m_hold->State() == EOrderHold::kHeldElsewhere;
            if (putBack) putBack();
            if (refusal == ERefusal::kTold) {
                RegisterActionStrings();
                ShowMessageId(m_heldElsewhere ? IDS_HELD_BY_ANOTHER_PLANNER : IDS_DATABASE_NOT_REACHED,
                              ui::kExclamation, ui::kMbOk);
            }
            m_hold.reset();
            return;
        }
    }
    if (!refusedByCheck) return;
    // What the step will send is as stored; held, the database is also held
    // against what the ERP holds of it.
    m_refused =
        refusedByCheck() || (m_hold && erpholding::RefuseIfDatabaseBehindErp(session, item.orno, item.acln, putBack));
}

// The hold ends here at the latest, after the road's writes.
CHeldStep::~CHeldStep() = default;

void CHeldStep::End()
{
    if (m_hold) m_hold->End();
}

SStepItem ItemOfBar(ISkedraSession& session, int bar)
{
    if (bar < 0) return {{}};
    const int v = session.ViewType();
    if (IsOrderView(v)) {
        COrderRecord order;
        session.Board().GetOrderBar(bar, order);
        return {order.orno};
    }
    if (IsActivityView(v)) {
        CActivityRecord activity;
        session.Board().GetActivityBar(bar, activity);
        return {activity.orno, activity.acln};
    }
    return {{}};
}

SStepItem ItemOfSelection(ISkedraSession& session, ESelectionPane pane)
{
    if (!(pane == ESelectionPane::kActivePane && session.IsListViewActive()))
        return ItemOfBar(session, session.Board().SelectedBar());
    const int row = session.Queue().GetFirstSelectedRow();
    if (row < 0) return {{}};
    if (session.ViewType() == kOrdersByEngineer) {
        COrderRecord order;
        return {QueueRowOrder(session, row, order) ? order.orno : std::string()};
    }
    CActivityRecord activity;
    if (!IsActivityQueueView(session.ViewType()) || !QueueRowActivity(session, row, activity)) return {{}};
    return {activity.orno, activity.acln};
}

} // namespace held
