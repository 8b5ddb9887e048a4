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
        // The quiet hold is the catch-up's: it marks its hold, and a step that
        // meets it waits for it (data/order_hold.h).
        const EHoldKind kind = refusal == ERefusal::kQuiet ? EHoldKind::kBackground : EHoldKind::kStep;
        m_hold = std::make_unique<COrderHold>(*data, orno, kind);
        const EOrderHold state = m_hold->State();
        if (state != EOrderHold::kHeld) {
            m_refused = true;
            m_heldElsewhere = state == EOrderHold::kHeldElsewhere || state == EOrderHold::kHeldByFollow;
            if (putBack) putBack();
            if (refusal == ERefusal::kTold) {
                RegisterActionStrings();
                const int told = state == EOrderHold::kHeldElsewhere  ? IDS_HELD_BY_ANOTHER_PLANNER
                                 : state == EOrderHold::kHeldByFollow ? IDS_HELD_BY_CATCH_UP
                                                                      : IDS_DATABASE_NOT_REACHED;
                ShowMessageId(told, ui::kExclamation, ui::kMbOk);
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
