// The paste of a board record in the configuration, object and planned views
// (the item stays in its configuration or object and moves in time), and of
// a copied activity onto another engineer (an additional assignment at the
// times of the bar it was copied from). The ERP decides first.
#include "view/skedra_view.h"
#include "view/stale_check.h"

#include "board/board_values.h"
#include "view/erp_wait.h"
#include "view/placing_strings.h"
#include "view/skedra_view_replan.h"
#include "commands/clipboard_record.h"
#include "data/data_access.h"
#include "erp/erp_reply.h"
#include "erp/erp_session.h"
#include "platform/ui/message_helpers.h"
#include "platform/ui/user_interface.h"
#include "records/convert.h"
#include "records/view_type.h"

using namespace board;

namespace {

// The text the board shows for a configuration row of orders without one.
constexpr const char* kEmptyConfiguration = "Empty Configuration";

bool Yes(int question) { return ShowMessageId2(question, ui::kInformation, ui::kMbYesNo) == ui::kIdYes; }
void Refuse(int id) { ShowMessageId2(id, ui::kExclamation, ui::kMbOk); }

bool SameObject(CObjectRecord a, CObjectRecord b, bool trimConfiguration)
{
    if (trimConfiguration) {
        a.ccfg = TrimRight(a.ccfg);
        b.ccfg = TrimRight(b.ccfg);
    }
    return a.ccfg == b.ccfg && a.crob == b.crob && a.oseq == b.oseq;
}

// The row the board shows the record's item in, placed as the fill places
// work: its object's row, or the first row ("All Objects") for work without
// an object or whose object has no row.
int ObjectRowOf(const CSchedBoardCtrl& board, const CClipboardRecord& record)
{
    CObjectRecord key;
    key.ccfg = Trim(record.m_strConfiguration);
    key.crob = Trim(record.m_strObject);
    key.oseq = record.m_strObjectSequence;
    if (key.crob.empty()) return 0;
    const int row = board.FindObjectRow(key);
    return row < 0 ? 0 : row;
}

} // namespace

bool CSkedraView::PasteRowAccepts(const CClipboardRecord& record, int target) const
{
    switch (record.m_nViewType) {
    case kOrdersByConfiguration: {
        CConfigurationRecord row;
        m_board.GetConfigurationRow(target, &row);
        return row.ccfg == record.m_strConfiguration ||
               (row.ccfg == kEmptyConfiguration && TrimLeft(record.m_strConfiguration).empty());
    }
    case kPlannedActivitiesByConfiguration: {
        CConfigurationRecord row;
        m_board.GetConfigurationRow(target, &row);
        return TrimRight(row.ccfg) == record.m_strConfiguration;
    }
    case kActivitiesByObjects:
    case kPlannedActivitiesByObjects: {
        // The item's own object, which the record carries; the row of the
        // bar a context menu was last opened on need not be the cut item's.
        CObjectRecord to, own;
        m_board.GetObjectRow(target, &to);
        m_board.GetObjectRow(ObjectRowOf(m_board, record), &own);
        return SameObject(to, own, record.m_nViewType == kPlannedActivitiesByObjects);
    }
    default: return true;
    }
}

