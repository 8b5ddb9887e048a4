/*
 * Feeds the queue view from plain fields and logs its requests in vectors and counters that a test
 * reads afterwards. A test puts settings and records on the host first, then calls Load, which
 * builds the columns and rows for one view type, and checks the rows through Column or the view
 * itself. Settings changed later need another Load or an explicit recolouring call before the rows
 * are checked. Time moves only when a test changes the now field, so spans in hours and minutes
 * come out the same on each run.
 */
#pragma once
// A document and main window behind the queue view: lists, settings and
// colours the test sets, a fixed "now", and a record of what the view asked.
#include "queue/list_ctrl_view.h"
#include "queue/queue_host.h"
#include "records/convert.h"
#include "res/command_ids.h"
#include "support/planning_actions.h"

#include <QApplication>
#include <QHeaderView>
#include "queue/queue_list_ctrl.h"
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

class CQueueFixtureHost : public IQueueHost {
public:
    const CUserSettings& Settings() const override { return settings; }
    COrderList& QueueOrders() override { return orders; }
    CActivityList& QueueActivities() override { return activities; }
    int ErpVersion() const override { return erpVersion; }
    int PlanningMethod() const override { return planningMethod; }
    int MaxInterruptionHours() const override { return maxInterruptionHours; }
    std::string DurationUnit() override { return unit; }
    int GetPriorityColor(const CDateTime& date, double& hours) override
    {
        // Measured forward from now, so a date already past gives 0 hours and the urgent colour.
        return GetPriorityColorForSpan(date, now, hours);
    }
    int GetPriorityColorForSpan(const CDateTime& later, const CDateTime& earlier, double& hours) override
    {
        // -1 means no colour. The caller's hours stay as they were, because there is no span to
        // report.
        if (!later.IsValid() || !earlier.IsValid()) return -1;
        // Value counts days, so the difference times 24 is hours: 90 minutes is 0.0625 days, or
        // 1.5. A span that runs backwards counts as 0. The hours are set even when the result
        // below is -1, as for 72 hours.
        hours = later > earlier ? (later.Value() - earlier.Value()) * 24.0 : 0.0;
        return hours < 48.0 ? kUrgent : -1;
    }
    int GetServiceTypeColor(const std::string& serviceType) override
    {
        return serviceType == "INST" ? kInstallation : -1;
    }
    bool GetOrders(std::vector<COrderRecord>& orders) override
    {
        // Counts calls, not orders, so a test can tell one read for many rows from a read for each
        // row. Orders without a match are left as passed, and the call still succeeds.
        ++databaseReads;
        for (COrderRecord& order : orders)
            for (const COrderRecord& o : databaseOrders)
                if (o.orno == order.orno) order = o;
        return true;
    }
    std::vector<std::string> FilterNames() const override { return filters; }
    int CurrentFilter() const override { return currentFilter; }
    int ViewType() const override { return viewType; }
    // busyCalls only grows, while busy returns to 0 once each begin has had its end.
    void BeginBusy() override { ++busy, ++busyCalls; }
    void EndBusy() override { --busy; }
    bool FlashingActive() const override { return flashingActive; }
    bool BoardShown() const override { return boardShown; }
    bool QueueShown() const override { return queueShown; }
    CDateTime Now() const override { return now; }
    bool ClipboardOffers(const std::string& format) const override { return clipboard.count(format) > 0; }
    QAction* PlanningAction(int commandId) override { return planning.Action(commandId); }
    void RunFrameCommand(int id) override { commands.push_back(id); }
    // Stored negated, so that a test can tell this call from RunFrameCommand with the same id.
    void ActivitiesByOrder() override { commands.push_back(-ID_VIEW_ACTIVITIES_BY_ORDER); }
    void ScheduleNewEngineer(const std::string& orno, int acln) override { scheduled.emplace_back(orno, acln); }

    static constexpr int kUrgent = 0x0000FF;
    static constexpr int kInstallation = 0x00FF00;

    CUserSettings settings;
    COrderList orders;
    CActivityList activities;
    std::vector<COrderRecord> databaseOrders;
    int erpVersion = 5;
    int planningMethod = 10;
    int maxInterruptionHours = 0;
    std::string unit = "h";
    std::vector<std::string> filters;
    int currentFilter = -1;
    int viewType = 0;
    int busy = 0;
    int busyCalls = 0;
    int databaseReads = 0;
    bool flashingActive = false;
    bool boardShown = true;
    bool queueShown = true;
    CDateTime now = CDateTime(2026, 6, 15, 12, 0, 0);
    std::set<std::string> clipboard;
    std::vector<int> actions;
    std::vector<int> commands;
    // The keys Schedule New Engineer was given, in order.
    std::vector<std::pair<std::string, int>> scheduled;
    // The main window's planning commands: each records its action code in actions.
    CPlanningActions planning{[this](unsigned code) { actions.push_back(static_cast<int>(code)); }};
};

inline CDateTime MinutesFrom(const CDateTime& date, double minutes)
{
    // 1440 minutes make one day, the unit of Value. Negative minutes give a time before the date.
    return CDateTime(date.Value() + minutes / 1440.0, EDateStatus::Valid);
}

inline COrderRecord Order(const std::string& orno, int status, const CDateTime& start = CDateTime::Invalid())
{
    COrderRecord order;
    order.orno = orno;
    order.osta = status;
    order.pstm = start;
    return order;
}

inline CActivityRecord Activity(const std::string& orno, int line, int status,
                                const CDateTime& start = CDateTime::Invalid())
{
    CActivityRecord activity;
    activity.orno = orno;
    activity.acln = line;
    activity.asta = status;
    activity.pstm = start;
    return activity;
}

// A view over the fixture, set up for a view type as the main window's view
// load does it: column table, columns, fill.
class QueueTest : public ::testing::Test {
protected:
    void Load(int viewType)
    {
        // The host must report the new view type before the view is set up. Type 0 lists orders
        // and the other types list activities. A second call refills the view from the lists as
        // they are by then.
        host.viewType = viewType;
        view->SetupColumns(viewType);
        if (viewType == 0) {
            view->SetupOrderColumns();
            view->ClearCommandFlags();
            view->TrimImageList();
            view->FillOrders();
        } else {
            view->SetupActivityColumns();
            view->ClearCommandFlags();
            view->TrimImageList();
            view->FillActivities();
        }
    }
    std::vector<std::string> Column(int column) const
    {
        std::vector<std::string> texts;
        for (int row = 0; row < view->GetItemCount(); ++row) texts.push_back(view->GetItemText(row, column));
        return texts;
    }
    void SelectRow(int row)
    {
        view->List()->SelectRow(row);
    }

    // Declared before the view that holds on to it: members are destroyed in reverse order, so the
    // host outlives the view.
    CQueueFixtureHost host;
    std::unique_ptr<CListCtrlView> view = std::make_unique<CListCtrlView>(host);
};
