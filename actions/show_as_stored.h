#pragma once
// One key shown again as the database holds it now, on the board and in the
// queue, as Get Latest Data shows a key another planner changed: the bars
// and list entries of the key go, and what the database holds comes back
// where this view shows it (an order or activity nobody plans now goes to
// the queue's list and rows). The board is reached through
// session.Board(): the widget reads no database for it.
#include "records/activity_record.h"
#include "records/order_record.h"

#include <string>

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

} // namespace stale
