#pragma once
// Start/Order Details and Start/Activity Details: the ERP's details screen of
// the selected order, activity or planned activity, from the board or the
// queue; when the planner closes it, what the ERP then holds is written to
// the database and shown at once on the bar or the queue row.
class ISkedraSession;

void StartOrderDetails(ISkedraSession& session);
void StartActivityDetails(ISkedraSession& session);
