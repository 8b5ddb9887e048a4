#include "actions/start_command_states.h"

#include "records/view_type.h"
#include "res/command_ids.h"

namespace {

// A selection in the active pane; with neither pane active, nothing to ask.
bool SelectionRule(const SStartCommandContext& c)
{
    if (c.boardActive) return c.barSelected;
    if (c.queueActive) return c.rowSelected;
    return true;
}

} // namespace

bool IsStartCommandEnabled(int id, const SStartCommandContext& c)
{
    const int v = c.viewType;
    switch (id) {
    case ID_START_SERVICE_ORDER_ACTIVITIES: return !IsPlannedActivityView(v) && SelectionRule(c);
    case ID_START_ORDER_DETAILS: return IsOrderView(v) && SelectionRule(c);
    case ID_START_ACTIVITY_DETAILS: return !IsOrderView(v) && IsValidViewType(v) && SelectionRule(c);
    case ID_START_MATERIAL_REQUIREMENT_LINES:
    case ID_START_LABOR_REQUIREMENT_LINES:
    case ID_START_OTHER_REQUIREMENT_LINES: return SelectionRule(c);
    case ID_ORDER_ACTIVITY_ENGINEERS: return IsEngineerView(v);
    case ID_START_DETAIL_SRP: return c.erpVersion != 6;
    // The board's own command: never for the queue, and only on an engineer's row.
    case ID_START_SKILLS: return c.boardActive && IsEngineerView(v) && c.boardRowSelected;
    default: return true;
    }
}
