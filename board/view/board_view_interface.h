#pragma once
// IBoardView: what the main window asks of the board view (view loads,
// timescales, calendars, flashing, refresh, display options, selection).
// CSkedraView implements it; tests of the main window put recorders in its
// place.
#include "board/view/placing.h"
#include "records/activity_list.h"
#include "records/datetime.h"
#include "records/order_list.h"

#include <string>

class CClipboardRecord;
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

    // Find's go-to: the item's keys as texts by view type; true when one of
    // its bars was found and selected.
    virtual bool GoToItem(const std::string& /*first*/, const std::string& /*second*/, const std::string& /*third*/)
    {
        return false;
    }
    // Whether the selected bar allows the action (the update state of the
    // Actions commands while the board is the active pane).
    virtual bool IsActionAllowed(unsigned /*code*/) const { return false; }

    // Paste of a record made on the board: onto the engineer row last
    // clicked (orders of view type 0, cut activities of view types 2 and 6),
    // or onto the board in the configuration, object and planned views.
    virtual void PasteRecordToEngineer(const CClipboardRecord& /*record*/) {}
    virtual void PasteRecord(const CClipboardRecord& /*record*/) {}

    // Placing work from the queue on an engineer row: the row last clicked
    // (-1 none), a row's engineer number without leading blanks, the time
    // under the last mouse-down point as a placing takes it (on Today
    // rounded down to the grid), and the placing itself, which asks, lets
    // the ERP decide and then brings the database, the lists, the board and
    // the queue in line.
    virtual int SelectedRow() const { return -1; }
    virtual std::string EngineerOfRow(int /*row*/) { return {}; }
    virtual CDateTime PasteTime() { return {}; }
    virtual EPlaceResult PlaceOrder(COrderRecord /*order*/, const SPlacing& /*placing*/)
    {
        return EPlaceResult::kDeclined;
    }
    virtual EPlaceResult PlaceActivity(CActivityRecord /*activity*/, const SPlacing& /*placing*/)
    {
        return EPlaceResult::kDeclined;
    }
};
