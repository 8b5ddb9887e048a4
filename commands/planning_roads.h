#pragma once
// IPlanningRoads: the re-planning roads the board view's gestures start. The
// roads live in actions/, above the view; app/ hands the view this interface
// (actions/planning_roads.h implements it over the session and the board),
// so the view turns a gesture into one call and knows nothing of how work is
// re-planned, stored or refused.
//
// The contract of every road: nothing changes before the ERP has accepted;
// once it has, the database, the document's lists and the bars follow the
// ERP, and a failure after that point is reported, never silent.
#include "commands/placing.h"

class IPlanningRoads {
public:
    virtual ~IPlanningRoads() = default;

    // ---- moved bars -------------------------------------------------------------------

    // ---- placing work on an engineer row ----------------------------------------------

    // ---- the ERP screens of a bar and what comes back from them -------------------------
    // The bar's details screen; when the planner closes it, what the ERP
    // answered reaches the database, the document's lists and the bar. A
    // double-click brings every line of the item along; the menus' Details
    // the item itself.
    virtual void BarDoubleClicked(int bar) = 0;
    virtual void OrderActivityDetails(int bar) = 0;
    virtual void PlannedActivityDetails(int bar) = 0;
    // Screens that are looks only: nothing is read back.
    virtual void PlannedActivityStartDetails(int bar) = 0;
    virtual void PlannedActivityOrderDetails(int bar) = 0;
};
