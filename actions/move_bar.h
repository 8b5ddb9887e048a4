#pragma once
// The road of a bar the planner moved or resized on the board: the checks
// and questions, the ERP's reschedule, and then either the bar goes back or
// the database, the document's lists and the bar follow the ERP.
//
// The re-planning contract, on every branch of the road:
//  - nothing changes before the ERP accepted: a refusal, a No or a failed
//    call puts the bar back to the row, start and finish it had when the
//    gesture began, and nothing is written;
//  - once the ERP accepted, the database, the document's lists and the bar
//    follow the ERP's answer (actions/replan.h), never the drag;
//  - a failure after that point is reported to the planner and logged; it
//    never undoes the ERP's change.
// Without a data access or an ERP session a moved bar only goes back.
//
// The board is session.Board(); the questions and messages go through the
// user interface, the progress window and the wait for the ERP through the
// session.
#include "commands/session.h"
#include "commands/planning_roads.h"

#include "commands/progress_scope.h"

#include <span>
#include <string>

namespace barmove {

// The whole road, by the session's view type. True when the ERP accepted
// and the bar shows its answer.
bool MoveBar(ISkedraSession& session, const SBarMove& move);

// The progress window over the board for one move.
using CMoveProgress = CProgressScope<ISkedraSession>;

// The roads of each kind of bar, inside MoveBar's busy scope; the progress
// window shows while the move checks and saves in the configuration and
// object views.
bool MoveOrderBar(ISkedraSession& session, const SBarMove& move, CMoveProgress& progress);
bool MoveActivityBar(ISkedraSession& session, const SBarMove& move, CMoveProgress& progress);
bool MovePlannedActivityBar(ISkedraSession& session, const SBarMove& move, CMoveProgress& progress);

// The bar back where the gesture found it; nothing when the begin was not seen.
void PutBack(ISkedraSession& session, const SBarMove& move);
// The message, then the bar back.
void RefuseMove(ISkedraSession& session, const SBarMove& move, int messageId);
// The time-window line (window 1 or 2, none for 0) above the question; false
// (bar put back) unless the planner answered Yes.
bool ConfirmMove(ISkedraSession& session, const SBarMove& move, int window, int questionId);
// No overlap, or Yes to the board's overlap question; else the bar goes back.
bool ConfirmOverlap(ISkedraSession& session, const SBarMove& move);
// Accepted when the reschedule's return value is one of the call's success
// values; else the wait ends, "Order not saved." is shown and the bar goes
// back; the wait ends before the message.
bool RescheduleAccepted(ISkedraSession& session, const SBarMove& move, const std::string& returnValue,
                        std::span<const long> accepted, CSessionErpWait& wait);

} // namespace barmove
