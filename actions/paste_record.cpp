// Pastes of a record made on the board: onto an engineer row, in time within
// its configuration or object, and a copied activity onto another engineer.
// The ERP decides first.
#include "actions/paste_record.h"
#include "actions/action_support.h"

#include "actions/held_step.h"
#include "actions/place_on_row.h"
#include "actions/read_back.h"
#include "actions/replan.h"
#include "commands/session.h"
#include "actions/stale_check.h"
#include "commands/board_edit.h"
#include "commands/clipboard_record.h"
#include "commands/placing_strings.h"
#include "data/data_access.h"
#include "erp/erp_reply.h"
#include "erp/erp_session.h"
#include "platform/ui/message_helpers.h"
#include "platform/ui/user_interface.h"
#include "records/convert.h"
#include "records/view_type.h"

#include <functional>
#include <utility>
#include <vector>

namespace {

// The text the board shows for a configuration row of orders without one.
constexpr const char* kEmptyConfiguration = "Empty Configuration";

bool Yes(int question) { return ShowMessageId2(question, ui::kInformation, ui::kMbYesNo) == ui::kIdYes; }
void Refuse(int id) { ShowMessageId2(id, ui::kExclamation, ui::kMbOk); }
// The record's check, run again once the planner has answered.
std::function<bool()> RecordChecked(ISkedraSession& session, const CClipboardRecord& record)
{
    return [&session, &record] { return stale::RefuseIfRecordChangedElsewhere(session, record); };
}

CDateTime Plus(const CDateTime& start, const CDateTime& from, const CDateTime& to)
{
    return CDateTime(start.Value() + (to.Value() - from.Value()), EDateStatus::Valid);
}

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
int ObjectRowOf(IBoardEdit& board, const CClipboardRecord& record)
{
    CObjectRecord key;
    key.ccfg = Trim(record.m_strConfiguration);
    key.crob = Trim(record.m_strObject);
    key.oseq = record.m_strObjectSequence;
    if (key.crob.empty()) return 0;
    const int row = board.FindObjectRow(key);
    return row < 0 ? 0 : row;
}

// The bars taken off before the ERP was asked, each as it was shown and in
// its row, to put back as they were when the placing did not happen.
class CTakenBars {
public:
    explicit CTakenBars(IBoardEdit& board) : m_board(board) {}

    void TakeOrder(int bar)
    {
        int row = -1;
        COrderRecord shown;
        if (m_board.TakeOffOrderBar(bar, row, shown)) m_orders.emplace_back(row, shown);
    }
    void TakeActivity(int bar)
    {
        int row = -1;
        CActivityRecord shown;
        if (m_board.TakeOffActivityBar(bar, row, shown)) m_activities.emplace_back(row, shown);
    }
    void PutBack()
    {
        for (const auto& [row, shown] : m_orders) m_board.AddOrderBarToRow(shown, row);
        for (const auto& [row, shown] : m_activities) m_board.AddActivityBarToRow(shown, row);
    }

private:
    IBoardEdit& m_board;
    std::vector<std::pair<int, COrderRecord>> m_orders;
    std::vector<std::pair<int, CActivityRecord>> m_activities;
};

} // namespace

