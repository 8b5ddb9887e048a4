#pragma once
// A board for the roads' unit tests: it answers from rows and bars the test
// fills (nothing filled: an empty board) and records every change a road
// asks of it. The bars keep their numbers: a bar added, taken off or
// removed is only recorded, so that a test's bar numbers mean the same bar
// throughout; a bar redrawn takes the record it was given and a bar moved
// its new row, as the real board's would.
#include "commands/board_edit.h"
#include "commands/clipboard_record.h"
#include "records/convert.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace testsupport {

// One change a road asked of the board, with what it was given.
struct SBoardChange {
    enum class EKind {
        kRemoveOrderBarOfEngineer,
        kRemoveActivityBarOfEngineer,
        kRemoveOrderBars,
        kUpdateSelectedOrderBar,
        kUpdateSelectedActivityBar,
        kUpdateSelectedPlannedActivityBar,
        kAddOrderBarToEngineerRow,
        kAddOrderBarToRow,
        kAddActivityBarToRow,
        kUpdateOrderBar,
        kUpdateActivityBar,
        kUpdatePlannedActivityBar,
        kStopFlashing,
        kShowOrderKeysAsStored,
        kShowActivityKeysAsStored,
        kSetBarPlace,
        kRelayoutBarRows,
        kTakeOffOrderBar,
        kTakeOffActivityBar,
        kShowPlacedOrder,
        kShowPlacedActivity,
        kShowPlacedPlannedActivity,
        kRemoveBars,
        kSetBarRow,
    };
    EKind kind;
    int bar = -1;
    int row = -1;       // the row a bar goes to (the target row, the new row)
    int otherRow = -1;  // the row it came from (the source row, the old row)
    std::vector<int> bars{};
    std::string engineer{};  // of RemoveOrderBarOfEngineer, RemoveActivityBarOfEngineer
    std::string orno{};      // of RemoveOrderBar(s)OfEngineer and RemoveOrderBars
    COrderRecord order{};
    CActivityRecord activity{};
    CPlannedActivityRecord planned{};
    CDateTime start{}, finish{};        // of SetBarPlace
    std::vector<std::string> keys{};    // of the keys shown as stored: "orno" or "orno/acln", blanks cut
    std::vector<std::string> stored{};  // their stored records: "orno" or "orno/acln/asln", blanks cut
};

// The change as "kind bar row": enough to show that something changed.
inline std::string DescribeBoardChange(const SBoardChange& change)
{
    static const char* const names[] = {
        "remove order bar of engineer",
        "remove activity bar of engineer",
        "remove order bars",
        "update selected order bar",
        "update selected activity bar",
        "update selected planned activity bar",
        "add order bar to engineer row",
        "add order bar to row",
        "add activity bar to row",
        "update order bar",
        "update activity bar",
        "update planned activity bar",
        "stop flashing",
        "show order keys",
        "show activity keys",
        "set bar place",
        "relayout bar rows",
        "take off order bar",
        "take off activity bar",
        "show placed order",
        "show placed activity",
        "show placed planned activity",
        "remove bars",
        "set bar row",
    };
    const std::string name = names[static_cast<int>(change.kind)];
    // The keys shown as stored: "show order keys K1 K2 as R1" (or "as nothing").
    if (change.kind == SBoardChange::EKind::kShowOrderKeysAsStored ||
        change.kind == SBoardChange::EKind::kShowActivityKeysAsStored) {
        std::string text = name;
        for (const std::string& key : change.keys) text += " " + key;
        text += " as";
        for (const std::string& record : change.stored) text += " " + record;
        return change.stored.empty() ? text + " nothing" : text;
    }
    return name + " " + std::to_string(change.bar) + " " + std::to_string(change.row);
}

class CRecordingBoard : public IBoardEdit {
public:
    struct SBar {
        int row = 0;
        COrderRecord order{};              // an order bar's record
        CActivityRecord activity{};        // an activity bar's (its order number, line and assignment line)
        CPlannedActivityRecord planned{};  // a planned-activity bar's
    };

