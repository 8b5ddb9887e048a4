#pragma once
// IBoardEdit: what the planning actions ask of the board: the selection read
// back as records, bars added, redrawn and removed, and the placing of work
// on an engineer row. The board view implements it over its widget; the
// actions see no widget, so they stay Qt-free and testable on a recorder.
// No method has a default: an answer such as "no overlap" or "no bar" is a
// claim about the board, so each board gives its own (the tests' is
// tests/support/recording_board.h).
#include "commands/placing.h"
#include "records/activity_list.h"
#include "records/audit.h"
#include "records/configuration.h"
#include "records/datetime.h"
#include "records/engineer.h"
#include "records/order_list.h"
#include "records/planned_activity.h"

#include <string>
#include <vector>

class CClipboardRecord;

class IBoardEdit {
public:
    virtual ~IBoardEdit() = default;

    // ---- Cut, Copy and taking work off an engineer ---------------------------------
    // Fills the item members of a record made from the selected bar (its
    // order, activity or planned activity and the engineer of its row); no
    // selected bar leaves the record as it is.
    virtual void FillClipboardRecord(CClipboardRecord& record) = 0;
    // The order (view type 0) or activity (2, 6) of the selected bar and the
    // engineer of its row; false when no bar is selected.
    virtual bool GetSelectedOrderOnRow(COrderRecord& order, std::string& rowEngineer) = 0;
    virtual bool GetSelectedActivityOnRow(CActivityRecord& activity, std::string& rowEngineer) = 0;
    // The order's bar in the first row of the engineer; true when one went.
    virtual bool RemoveOrderBarOfEngineer(const std::string& orno, const std::string& engineer) = 0;
    // The activity assignment's bar (order, line and assignment line) in
    // the first row of the engineer; true when one went.
    virtual bool RemoveActivityBarOfEngineer(const CActivityRecord& activity, const std::string& engineer) = 0;
    // Every bar of the order; the keys of the bars that went (order number,
    // activity line and assignment line in the activity views).
    virtual std::vector<CActivityRecord> RemoveOrderBars(const std::string& orno) = 0;
    // Every paste ends the board's offer of Cut until a bar is picked again.
    virtual void ClearCutFlag() = 0;
    // ---- the ERP screens of the selected bar (the Start commands) ------------------
    // The selected bar read back as the view type's record; false when no bar
    // is selected. Of an activity or planned-activity bar, GetSelectedOrder
    // gives the order number only (the caller completes the record).
    virtual bool GetSelectedOrder(COrderRecord& order) = 0;
    virtual bool GetSelectedActivity(CActivityRecord& activity) = 0;
    virtual bool GetSelectedPlannedActivity(CPlannedActivityRecord& planned) = 0;
    // The selected bar redrawn from the record as the ERP now holds it.
    virtual void UpdateSelectedOrderBar(const COrderRecord& order) = 0;
    virtual void UpdateSelectedActivityBar(const CActivityRecord& activity) = 0;
    virtual void UpdateSelectedPlannedActivityBar(const CPlannedActivityRecord& planned) = 0;
    // A bar for the order in its engineer's row, drawn; false when the
    // engineer has no row on this board.
    virtual bool AddOrderBarToEngineerRow(const COrderRecord& order) = 0;
    // ---- what the planning actions ask of the board -------------------------------
    virtual int SelectedBar() const = 0;
    // The record of a bar as the board's lists hold it, with the bar's times.
    virtual void GetOrderBar(int bar, COrderRecord& order) = 0;
    virtual void GetActivityBar(int bar, CActivityRecord& activity) = 0;
    virtual int GetBarRow(int bar) const = 0;
    // The engineer of a row of the engineer views (an empty code elsewhere).
    virtual CEngineerRecord GetEngineerRow(int row) const = 0;
    // -1 when the engineer has no row.
    virtual int FindEngineerRow(const std::string& emno) const = 0;
    // The bar of the activity's line in the row, -1 when none.
    virtual int FindActivityBarInRow(const CActivityRecord& activity, int row) const = 0;
    // The other bars of the bar's order; with sameActivity only those of its
    // activity line (one per engineer of the activity).
    virtual std::vector<int> OtherBarsOf(int bar, bool sameActivity) = 0;
    virtual void AddOrderBarToRow(const COrderRecord& order, int row) = 0;
    // A bar for the activity in the row, at the activity's own planned times.
    virtual void AddActivityBarToRow(const CActivityRecord& activity, int row) = 0;
    // Repaint a bar (times, colours, symbols) from a changed record.
    virtual void UpdateOrderBar(int bar, const COrderRecord& order) = 0;
    virtual void UpdateActivityBar(int bar, const CActivityRecord& activity) = 0;
    virtual void StopFlashing(int bar) = 0;
    // The selected bar's allowed actions read again from its changed record.
    virtual void UpdateActionStates() = 0;
    // Placing work from the queue on an engineer row: the row last clicked
    // (-1 none), a row's engineer number without leading blanks, and the
    // time under the last mouse-down point as a placing takes it (on Today
    // rounded down to the grid).
    virtual int SelectedRow() const = 0;
    virtual std::string EngineerOfRow(int row) = 0;
    virtual CDateTime PasteTime() = 0;
    // The one step by which bars follow what the database stores (a key a
    // road found changed or gone, actions/show_as_stored.h; Get Latest
    // Data's keys, many at a time; an order a read-back sent to the queue):
    // every bar of each key goes with its entries in the board's lists, and
    // the stored records of the keys are drawn where this view places them,
    // the lists taking them. A key is an order number in the order views;
    // an order number and an activity line in the activity views, every
    // assignment line of it (an entry's asln is not looked at). A selected
    // bar of a key moves to the key's new bar (on its row, else the first),
    // or is dropped when the key has none; another selected bar stays.
    virtual void ShowOrderKeysAsStored(const CAuditList& keys, const COrderList& stored) = 0;
    virtual void ShowActivityKeysAsStored(const CAuditList& keys, const CActivityList& stored) = 0;