void PasteRecordToEngineer(ISkedraSession& session, const CClipboardRecord& record)
{
    RegisterPlacingStrings();
    CSessionBusy busy(session);
    CDataAccess* data = session.Data();
    if (!data || !session.Erp()) return;
    IBoardEdit& board = session.Board();
    const int target = board.SelectedRow();
    if (target < 0 || target >= board.RowCount()) return;
    // The record is what goes to the ERP: checked before anything is asked.
    if (stale::RefuseIfRecordChangedElsewhere(session, record)) return;

    SPlacing p;
    p.targetRow = target;
    p.oldEngineer.emno = record.m_strEngineer;
    p.newEngineer = board.GetEngineerRow(target);
    const bool sameEngineer = TrimRight(p.oldEngineer.emno) == TrimRight(p.newEngineer.emno);
    const int oldRow = board.FindEngineerRow(record.m_strEngineer);
    // The row the item leaves is the record's engineer's, whichever bar a
    // context menu was last opened on.
    p.sourceRow = oldRow < 0 ? target : oldRow;
    CTakenBars taken(board);
    const CDateTime when = board.TargetTime();

    if (record.m_nViewType == kOrdersByEngineer) {
        COrderRecord order;
        order.orno = record.m_strOrder;
        data->GetOrder(&order);
        data->LoadAssignedOrder(&order);
        if (!Yes(IDS_SAVE_ORDER)) return;
        // Refused from what the board shows, before the ERP is asked anything.
        const bool shownOnTarget = board.RowShowsOrder(target, order);
        if (shownOnTarget && !sameEngineer) {
            ShowMessageId2(IDS_ORDER_ALREADY_ASSIGNED, ui::kInformation, ui::kMbOk);
            return;
        }
        // Checked again after the question, and held past the writes.
        const held::CHeldStep step(session, order.orno, RecordChecked(session, record));
        if (step.Refused()) return;
        if (shownOnTarget) taken.TakeOrder(board.FindOrderBarInRow(order, target));
        if (oldRow >= 0) taken.TakeOrder(board.FindOrderBarInRow(order, oldRow));
        p.start = when;
        p.finish = Plus(when, order.pstm, order.pftm);
        p.actualTimes = order.astm.IsValid() && order.aftm.IsValid() && !board.PlannedProgress() ? 1 : 0;
        // Whatever kept the placing from happening, the board shows what it did.
        if (RescheduleOrderOnRow(session, order, p) != EPlaceResult::kPlaced) taken.PutBack();
        return;
    }
    if (!IsActivityQueueView(record.m_nViewType)) return;

    CActivityRecord activity;
    activity.orno = record.m_strOrder;
    activity.acln = record.m_nActivityLine;
    if (!ReadActivityToSend(session, activity)) return;
    activity.asln = record.m_nAssignmentLine;
    CActivityList& list = session.BoardActivities();
    if (sameEngineer) {
        list.FindExact(activity);
        // An assignment the engineer rejected does not go back to him.
        if (activity.rjtm.IsValid()) return;
    }
    if (!Yes(IDS_SAVE_ACTIVITY)) return;
    const held::CHeldStep step(session, {activity.orno, activity.acln}, RecordChecked(session, record));
    if (step.Refused()) return;
    if (board.RowShowsActivity(target, activity)) {
        if (!sameEngineer) {
            ShowMessageId2(IDS_ACTIVITY_ALREADY_ASSIGNED, ui::kInformation, ui::kMbOk);
            return;
        }
        taken.TakeActivity(board.FindActivityBarInRow(activity, target));
    }
    if (oldRow >= 0) {
        // A row may show the assignment twice.
        taken.TakeActivity(board.FindActivityBarInRow(activity, oldRow));
        taken.TakeActivity(board.FindActivityBarInRow(activity, oldRow));
    }
    list.FindExact(activity);
    p.start = when;
    p.finish = Plus(when, activity.asgPstm, activity.asgPftm);
    if (RescheduleActivityOnRow(session, activity, p, IDS_ACTIVITY_NOT_SAVED_ON_ROW) != EPlaceResult::kPlaced)
        taken.PutBack();
}

bool PasteRowAccepts(ISkedraSession& session, const CClipboardRecord& record, int target)
{
    IBoardEdit& board = session.Board();
    switch (record.m_nViewType) {
    case kOrdersByConfiguration: {
        const std::string ccfg = board.GetConfigurationRow(target).ccfg;
        return ccfg == record.m_strConfiguration ||
               (ccfg == kEmptyConfiguration && TrimLeft(record.m_strConfiguration).empty());
    }
    case kPlannedActivitiesByConfiguration:
        // Both codes come padded to their columns' width, the row's from the
        // configurations and the cut item's from its plan line: a code is
        // the same whatever blanks its column adds.
        return TrimRight(board.GetConfigurationRow(target).ccfg) == TrimRight(record.m_strConfiguration);
    case kActivitiesByObjects:
    case kPlannedActivitiesByObjects:
        // The item's own object, which the record carries; the row of the
        // bar a context menu was last opened on need not be the cut item's.
        return SameObject(board.GetObjectRow(target), board.GetObjectRow(ObjectRowOf(board, record)),
                          record.m_nViewType == kPlannedActivitiesByObjects);
    default: return true;
    }
}