    // ---- what the test fills -------------------------------------------------------
    std::vector<std::string> rows;  // the engineer of each row (engineer views)
    std::vector<std::string> configurations;
    std::vector<CObjectRecord> objects;
    std::vector<SBar> bars;
    int selectedBar = -1;
    int selectedRow = -1;
    CDateTime pasteTime;
    CDateTime targetTime;
    bool plannedProgress = false;
    int window = 0;       // what the time-window checks answer (0 inside)
    std::string overlap;  // the overlap question; empty: the bar overlaps none
    // The document's lists the keys shown as stored follow, as the board's
    // step makes them follow: every entry of a key goes, and each stored
    // record that has an engineer row here comes in (any, when the test
    // filled no rows). Unset: the step is only recorded.
    COrderList* orderList = nullptr;
    CActivityList* activityList = nullptr;
    // ---- what the roads asked ------------------------------------------------------
    // Each change in the test's own words (describe), in the order asked; a
    // change the test describes as "" is left out.
    std::function<std::string(const SBoardChange&)> describe = DescribeBoardChange;
    std::vector<std::string> calls;
    std::vector<SBoardChange> changes;
    mutable CDateTime checkedStart;  // the planned start the last time-window check was given
    int cutFlagClears = 0;
    int actionStateUpdates = 0;

    // ---- Cut, Copy and taking work off an engineer ---------------------------------
    // The tests hand the roads their clipboard records themselves.
    void FillClipboardRecord(CClipboardRecord&) override {}
    bool GetSelectedOrderOnRow(COrderRecord& order, std::string& rowEngineer) override
    {
        if (!GetSelectedOrder(order)) return false;
        rowEngineer = EngineerOfRow(bars[selectedBar].row);
        return true;
    }
    bool GetSelectedActivityOnRow(CActivityRecord& activity, std::string& rowEngineer) override
    {
        if (!GetSelectedActivity(activity)) return false;
        rowEngineer = EngineerOfRow(bars[selectedBar].row);
        return true;
    }
    bool RemoveOrderBarOfEngineer(const std::string& orno, const std::string& engineer) override
    {
        COrderRecord order;
        order.orno = orno;
        if (FindOrderBarInRow(order, FindEngineerRow(engineer)) < 0) return false;
        Record({.kind = SBoardChange::EKind::kRemoveOrderBarOfEngineer, .engineer = engineer, .orno = orno});
        return true;
    }
    bool RemoveActivityBarOfEngineer(const CActivityRecord& activity, const std::string& engineer) override
    {
        if (FindActivityBarInRow(activity, FindEngineerRow(engineer)) < 0) return false;
        Record({.kind = SBoardChange::EKind::kRemoveActivityBarOfEngineer,
                .engineer = engineer,
                .orno = activity.orno,
                .activity = activity});
        return true;
    }
    std::vector<CActivityRecord> RemoveOrderBars(const std::string& orno) override
    {
        std::vector<CActivityRecord> gone;
        for (const SBar& bar : bars) {
            if (OrderOf(bar) != Trim(orno)) continue;
            CActivityRecord key = KeyOf(bar);
            key.orno = OrderOf(bar);
            gone.push_back(key);
        }
        Record({.kind = SBoardChange::EKind::kRemoveOrderBars, .orno = orno});
        return gone;
    }
    void ClearCutFlag() override { ++cutFlagClears; }

