// One key as the database holds it (show_as_stored.h).
#include "actions/show_as_stored.h"

#include "commands/board_edit.h"
#include "commands/queue_rows.h"
#include "commands/session.h"
#include "data/data_access.h"
#include "records/convert.h"
#include "records/view_type.h"

#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

// An activity's key in the sets below: the order number without its blanks
// and the activity line.
std::string ActivityKey(const std::string& orno, int acln) { return Trim(orno) + '\n' + std::to_string(acln); }

// The lists key their entries by the number as the database pads it; a
// clipboard record's or an audit row's may come without the padding. The
// list's records are found through its index, order by order, and the rows
// by the queue's own look-up of every order at once: a refresh may bring
// many. Rows carry the order number in column 2 and the activity line in
// column 3.
void TakeOrdersOutOfQueue(ISkedraSession& session, const std::unordered_set<std::string>& ornos)
{
    if (ornos.empty()) return;
    COrderList& list = session.QueueOrders();
    for (const std::string& orno : ornos)
        for (const POSITION at : list.PositionsOfTrimmedKey(orno)) list.RemoveAt(at);
    IQueueRows& queue = session.Queue();
    const std::vector<int> rows = queue.RowsOfOrders(ornos);
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) queue.DeleteItem(*row);
}

void TakeActivitiesOutOfQueue(ISkedraSession& session, const std::unordered_set<std::string>& keys)
{
    if (keys.empty()) return;
    // The records and rows of the keys' orders first; only theirs say their line.
    std::unordered_set<std::string> ornos;
    for (const std::string& key : keys) ornos.insert(key.substr(0, key.find('\n')));
    CActivityList& list = session.QueueActivities();
    for (const std::string& orno : ornos)
        for (const POSITION at : list.PositionsOfTrimmedKey(orno))
            if (keys.count(ActivityKey(list.GetAt(at).orno, list.GetAt(at).acln))) list.RemoveAt(at);
    IQueueRows& queue = session.Queue();
    const std::vector<int> rows = queue.RowsOfOrders(ornos);
    for (auto row = rows.rbegin(); row != rows.rend(); ++row)
        if (keys.count(ActivityKey(queue.GetItemText(*row, 2), StrToInt(queue.GetItemText(*row, 3)))))
            queue.DeleteItem(*row);
}

void TakeOrderOutOfQueue(ISkedraSession& session, const std::string& orno)
{
    TakeOrdersOutOfQueue(session, {Trim(orno)});
}

void TakeActivityOutOfQueue(ISkedraSession& session, const CActivityRecord& key)
{
    TakeActivitiesOutOfQueue(session, {ActivityKey(key.orno, key.acln)});
}

} // namespace

