#include "actions/queue_moves.h"

#include "view/board_view_interface.h"
#include "actions/command_host.h"
#include "data/data_access.h"
#include "queue/queue_view_interface.h"
#include "records/convert.h"

namespace {

bool QueueListsOrder(IQueueView& queue, const std::string& orno)
{
    const std::string key = Trim(orno);
    for (int row = 0; row < queue.GetItemCount(); ++row)
        if (Trim(queue.GetItemText(row, 2)) == key) return true;
    return false;
}

void AppendRow(IQueueView& queue, const COrderRecord& order)
{
    const int row = queue.GetItemCount();
    queue.InsertOrderRow(row, order);
    queue.UpdateItem(row);
}

} // namespace

bool SameEngineer(const std::string& a, const std::string& b) { return Trim(a) == Trim(b); }

void MoveOrderToQueue(ICommandHost& host, const COrderRecord& order)
{
    COrderRecord listed = order;
    if (!host.QueueOrders().Find(listed)) host.QueueOrders().AddTail(order);
    host.BoardOrders().Remove(order);
    if (!QueueListsOrder(host.Queue(), order.orno)) AppendRow(host.Queue(), order);
    host.Board().RemoveOrderBars(order.orno);
}

void ListActivityInQueue(ICommandHost& host, CActivityRecord activity)
{
    // Queue elements stand for the activity, not one engineer's line.
    activity.asln = 0;
    CActivityRecord listed = activity;
    if (!host.QueueActivities().Find(listed)) host.QueueActivities().AddTail(activity);
    IQueueView& queue = host.Queue();
    if (!queue.IsActivityListed(0, activity)) {
        const int row = queue.GetItemCount();
        queue.InsertActivityRow(row, activity);
        queue.UpdateItem(row);
    }
}

void TakeActivityOffBoard(ICommandHost& host, const CActivityRecord& activity, const std::string& engineer)
{
    host.BoardActivities().Remove(activity);
    host.Board().RemoveActivityBarOfEngineer(activity, engineer);
}

void MoveOrderActivitiesToQueue(ICommandHost& host, const std::string& orno)
{
    CDataAccess* data = host.Data();
    for (const CActivityRecord& key : host.Board().RemoveOrderBars(orno)) {
        host.BoardActivities().Remove(key);
        if (!data || key.acln <= 0) continue;
        // Line 0 would name every line of the order.
        data->DeleteAllAssignments(key.orno, key.acln);
        CActivityRecord activity;
        activity.orno = key.orno;
        activity.acln = key.acln;
        if (data->LoadActivity(&activity)) ListActivityInQueue(host, activity);
    }
}
