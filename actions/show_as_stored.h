#pragma once
// One key shown again as the database holds it now, on the board and in the
// queue, as Get Latest Data shows a key another planner changed: the bars
// and list entries of the key go, and what the database holds comes back
// where this view shows it (an order or activity nobody plans now goes to
// the queue's list and rows). The board is reached through
// session.Board(): the widget reads no database for it.
#include "records/activity_list.h"
#include "records/activity_record.h"
#include "records/audit.h"
#include "records/order_record.h"

#include <string>
#include <vector>

class ISkedraSession;

namespace stale {

// Where a view shows an order as the database holds it: Orders by
// Configuration draws every order it lists; Orders by Engineer draws the
// planned ones, and its queue lists the others. Get Latest Data places the
// orders it read by the same rule, so a refresh and a road never disagree.
bool OrderShownOnBoard(int viewType, const COrderRecord& stored);
// Work nobody plans now, as the queue lists it: once, as its last row.
void ListInQueue(ISkedraSession& session, const COrderRecord& stored);
void ListInQueue(ISkedraSession& session, const CActivityRecord& stored);

// The queue's rows come from a read of the order as the queue's load reads
// it: a row shown as stored carries every column a reload's row carries.
void ShowOrderAsStored(ISkedraSession& session, const std::string& orno);
// Every line of the activity: on the engineer rows each engineer's
// assignment line, in the objects view the activity itself.
void ShowActivityAsStored(ISkedraSession& session, const std::string& orno, int acln);

// Get Latest Data's keys (actions/latest_data.h), many at a time, and the
// records it read again for them: every queue row of a changed key goes out
// of the queue, with its entry in the document's list, and the records come
// back each where this view shows it: the orders by OrderShownOnBoard; the
// activities on the board where this view draws them, and those of queued
// in the queue as well (nobody's now, or their order interrupted). The
// board takes them through its one step for keys shown as stored.
void ShowChangedOrdersAsStored(ISkedraSession& session, const CAuditList& changed,
                               const std::vector<COrderRecord>& stored);
void ShowChangedActivitiesAsStored(ISkedraSession& session, const CAuditList& changed, const CActivityList& stored,
                                   const std::vector<CActivityRecord>& queued);

// The board's key of one order, or of one activity line (acln above 0).
CAuditList BoardKey(const std::string& orno, int acln = 0);

} // namespace stale
