// Get Latest Data (latest_data.h): the run reads, top to bottom, then shows.
#include "actions/latest_data.h"

#include "actions/action_strings.h"
#include "actions/show_as_stored.h"
#include "commands/session.h"
#include "data/data_access.h"
#include "platform/ui/message_helpers.h"
#include "platform/ui/user_interface.h"
#include "records/convert.h"
#include "records/view_type.h"

#include <string>
#include <vector>

namespace latest {

namespace {

// A full synchronisation since the last refresh: the changed keys do not
// tell the whole story. The planner is offered the reload unless the
// automatic refresh is on, which stays silent.
void OfferReload(ISkedraSession& session, const SLatestDataRun& run)
{
    RegisterActionStrings();
    if (!run.refreshTimerOn && ShowMessageId2(IDS_RELOAD_AFTER_FULL_SYNC, ui::kQuestion, ui::kMbYesNo) == ui::kIdYes)
        session.ReloadAllData();
}

void Say(const SLatestDataRun& run, int pane, int textId)
{
    if (run.status) run.status(pane, textId);
}

CDataAccess::SRefreshedView RefreshedView(ISkedraSession& session, const SLatestDataRun& run)
{
    return {session.ViewType(), run.configuration, run.workOrder};
}

// The record reads are bounded by the keys the run took off: a key another
// planner changes after the key read is neither taken off nor read now; its
// audit row lies after this run's start, so the next run takes it.
bool RefreshOrders(ISkedraSession& session, CDataAccess& data, const SLatestDataRun& run, const CAuditList& changed)
{
    // The statement chooses the orders as the view's loads do and reads each
    // as the queue's load reads it, so a queue row carries what a reload's
    // carries.
    COrderList latest;
    if (!data.GetLatestOrders(&latest, changed, run.settings, run.previousRefresh,
                              EngineerCodeList(session.Engineers()), RefreshedView(session, run)))
        return false;
    std::vector<COrderRecord> stored;
    stored.reserve(latest.GetCount());
    for (const COrderRecord& order : latest) stored.push_back(order);

    // Everything is read: now the view changes.
    stale::ShowChangedOrdersAsStored(session, changed, stored);
    return true;
}

bool RefreshActivities(ISkedraSession& session, CDataAccess& data, const SLatestDataRun& run, const CAuditList& changed)
{
    // The statement chooses the activities as the view's loads do, on either
    // database. An activity nobody plans now, or whose order is interrupted,
    // is the queue's as well.
    CActivityList latest;
    std::vector<bool> ofInterruptedOrder;
    if (!data.GetLatestActivities(&latest, changed, run.settings, run.previousRefresh,
                                  EngineerCodeList(session.Engineers()), RefreshedView(session, run),
                                  &ofInterruptedOrder))
        return false;
    std::vector<CActivityRecord> queued;
    if (IsActivityQueueView(session.ViewType())) {
        std::size_t row = 0;
        for (const CActivityRecord& activity : latest) {
            const bool interrupted = ofInterruptedOrder[row++];
            if (Trim(activity.emno).empty() || interrupted) queued.push_back(activity);
        }
    }

    // Everything is read: now the view changes.
    stale::ShowChangedActivitiesAsStored(session, changed, latest, queued);
    return true;
}

} // namespace

bool GetLatestData(ISkedraSession& session, const SLatestDataRun& run)
{
    CDataAccess* data = session.Data();
    const int view = session.ViewType();
    const bool orders = IsOrderView(view);
    if (!data || !(orders || IsActivityView(view))) return false;

    // A synchronisation log that cannot be read ends the run before
    // anything is said: the logged read failure says why.
    CAuditList changed;
    const CDataAccess::EChangedData read = data->GetChangedData(orders, run.previousRefresh, &changed);
    if (read == CDataAccess::EChangedData::kCheckFailed) return false;
    if (read == CDataAccess::EChangedData::kFullSynchronisation) {
        OfferReload(session, run);
        return true;
    }
    RegisterActionStrings();
    Say(run, 2, IDS_GETTING_LATEST_DATA);
    Say(run, 0, IDS_STATUS_BLANK);
    if (read == CDataAccess::EChangedData::kListFailed) return false;
    if (changed.IsEmpty()) {
        Say(run, 0, IDS_NO_CHANGED_DATA);
        return true;
    }
    return orders ? RefreshOrders(session, *data, run, changed) : RefreshActivities(session, *data, run, changed);
}

std::string EngineerCodeList(const CEngineerList& engineers)
{
    std::string list;
    for (const CEngineerRecord& engineer : engineers) list += "'" + EscapeSql(TrimRight(engineer.emno)) + "',";
    if (!list.empty()) list.pop_back();
    return list;
}

} // namespace latest