    // ---- the ERP screens of the selected bar ---------------------------------------
    bool GetSelectedOrder(COrderRecord& order) override
    {
        if (!Exists(selectedBar)) return false;
        order = bars[selectedBar].order;
        if (order.orno.empty()) order.orno = OrderOf(bars[selectedBar]);
        return true;
    }
    bool GetSelectedActivity(CActivityRecord& activity) override
    {
        if (!Exists(selectedBar)) return false;
        activity = bars[selectedBar].activity;
        return true;
    }
    bool GetSelectedPlannedActivity(CPlannedActivityRecord& planned) override
    {
        if (!Exists(selectedBar)) return false;
        planned = bars[selectedBar].planned;
        return true;
    }
    void UpdateSelectedOrderBar(const COrderRecord& order) override
    {
        if (Exists(selectedBar)) bars[selectedBar].order = order;
        Record({.kind = SBoardChange::EKind::kUpdateSelectedOrderBar, .bar = selectedBar, .order = order});
    }
    void UpdateSelectedActivityBar(const CActivityRecord& activity) override
    {
        if (Exists(selectedBar)) bars[selectedBar].activity = activity;
        Record({.kind = SBoardChange::EKind::kUpdateSelectedActivityBar, .bar = selectedBar, .activity = activity});
    }
    void UpdateSelectedPlannedActivityBar(const CPlannedActivityRecord& planned) override
    {
        if (Exists(selectedBar)) bars[selectedBar].planned = planned;
        Record(
            {.kind = SBoardChange::EKind::kUpdateSelectedPlannedActivityBar, .bar = selectedBar, .planned = planned});
    }
    bool AddOrderBarToEngineerRow(const COrderRecord& order) override
    {
        const int row = FindEngineerRow(order.emno);
        if (row < 0) return false;
        Record({.kind = SBoardChange::EKind::kAddOrderBarToEngineerRow, .row = row, .order = order});
        return true;
    }

    // ---- what the planning actions ask of the board -------------------------------
    int SelectedBar() const override { return selectedBar; }
    void GetOrderBar(int bar, COrderRecord& order) override
    {
        if (Exists(bar)) order = bars[bar].order;
    }
    void GetActivityBar(int bar, CActivityRecord& activity) override
    {
        if (Exists(bar)) activity = bars[bar].activity;
    }
    int GetBarRow(int bar) const override { return Exists(bar) ? bars[bar].row : -1; }
    CEngineerRecord GetEngineerRow(int row) const override
    {
        CEngineerRecord engineer;
        if (row >= 0 && row < static_cast<int>(rows.size())) engineer.emno = rows[row];
        return engineer;
    }
    int FindEngineerRow(const std::string& emno) const override
    {
        for (size_t row = 0; row < rows.size(); ++row)
            if (rows[row] == Trim(emno)) return static_cast<int>(row);
        return -1;
    }
    int FindActivityBarInRow(const CActivityRecord& activity, int row) const override
    {
        for (size_t b = 0; b < bars.size(); ++b) {
            const CActivityRecord& shown = bars[b].activity;
            if (bars[b].row == row && OrderOf(bars[b]) == Trim(activity.orno) && shown.acln == activity.acln &&
                shown.asln == activity.asln)
                return static_cast<int>(b);
        }
        return -1;
    }
    std::vector<int> OtherBarsOf(int bar, bool sameActivity) override
    {
        std::vector<int> found;
        if (!Exists(bar)) return found;
        const SBar& own = bars[bar];
        for (size_t b = 0; b < bars.size(); ++b) {
            const SBar& other = bars[b];
            if (static_cast<int>(b) == bar || OrderOf(other) != OrderOf(own)) continue;
            if (sameActivity && other.activity.acln != own.activity.acln) continue;
            found.push_back(static_cast<int>(b));
        }
        return found;
    }
    void AddOrderBarToRow(const COrderRecord& order, int row) override
    {
        Record({.kind = SBoardChange::EKind::kAddOrderBarToRow, .row = row, .order = order});
    }
    void AddActivityBarToRow(const CActivityRecord& activity, int row) override
    {
        Record({.kind = SBoardChange::EKind::kAddActivityBarToRow, .row = row, .activity = activity});
    }
    void UpdateOrderBar(int bar, const COrderRecord& order) override
    {
        if (Exists(bar)) bars[bar].order = order;
        Record({.kind = SBoardChange::EKind::kUpdateOrderBar, .bar = bar, .order = order});
    }
    void UpdateActivityBar(int bar, const CActivityRecord& activity) override
    {
        if (Exists(bar)) bars[bar].activity = activity;
        Record({.kind = SBoardChange::EKind::kUpdateActivityBar, .bar = bar, .activity = activity});
    }
    void StopFlashing(int bar) override { Record({.kind = SBoardChange::EKind::kStopFlashing, .bar = bar}); }
    void UpdateActionStates() override { ++actionStateUpdates; }
    int SelectedRow() const override { return selectedRow; }
    std::string EngineerOfRow(int row) override { return Trim(GetEngineerRow(row).emno); }
    CDateTime PasteTime() override { return pasteTime; }
    void ShowOrderKeysAsStored(const CAuditList& keys, const COrderList& stored) override
    {
        SBoardChange change{.kind = SBoardChange::EKind::kShowOrderKeysAsStored};
        for (const CAuditEntry& e : keys) change.keys.push_back(Trim(e.orno));
        for (const COrderRecord& o : stored) change.stored.push_back(Trim(o.orno));
        Record(std::move(change));
        if (!orderList) return;
        for (const CAuditEntry& e : keys)
            for (const POSITION at : orderList->PositionsOfTrimmedKey(Trim(e.orno))) orderList->RemoveAt(at);
        for (const COrderRecord& o : stored)
            if (HasRowFor(o.emno)) orderList->Add(o);
    }
    void ShowActivityKeysAsStored(const CAuditList& keys, const CActivityList& stored) override
    {
        SBoardChange change{.kind = SBoardChange::EKind::kShowActivityKeysAsStored};
        for (const CAuditEntry& e : keys) change.keys.push_back(Trim(e.orno) + "/" + std::to_string(e.acln));
        for (const CActivityRecord& a : stored)
            change.stored.push_back(Trim(a.orno) + "/" + std::to_string(a.acln) + "/" + std::to_string(a.asln));
        Record(std::move(change));
        if (!activityList) return;
        for (const CAuditEntry& e : keys)
            for (const POSITION at : activityList->PositionsOfTrimmedKey(Trim(e.orno)))
                if (activityList->GetAt(at).acln == e.acln) activityList->RemoveAt(at);
        for (const CActivityRecord& a : stored)
            if (HasRowFor(a.emno)) activityList->Add(a);
    }

