// After the ERP's yes: the database, the document's lists and the bar follow
// what the ERP answered.
#include "actions/replan.h"

#include "commands/board_edit.h"
#include "commands/session.h"
#include "data/data_access.h"
#include "data/write_messages.h"
#include "platform/ui/message_helpers.h"
#include "platform/ui/user_interface.h"

namespace replan {

void ReportNotStored(ISkedraSession& host)
{
    if (CDataAccess* data = host.Data()) {
        data->ReportErpChangeNotStored();
        return;
    }
    ShowMessageId(IDS_ERP_CHANGE_NOT_IN_DATABASE, ui::kExclamation, ui::kMbOk);
}

void WriteOrderFollowingErp(ISkedraSession& host, const COrderRecord& order, bool engineerLines)
{
    CDataAccess* data = host.Data();
    if (!data) {
        ReportNotStored(host);
        return;
    }
    // The data layer tells the planner of a failed write itself; a refresh
    // the ERP could not answer is told here.
    data->Update(order);
    bool asked = host.UpdateActivitiesFromErp(order);
    asked = host.UpdateAssignmentsFromErp(order) && asked;
    if (engineerLines) asked = host.UpdateEngineerAssignmentsFromErp(order) && asked;
    if (!asked) ReportNotStored(host);
}

void WriteActivityFollowingErp(ISkedraSession& host, const CActivityRecord& activity, EActivityRows rows)
{
    CDataAccess* data = host.Data();
    if (!data) {
        ReportNotStored(host);
        return;
    }
    data->Update(activity);
    COrderRecord order;
    order.orno = activity.orno;
    bool asked = host.UpdateOrderFromErp(order);
    if (rows == EActivityRows::kEngineers)
        data->GetAndUpdateAssignments(activity);
    else
        asked = host.UpdateEngineerAssignmentsFromErp(order) && asked;
    if (!asked) ReportNotStored(host);
}

void WritePlannedFollowingErp(ISkedraSession& host, const CPlannedActivityRecord& planned)
{
    CDataAccess* data = host.Data();
    // A planned activity whose row is gone cannot follow either.
    if (!data || !data->Update(planned)) ReportNotStored(host);
}

bool ListFollowsErp(COrderList& list, const COrderRecord& key, const COrderRecord& refreshed, bool addWhenAbsent)
{
    COrderRecord found = key;
    if (list.Find(found)) return list.Replace(key.orno, refreshed);
    if (!addWhenAbsent) return false;
    list.Add(refreshed);
    return true;
}

bool ListFollowsErp(CActivityList& list, const CActivityRecord& key, const CActivityRecord& refreshed, bool exact,
                    bool addWhenAbsent)
{
    CActivityRecord found = key;
    if (exact ? list.FindExact(found) : list.Find(found)) return list.Replace(found, refreshed);
    if (!addWhenAbsent) return false;
    list.Add(refreshed);
    return true;
}

bool ListFollowsErp(CPlannedActivityList& list, const CPlannedActivityRecord& key,
                    const CPlannedActivityRecord& refreshed, bool addWhenAbsent)
{
    CPlannedActivityRecord found = key;
    if (list.Find(found)) return list.Replace(key, refreshed);
    if (!addWhenAbsent) return false;
    list.Add(refreshed);
    return true;
}

void BarFollowsErp(IBoardEdit& board, int bar, int oldRow, bool withBlocks)
{
    board.RelayoutMovedRows(oldRow, board.GetBarRow(bar), bar, withBlocks);
}

} // namespace replan
