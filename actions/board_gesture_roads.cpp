/*
 * Connects the board view's gestures to the free functions that carry them out, adding the session
 * to the arguments and deciding nothing itself. The class keeps no state between gestures, so any
 * checks, holds and messages belong in the functions called.
 */
#include "actions/board_gesture_roads.h"

#include "actions/move_bar.h"
#include "actions/read_back.h"
#include "actions/schedule_jobs.h"
#include "actions/stale_check.h"

#include "commands/board_edit.h"
#include "commands/session.h"
#include "actions/place_on_row.h"

// ---- moved bars -------------------------------------------------------------------

bool CBoardGestureRoads::MoveBar(const SBarMove& move) { return barmove::MoveBar(m_session, move); }

// ---- placing work on an engineer row ----------------------------------------------

void CBoardGestureRoads::DropOnBoard(const SQueueDrop& drop) { ::DropOnBoard(m_session, drop); }

// ---- the ERP screens of a bar and what comes back from them -------------------------

void CBoardGestureRoads::BarDoubleClicked(int bar) { readback::BarDoubleClicked(m_session, bar); }
// The namespace in front is needed: inside the class the bare name finds the member itself, which
// takes no session, and the call would not compile.
void CBoardGestureRoads::OrderActivityDetails(int bar) { readback::OrderActivityDetails(m_session, bar); }
void CBoardGestureRoads::PlannedActivityDetails(int bar) { readback::PlannedActivityDetails(m_session, bar); }
void CBoardGestureRoads::PlannedActivityStartDetails(int bar) { readback::PlannedActivityStartDetails(m_session, bar); }
void CBoardGestureRoads::PlannedActivityOrderDetails(int bar) { readback::PlannedActivityOrderDetails(m_session, bar); }

// ---- the scheduling assistant's proposals -------------------------------------------

bool CBoardGestureRoads::RefuseIfBarChangedElsewhere(int bar)
{
    // The result goes back unchanged, so the caller has to look at it before it goes on with a
    // proposal.
    return stale::RefuseIfBarChangedElsewhere(m_session, bar);
}

void CBoardGestureRoads::ScheduleNewEngineerJob(const SJobSubject& subject, const SAssistantProposal& proposal)
{
    boardjobs::ScheduleNewEngineerJob(m_session, subject, proposal);
}
// Takes the same argument types as the engineer job above, so mixing up the two would compile
// without a warning.
void CBoardGestureRoads::ScheduleNewOrderJob(const SJobSubject& subject, const SAssistantProposal& proposal)
{
    boardjobs::ScheduleNewOrderJob(m_session, subject, proposal);
}
