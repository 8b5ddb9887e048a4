#pragma once
// IPlanningRoads: the re-planning roads the board view's gestures start. The
// roads live in actions/, above the view; app/ hands the view this interface
// (actions/board_gesture_roads.h implements it over the session and the board),
// so the view turns a gesture into one call and knows nothing of how work is
// re-planned, stored or refused.
//
// The contract of every road: nothing changes before the ERP has accepted;
// once it has, the database, the document's lists and the bars follow the
// ERP, and a failure after that point is reported, never silent.
#include "commands/placing.h"
#include "records/datetime.h"

#include <string>

struct SAssistantProposal;

// A bar the planner moved or resized, as the board's gesture left it: the
// place it had when the gesture began (where a put-back returns it) and
// which of its ends the planner pulled.
struct SBarMove {
    int bar = -1;
    int savedRow = -1;
    // Invalid when the gesture's begin was not seen: nothing to go back to,
    // and a put-back leaves the bar as it is.
    CDateTime savedStart;
    CDateTime savedFinish;
    bool startChanged = false;
    bool finishChanged = false;
};

// The subject of a scheduling-assistant job started from the board, by key:
// the bars renumber while the assistant runs.
struct SJobSubject {
    int viewType = 0;
    std::string order;  // the selected bar's order (Schedule New Engineer)
    int activity = 0;   // and its activity and assignment lines
    int assignment = 0;
    std::string engineer;  // the row's engineer (the order's in Orders by Engineer)
};

class IPlanningRoads {
public:
    virtual ~IPlanningRoads() = default;

    // ---- moved bars -------------------------------------------------------------------
    // The road of a moved or resized bar (actions/move_bar.h). True when the
    // ERP accepted and the bar shows its answer; false when the bar went back
    // or the move changed nothing.
    virtual bool MoveBar(const SBarMove& move) = 0;

    // ---- placing work on an engineer row ----------------------------------------------
    // A queue row dropped on an engineer row: the work is planned there at
    // the drop's time, as a paste from the queue would plan it.
    virtual void DropOnBoard(const SQueueDrop& drop) = 0;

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

    // ---- the scheduling assistant's proposals -------------------------------------------
    // Before a job starts for a bar: true when another planner changed the
    // bar's item since this board read it, or the database cannot say; it
    // is then shown as stored and the planner told, and the job must not
    // start.
    virtual bool RefuseIfBarChangedElsewhere(int bar) = 0;
    // What the assistant's proposal for a bar (Schedule New Engineer) or an
    // engineer row (Schedule New Order) changes, on the GUI thread, minutes
    // after the job was started: the database follows the ERP whatever the
    // board shows meanwhile, and the subject found again by its keys follows
    // on the board.
    virtual void ScheduleNewEngineerJob(const SJobSubject& subject, const SAssistantProposal& proposal) = 0;
    virtual void ScheduleNewOrderJob(const SJobSubject& subject, const SAssistantProposal& proposal) = 0;
};
