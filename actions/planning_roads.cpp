/*
 * Hands each board gesture to the free function that carries it out, adding the session the object
 * holds; results, where there are any, go back unchanged. The leading :: in DropOnBoard is needed
 * because name lookup would otherwise stop at the member of the same name.
 */
#include "actions/planning_roads.h"

#include "actions/move_bar.h"
#include "actions/read_back.h"
#include "actions/schedule_jobs.h"
#include "actions/stale_check.h"

#include "commands/board_edit.h"
#include "commands/session.h"
#include "actions/place_on_row.h"

// ---- moved bars -------------------------------------------------------------------

bool CPlanningRoads::MoveBar(const SBarMove& move) { return barmove::MoveBar(m_session, move); }

// ---- placing work on an engineer row ----------------------------------------------

void CPlanningRoads::DropOnBoard(const SQueueDrop& drop) { ::DropOnBoard(m_session, drop); }

// ---- the ERP screens of a bar and what comes back from them -------------------------

void CPlanningRoads::BarDoubleClicked(int bar) { readback::BarDoubleClicked(m_session, bar); }
// Unlike a double-click, this asks for no refresh of the activity's order in the activity views.
void CPlanningRoads::OrderActivityDetails(int bar) { readback::OrderActivityDetails(m_session, bar); }
void CPlanningRoads::PlannedActivityDetails(int bar) { readback::PlannedActivityDetails(m_session, bar); }
// The details text that comes back is dropped, so the list and the bar stay as they were.
void CPlanningRoads::PlannedActivityStartDetails(int bar) { readback::PlannedActivityStartDetails(m_session, bar); }
void CPlanningRoads::PlannedActivityOrderDetails(int bar) { readback::PlannedActivityOrderDetails(m_session, bar); }

// ---- the scheduling assistant's proposals -------------------------------------------

bool CPlanningRoads::ShowAndTellIfBarChanged(int bar) { return stale::ShowAndTellIfBarChanged(m_session, bar); }

// Nothing is returned, so the caller cannot tell from this call whether the job was placed.
void CPlanningRoads::ScheduleNewEngineerJob(const SJobSubject& subject, const SAssistantProposal& proposal)
{
    boardjobs::ScheduleNewEngineerJob(m_session, subject, proposal);
}
void CPlanningRoads::ScheduleNewOrderJob(const SJobSubject& subject, const SAssistantProposal& proposal)
{
    boardjobs::ScheduleNewOrderJob(m_session, subject, proposal);
}
