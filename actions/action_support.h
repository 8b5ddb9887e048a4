#pragma once
// What the state actions (interrupt, appointment, release, transfer) share:
// their messages, the queue row's record, and the repaint of the other
// engineers' bars of an activity.
#include "commands/board_strings.h"
#include "records/activity_record.h"
#include "records/order_record.h"

class ISkedraSession;

// IDS_ORDER_NOT_SAVED (commands/board_strings.h): the ERP did not take the
// change; nothing was written.
// The ERP did not transfer the planned activities into service orders.
inline constexpr int IDS_PLANS_NOT_TRANSFERRED = 59895;

// An exclamation box with OK.
void ShowActionMessage(int id);
// A change the ERP did not take: refusalId, or, when the ERP never answered the call that asked for
// it, that its outcome is not known (IDS_ERP_OUTCOME_UNKNOWN): a change the
// ERP may still carry out is not "not saved".
void TellNotDone(ISkedraSession& session, int refusalId);
// For a road that says nothing when the ERP does not take a change: true,
// and the planner told, when the ERP never answered its call.
bool TellIfUnanswered(ISkedraSession& session);

// The order of queue row's column 2 as the queue's list holds it; false when
// the list does not hold it.
bool QueueRowOrder(ISkedraSession& session, int row, COrderRecord& order);
// The activity of the queue row's columns 2 and 3 likewise.
bool QueueRowActivity(ISkedraSession& session, int row, CActivityRecord& activity);

// The activity of the key (its orno and acln) as the database stores it,
// for a road that sends it to the ERP next. False when it could not be read,
// the planner then told that nothing was sent, or when its row has gone
// since the road's check; the road then sends nothing.
bool ReadActivityToSend(ISkedraSession& session, CActivityRecord& activity);

// The allowed actions of the board's selected bar read again from its
// changed record; with no bar selected they stay cleared.
void RefreshBoardActions(ISkedraSession& session);

// The other bars of the bar's activity line (the other engineers' lines):
// each takes the activity's fields of changed into its own entry of the
// board's list and is repainted from it; with stopFlashing it stops
// flashing too.
void RepaintOtherLines(ISkedraSession& session, int bar, const CActivityRecord& changed, bool stopFlashing);
