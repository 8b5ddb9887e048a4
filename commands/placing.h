#pragma once
// Placing an order or activity on an engineer row of the board: the drop of
// a queue row, the paste of a queue record and the paste of a board record
// share one routine; what differs between them is said here.
#include "records/datetime.h"
#include "records/engineer.h"

#include <string>

// How a placing ended. Nothing is written unless it is kPlaced.
enum class EPlaceResult {
    kPlaced,
    kDeclined,  // the planner answered No, or a check refused
    kRefused,   // the ERP said no (the refusal was shown)
};

struct SPlacing {
    int targetRow = -1;
    // The row whose tracks are laid out again besides the target row; -1 none.
    int sourceRow = -1;
    // Only the engineer numbers are sent. Work from the queue has no old
    // engineer but the order's own: activities send kNoEngineer.
    CEngineerRecord oldEngineer;
    CEngineerRecord newEngineer;
    CDateTime start;
    CDateTime finish;
    // Orders: 1 sends the actual times as the ones to keep.
    int actualTimes = 0;
    // The queue row that was dragged onto the board: it goes after a
    // placing while it still lists the item, else the item's first row
    // does. -1: the item's own row goes, when the queue lists it.
    int queueRow = -1;
    // Orders: after acceptance the database also takes the order's engineer
    // lines from the ERP (the paste from the queue).
    bool engineerAssignments = false;
    // Activities: after acceptance the activity's own assignment line is
    // written (the drop, the paste of a board record); otherwise its order's
    // engineer lines are taken from the ERP (the paste from the queue).
    bool ownLines = true;
    // The item changes pane: the board's list takes it (replaced when it
    // holds it) and the queue gives it up. Not so for an order moved in time
    // within its configuration.
    bool betweenPanes = true;
    // The ERP's staffing figures are shown afterwards (work from the queue).
    bool staffing = false;
};

// A queue row let go over an engineer row of the board, as the board view
// read it: the dragged row (its index, order number and activity line), the
// row under the point, that row's engineer and the time the work is planned at.
struct SQueueDrop {
    int queueRow = -1;
    std::string orno;
    int acln = 0;
    int targetRow = -1;
    std::string engineer;
    CDateTime when;
};
