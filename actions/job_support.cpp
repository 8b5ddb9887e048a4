/*
 * Brings the database in line with the ERP for one order and reads orders, activities and
 * assignment lines back for the assistant's jobs. RefreshFromErp comes first, and a job reads back
 * only when it returned true. The read-backs fill the caller's record in place and report by their
 * return value whether the row was found.
 */
#include "actions/job_support.h"

#include "actions/replan.h"
#include "commands/session.h"
#include "data/data_access.h"
#include "data/write_messages.h"
#include "platform/ui/message_helpers.h"
#include "platform/ui/user_interface.h"

#include <cstdint>

void RegisterJobStrings()
{
    static const bool once = [] {
        strings::RegisterMissing(
            {{IDS_JOB_UPDATING, "Updating..."},
             {IDS_JOB_UPDATING_DATA, "Updating Data..."},
             {IDS_JOB_UPDATING_SCREEN, "Updating Screen..."},
             {IDS_ENGINEER_NOT_SELECTED,
              "The Engineer selected by the QRO Service Skedra Assistant is not part of your current "
              "selection.\nThe result will not be visible on the screen."}});
        return true;
    }();
    (void)once;
}

COrderRecord OrderKey(const std::string& orno)
{
    COrderRecord order;
    order.orno = orno;
    return order;
}

bool RefreshFromErp(ISkedraSession& session, const COrderRecord& order, unsigned parts)
{
    if (!session.Data()) return false;
    return replan::FollowOrderHeld(session, order.orno, parts) == replan::EHeldFollow::kStored;
}

bool ReadFullOrder(CDataAccess& data, COrderRecord& order)
{
    if (!data.GetOrder(&order)) return false;
    data.LoadAssignedOrder(&order);
    return true;
}

bool ReadActivity(CDataAccess& data, const std::string& orno, int acln, CActivityRecord& activity)
{
    activity = CActivityRecord();
    activity.orno = orno;
    activity.acln = acln;
    // The count taken before the read tells two failures apart: 4 before and 5 after is a read
    // that broke, and the planner is told; 4 and 4 is a line that is not there, and only the
    // caller learns of it.
    const std::uint64_t errors = data.LoggedErrors();
    const bool read = data.LoadStoredActivity(&activity);
    activity.orno = orno;
    activity.acln = acln;
    if (!read && data.LoggedErrors() != errors) ShowMessageId(IDS_DATA_NOT_READ, ui::kExclamation, ui::kMbOk);
    return read;
}

bool ReadEngineerLine(CDataAccess& data, CActivityRecord& activity, const std::string& engineer)
{
    const bool found = data.GetEngineerAssignent(activity, engineer, &activity.asln) && activity.asln > 0;
    if (activity.asln > 0) data.LoadAssignmentLineFields(&activity);
    return found;
}