void PasteRecord(ISkedraSession& session, const CClipboardRecord& record)
{
    RegisterPlacingStrings();
    CSessionBusy busy(session);
    CDataAccess* data = session.Data();
    CErpSession* erp = session.Erp();
    if (!data || !erp) return;
    IBoardEdit& board = session.Board();
    const int target = board.SelectedRow();
    if (target < 0 || target >= board.RowCount()) return;
    if (stale::RefuseIfRecordChangedElsewhere(session, record)) return;
    // The item moves in time within its own row: the check below refuses
    // any other, so that row is the one whose tracks change.
    const int source = target;
    const int v = record.m_nViewType;
    const CDateTime from(record.m_dtStart, EDateStatus::Valid), to(record.m_dtFinish, EDateStatus::Valid);
    // A cut item moves to the mouse-down date keeping its length; a copy
    // keeps its own times.
    CDateTime start = from, finish = to;
    if (record.m_nCut == 1) {
        start = board.TargetTime();
        finish = Plus(start, from, to);
    }
    std::string details, second;

    if (v == kActivitiesByEngineer || v == kActivitiesByOrder) {
        PasteActivityCopy(session, record, target);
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
        if (!PasteRowAccepts(session, record, target)) return Refuse(IDS_ORDER_BETWEEN_CONFIGURATIONS);
        if (!Yes(IDS_SAVE_ORDER)) return;
        const held::CHeldStep step(session, order.orno, RecordChecked(session, record));
        if (step.Refused()) return;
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
        RescheduleOrderOnRow(session, order, p);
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
        if (!PasteRowAccepts(session, record, target)) return Refuse(IDS_ACTIVITY_BETWEEN_OBJECTS);
        if (!Yes(IDS_SAVE_ACTIVITY)) return;
        const held::CHeldStep step(session, {activity.orno, activity.acln}, RecordChecked(session, record));
        if (step.Refused()) return;
        CSessionErpWait wait(session);
        // No engineer changes in the objects view; 10 is no acceptance here.
        const CEngineerRecord none;
        if (!CErpReply(
                 erp->RescheduleActivity(activity, none, none, ToCTime(start), ToCTime(finish), &details, &second))
                 .Accepted()) {
            wait.End();
            return TellNotDone(session, IDS_ACTIVITY_NOT_SAVED);
        }
        // The list's record is the better base for the ERP's answer.
        CActivityRecord listed = activity;
        if (session.BoardActivities().Find(listed)) activity = listed;
        const CActivityRecord key = activity;
        activity.FromErpString(details);
        replan::WriteActivityFollowingErp(session, activity, replan::EActivityRows::kObjects);
        replan::ListFollowsErp(session.BoardActivities(), key, activity, false, false);
        board.ShowPlacedActivity(activity, target, source);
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
        if (!PasteRowAccepts(session, record, target))
            return Refuse(v == kPlannedActivitiesByObjects ? IDS_PLANNED_BETWEEN_OBJECTS
                                                           : IDS_PLANNED_BETWEEN_CONFIGURATIONS);
        if (!Yes(IDS_SAVE_PLANNED_ACTIVITY)) return;
        CSessionErpWait wait(session);
        if (!CErpReply(erp->ReschedulePlannedActivity(planned, ToCTime(start), ToCTime(finish), &details)).Accepted()) {
            wait.End();
            return TellNotDone(session, IDS_PLANNED_NOT_SAVED);
        }
        CPlannedActivityRecord listed = planned;
        if (session.PlannedActivities().Find(listed)) planned = listed;
        const CPlannedActivityRecord key = planned;
        planned.FromErpString(details);
        replan::WritePlannedFollowingErp(session, planned);
        replan::ListFollowsErp(session.PlannedActivities(), key, planned, false);
        board.ShowPlacedPlannedActivity(planned, target);
    }
}

void PasteActivityCopy(ISkedraSession& session, const CClipboardRecord& record, int target)
{
    CDataAccess* data = session.Data();
    CErpSession* erp = session.Erp();
    if (!data || !erp) return;
    IBoardEdit& board = session.Board();
    CActivityRecord activity;
    activity.orno = record.m_strOrder;
    activity.acln = record.m_nActivityLine;
    if (!ReadActivityToSend(session, activity)) return;
    activity.asta = record.m_nActivityStatus;
    activity.asln = record.m_nAssignmentLine;
    activity.asgPstm = CDateTime(record.m_dtStart, EDateStatus::Valid);
    activity.asgPftm = CDateTime(record.m_dtFinish, EDateStatus::Valid);
    CEngineerRecord oldEngineer;
    oldEngineer.emno = record.m_strEngineer;
    const CEngineerRecord newEngineer = board.GetEngineerRow(target);
    if (board.RowShowsActivity(target, activity)) {
        ShowMessageId2(IDS_ACTIVITY_ALREADY_ASSIGNED, ui::kInformation, ui::kMbOk);
        return;
    }
    if (!Yes(IDS_SAVE_ACTIVITY)) return;
    const held::CHeldStep step(session, {activity.orno, activity.acln}, RecordChecked(session, record));
    if (step.Refused()) return;
    CSessionErpWait wait(session);
    // The copy keeps the times of the bar it was copied from.
    std::string details, second;
    if (!CErpReply(erp->RescheduleActivityWithCopy(activity, oldEngineer, newEngineer, ToCTime(activity.asgPstm),
                                                   ToCTime(activity.asgPftm), &details, &second))
             .Accepted()) {
        wait.End();
        return TellNotDone(session, IDS_ACTIVITY_NOT_SAVED);
    }

    // The best known version of the activity, then the ERP's new assignment.
    CActivityRecord known = activity;
    if (session.BoardActivities().FindExact(known)) {
        activity = known;
    } else {
        known = activity;
        if (session.QueueActivities().Find(known)) activity = known;
    }
    activity.FromErpString(details);
    // A new assignment line: a new entry.
    session.BoardActivities().Add(activity);
    replan::WriteActivityFollowingErp(session, activity, replan::EActivityRows::kEngineers);

    board.AddActivityBarToRow(activity, target);
    readback::SpreadPlacedActivity(session, board.FindActivityBarInRow(activity, target), activity);
    RemoveActivityFromQueue(session, activity, -1);
    const int source = board.FindEngineerRow(record.m_strEngineer);
    board.RelayoutBarRows(source < 0 ? target : source, target);
}
