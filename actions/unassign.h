#pragma once
// Taking work off an engineer. The ERP removes the engineer first and may
// refuse; only after it has accepted do the database, the document's lists,
// the board and the queue follow.
#include <string>

class CActivityRecord;
class COrderRecord;
class ISkedraSession;

// Free and planned orders lose every engineer; a released order only its
// header engineer. True when the order is unassigned (an order of any other
// status is left as it is, and counts as done). Shows 59605 when the ERP
// refuses a released order. The record is refreshed from the ERP.
bool UnassignOrder(ISkedraSession& session, COrderRecord& order);
// One engineer off an activity of status 5, 10 or 15. 0, 10 and 20 are the
// ERP's ways of accepting: the assignment line goes from the database (after
// 10 with the lines of the order's other activities the board lists) and the
// order follows the ERP, in one write group. Any other answer is returned as
// it came and changes nothing. Shows nothing.
int UnassignActivity(ISkedraSession& session, const CActivityRecord& activity, const std::string& engineer);
// Actions/Unassign on the board's selected bar; the drop of a bar onto the
// queue runs it too.
void Unassign(ISkedraSession& session);
