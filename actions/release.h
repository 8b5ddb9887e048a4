#pragma once
// Release: the ERP releases a service order (views 0 and 1, from the board
// or the queue) or an order activity (views 2, 3 and 6, the board's selected
// bar) for an engineer and a planned time; the database then follows the
// ERP and the bars or the queue row are repainted.
class COrderRecord;
class ISkedraSession;

void RunRelease(ISkedraSession& session);

// After the ERP released the whole order with one of its activities: the
// order's row, its assignment lines and every activity of it as the ERP now
// holds them, as one write group. An activity keeps what the ERP's entry
// does not carry from the document's record (the board's list, with
// queueList the queue's when the board's does not hold it), else from the
// database's row (none: it is not written), and the list holding it takes
// the release. A part the ERP could not answer is told to the planner.
void OrderReleaseFollowsErp(ISkedraSession& session, const COrderRecord& order, bool queueList);
