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

#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

namespace latest {

namespace {

// The full-synchronisation check of the view's tables (mode 1 the orders',
// 2 every table's).
constexpr int kOrderTables = 1;
constexpr int kEveryTable = 2;

// A full synchronisation since the last refresh: the changed keys do not
// tell the whole story. The planner is offered the reload unless the
// automatic refresh is on, which stays silent. A log that could not be read
// tells of no synchronisation either: the run ends there too, and the read
// failure says why.
bool FullSynchronisationSince(ISkedraSession& session, CDataAccess& data, const SLatestDataRun& run, int tables)
{
    const std::uint64_t errors = data.LoggedErrors();
    if (data.CheckLogTableForChangedData(tables, run.previousRefresh)) return false;
    if (data.LoggedErrors() != errors) return true;
    RegisterActionStrings();
    if (!run.refreshTimerOn && ShowMessageId2(IDS_RELOAD_AFTER_FULL_SYNC, ui::kQuestion, ui::kMbYesNo) == ui::kIdYes)
        session.ReloadAllData();
    return true;
}

void Say(const SLatestDataRun& run, int pane, int textId)
{
    if (run.status) run.status(pane, textId);
}

CDataAccess::SRefreshedView RefreshedView(ISkedraSession& session, const SLatestDataRun& run)
{
    return {session.ViewType(), run.configuration, run.workOrder};
}

// The record reads select by time, not by the keys: a key another planner
// changes between the key read and the record read is found by them too.
// Its bars were not taken off, so the run shows only the keys it took off;
// the later change's audit row lies after this run's start, so the next run
// takes that key off and shows it.
std::string OrderKey(const std::string& orno) { return Trim(orno); }
std::string ActivityKey(const std::string& orno, int acln) { return Trim(orno) + '\n' + std::to_string(acln); }

bool RefreshOrders(ISkedraSession& session, CDataAccess& data, const SLatestDataRun& run, const CAuditList& changed)
{
    // The statement chooses the orders as the view's loads do; each is then
    // read again as the queue's load reads it, so that a queue row carries
    // what a reload's carries (the record just read stands in where that
    // read fails).
    COrderList latest;
    if (!data.GetLatestOrders(&latest, changed, run.settings, run.previousRefresh,
                              EngineerCodeList(session.Engineers()), RefreshedView(session, run)))
        return false;
    std::unordered_set<std::string> takenOff;
    for (const CAuditEntry& entry : changed) takenOff.insert(OrderKey(entry.orno));
    std::vector<COrderRecord> stored;
    stored.reserve(latest.GetCount());
    for (const COrderRecord& order : latest)
        if (takenOff.count(OrderKey(order.orno))) stored.push_back(order);
    data.GetOrdersAsLoaded(stored);

    // Everything is read: now the view changes.
    stale::ShowChangedOrdersAsStored(session, changed, stored);
    return true;
}

bool RefreshActivities(ISkedraSession& session, CDataAccess& data, const SLatestDataRun& run, const CAuditList& changed)
{
    // The statement chooses the activities as the view's loads do, on either
    // database. An activity nobody plans now, or whose order is interrupted,
    // is the queue's as well.
    CActivityList found;
    std::vector<bool> foundInterrupted;
    if (!data.GetLatestActivities(&found, changed, run.settings, run.previousRefresh,
                                  EngineerCodeList(session.Engineers()), RefreshedView(session, run),
                                  &foundInterrupted))
        return false;
    std::unordered_set<std::string> takenOff;
    for (const CAuditEntry& entry : changed) takenOff.insert(ActivityKey(entry.orno, entry.acln));
    const bool queueView = IsActivityQueueView(session.ViewType());
    CActivityList latest;
    std::vector<CActivityRecord> queued;
    std::size_t row = 0;
    for (const CActivityRecord& activity : found) {
        const bool ofInterruptedOrder = row < foundInterrupted.size() && foundInterrupted[row];
        ++row;
        if (!takenOff.count(ActivityKey(activity.orno, activity.acln))) continue;
        latest.AddTail(activity);
        if (queueView && (Trim(activity.emno).empty() || ofInterruptedOrder)) queued.push_back(activity);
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

    const std::uint64_t errors = data->LoggedErrors();
    if (FullSynchronisationSince(session, *data, run, orders ? kOrderTables : kEveryTable))
        return data->LoggedErrors() == errors;
    RegisterActionStrings();
    Say(run, 2, IDS_GETTING_LATEST_DATA);
    Say(run, 0, IDS_STATUS_BLANK);

    CAuditList changed;
    const bool read = orders ? data->GetOrderAuditList(&changed, run.previousRefresh)
                             : data->GetActivityAuditList(&changed, run.previousRefresh);
    if (!read) return false;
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