    // ---- what the road of a moved bar asks of the board ------------------------------
    void SetBarPlace(int bar, int row, const CDateTime& start, const CDateTime& finish) override
    {
        if (Exists(bar)) bars[bar].row = row;
        Record({.kind = SBoardChange::EKind::kSetBarPlace, .bar = bar, .row = row, .start = start, .finish = finish});
    }
    void GetPlannedActivityBar(int bar, CPlannedActivityRecord& planned) override
    {
        if (Exists(bar)) planned = bars[bar].planned;
    }
    void UpdatePlannedActivityBar(int bar, const CPlannedActivityRecord& planned) override
    {
        if (Exists(bar)) bars[bar].planned = planned;
        Record({.kind = SBoardChange::EKind::kUpdatePlannedActivityBar, .bar = bar, .planned = planned});
    }
    CConfigurationRecord GetConfigurationRow(int row) const override
    {
        CConfigurationRecord configuration;
        if (row >= 0 && row < static_cast<int>(configurations.size())) configuration.ccfg = configurations[row];
        return configuration;
    }
    CObjectRecord GetObjectRow(int row) const override
    {
        return row >= 0 && row < static_cast<int>(objects.size()) ? objects[row] : CObjectRecord{};
    }
    int OrderTimeWindow(const COrderRecord& order) const override
    {
        checkedStart = order.pstm;
        return window;
    }
    int ActivityTimeWindow(const CActivityRecord& activity) const override
    {
        checkedStart = activity.asgPstm;
        return window;
    }
    int PlannedActivityTimeWindow(const CPlannedActivityRecord& planned) const override
    {
        checkedStart = planned.psct;
        return window;
    }
    bool CheckBarOverlap(int, std::string& message) const override
    {
        if (overlap.empty()) return false;
        message = overlap;
        return true;
    }
    void RelayoutBarRows(int oldRow, int newRow) override
    {
        Record({.kind = SBoardChange::EKind::kRelayoutBarRows, .row = newRow, .otherRow = oldRow});
    }