void CSkedraView::PasteRecord(const CClipboardRecord& record)
{
    RegisterPlacingStrings();
    CSessionBusy busy(m_session);
    CDataAccess* data = m_session.Data();
    CErpSession* erp = m_session.Erp();
    if (!data || !erp) return;
    const int target = m_nSelectedRow;
    if (target < 0 || target >= m_board.GetRowCount()) return;
    // The item moves in time within its own row: the check below refuses
    // any other, so that row is the one whose tracks change.
    const int source = target;
    const int v = record.m_nViewType;
    const CDateTime from(record.m_dtStart, EDateStatus::Valid), to(record.m_dtFinish, EDateStatus::Valid);
    // A cut item moves to the mouse-down date keeping its length; a copy
    // keeps its own times.
    CDateTime start = from, finish = to;
    if (record.m_nCut == 1) {
        start = m_dtTarget;
        finish = CDateTime(m_dtTarget.Value() + (to.Value() - from.Value()), EDateStatus::Valid);
    }
    std::string details, second;

    if (v == kActivitiesByEngineer || v == kActivitiesByOrder) {
        PasteActivityCopy(record, target);
        return;
    }
    if (v == kOrdersByConfiguration) {
        COrderRecord order;
        order.orno = record.m_strOrder;
        data->LoadAssignedOrder(&order);
        order.osta = record.m_nOrderStatus;
        order.emno = record.m_strOrderEngineer;
        order.pstm = from;
        order.pftm = to;
        order.ccfg = record.m_strConfiguration;
        if (!PasteRowAccepts(record, target)) return Refuse(IDS_ORDER_BETWEEN_CONFIGURATIONS);
        if (!Yes(IDS_SAVE_ORDER)) return;
        if (stale::ChangedElsewhere(m_session, record)) return;
        SPlacing p;
        p.targetRow = target;
        p.sourceRow = source;
        p.oldEngineer.emno = p.newEngineer.emno = record.m_strEngineer;
        p.start = start;
        p.finish = finish;
        p.engineerAssignments = true;
        // The item stays where it is: neither the board's order list nor
        // the queue changes.
        p.betweenPanes = false;
        RescheduleOrderOnRow(order, p);
        return;
    }
    if (v == kActivitiesByObjects) {
        CActivityRecord activity;
        activity.orno = record.m_strOrder;
        activity.acln = record.m_nActivityLine;
        activity.asta = record.m_nActivityStatus;
        activity.pstm = from;
        activity.pftm = to;
        activity.ccfg = record.m_strConfiguration;
        activity.crob = record.m_strObject;
        activity.oseq = TrimRight(record.m_strObjectSequence);
        if (!PasteRowAccepts(record, target)) return Refuse(IDS_ACTIVITY_BETWEEN_OBJECTS);
        if (!Yes(IDS_SAVE_ACTIVITY)) return;
        if (stale::ChangedElsewhere(m_session, record)) return;
        CErpWait wait(this);
        // No engineer changes in the objects view; 10 is no acceptance here.
        const CEngineerRecord none;
        if (!CErpReply(erp->RescheduleActivity(activity, none, none, ToCTime(start), ToCTime(finish), &details,
                                               &second))
                 .Accepted()) {
            wait.End();
            return Refuse(IDS_ACTIVITY_NOT_SAVED);
        }
        // The list's record is the better base for the ERP's answer.
        CActivityRecord listed = activity;
        if (m_doc.BoardActivities().Find(listed)) activity = listed;
        const CActivityRecord key = activity;
        activity.FromErpString(details);
        replan::WriteActivityFollowingErp(m_session, activity, replan::EActivityRows::kObjects);
        replan::ListFollowsErp(m_doc.BoardActivities(), key, activity, false, false);
        m_board.SetRedraw(false);
        const int bar = m_board.FindActivityBarInRow(activity, target);
        if (bar >= 0)
            m_board.UpdateActivityBar(bar, activity);
        else
            m_board.AddActivityBarToRow(activity, target);
        m_board.RelayoutRow(source, target);
        m_board.SetRedraw(true);
        return;
    }
    if (v == kPlannedActivitiesByConfiguration || v == kPlannedActivitiesByObjects) {
        CPlannedActivityRecord planned;
        planned.psct = from;
        planned.pfct = to;
        planned.ccfg = record.m_strConfiguration;
        planned.crac = record.m_strActivityCode;
        planned.aseq = record.m_nPlanSequence;
        planned.stat = record.m_nPlanStatus;
        if (v == kPlannedActivitiesByObjects) {
            planned.crob = record.m_strObject;
            planned.oseq = TrimRight(record.m_strObjectSequence);
        }
        if (!PasteRowAccepts(record, target))
            return Refuse(v == kPlannedActivitiesByObjects ? IDS_PLANNED_BETWEEN_OBJECTS
                                                           : IDS_PLANNED_BETWEEN_CONFIGURATIONS);
        if (!Yes(IDS_SAVE_PLANNED_ACTIVITY)) return;
        CErpWait wait(this);
        if (!CErpReply(erp->ReschedulePlannedActivity(planned, ToCTime(start), ToCTime(finish), &details))
                 .Accepted()) {
            wait.End();
            return Refuse(IDS_PLANNED_NOT_SAVED);
        }
        CPlannedActivityRecord listed = planned;
        if (m_doc.PlannedActivities().Find(listed)) planned = listed;
        const CPlannedActivityRecord key = planned;
        planned.FromErpString(details);
        replan::WritePlannedFollowingErp(m_session, planned);
        replan::ListFollowsErp(m_doc.PlannedActivities(), key, planned, false);
        m_board.SetRedraw(false);
        const int bar = m_board.FindPlannedActivityBarInRow(target, planned);
        if (bar >= 0) {
            m_board.UpdatePlannedActivityBar(bar, planned);
        } else {
            m_board.m_nCurRow = target;
            m_board.AddPlannedActivityBar(planned);
        }
        m_board.RelayoutRowWithBlocks(source, target, bar);
        m_board.SetRedraw(true);
    }
}