namespace stale {

bool OrderShownOnBoard(int viewType, const COrderRecord& stored)
{
    if (viewType == kOrdersByConfiguration) return true;
    return !Trim(stored.emno).empty() && stored.ityn == 0 && stored.pstm.IsValid();
}

void ListInQueue(ISkedraSession& session, const COrderRecord& stored)
{
    COrderRecord listed = stored;
    if (session.QueueOrders().Find(listed)) return;
    session.AppendQueueOrder(stored);
}

void ListInQueue(ISkedraSession& session, const CActivityRecord& stored)
{
    CActivityList& list = session.QueueActivities();
    if (list.FindByKey(stored.orno, [&](const CActivityRecord& r) { return r.acln == stored.acln; }) != kNoPosition)
        return;
    list.AddTail(stored);
    IQueueRows& queue = session.Queue();
    queue.InsertActivityRow(-1, stored);
    queue.UpdateItem(queue.GetItemCount() - 1);
}

void ShowOrderAsStored(ISkedraSession& session, const std::string& orno)
{
    CDataAccess* data = session.Data();
    if (!data) return;
    // The board shows the database's order from here on: a step of this
    // planner's it did not store is no longer what the board holds.
    data->Holds().ForgetUnstoredStep(orno);
    std::vector<COrderRecord> one(1);
    one.front().orno = orno;
    std::size_t found = 0;
    const bool read = data->GetOrdersAsLoaded(one, &found) && found == 1;
    const COrderRecord& stored = one.front();
    const int v = session.ViewType();
    // The configuration view draws its orders planned or not; the engineer
    // view only the planned ones, the others are the queue's.
    const bool onBoard = read && OrderShownOnBoard(v, stored);
    COrderList shown;
    if (onBoard) shown.AddTail(stored);
    session.Board().ShowOrderKeysAsStored(BoardKey(orno), shown);
    if (v != kOrdersByEngineer) return;
    TakeOrderOutOfQueue(session, orno);
    if (read && !onBoard) ListInQueue(session, stored);
}

void ShowActivityAsStored(ISkedraSession& session, const std::string& orno, int acln)
{
    CDataAccess* data = session.Data();
    if (!data) return;
    CActivityRecord key;
    key.orno = orno;
    key.acln = acln;
    CActivityRecord activity = key;
    const bool read = data->LoadStoredActivity(&activity);
    const int v = session.ViewType();
    // An interrupted order's activities are the queue's, not the engineer
    // rows', as a load lists them.
    const bool interrupted = read && data->GetInterruptionFromOrder(orno) != 0;
    CActivityList lines;
    if (read && v == kActivitiesByObjects) {
        lines.AddTail(activity);
    } else if (read && !interrupted) {
        // The order's part of the lines once, and every line of the activity
        // in one read, whatever the number of engineers on the board; each
        // row shows its engineer's lines.
        CActivityRecord completed = activity;
        std::vector<CActivityRecord> stored;
        if (data->GetRemainingActyFields(&completed, 2) && data->LoadActivityAssignmentLines(completed, stored)) {
            std::unordered_map<std::string, std::vector<const CActivityRecord*>> byEngineer;
            for (const CActivityRecord& line : stored)
                if (line.asln > 0) byEngineer[TrimRight(line.emno)].push_back(&line);
            for (const CEngineerRecord& engineer : session.Engineers()) {
                const auto of = byEngineer.find(TrimRight(engineer.emno));
                if (of == byEngineer.end()) continue;
                for (const CActivityRecord* line : of->second) lines.AddTail(*line);
            }
        }
    }
    session.Board().ShowActivityKeysAsStored(BoardKey(orno, acln), lines);
    if (!IsActivityQueueView(v)) return;
    TakeActivityOutOfQueue(session, key);
    // Nobody's now, or its order interrupted: the queue's, as a load would
    // list it.
    if (!read) return;
    CActivityRecord anyLine = activity;
    if (data->LoadAssignmentLine(&anyLine) && !interrupted) return;
    activity.asln = 0;
    ListInQueue(session, activity);
}

// ---- Get Latest Data's keys -----------------------------------------------------------------

void ShowChangedOrdersAsStored(ISkedraSession& session, const CAuditList& changed,
                               const std::vector<COrderRecord>& stored)
{
    std::unordered_set<std::string> ornos;
    for (const CAuditEntry& entry : changed) ornos.insert(Trim(entry.orno));
    TakeOrdersOutOfQueue(session, ornos);
    const int v = session.ViewType();
    COrderList shown;
    for (const COrderRecord& order : stored) {
        if (CDataAccess* data = session.Data()) data->Holds().ForgetUnstoredStep(order.orno);
        if (OrderShownOnBoard(v, order))
            shown.AddTail(order);
        else
            ListInQueue(session, order);
    }
    session.Board().ShowOrderKeysAsStored(changed, shown);
}

// Rows taken out are not stamped again: the changes are others' and already
// audited, and a stamp would list them as changed to every other planner,
// and to this one at the next refresh.
void ShowChangedActivitiesAsStored(ISkedraSession& session, const CAuditList& changed, const CActivityList& stored,
                                   const std::vector<CActivityRecord>& queued)
{
    std::unordered_set<std::string> keys;
    for (const CAuditEntry& entry : changed) keys.insert(ActivityKey(entry.orno, entry.acln));
    TakeActivitiesOutOfQueue(session, keys);
    session.Board().ShowActivityKeysAsStored(changed, stored);
    // Activities by Objects shows every one on its board and has no queue.
    if (!IsActivityQueueView(session.ViewType())) return;
    for (const CActivityRecord& activity : queued) ListInQueue(session, activity);
}

CAuditList BoardKey(const std::string& orno, int acln)
{
    CAuditList key;
    key.Add({.action = "U", .acln = acln, .orno = orno});
    return key;
}

} // namespace stale
