#include "actions/schedule_from_queue.h"

#include "actions/job_support.h"
#include "actions/stale_check.h"
#include "commands/board_edit.h"
#include "commands/queue_rows.h"
#include "commands/session.h"
#include "data/data_access.h"
#include "platform/ui/message_helpers.h"
#include "platform/ui/user_interface.h"
#include "records/convert.h"
#include "records/view_type.h"

namespace {

constexpr int kJobNewEngineerInQueue = 2;

// The subject's row when the proposal arrives; -1 when it has left the
// queue meanwhile or another view has replaced the queue's rows.
int SubjectRow(ISkedraSession& session, const SQueueJobSubject& subject)
{
    if (session.ViewType() != subject.viewType) return -1;
    return session.Queue().FindRow(subject.order, subject.activity);
}

// The queue's record of the subject against the database.
bool RefuseIfQueuedSubjectChangedElsewhere(ISkedraSession& session, const SQueueJobSubject& subject)
{
    if (subject.viewType == kOrdersByEngineer) {
        COrderRecord held;
        held.orno = subject.order;
        return session.QueueOrders().Find(held) && stale::RefuseIfOrderChangedElsewhere(session, held);
    }
    CActivityRecord held;
    held.orno = subject.order;
    held.acln = subject.activity;
    return session.QueueActivities().Find(held) && stale::RefuseIfQueuedActivityChangedElsewhere(session, held, true);
}

// The work stays in the queue: its row is written again from the record,
// where it stood, and selected.
template <class Insert>
void RewriteRow(ISkedraSession& session, int row, Insert insert)
{
    IQueueRows& queue = session.Queue();
    queue.DeleteItem(row);
    insert(queue, row);
    queue.UpdateItem(row);
    queue.SelectRow(row);
    if (session.QueueFlashing()) queue.UpdateFlashRows(session.ViewType());
}

// The row of the assistant's engineer; -1, after telling the planner the
// result will not show, when the board has none.
int EngineerRow(ISkedraSession& session, const std::string& engineer)
{
    const int row = session.Board().FindEngineerRow(engineer);
    if (row < 0) ShowMessageId2(IDS_ENGINEER_NOT_SELECTED, ui::kInformation, ui::kMbOk);
    return row;
}

void OrderJob(ISkedraSession& session, CDataAccess& data, const SQueueJobSubject& subject,
              const SAssistantProposal& proposal)
{
    COrderRecord order = OrderKey(subject.order);
    // The order's row and its lines are one step: asked once and stored
    // together, before the job decides from the row what it shows.
    if (!RefreshFromErp(session, order, kErpOrderRow | kErpOrderLines)) return;
    // The order as the database now holds it, the joined fields included:
    // the queue's copy is from before the assistant ran.
    ReadFullOrder(data, order);
    const std::string engineer = TrimRight(order.emno);
    // A proposal the ERP does not bear out changes nothing on screen.
    if (engineer.empty() || engineer != TrimRight(proposal.engineer)) return;
    CJobProgress<ISkedraSession> progress(session);
    progress.Start();
    progress.Step(IDS_JOB_UPDATING_DATA);
    progress.Step(IDS_JOB_UPDATING_SCREEN);

    const int row = SubjectRow(session, subject);
    if (row < 0) return;
    if (order.ityn == 0 && order.pstm.IsValid()) {
        // Planned: it leaves the queue whether the board shows its engineer or not.
        session.QueueOrders().Remove(order);
        session.Queue().DeleteItem(row);
        const int engineerRow = EngineerRow(session, engineer);
        if (engineerRow < 0) return;
        if (!session.BoardOrders().Replace(order.orno, order)) session.BoardOrders().Add(order);
        session.Board().AddOrderBarToRow(order, engineerRow);
        return;
    }
    session.QueueOrders().Replace(order.orno, order);
    RewriteRow(session, row, [&order](IQueueRows& queue, int at) { queue.InsertOrderRow(at, order); });
}

void ActivityJob(ISkedraSession& session, CDataAccess& data, const SQueueJobSubject& subject,
                 const SAssistantProposal& proposal)
{
    // The order's row and its lines are one step: asked once and stored
    // together, before the job decides from the activity what it shows.
    if (!RefreshFromErp(session, OrderKey(subject.order), kErpOrderRow | kErpOrderLines)) return;
    // The activity as the database now holds it, the joined fields included.
    CActivityRecord activity;
    if (!ReadActivity(data, subject.order, subject.activity, activity)) return;
    if (!data.LoadAssignmentLine(&activity) || activity.asln <= 0) return;
    CJobProgress<ISkedraSession> progress(session);
    progress.Start();
    activity.emno = proposal.engineer;
    progress.Step(IDS_JOB_UPDATING_DATA);
    progress.Step(IDS_JOB_UPDATING_SCREEN);

    const int row = SubjectRow(session, subject);
    if (row < 0) return;
    // Queue elements stand for the activity, not one engineer's line.
    CActivityRecord queued = activity;
    queued.asln = 0;
    if (!TrimRight(proposal.engineer).empty() && activity.pstm.IsValid()) {
        // The bar carries the assistant's engineer's own assignment line.
        ReadEngineerLine(data, activity, proposal.engineer);
        session.QueueActivities().Remove(queued);
        session.Queue().DeleteItem(row);
        const int engineerRow = EngineerRow(session, proposal.engineer);
        if (engineerRow < 0) return;
        session.BoardActivities().Add(activity);
        session.Board().AddActivityBarToRow(activity, engineerRow);
        return;
    }
    session.QueueActivities().Replace(queued, queued);
    RewriteRow(session, row, [&queued](IQueueRows& queue, int at) { queue.InsertActivityRow(at, queued); });
}

} // namespace

void OnScheduleNewEngineer(ISkedraSession& session, const std::string& orno, int acln)
{
    SQueueJobSubject subject;
    subject.viewType = session.ViewType();
    subject.order = orno;
    SAssistantRequest request;
    if (subject.viewType == kOrdersByEngineer) {
        request.type = 2;
    } else if (IsActivityQueueView(subject.viewType)) {
        subject.activity = acln;
        request.type = 1;
    } else {
        return;
    }
    // The assistant plans what the queue holds: planned or changed by
    // another planner since, the row is shown as stored instead.
    if (RefuseIfQueuedSubjectChangedElsewhere(session, subject)) return;
    // The engine looks the order up by its number, not by the column's padding.
    request.order = TrimRight(orno);
    request.activity = subject.activity;
    request.startDate = session.Now();
    session.StartAssistantJob(kJobNewEngineerInQueue, request, [&session, subject](const SAssistantProposal& proposal) {
        ScheduleNewEngineerJob(session, subject, proposal);
    });
}

void ScheduleNewEngineerJob(ISkedraSession& session, const SQueueJobSubject& subject,
                            const SAssistantProposal& proposal)
{
    RegisterJobStrings();
    CDataAccess* data = session.Data();
    if (!proposal.taken || !data) return;
    // The proposal arrives after the planner's step that asked for it has
    // ended: applying it is a step of its own, so a write it cannot store is
    // told even when an earlier failure was.
    CSessionBusy busy(session);
    if (subject.viewType == kOrdersByEngineer)
        OrderJob(session, *data, subject, proposal);
    else
        ActivityJob(session, *data, subject, proposal);
}