void CSkedraView::PasteActivityCopy(const CClipboardRecord& record, int target)
{
    CDataAccess* data = m_session.Data();
    CErpSession* erp = m_session.Erp();
    CActivityRecord activity;
    activity.orno = record.m_strOrder;
    activity.acln = record.m_nActivityLine;
    data->LoadActivity(&activity);
    activity.asta = record.m_nActivityStatus;
    activity.asln = record.m_nAssignmentLine;
    activity.asgPstm = CDateTime(record.m_dtStart, EDateStatus::Valid);
    activity.asgPftm = CDateTime(record.m_dtFinish, EDateStatus::Valid);
    CEngineerRecord oldEngineer, newEngineer;
    oldEngineer.emno = record.m_strEngineer;
    m_board.GetEngineerRow(target, &newEngineer);
    if (m_board.FindActivityBarInRowByRecord(target, activity)) {
        ShowMessageId2(IDS_ACTIVITY_ALREADY_ASSIGNED, ui::kInformation, ui::kMbOk);
        return;
    }
    if (!Yes(IDS_SAVE_ACTIVITY)) return;
    if (stale::ChangedElsewhere(m_session, record)) return;
    CErpWait wait(this);
    // The copy keeps the times of the bar it was copied from.
    std::string details, second;
    if (!CErpReply(erp->RescheduleActivityWithCopy(activity, oldEngineer, newEngineer, ToCTime(activity.asgPstm),
                                                   ToCTime(activity.asgPftm), &details, &second))
             .Accepted()) {
        wait.End();
        return Refuse(IDS_ACTIVITY_NOT_SAVED);
    }

    // The best known version of the activity, then the ERP's new assignment.
    CActivityRecord known = activity;
    if (m_doc.BoardActivities().FindExact(known)) {
        activity = known;
    } else if (CActivityList* queue = &m_session.QueueActivities()) {
        known = activity;
        if (queue->Find(known)) activity = known;
    }
    activity.FromErpString(details);
    // A new assignment line: a new entry.
    m_doc.BoardActivities().Add(activity);
    replan::WriteActivityFollowingErp(m_session, activity, replan::EActivityRows::kEngineers);

    m_board.SetRedraw(false);
    m_board.AddActivityBarToRow(activity, target);
    m_board.SetRedraw(true);
    RemoveFromQueue(nullptr, &activity, -1);
    const int source = m_board.FindEngineerRow(record.m_strEngineer);
    m_board.RelayoutRow(source < 0 ? target : source, target);
}
