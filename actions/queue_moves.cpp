/*
 * Keeps four places in step when work is unassigned: the board's list and bars, the queue's list
 * and rows. List and row are checked separately, so a repeated call adds only what is lacking.
 * Nothing here calls the ERP or writes to the database.
 */
#include "actions/queue_moves.h"

#include "commands/board_edit.h"
#include "commands/session.h"
#include "data/data_access.h"
#include "commands/queue_rows.h"
#include "records/convert.h"

namespace {

bool QueueListsOrder(IQueueRows& queue, const std::string& orno)
{
    // Both sides are trimmed, so padding cannot hide a match and cause a second row.
    const std::string key = Trim(orno);
    for (int row = 0; row < queue.GetItemCount(); ++row)
        if (Trim(queue.GetItemText(row, 2)) == key) return true;
    return false;
}

void AppendRow(IQueueRows& queue, const COrderRecord& order)
{
    // Taken before the insert: with 3 rows the new one gets index 3, the end.
    const int row = queue.GetItemCount();
    queue.InsertOrderRow(row, order);
    queue.UpdateItem(row);
}

} // namespace

void MoveOrderToQueue(ISkedraSession& session, const COrderRecord& order)
{
    // Find works on a copy because it may fill in the record it is given.
    COrderRecord listed = order;
    if (!session.QueueOrders().Find(listed)) session.QueueOrders().AddTail(order);
    session.BoardOrders().Remove(order);
    if (!QueueListsOrder(session.Queue(), order.orno)) AppendRow(session.Queue(), order);
    session.Board().RemoveOrderBars(order.orno);
}

void ListActivityInQueue(ISkedraSession& session, CActivityRecord activity)
{
    // Queue elements stand for the activity, not one engineer's line.
    activity.asln = 0;
    CActivityRecord listed = activity;
    if (!session.QueueActivities().Find(listed)) session.QueueActivities().AddTail(activity);
    IQueueRows& queue = session.Queue();
    if (!queue.IsActivityListed(0, activity)) {
        const int row = queue.GetItemCount();
        queue.InsertActivityRow(row, activity);
        queue.UpdateItem(row);
    }
}

void TakeActivityOffBoard(ISkedraSession& session, const CActivityRecord& activity, const std::string& engineer)
{
    session.BoardActivities().Remove(activity);
    session.Board().RemoveActivityBarOfEngineer(activity, engineer);
}

void MoveOrderActivitiesToQueue(ISkedraSession& session, const std::string& orno)
{
    CDataAccess* data = session.Data();
    // The removed bars' keys drive the loop, so a bar leaves even when its activity cannot be
    // queued.
    for (const CActivityRecord& key : session.Board().RemoveOrderBars(orno)) {
        session.BoardActivities().Remove(key);
        if (!data || key.acln <= 0) continue;
        CActivityRecord activity;
        activity.orno = key.orno;
        activity.acln = key.acln;
        // An activity that fails to load is not listed.
        if (data->LoadStoredActivity(&activity)) ListActivityInQueue(session, activity);
    }
}
