#include "actions/schedule_from_queue.h"

#include "view/board_view_interface.h"
#include "view/job_support.h"
#include "view/skedra_view_host.h"
#include "actions/command_host.h"
#include "data/data_access.h"
#include "platform/ui/message_helpers.h"
#include "platform/ui/user_interface.h"
#include "queue/queue_view_interface.h"
#include "records/convert.h"
#include "records/view_type.h"

namespace {

constexpr int kJobNewEngineerInQueue = 2;

// The subject's row when the proposal arrives; -1 when it has left the
// queue meanwhile or another view has replaced the queue's rows.
int SubjectRow(ICommandHost& host, const SQueueJobSubject& subject)
{
    if (host.ViewType() != subject.viewType) return -1;
    return host.Queue().FindRow(subject.order, subject.activity);
}

// The work stays in the queue: its row is written again from the record,
// where it stood, and selected.
template <class Insert>
void RewriteRow(ICommandHost& host, int row, Insert insert)
{
    IQueueView& queue = host.Queue();
    queue.DeleteItem(row);
    insert(queue, row);
    queue.UpdateItem(row);
    queue.SelectRow(row);
    if (host.QueueFlashing()) queue.UpdateFlashRows(host.ViewType());
}

// The row of the assistant's engineer; -1, after telling the planner the
// result will not show, when the board has none.
int EngineerRow(ICommandHost& host, const std::string& engineer)
{
    const int row = host.Board().FindEngineerRow(engineer);
    if (row < 0) ShowMessageId2(IDS_ENGINEER_NOT_SELECTED, ui::kInformation, ui::kMbOk);
    return row;
}

void OrderJob(ICommandHost& host, CDataAccess& data, const SQueueJobSubject& subject,
              const SAssistantProposal& proposal)
{
    COrderRecord order = OrderKey(subject.order);
    RefreshFromErp(host, order, kRefreshOrder);
    // The order as the database now holds it, the joined fields included:
    // the queue's copy is from before the assistant ran.
    ReadFullOrder(data, order);
    const std::string engineer = TrimRight(order.emno);
    // A proposal the ERP does not bear out changes nothing on screen.
    if (engineer.empty() || engineer != TrimRight(proposal.engineer)) return;
    CJobProgress<ICommandHost> progress(host);
    progress.Start();
    progress.Step(IDS_JOB_UPDATING_DATA);
    RefreshFromErp(host, order, kRefreshActivities | kRefreshAssignments | kRefreshEngineerAssignments);
    progress.Step(IDS_JOB_UPDATING_SCREEN);

    const int row = SubjectRow(host, subject);
    if (row < 0) return;
    if (order.ityn == 0 && order.pstm.IsValid()) {
        // Planned: it leaves the queue whether the board shows its engineer or not.
        host.QueueOrders().Remove(order);
        host.Queue().DeleteItem(row);
        const int engineerRow = EngineerRow(host, engineer);
        if (engineerRow < 0) return;
        if (!host.BoardOrders().Replace(order.orno, order)) host.BoardOrders().Add(order);
        host.Board().AddOrderBarToRow(order, engineerRow);
        return;
    }
    host.QueueOrders().Replace(order.orno, order);
    RewriteRow(host, row, [&order](IQueueView& queue, int at) { queue.InsertOrderRow(at, order); });
}

void ActivityJob(ICommandHost& host, CDataAccess& data, const SQueueJobSubject& subject,
                 const SAssistantProposal& proposal)
{
    const COrderRecord key = OrderKey(subject.order);
    RefreshFromErp(host, key, kRefreshOrder | kRefreshActivities | kRefreshAssignments);
    // The activity as the database now holds it, the joined fields included.
    CActivityRecord activity = ReadActivity(data, subject.order, subject.activity);
    if (!data.LoadAssignmentLine(&activity) || activity.asln <= 0) return;
    CJobProgress<ICommandHost> progress(host);
    progress.Start();
    activity.emno = proposal.engineer;
    progress.Step(IDS_JOB_UPDATING_DATA);
    RefreshFromErp(host, key, kRefreshEngineerAssignments);
    progress.Step(IDS_JOB_UPDATING_SCREEN);

    const int row = SubjectRow(host, subject);
    if (row < 0) return;
    // Queue elements stand for the activity, not one engineer's line.
    CActivityRecord queued = activity;
    queued.asln = 0;
    if (!TrimRight(proposal.engineer).empty() && activity.pstm.IsValid()) {
        // The bar carries the assistant's engineer's own assignment line.
        data.GetEngineerAssignent(activity, proposal.engineer, &activity.asln);
        host.QueueActivities().Remove(queued);
        host.Queue().DeleteItem(row);
        const int engineerRow = EngineerRow(host, proposal.engineer);
        if (engineerRow < 0) return;
        host.BoardActivities().Add(activity);
        host.Board().AddActivityBarToRow(activity, engineerRow);
        return;
    }
    host.QueueActivities().Replace(queued, queued);
    RewriteRow(host, row, [&queued](IQueueView& queue, int at) { queue.InsertActivityRow(at, queued); });
}

} // namespace

void OnScheduleNewEngineer(ICommandHost& host, const std::string& orno, int acln)
{
    SQueueJobSubject subject;
    subject.viewType = host.ViewType();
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
    // The engine looks the order up by its number, not by the column's padding.
    request.order = TrimRight(orno);
    request.activity = subject.activity;
    request.startDate = host.Now();
    host.StartAssistantJob(kJobNewEngineerInQueue, request, [&host, subject](const SAssistantProposal& proposal) {
        ScheduleNewEngineerJob(host, subject, proposal);
    });
}

void ScheduleNewEngineerJob(ICommandHost& host, const SQueueJobSubject& subject, const SAssistantProposal& proposal)
{
    RegisterJobStrings();
    CDataAccess* data = host.Data();
    if (!proposal.taken || !data) return;
    if (subject.viewType == kOrdersByEngineer)
        OrderJob(host, *data, subject, proposal);
    else
        ActivityJob(host, *data, subject, proposal);
}
