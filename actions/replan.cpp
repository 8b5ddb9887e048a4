// After the ERP's yes: the database, the document's lists and the bar follow
// what the ERP answered.
#include "actions/replan.h"

#include "commands/board_edit.h"
#include "commands/session.h"
#include "data/data_access.h"
#include "data/write_messages.h"
#include "platform/ui/message_helpers.h"
#include "platform/ui/user_interface.h"

#include <functional>

namespace replan {

void ReportNotStored(ISkedraSession& host)
{
    if (CDataAccess* data = host.Data()) {
        data->ReportErpChangeNotStored();
        return;
    }
    ShowMessageId(IDS_ERP_CHANGE_NOT_IN_DATABASE, ui::kExclamation, ui::kMbOk);
}

namespace {

// The step's own rows (ownRows) and every answer of the ERP as one write
// group: the database never holds half of the step. The ERP was asked
// before the group, so a group run again after a lost connection writes the
// same answers. A failed write is told by the data layer; an answer the ERP
// could not give is told here, and the data layer's gate keeps it to once
// for the step.
void WriteStep(ISkedraSession& host, CDataAccess& data, bool answered, const SOrderFromErp& answers,
               const std::function<void()>& ownRows)
{
    data.WriteFollowingErp(" WriteFollowingErp: ", [&] {
        ownRows();
        data.Write(answers);
    });
    if (!answered) ReportNotStored(host);
}

} // namespace

void WriteOrderFollowingErp(ISkedraSession& host, const COrderRecord& order, bool engineerLines)
{
    CDataAccess* data = host.Data();
    if (!data) {
        ReportNotStored(host);
        return;
    }
    SOrderFromErp answers;
    const unsigned parts = kErpActivities | kErpAssignmentLines | (engineerLines ? kErpEngineerLines : 0u);
    const bool answered = host.AskErpForOrder(order, parts, answers);
    WriteStep(host, *data, answered, answers, [&] { data->Update(order); });
}

void WriteActivityFollowingErp(ISkedraSession& host, const CActivityRecord& activity, EActivityRows rows)
{
    CDataAccess* data = host.Data();
    if (!data) {
        ReportNotStored(host);
        return;
    }
    COrderRecord order;
    order.orno = activity.orno;
    SOrderFromErp answers;
    bool answered = false;
    if (rows == EActivityRows::kEngineers) {
        answered = host.AskErpForOrder(order, kErpOrderRow, answers);
        // The activity's own assignment line, written as the ERP's lines are.
        answers.assignmentLines.push_back(activity);
    } else {
        answered = host.AskErpForOrder(order, kErpOrderRow | kErpEngineerLines, answers);
    }
    WriteStep(host, *data, answered, answers, [&] { data->Update(activity); });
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

void BarFollowsErp(IBoardEdit& board, int bar, int oldRow) { board.RelayoutBarRows(oldRow, board.GetBarRow(bar)); }

} // namespace replan
