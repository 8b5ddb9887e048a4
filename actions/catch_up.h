#pragma once
// Orders whose database lags, or may come to lag, behind the ERP:
//  - a step whose ERP call went unanswered (IDS_ERP_OUTCOME_UNKNOWN): the
//    ERP may carry it out later, and nothing of it was written;
//  - a step the ERP accepted whose write-back failed
//    (IDS_ERP_CHANGE_NOT_IN_DATABASE).
// Until the database holds what the ERP holds, every other planner reads
// what it held before the step, and with ERP version 6 the planner has no
// command that brings it in line (Synchronize Planning Data is not there).
// So the program does it itself, on the main window's timer: it holds the
// order against other planners' steps, reads the order and its lines from
// the ERP under the hold, writes them as one write group when they differ
// from what it wrote last, shows the order as stored, and tells the planner
// once the order is in line for good.
#include "data/hold_book.h"
#include "records/order_from_erp.h"

#include <chrono>

class ISkedraSession;

namespace catchup {

// After a call the ERP left unanswered: the orders the step holds are
// remembered, with what the call asked of them and the time within which
// the ERP may still carry it out (the call's time-out from now, which is
// after its last attempt went out).
void NoteUnansweredStep(ISkedraSession& session);

// Whether a remembered order is to be asked of the ERP now. Asks nothing of
// the ERP or the database.
bool Due(ISkedraSession& session);

// Each remembered order that is due: held, read from the ERP with its
// activities and lines, and written as the ERP holds them whenever that
// differs from what was written last (replan::FollowHeld), then shown as
// stored. It stays remembered, and is asked again at the next call, until
// the database holds what the ERP holds and the ERP can no longer carry out
// an unanswered step: it holds what the step asked for, or the step's
// time-out has passed. Then the planner is told, once. One that another
// planner's step holds now is not told and stays due; one whose read the
// ERP does not answer waits until the ERP has answered another call or
// kUnreadRetry has passed; a failed write is told as any write-back's
// failure and tried again at the next call. Returns how many orders were
// brought in line for good.
int BringInLine(ISkedraSession& session);

// How long an order whose read the ERP did not answer waits at most before
// it is asked again: every ask of an ERP that does not answer keeps the
// window waiting.
inline constexpr auto kUnreadRetry = std::chrono::seconds(30);

// Whether the ERP's answers hold what the step asked for.
bool ErpHolds(const SOrderFromErp& answers, const SStepAsked& asked);

} // namespace catchup
