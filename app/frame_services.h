#pragma once
// What the main window asks of the board view, the queue view and the
// document's loads. The board view implements the first, the queue view
// IQueueView (queue/queue_view_interface.h); the document's side is
// CDocViewData. Tests put recorders in their place.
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

class IBoardView {
public:
    virtual ~IBoardView() = default;
    virtual QWidget* Widget() = 0;

    // Column layout of the view type (empties the board), then its fill.
    virtual void SetupColumns(int viewType) = 0;
    virtual void Fill(int viewType) = 0;
    virtual void ResetSelection() = 0;
    virtual void SetupTimescale(int timescale) = 0;
    virtual void RefreshCalendarWindow() = 0;
    // The first visible date-time of the timescale.
    virtual CDateTime GetScaleStart() = 0;

    virtual void UpdateFlashing(int viewType) = 0;
    virtual void FlashTick() = 0;
    virtual void StopAllFlashing() = 0;

    // Reload Calendar: the blocks go, the window length follows the
    // timescale, and the calendars are drawn for the document's window.
    virtual void ClearTimeBlocks() = 0;
    virtual void UpdateCalendarDays() = 0;
    virtual void LoadCalendars() = 0;
    // Get Latest Data: the bars of the document's audit keys come off, the
    // records read again go back on.
    virtual void ApplyChangedRecords(int viewType) = 0;
    virtual void AddChangedOrders(const COrderList& orders, int viewType) = 0;
    virtual void AddChangedActivities(const CActivityList& activities, int viewType) = 0;
    // Display options.
    virtual void RecolorAllBars(int viewType) = 0;
    virtual void ShowOrderProgress() = 0;
    virtual void ShowActivityProgress() = 0;
    virtual void RelayoutRows() = 0;

    virtual bool IsActive() const = 0;
    virtual bool HasSelectedBar() const = 0;
    // The order of the selected bar (its activity's or planned activity's
    // order in those views); false when no bar is selected.
    virtual bool GetSelectedOrderNumber(std::string& orno) = 0;
};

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
