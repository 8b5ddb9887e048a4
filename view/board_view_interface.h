#pragma once
// IBoardView: what the main window asks of the board view (view loads,
// timescales, calendars, flashing, refresh, display options, selection).
// CSkedraView implements it; tests of the main window put recorders in its
// place.
#include "view/placing.h"
#include "commands/allowed_actions.h"
#include "records/activity_list.h"
#include "records/datetime.h"
#include "records/engineer.h"
#include "records/order_list.h"
#include "records/planned_activity.h"

#include <string>
#include <vector>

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
    // The actions the selected bar allows (the update state of the planning
    // commands while the board is the active pane); none by default.
    virtual SAllowedActions AllowedActions() const { return {}; }

    // Paste of a record made on the board: onto the engineer row last
    // clicked (orders of view type 0, cut activities of view types 2 and 6),
    // or onto the board in the configuration, object and planned views.
    virtual void PasteRecordToEngineer(const CClipboardRecord& /*record*/) {}
    virtual void PasteRecord(const CClipboardRecord& /*record*/) {}

    // ---- Cut, Copy and taking work off an engineer ---------------------------------
    // Fills the item members of a record made from the selected bar (its
    // order, activity or planned activity and the engineer of its row); no
    // selected bar leaves the record as it is.
    virtual void FillClipboardRecord(CClipboardRecord& /*record*/) {}
    // The order (view type 0) or activity (2, 6) of the selected bar and the
    // engineer of its row; false when no bar is selected.
    virtual bool GetSelectedOrder(COrderRecord& /*order*/, std::string& /*rowEngineer*/) { return false; }
    virtual bool GetSelectedActivity(CActivityRecord& /*activity*/, std::string& /*rowEngineer*/) { return false; }
    // The order's bar in the first row of the engineer; true when one went.
    virtual bool RemoveOrderBarOfEngineer(const std::string& /*orno*/, const std::string& /*engineer*/)
    {
        return false;
    }
    // The activity assignment's bar (order, line and assignment line) in
    // the first row of the engineer; true when one went.
    virtual bool RemoveActivityBarOfEngineer(const CActivityRecord& /*activity*/, const std::string& /*engineer*/)
    {
        return false;
    }
    // Every bar of the order; the keys of the bars that went (order number,
    // activity line and assignment line in the activity views).
    virtual std::vector<CActivityRecord> RemoveOrderBars(const std::string& /*orno*/) { return {}; }
    // Every paste ends the board's offer of Cut until a bar is picked again.
    virtual void ClearCutFlag() {}
    // ---- the ERP screens of the selected bar (the Start commands) ------------------
    // The selected bar read back as the view type's record; false when no bar
    // is selected. Of an activity or planned-activity bar, GetSelectedOrder
    // gives the order number only (the caller completes the record).
    virtual bool GetSelectedOrder(COrderRecord& /*order*/) { return false; }
    virtual bool GetSelectedActivity(CActivityRecord& /*activity*/) { return false; }
    virtual bool GetSelectedPlannedActivity(CPlannedActivityRecord& /*planned*/) { return false; }
    // The selected bar redrawn from the record as the ERP now holds it.
    virtual void UpdateSelectedOrderBar(const COrderRecord& /*order*/) {}
    virtual void UpdateSelectedActivityBar(const CActivityRecord& /*activity*/) {}
    virtual void UpdateSelectedPlannedActivityBar(const CPlannedActivityRecord& /*planned*/) {}
    // A bar for the order in its engineer's row, drawn; false when the
    // engineer has no row on this board.
    virtual bool AddOrderBarToEngineerRow(const COrderRecord& /*order*/) { return false; }
    // ---- what the planning actions ask of the board -------------------------------
    // The defaults answer as an empty board does.
    virtual int SelectedBar() const { return -1; }
    // The record of a bar as the board's lists hold it, with the bar's times.
    virtual void GetOrderBar(int /*bar*/, COrderRecord& /*order*/) {}
    virtual void GetActivityBar(int /*bar*/, CActivityRecord& /*activity*/) {}
    virtual int GetBarRow(int /*bar*/) const { return -1; }
    // The engineer of a row of the engineer views (an empty code elsewhere).
    virtual CEngineerRecord GetEngineerRow(int /*row*/) const { return {}; }
    // -1 when the engineer has no row.
    virtual int FindEngineerRow(const std::string& /*emno*/) const { return -1; }
    // The bar of the activity's line in the row, -1 when none.
    virtual int FindActivityBarInRow(const CActivityRecord& /*activity*/, int /*row*/) const { return -1; }
    // The other bars of the bar's order; with sameActivity only those of its
    // activity line (one per engineer of the activity).
    virtual std::vector<int> OtherBarsOf(int /*bar*/, bool /*sameActivity*/) { return {}; }
    virtual void AddOrderBarToRow(const COrderRecord& /*order*/, int /*row*/) {}
    // A bar for the activity in the row, at the activity's own planned times.
    virtual void AddActivityBarToRow(const CActivityRecord& /*activity*/, int /*row*/) {}
    // Repaint a bar (times, colours, symbols) from a changed record.
    virtual void UpdateOrderBar(int /*bar*/, const COrderRecord& /*order*/) {}
    virtual void UpdateActivityBar(int /*bar*/, const CActivityRecord& /*activity*/) {}
    virtual void StopFlashing(int /*bar*/) {}
    // The selected bar's allowed actions read again from its changed record.
    virtual void UpdateActionStates() {}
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
    // ---- the board's own commands on the main menu ---------------------------------
    // Start/Skills: the ERP's skills screen of the selected engineer row.
    virtual void OnSkills() {}
};
