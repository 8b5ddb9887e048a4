#include "actions/paste_on_queue.h"

#include "actions/action_support.h"
#include "actions/action_strings.h"
#include "actions/held_step.h"
#include "commands/session.h"
#include "actions/queue_moves.h"
#include "actions/stale_check.h"
#include "actions/unassign.h"
#include "commands/clipboard_record.h"
#include "data/data_access.h"
#include "erp/erp_reply.h"
#include "platform/ui/message_helpers.h"
#include "platform/ui/user_interface.h"
#include "records/status.h"
#include "records/view_type.h"

namespace {

// True for work the paste cannot take off its engineers, the planner told
// why: a released order keeps its header engineer, and the paste cannot take
// any other engineer off it alone (Unassign on the header engineer's own bar
// is the one way); done work stays where it is, without a word.
bool RefuseIfOrderStaysAssigned(const COrderRecord& order)
{
    if (order.osta == kWorkReleased) {
        ShowMessageId(IDS_HEADER_ENGINEER_OF_RELEASED_ORDER, ui::kExclamation, ui::kMbOk);
        return true;
    }
    return order.osta != kWorkFree && order.osta != kWorkPlanned;
}

void PasteOrderOnQueue(ISkedraSession& session, CDataAccess& data, const CClipboardRecord& record)
{
    COrderRecord order;
    order.orno = record.m_strOrder;
    data.GetOrder(&order);
    data.LoadAssignedOrder(&order);
    if (RefuseIfOrderStaysAssigned(order)) return;
    if (!UnassignOrder(session, order)) return;
    MoveOrderToQueue(session, order);
}

void PasteActivityOnQueue(ISkedraSession& session, CDataAccess& data, const CClipboardRecord& record)
{
    CActivityRecord activity;
    activity.orno = record.m_strOrder;
    activity.acln = record.m_nActivityLine;
    if (!ReadActivityToSend(session, activity)) return;
    if (!IsOpenWork(activity.asta)) return;
    // The engineer's line the record was cut from.
    activity.asln = record.m_nAssignmentLine;
    const int answer = UnassignActivity(session, activity, record.m_strEngineer);
    switch (answer) {
    case kEngineerRemoved:
    case kRemovedWithOrderActivities:
        if (answer == kRemovedWithOrderActivities)
            data.GetPreferredEngineerForActivity(activity, activity.preferredEngineer);
        ListActivityInQueue(session, activity);
        TakeActivityOffBoard(session, activity, record.m_strEngineer);
        if (answer == kRemovedWithOrderActivities) MoveOrderActivitiesToQueue(session, activity.orno);
        return;
    case kStillPlannedWithOthers: TakeActivityOffBoard(session, activity, record.m_strEngineer); return;
    case CErpReply::kCallFailed: TellNotDone(session, IDS_ACTIVITY_NOT_SAVED_ON_ROW); return;
    default: ShowMessageId2(IDS_ORDER_NOT_SAVED, ui::kExclamation, ui::kMbOk); return;
    }
}

// RefuseIfOrderStaysAssigned as the database holds the order: refused before
// the ERP is asked anything. An order the database does not hold is left to
// the check.
bool RefuseIfStoredOrderStaysAssigned(CDataAccess& data, const CClipboardRecord& record)
{
    COrderRecord order;
    order.orno = record.m_strOrder;
    return !order.orno.empty() && data.GetOrder(&order) && RefuseIfOrderStaysAssigned(order);
}

} // namespace

void PasteOnQueue(ISkedraSession& session, const CClipboardRecord& record)
{
    CSessionBusy busy(session);
    RegisterActionStrings();
    CDataAccess* data = session.Data();
    if (!data || !session.Erp()) return;
    if (record.m_nViewType == kOrdersByEngineer && RefuseIfStoredOrderStaysAssigned(*data, record)) return;
    // The record's engineer is the one the ERP is asked to take off.
    // Held from the check until the step's writes have committed.
    const int acln = IsActivityQueueView(record.m_nViewType) ? record.m_nActivityLine : 0;
    const held::CHeldStep step(session, {record.m_strOrder, acln},
                               [&] { return stale::RefuseIfRecordChangedElsewhere(session, record); });
    if (step.Refused()) return;
    if (record.m_nViewType == kOrdersByEngineer)
        PasteOrderOnQueue(session, *data, record);
    else if (IsActivityQueueView(record.m_nViewType))
        PasteActivityOnQueue(session, *data, record);
}