    // ---- what the road of a moved bar asks of the board ------------------------------
    // The bar back at a place it had: row, then start, then finish.
    virtual void SetBarPlace(int bar, int row, const CDateTime& start, const CDateTime& finish) = 0;
    virtual void GetPlannedActivityBar(int bar, CPlannedActivityRecord& planned) = 0;
    virtual void UpdatePlannedActivityBar(int bar, const CPlannedActivityRecord& planned) = 0;
    // The rows of the configuration and object views, by their keys.
    virtual CConfigurationRecord GetConfigurationRow(int row) const = 0;
    virtual CObjectRecord GetObjectRow(int row) const = 0;
    // Where a record's planned times stand against its time window: 0 inside,
    // 1 a start before the earliest start, 2 a finish after the latest finish.
    virtual int OrderTimeWindow(const COrderRecord& order) const = 0;
    virtual int ActivityTimeWindow(const CActivityRecord& activity) const = 0;
    virtual int PlannedActivityTimeWindow(const CPlannedActivityRecord& planned) const = 0;
    // True, with the text that asks the planner, when the bar overlaps
    // another bar of its row.
    virtual bool CheckBarOverlap(int bar, std::string& message) const = 0;
    // The tracks of both rows laid out again, and their over-capacity blocks
    // computed again (one row when both are the same): after a bar moved,
    // was placed or left a row.
    virtual void RelayoutBarRows(int oldRow, int newRow) = 0;

    // ---- what the roads of placing ask of the board ---------------------------------
    virtual int RowCount() const = 0;
    // The time under the last mouse-down point as it was taken (a cut board
    // record moves there, not rounded to the grid).
    virtual CDateTime TargetTime() const = 0;
    // The planned-progress setting: actual times are then not sent as the
    // ones to keep.
    virtual bool PlannedProgress() const = 0;
    // The order's bar in the row, -1 when none.
    virtual int FindOrderBarInRow(const COrderRecord& order, int row) const = 0;
    // Whether the row already shows the item.
    virtual bool RowShowsOrder(int row, const COrderRecord& order) = 0;
    virtual bool RowShowsActivity(int row, const CActivityRecord& activity) = 0;
    // Takes a bar off the board before the ERP is asked, handing back its
    // row and its record as shown (an activity's with the bar's own times),
    // so that a refusal can put it back. The bars after it move down one
    // place: no selected bar is kept. False when there is no such bar.
    virtual bool TakeOffOrderBar(int bar, int& row, COrderRecord& shown) = 0;
    virtual bool TakeOffActivityBar(int bar, int& row, CActivityRecord& shown) = 0;
    // The placed item's bar in the target row redrawn from the ERP's record
    // (added when the row shows none), and the tracks of the source row (-1:
    // the target's) and the target row laid out again.
    virtual void ShowPlacedOrder(const COrderRecord& order, int targetRow, int sourceRow) = 0;
    virtual void ShowPlacedActivity(const CActivityRecord& activity, int targetRow, int sourceRow) = 0;
    // The same for a planned activity moved in time within its row, with
    // the row's over-capacity blocks computed again.
    virtual void ShowPlacedPlannedActivity(const CPlannedActivityRecord& planned, int row) = 0;
    // The row of an object in the object views (-1 none).
    virtual int FindObjectRow(const CObjectRecord& object) const = 0;

    // ---- what the read-backs of the ERP screens ask of the board --------------------
    // The key a bar of the activity views carries: its order, activity line
    // and assignment line (nothing else of the record).
    virtual CActivityRecord GetActivityBarKey(int bar) const = 0;
    // The order's first bar on the board; -1 when none.
    virtual int FindOrderBar(const COrderRecord& order) const = 0;
    // Removes the bars, highest index first so that none shifts another.
    virtual void RemoveBars(std::vector<int> bars) = 0;
    // A bar put in another row; the rows' tracks are laid out again with
    // RelayoutBarRows.
    virtual void SetBarRow(int bar, int row) = 0;
};
