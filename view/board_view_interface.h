#pragma once
// IBoardView: what the main window asks of the board pane (view loads,
// timescales, calendars, flashing, refresh, display options, selection).
// What the planning actions ask of the board is IBoardEdit
// (commands/board_edit.h); CSkedraView implements both, and tests of the main
// window put recorders in its place.
#include "commands/board_edit.h"
#include "commands/allowed_actions.h"
#include "records/activity_list.h"
#include "records/datetime.h"
#include "records/engineer.h"
#include "records/order_list.h"
#include "records/planned_activity.h"

#include <string>
#include <vector>

class QWidget;

class IBoardView {
public:
    virtual ~IBoardView() = default;
    virtual QWidget* Widget() = 0;
    // What the planning actions edit on this board.
    virtual IBoardEdit& Edit() = 0;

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
    // Display options.
    virtual void RecolorAllBars(int viewType) = 0;
    virtual void ShowOrderProgress() = 0;
    virtual void ShowActivityProgress() = 0;
    virtual void RelayoutRows() = 0;

    virtual bool IsActive() const = 0;
    virtual bool HasSelectedBar() const = 0;
    // The planner is in the middle of a gesture on the board: a mouse button
    // is down on it, or a bar is being dragged or resized.
    virtual bool GestureInProgress() const = 0;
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

    // ---- the board's own commands on the main menu ---------------------------------
    // Start/Skills: the ERP's skills screen of the selected engineer row.
    virtual void OnSkills() {}
};
