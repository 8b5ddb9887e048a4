// One key as the database holds it (show_as_stored.h).
#include "actions/show_as_stored.h"

#include "commands/board_edit.h"
#include "commands/queue_rows.h"
#include "commands/session.h"
#include "data/data_access.h"
#include "records/convert.h"
#include "records/view_type.h"

#include <vector>

namespace {

// The lists key their entries by the number as the database pads it; a
// clipboard record's may come without the padding.
void TakeOrderOutOfQueue(ISkedraSession& session, const std::string& orno)
{
    COrderList& list = session.QueueOrders();
    std::vector<COrderRecord> listed;
    for (const COrderRecord& o : list)
        if (Trim(o.orno) == Trim(orno)) listed.push_back(o);
    for (const COrderRecord& o : listed) list.Remove(o);
    session.Queue().RemoveOrderRow(orno);
}

void TakeActivityOutOfQueue(ISkedraSession& session, const CActivityRecord& key)
{
    CActivityList& list = session.QueueActivities();
    for (POSITION pos = list.GetHeadPosition(); pos != kNoPosition;) {
        const POSITION at = pos;
        pos = list.NextOf(pos);
        const CActivityRecord& a = list.GetAt(at);
        if (a.acln == key.acln && Trim(a.orno) == Trim(key.orno)) list.RemoveAt(at);
    }
    session.Queue().RemoveActivityRow(key);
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
    COrderRecord stored;
    stored.orno = orno;
    const bool read = data->GetOrder(&stored);
    const int v = session.ViewType();
    // The configuration view draws its orders planned or not; the engineer
    // view only the planned ones, the others are the queue's.
    const bool onBoard = read && OrderShownOnBoard(v, stored);
    COrderList shown;
    if (onBoard) shown.AddTail(stored);
    session.Board().ShowOrderBarsAsStored(orno, shown);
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
    const bool read = data->LoadActivity(&activity);
    const int v = session.ViewType();
    // An interrupted order's activities are the queue's, not the engineer
    // rows', as a load lists them.
    const bool interrupted = read && data->GetInterruptionFromOrder(orno) != 0;
    CActivityList lines;
    if (read && v == kActivitiesByObjects) {
        lines.AddTail(activity);
    } else if (read && !interrupted) {
        for (const CEngineerRecord& engineer : session.Engineers()) {
            int asln = 0;
            if (!data->GetEngineerAssignent(activity, engineer.emno, &asln) || asln <= 0) continue;
            CActivityRecord line = activity;
            line.asln = asln;
            if (data->GetRemainingActyFields(&line, 1)) lines.AddTail(line);
        }
    }
    session.Board().ShowActivityBarsAsStored(key, lines);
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

} // namespace stale
