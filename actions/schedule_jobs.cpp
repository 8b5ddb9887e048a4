// The proposal of a job started from the board reaches the database first,
// then the subject found again by its keys: what has gone is left alone.
#include "actions/schedule_jobs.h"

#include "actions/job_support.h"
#include "actions/read_back.h"
#include "actions/replan.h"
#include "actions/show_as_stored.h"

#include "commands/board_edit.h"
#include "commands/queue_rows.h"
#include "commands/session.h"
#include "data/data_access.h"
#include "platform/ui/message_helpers.h"
#include "platform/ui/user_interface.h"
#include "records/convert.h"
#include "records/view_type.h"

namespace boardjobs {

namespace {

// ---- Schedule New Engineer -------------------------------------------------------------------

// The order as the database holds it, taking the proposal: the write takes
// every planning field from the record, so it is read whole.
COrderRecord ProposedOrder(CDataAccess& data, const SJobSubject& subject, const SAssistantProposal& proposal)
{
    COrderRecord order = OrderKey(subject.order);
    ReadFullOrder(data, order);
    order.orno = subject.order;
    order.emno = proposal.engineer;
    order.pstm = proposal.start;
    order.pftm = proposal.finish;
    return order;
}

// The activity as the ERP now holds it: its row, its order and all their
// lines are stored from the ERP's answers, and the row is read back for the
// bar, which shows the proposal's times. A record read before the ERP was
// asked is never written: it would put back the status and times the
// proposal changed. False when another planner's step held the order, the
// step was not stored or its row could not be read back; the planner has
// been told, and the bar stays as it was.
bool ProposedActivity(ISkedraSession& session, CDataAccess& data, const SJobSubject& subject,
                      const SAssistantProposal& proposal, CActivityRecord& activity)
{
    if (replan::FollowOrderHeld(session, subject.order, kErpOrderLines) != replan::EHeldFollow::kStored) return false;
    if (!ReadActivity(data, subject.order, subject.activity, activity)) return false;
    activity.asgPstm = proposal.start;
    activity.asgPftm = proposal.finish;
    return true;
}

// The order's bar and the board's list follow what was written.
void OrderBarFollows(ISkedraSession& session, int bar, const SJobSubject& subject, const COrderRecord& order,
                     const SAssistantProposal& proposal)
{
    IBoardEdit& board = session.Board();
    session.BoardOrders().Replace(subject.order, order);
    // The codes compared without the column's padding the board's texts carry.
    if (TrimRight(proposal.engineer) == TrimRight(subject.engineer)) {
        board.UpdateOrderBar(bar, order);
        return;
    }
    if (board.FindEngineerRow(proposal.engineer) < 0) {
        ShowMessageId2(IDS_ENGINEER_NOT_SELECTED, ui::kInformation, ui::kMbOk);
        return;
    }
    // Every bar of the order follows by the board's one step: the chosen bar
    // goes, with any other of the order, and the order comes in its
    // engineer's row, selected there when the chosen bar was.
    COrderList stored;
    stored.AddTail(order);
    board.ShowOrderKeysAsStored(stale::BoardKey(order.orno), stored);
}

void ActivityBarFollows(ISkedraSession& session, int bar, const SJobSubject& subject, CActivityRecord activity,
                        const SAssistantProposal& proposal)
{
    IBoardEdit& board = session.Board();
    CActivityList& list = session.BoardActivities();
    CActivityRecord listed;
    listed.orno = subject.order;
    listed.acln = subject.activity;
    listed.asln = subject.assignment;
    if (list.FindExact(listed)) {
        activity.asln = listed.asln;
        activity.emno = proposal.engineer;
    }
    if (TrimRight(proposal.engineer) == TrimRight(subject.engineer)) {
        list.Replace(listed, activity);
        board.UpdateActivityBar(bar, activity);
        readback::SpreadPlacedActivity(session, bar, activity);
        return;
    }
    if (board.FindEngineerRow(proposal.engineer) < 0) {
        ShowMessageId2(IDS_ENGINEER_NOT_SELECTED, ui::kInformation, ui::kMbOk);
        return;
    }
    // Every bar of the activity line follows by the board's one step: each
    // engineer's line as the refresh stored it, the line to the engineer the
    // ERP gave among them, selected there when the chosen bar was. A row
    // that showed that line already shows it once.
    stale::ShowActivityAsStored(session, subject.order, subject.activity);
}

// ---- Schedule New Order ----------------------------------------------------------------------

void ActivityOnRow(ISkedraSession& session, CDataAccess& data, const SJobSubject& subject,
                   const SAssistantProposal& proposal)
{
    if (!RefreshFromErp(session, OrderKey(proposal.order), kErpOrderRow | kErpAssignmentLines)) return;
    CActivityRecord activity;
    if (!ReadActivity(data, proposal.order, proposal.activity, activity)) return;
    activity.emno = subject.engineer;
    if (!ReadEngineerLine(data, activity, subject.engineer)) return;
    CJobProgress<ISkedraSession> progress(session);
    progress.Start();
    progress.Step(IDS_JOB_UPDATING_DATA);
    progress.Step(IDS_JOB_UPDATING_SCREEN);
    // Out of the queue's list and rows, onto the board's.
    session.Queue().RemoveActivityRow(activity);
    CActivityRecord queued = activity;
    queued.asln = 0;
    session.QueueActivities().Remove(queued);
    if (session.ViewType() != subject.viewType) return;
    const int row = session.Board().FindEngineerRow(subject.engineer);
    if (row < 0) return;
    session.BoardActivities().Add(activity);
    session.Board().AddActivityBarToRow(activity, row);
}

void OrderOnRow(ISkedraSession& session, CDataAccess& data, const SJobSubject& subject,
                const SAssistantProposal& proposal)
{
    COrderRecord order = OrderKey(proposal.order);
    // The order's row and its lines are one step: asked once and stored
    // together, before the job decides from the row what it shows.
    if (!RefreshFromErp(session, order, kErpOrderRow | kErpOrderLines)) return;
    ReadFullOrder(data, order);
    const std::string engineer = TrimRight(order.emno);
    // A proposal the ERP does not bear out changes nothing on screen.
    if (engineer.empty() || engineer != TrimRight(subject.engineer)) return;
    CJobProgress<ISkedraSession> progress(session);
    progress.Start();
    progress.Step(IDS_JOB_UPDATING_DATA);
    progress.Step(IDS_JOB_UPDATING_SCREEN);
    session.Queue().RemoveOrderRow(order.orno);
    session.QueueOrders().Remove(order);
    if (session.ViewType() != subject.viewType) return;
    const int row = session.Board().FindEngineerRow(subject.engineer);
    if (row < 0) return;
    if (!session.BoardOrders().Replace(order.orno, order)) session.BoardOrders().Add(order);
    session.Board().AddOrderBarToRow(order, row);
}

} // namespace

int FindSubjectBar(ISkedraSession& session, const SJobSubject& subject)
{
    if (session.ViewType() != subject.viewType) return -1;
    IBoardEdit& board = session.Board();
    const int row = board.FindEngineerRow(subject.engineer);
    if (row < 0) return -1;
    if (subject.viewType == kOrdersByEngineer) return board.FindOrderBarInRow(OrderKey(subject.order), row);
    CActivityRecord key;
    key.orno = subject.order;
    key.acln = subject.activity;
    key.asln = subject.assignment;
    return board.FindActivityBarInRow(key, row);
}

void ScheduleNewEngineerJob(ISkedraSession& session, const SJobSubject& subject, const SAssistantProposal& proposal)
{
    RegisterJobStrings();
    CDataAccess* data = session.Data();
    if (!proposal.taken || !data) return;
    // The proposal arrives after the planner's step that asked for it has
    // ended: applying it is a step of its own, so a write it cannot store is
    // told even when an earlier failure was.
    CSessionBusy busy(session);
    CJobProgress<ISkedraSession> progress(session);
    progress.Start();
    progress.Step(IDS_JOB_UPDATING_DATA);
    const bool orders = subject.viewType == kOrdersByEngineer;
    // The assistant's wizard has planned the proposal into the ERP already:
    // the database follows it whatever the board shows now.
    COrderRecord order;
    CActivityRecord activity;
    if (orders) {
        order = ProposedOrder(*data, subject, proposal);
        // The order takes the row as the ERP's reads gave it.
        if (replan::FollowAnswerHeld(session, order, kErpOrderLines) == replan::EHeldFollow::kRefused) return;
    } else if (!ProposedActivity(session, *data, subject, proposal, activity)) {
        return;
    }
    progress.Step(IDS_JOB_UPDATING_SCREEN);

    // The bar the planner chose may have gone while the assistant ran.
    const int bar = FindSubjectBar(session, subject);
    if (bar < 0) return;
    // The board's record becomes what was written, so the bar reads it back.
    if (orders)
        OrderBarFollows(session, bar, subject, order, proposal);
    else
        ActivityBarFollows(session, bar, subject, activity, proposal);
}

void ScheduleNewOrderJob(ISkedraSession& session, const SJobSubject& subject, const SAssistantProposal& proposal)
{
    RegisterJobStrings();
    CDataAccess* data = session.Data();
    if (!proposal.taken || !data) return;
    // The proposal arrives after the planner's step that asked for it has
    // ended: applying it is a step of its own, so a write it cannot store is
    // told even when an earlier failure was.
    CSessionBusy busy(session);
    if (IsActivityQueueView(subject.viewType))
        ActivityOnRow(session, *data, subject, proposal);
    else
        OrderOnRow(session, *data, subject, proposal);
}

} // namespace boardjobs