    // ---- what the roads of placing ask of the board ---------------------------------
    int RowCount() const override
    {
        return static_cast<int>(std::max({rows.size(), configurations.size(), objects.size()}));
    }
    CDateTime TargetTime() const override { return targetTime; }
    bool PlannedProgress() const override { return plannedProgress; }
    int FindOrderBarInRow(const COrderRecord& order, int row) const override
    {
        for (size_t b = 0; b < bars.size(); ++b)
            if (bars[b].row == row && OrderOf(bars[b]) == Trim(order.orno)) return static_cast<int>(b);
        return -1;
    }
    bool RowShowsOrder(int row, const COrderRecord& order) override { return FindOrderBarInRow(order, row) >= 0; }
    bool RowShowsActivity(int row, const CActivityRecord& activity) override
    {
        return FindActivityBarInRow(activity, row) >= 0;
    }
    bool TakeOffOrderBar(int bar, int& row, COrderRecord& shown) override
    {
        if (!Exists(bar)) return false;
        row = bars[bar].row;
        shown = bars[bar].order;
        Record({.kind = SBoardChange::EKind::kTakeOffOrderBar, .bar = bar, .otherRow = row, .order = shown});
        return true;
    }
    bool TakeOffActivityBar(int bar, int& row, CActivityRecord& shown) override
    {
        if (!Exists(bar)) return false;
        row = bars[bar].row;
        shown = bars[bar].activity;
        Record({.kind = SBoardChange::EKind::kTakeOffActivityBar, .bar = bar, .otherRow = row, .activity = shown});
        return true;
    }
    void ShowPlacedOrder(const COrderRecord& order, int targetRow, int sourceRow) override
    {
        Record(
            {.kind = SBoardChange::EKind::kShowPlacedOrder, .row = targetRow, .otherRow = sourceRow, .order = order});
    }
    void ShowPlacedActivity(const CActivityRecord& activity, int targetRow, int sourceRow) override
    {
        Record({.kind = SBoardChange::EKind::kShowPlacedActivity,
                .row = targetRow,
                .otherRow = sourceRow,
                .activity = activity});
    }
    void ShowPlacedPlannedActivity(const CPlannedActivityRecord& planned, int row) override
    {
        Record({.kind = SBoardChange::EKind::kShowPlacedPlannedActivity, .row = row, .planned = planned});
    }
    int FindObjectRow(const CObjectRecord& object) const override
    {
        for (size_t row = 0; row < objects.size(); ++row)
            if (objects[row].ccfg == object.ccfg && objects[row].crob == object.crob) return static_cast<int>(row);
        return -1;
    }

    // ---- what the read-backs of the ERP screens ask of the board --------------------
    CActivityRecord GetActivityBarKey(int bar) const override
    {
        return Exists(bar) ? KeyOf(bars[bar]) : CActivityRecord{};
    }
    int FindOrderBar(const COrderRecord& order) const override
    {
        for (size_t b = 0; b < bars.size(); ++b)
            if (OrderOf(bars[b]) == Trim(order.orno)) return static_cast<int>(b);
        return -1;
    }
    void RemoveBars(std::vector<int> gone) override
    {
        Record({.kind = SBoardChange::EKind::kRemoveBars, .bars = std::move(gone)});
    }
    void SetBarRow(int bar, int row) override
    {
        if (Exists(bar)) bars[bar].row = row;
        Record({.kind = SBoardChange::EKind::kSetBarRow, .bar = bar, .row = row});
    }

private:
    bool Exists(int bar) const { return bar >= 0 && bar < static_cast<int>(bars.size()); }
    bool HasRowFor(const std::string& emno) const { return rows.empty() || FindEngineerRow(emno) >= 0; }
    // The order number a bar belongs to: its activity's or its order's.
    static std::string OrderOf(const SBar& bar)
    {
        return Trim(bar.activity.orno.empty() ? bar.order.orno : bar.activity.orno);
    }
    static CActivityRecord KeyOf(const SBar& bar)
    {
        CActivityRecord key;
        key.orno = bar.activity.orno;
        key.acln = bar.activity.acln;
        key.asln = bar.activity.asln;
        return key;
    }
    void Record(SBoardChange change)
    {
        if (std::string text = describe ? describe(change) : DescribeBoardChange(change); !text.empty())
            calls.push_back(std::move(text));
        changes.push_back(std::move(change));
    }
};

} // namespace testsupport
