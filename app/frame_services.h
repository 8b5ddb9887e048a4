#pragma once
// What the main window asks of the board view, the queue view and the
// document's loads. The board and queue views implement the first two; the
// document's side is CDocViewData. Tests put recorders in their place.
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

class IQueueView {
public:
    virtual ~IQueueView() = default;
    virtual QWidget* Widget() = 0;

    // 0 order columns, any other value activity columns.
    virtual void SetupColumns(int listType) = 0;
    virtual void SetupOrderColumns() = 0;
    virtual void SetupActivityColumns() = 0;
    virtual void ClearCommandFlags() = 0;
    // Cuts the row image list back to its four fixed images.
    virtual void TrimImageList() = 0;
    virtual void FillOrders() = 0;
    virtual void FillActivities() = 0;

    virtual void UpdateFlashRows(int viewType) = 0;
    virtual void FlashTick() = 0;
    virtual void ClearHighlight() = 0;

    virtual bool IsActive() const = 0;
    virtual bool HasSelectedRow() const = 0;
    // The order number in column 2 of the first selected row.
    virtual bool GetSelectedOrderNumber(std::string& orno) = 0;

    // Rows, for the incremental refresh and the option commands. Rows carry
    // the order number in column 2 and the activity line in column 3.
    virtual int GetItemCount() const = 0;
    virtual std::string GetItemText(int row, int column) const = 0;
    virtual void DeleteItem(int row) = 0;
    // index -1 appends.
    virtual void InsertOrderRow(int index, COrderRecord order) = 0;
    virtual void InsertActivityRow(int index, CActivityRecord activity) = 0;
    virtual void UpdateItem(int row) = 0;
    virtual void SortFromSettings() = 0;
    // Colour column title and every row's colour by the settings' procedure.
    virtual void ApplyColorProcedure(int viewType) = 0;
    // The list's current column order as two-digit indices.
    virtual std::string GetOrderColumnOrder() = 0;
    virtual std::string GetActivityColumnOrder() = 0;
    // Applies saved filter (id - 59457) again.
    virtual void OnCascadingFilter(unsigned id) = 0;

    int m_bRefreshQueueOnly = 0;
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
