// A double-click on a bar opens the ERP's details screen of its order,
// activity or planned activity. When the planner closes it, the item as the
// ERP now holds it reaches the database, the document's lists and the board
// (the read-backs' road, actions/read_back.h); the view keeps the main
// window busy meanwhile and the bar's grid snap out of the screen's way.
#include "view/skedra_view.h"

void CSkedraView::OnBarDblClick(int bar)
{
    // Busy for the whole screen, so the timers wait while the planner works in the ERP.
    CSessionBusy busy(m_session);
    // The press of this double-click snapped the bar to the grid: the screen
    // gets the bar as the board had it, and the release after it must not
    // put those times over what the ERP answers.
    UndoGridSnap();
    m_roads.BarDoubleClicked(bar);
    m_board.SetRedraw(true);
}
