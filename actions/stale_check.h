#pragma once
// Work another planner changed since this board read it. A step that sends
// an item's engineer, times or status to the ERP takes them from a record
// this board (or the clipboard) holds; taken from one read before another
// planner's change, it would undo that change in the ERP without a word and
// leave the database with lines of both. So every such road first compares
// the record it is about to send with what the database holds now, before it
// asks the planner anything; when they differ it sends and writes nothing:
// the key is shown as stored (show_as_stored.h) and the planner is told.
//
// Each check is true when the road must change nothing. An item the
// database cannot give is left to the ERP to judge.
// No Qt here: the roads in actions/ share these.
#include "records/activity_record.h"
#include "records/order_record.h"

class CClipboardRecord;
class ISkedraSession;

namespace stale {

// The order as the road will send it against its row now: engineer, planned
// times and status (a status of 0 is not known and not compared).
bool OrderChangedElsewhere(ISkedraSession& session, const COrderRecord& sent);
// The activity's assignment line (line true: its engineer and line times)
// or the activity's own planned times; with either its status.
bool ActivityChangedElsewhere(ISkedraSession& session, const CActivityRecord& sent, bool line);
// An activity of the queue as the queue sends it: its status, and with
// times its own planned times; planned elsewhere, they change.
bool QueuedActivityChangedElsewhere(ISkedraSession& session, const CActivityRecord& sent, bool times);
// The item of a clipboard record as the record carries it: the record is
// what the paste sends, whichever board or instance made it.
bool ChangedElsewhere(ISkedraSession& session, const CClipboardRecord& record);
// The item of a board bar as the board's lists hold it (the engineer views'
// activities by their assignment line), and of a queue row as the queue's.
bool BarChangedElsewhere(ISkedraSession& session, int bar);
bool QueueRowChangedElsewhere(ISkedraSession& session, int row);
// The item a state action takes: the queue's first selected row while the
// queue is the active pane and queueWhenActive, else the board's selected bar.
bool SelectionChangedElsewhere(ISkedraSession& session, bool queueWhenActive);

} // namespace stale
