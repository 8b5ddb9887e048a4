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
// Each check (RefuseIf…ChangedElsewhere) is true when the road must change
// nothing, and then it has already shown the item as stored and told the
// planner: a road only stops. It reads the database (and, after this
// planner's step the database did not store, asks the ERP) and writes
// nothing. It compares what
// decides where the item shows and what the planner may do with it:
// engineer, times, status, interruption and appointment, and for an
// activity its line. An item the database no longer holds is refused and
// taken off the board and the queue; when the database cannot be read the
// check cannot tell, so the road is refused with only a word to the planner.
// A difference on an order whose last step by this planner the ERP accepted
// and the database does not hold (data/order_hold.h) is told as that
// (59905, with F5 as the way back in line, which every ERP version has), and the board keeps showing the
// ERP's answer: it is not another planner's change.
// Whether the database itself lags behind the ERP is asked under the step's
// hold, after this check, by erp_holding.h.
// No Qt here: the roads in actions/ share these.
#include "records/activity_record.h"
#include "records/order_record.h"

#include <functional>
#include <string>

class CClipboardRecord;
class ISkedraSession;

namespace stale {

// The order (acln 0) or the activity shown as the database holds it, and
// the planner told that another planner changed it since it was read
// (59894, 59897).
void ShowAsStoredAndTellChanged(ISkedraSession& session, const std::string& orno, int acln);

// The order as the road will send it against its row now: engineer, planned
// times, status (a status of 0 is not known and not compared),
// interruption and appointment.
bool RefuseIfOrderChangedElsewhere(ISkedraSession& session, const COrderRecord& sent);
// The activity's assignment line (line true: its engineer and line times,
// and its order not interrupted) or the activity's own planned times; with
// either its status and appointment.
bool RefuseIfActivityChangedElsewhere(ISkedraSession& session, const CActivityRecord& sent, bool line);
// An activity of the queue as the queue sends it: its status, appointment,
// with times its own planned times, and that nobody holds a line for it
// (the queue lists an interrupted order's activities with their lines).
bool RefuseIfQueuedActivityChangedElsewhere(ISkedraSession& session, const CActivityRecord& sent, bool times);
// The item of a clipboard record as the record carries it: the record is
// what the paste sends, whichever board or instance made it.
bool RefuseIfRecordChangedElsewhere(ISkedraSession& session, const CClipboardRecord& record);
// The item of a board bar as the board's lists hold it (the engineer views'
// activities by their assignment line), and of a queue row as the queue's.
// putBack: what leaves a bar the planner has dragged where the board
// read it, when the database cannot be read or differs only by this
// planner's last step, which the ERP took and the database does not hold
// (otherwise the key's bars are drawn again as stored).
bool RefuseIfBarChangedElsewhere(ISkedraSession& session, int bar, const std::function<void()>& putBack = {});
bool RefuseIfQueueRowChangedElsewhere(ISkedraSession& session, int row);
// The item a state action takes: the queue's first selected row while the
// queue is the active pane and queueWhenActive, else the board's selected bar.
bool RefuseIfSelectionChangedElsewhere(ISkedraSession& session, bool queueWhenActive);

} // namespace stale
