#pragma once
// Orders whose step's ERP call went unanswered (IDS_ERP_OUTCOME_UNKNOWN):
// the ERP may carry the step out later, and nothing of it was written. Until
// the database holds what the ERP holds, every other planner reads what it
// held before the step, and with ERP version 6 the planner has no command
// that brings it in line (Synchronize Planning Data is not there). So the
// program does it itself once the ERP answers again: it holds the order
// against other planners' steps, reads the order and its lines from the ERP
// under the hold, writes them as one write group, shows the order as stored
// and tells the planner.
class ISkedraSession;

namespace catchup {

// After a call the ERP left unanswered: the orders the step holds are
// remembered, with the ERP's count of answered calls.
void NoteUnansweredStep(ISkedraSession& session);

// Whether an order is remembered and the ERP has answered a call since:
// then BringInLine has work. Asks nothing of the ERP or the database.
bool Due(ISkedraSession& session);

// Each remembered order the ERP has answered a call since: held, read from
// the ERP with its activities and lines and written as the ERP holds them
// (replan::FollowHeld), shown as stored, and the planner told. One that
// another planner's step holds now is not told and stays due for a later
// call; one the ERP does not answer for, whose hold cannot be asked, or
// whose write fails (told as any write-back's failure), is tried again after
// the ERP's next answer. Returns how many orders were brought in line.
int BringInLine(ISkedraSession& session);

} // namespace catchup
