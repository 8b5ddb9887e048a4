#pragma once
// How unassigned work leaves the board and enters the queue, shared by the
// Unassign command, the paste onto the queue and the drop of a bar onto it.
#include <string>

class CActivityRecord;
class COrderRecord;
class ISkedraSession;

// The order leaves the board list and every one of its bars; the queue
// lists it once (list and row).
void MoveOrderToQueue(ISkedraSession& session, const COrderRecord& order);
// The activity joins the queue once (list and row).
void ListActivityInQueue(ISkedraSession& session, CActivityRecord activity);
// The assignment leaves the board list and its bar in the engineer's row.
void TakeActivityOffBoard(ISkedraSession& session, const CActivityRecord& activity, const std::string& engineer);
// After the ERP answered 10 and the database followed it (UnassignActivity
// deleted the lines): every other bar of the order goes, and each of their
// activities is listed in the queue as the database holds it.
void MoveOrderActivitiesToQueue(ISkedraSession& session, const std::string& orno);
