#pragma once
// What the main window asks of the document's loads and its timers. The
// board view implements IBoardView (view/board_view_interface.h), the
// queue view IQueueView (queue/queue_view_interface.h); the document's side
// is CDocViewData. Tests put recorders in their place.
#include "view/board_view_interface.h"
#include "queue/queue_view_interface.h"
#include "records/datetime.h"
#include "records/activity_list.h"
#include "records/activity_record.h"
#include "records/order_list.h"
#include "records/order_record.h"
#include "records/user_settings.h"

#include <string>
#include <vector>

class QWidget;

// The document's loads and reads that a view load runs.
class IViewData {
public:
    virtual ~IViewData() = default;
    virtual void LoadOrdersByEngineer() = 0;
    virtual void LoadOrdersByConfiguration() = 0;
    virtual void LoadActivitiesByEngineer(int viewType, const COrderRecord& order) = 0;
    virtual void LoadActivitiesByObjects() = 0;
    virtual void LoadPlannedActivitiesByConfiguration() = 0;
    virtual void LoadPlannedActivitiesByObjects() = 0;
    virtual void LoadConfigurations() = 0;
    // An engineer view's queue list, read alongside the board fill, is in
    // place before the queue is filled.
    virtual void TakeQueueList() = 0;
    // The queue's list alone, for the queue's Refresh.
    virtual void ReloadQueueOrders() = 0;
    virtual void ReloadQueueActivities(int viewType, const COrderRecord& order) = 0;
    // The order as the database holds it now; false when there is none.
    virtual bool GetOrder(COrderRecord& order) = 0;
    virtual std::vector<std::string> ServiceCentersOfEngineers(const std::string& orno) = 0;
    virtual bool UpdateSettings(const CUserSettings& settings) = 0;
};

// The frame's clock for its timers: the GUI's timers in the program, a
// clock the test moves by hand.
class ITimerClock {
public:
    virtual ~ITimerClock() = default;
    virtual void SetTimer(unsigned id, int periodMs) = 0;
    virtual void KillTimer(unsigned id) = 0;
};
