#pragma once
// Placing an order or activity on an engineer row of the board: the drop of
// a queue row, the paste of a queue record and the paste of a board record
// onto an engineer all end in the steps here.
//
// The contract of every placing:
//  - nothing changes (no bar, list entry, queue row or database row) before
//    the ERP has accepted; a No, a check that refuses, a missing session or
//    the ERP's refusal leave everything as it was (a refusal is shown);
//  - once the ERP has accepted, the database, the document's lists, the bar
//    and the queue follow what the ERP answered, never what the planner
//    dragged or pasted;
//  - a failure after that point is reported to the planner and never reads
//    as success (actions/replan.h).
//
// The board is reached through session.Board() only; no Qt here.
#include "commands/placing.h"
#include "records/activity_record.h"
#include "records/order_record.h"

#include <functional>

class ISkedraSession;

// Work from the queue, which the caller has checked against the database
// already: the planner is asked (with the time-window warning when the
// item's times break its window); only then is the order held against other
// planners' steps (held_step.h) and checkedAgain run under the hold (true:
// it refused, and told); an interrupted order is resumed first, then the ERP
// reschedules. The hold lasts until the placing's writes have committed, so
// no other planner is refused the order while the question stands. The
// placing's times are the item's own planned times (the order's, the
// activity's assignment times).
EPlaceResult PlaceOrder(ISkedraSession& session, COrderRecord order, const SPlacing& placing,
                        const std::function<bool()>& checkedAgain);
EPlaceResult PlaceActivity(ISkedraSession& session, CActivityRecord activity, const SPlacing& placing,
                           const std::function<bool()>& checkedAgain);

// The shared steps after the question: the ERP first, then the database,
// the document's list, the bar in the target row and the queue. The record
// takes the ERP's answer. refusalId is the message shown when the ERP says no.
EPlaceResult RescheduleOrderOnRow(ISkedraSession& session, COrderRecord& order, const SPlacing& placing);
EPlaceResult RescheduleActivityOnRow(ISkedraSession& session, CActivityRecord& activity, const SPlacing& placing,
                                     int refusalId);

// The queue gives the placed item up: its list entry, and the dragged row
// (queueRow >= 0) or the item's own row.
void RemoveOrderFromQueue(ISkedraSession& session, const COrderRecord& order, int queueRow);
void RemoveActivityFromQueue(ISkedraSession& session, const CActivityRecord& activity, int queueRow);

// A queue row dropped on an engineer row: the item the queue's list holds
// for the row is placed at the drop's time. A row whose item the list no
// longer holds, or a completed or costed order, plans nothing.
void DropOnBoard(ISkedraSession& session, const SQueueDrop& drop);
