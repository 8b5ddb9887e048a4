#pragma once
// One key shown again as the database holds it now, on the board and in the
// queue, as Get Latest Data shows a key another planner changed: the bars
// and list entries of the key go, and what the database holds comes back
// where this view shows it (an order or activity nobody plans now goes to
// the queue's list and rows). The board is reached through
// session.Board(): the widget reads no database for it.
#include <string>

class ISkedraSession;

namespace stale {

void ShowOrderAsStored(ISkedraSession& session, const std::string& orno);
// Every line of the activity: on the engineer rows each engineer's
// assignment line, in the objects view the activity itself.
void ShowActivityAsStored(ISkedraSession& session, const std::string& orno, int acln);

} // namespace stale
