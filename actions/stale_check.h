#pragma once
// Work another planner changed since this board read it. A re-planning step
// names the item's old engineer and times to the ERP; taken from a record
// the board read before another planner's change, it would undo that change
// in the ERP without a word and leave the database with lines of both. So
// the step first compares what the board holds with what the database holds
// now, and when they differ it changes nothing: the board shows the item as
// stored (as Get Latest Data would for that one key) and the planner is told.
//
// Called at the start of an ERP step; true when the step must change
// nothing. An item the database cannot give is left to the ERP to judge.
// No Qt here: the roads in actions/ share these.
#include "records/activity_record.h"
#include "records/order_record.h"

class CClipboardRecord;
class ISkedraSession;

namespace stale {

// The order as the board read it against its row now: engineer and planned times.
bool OrderChangedElsewhere(ISkedraSession& session, const COrderRecord& held);
// The activity's assignment line (line true: engineer and line times) or the
// activity's own planned times.
bool ActivityChangedElsewhere(ISkedraSession& session, const CActivityRecord& held, bool line);
// The item of a board record, as this board holds it; an item it does not
// hold (a record of another instance) is left to the ERP to judge.
bool ChangedElsewhere(ISkedraSession& session, const CClipboardRecord& record);

} // namespace stale
