#pragma once
// Schedule New Engineer for a board bar and Schedule New Order for an
// engineer row: what the scheduling assistant's proposal changes. The board
// view takes the subject's keys from the board and starts the job; the
// proposal comes back to the GUI thread minutes later, when the planner may
// have moved on.
//
// The re-planning contract of these roads:
//  - the assistant's wizard has planned the proposal into the ERP before it
//    comes back; a proposal not taken changes nothing;
//  - the database follows the ERP whatever the board shows meanwhile
//    (actions/replan.h), and a write or refresh that fails after that is
//    reported to the planner, never silent;
//  - the subject is found again by its keys: a bar or row that has gone, or
//    a board that shows another view, is left alone.
// Without a data access nothing happens.
//
// The board is session.Board(); the progress window goes through the
// session.
#include "commands/planning_roads.h"

class ISkedraSession;
struct SAssistantProposal;

namespace boardjobs {

// Schedule New Engineer on a bar: the database takes the proposal and
// follows the ERP, the order held against other planners' steps from before
// the ERP is read until its rows are stored; then the bar, found again,
// shows the order as written in its row or moves to the row of the proposed
// engineer. An engineer the board has no row for is told (59580), and the
// bar stays. An activity's row is written from the ERP's answers read after
// the proposal, never from a record read before the ERP was asked; when that
// step is not stored, or its row cannot be read back, the bar stays as it
// was. Another planner's step holding the order is told (59904), nothing is
// written and the bar stays.
void ScheduleNewEngineerJob(ISkedraSession& session, const SJobSubject& subject, const SAssistantProposal& proposal);

// Schedule New Order on an engineer row: the proposed work is read from the
// ERP into the database and, when the ERP bears the proposal out, leaves the
// queue for a bar in the engineer's row. A read the ERP could not answer, or
// could not be stored, is told once and ends the job.
void ScheduleNewOrderJob(ISkedraSession& session, const SJobSubject& subject, const SAssistantProposal& proposal);

// The subject's bar in the row of its engineer; -1 when it has gone or the
// board shows another view type.
int FindSubjectBar(ISkedraSession& session, const SJobSubject& subject);

} // namespace boardjobs
