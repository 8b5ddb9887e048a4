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
    // A queue row dropped on an engineer row: the work is planned there at
    // the drop's time, as a paste from the queue would plan it.
    virtual void DropOnBoard(const SQueueDrop& drop) = 0;

    // ---- the ERP screens of a bar and what comes back from them -------------------------
};
