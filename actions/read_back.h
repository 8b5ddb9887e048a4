#pragma once
// The ERP's details screens of a bar and what comes back from them. The
// screen runs in the ERP client until the planner closes it; the call hands
// back the item as the ERP then holds it, and the database, the document's
// list and the bar follow that answer. The board comes through
// session.Board(); the view type is the session's.
//
// The contract of every read-back:
//  - nothing changes before the ERP answered: a failed call (the lost
//    connection included), "-1" or a blank details text leaves the
//    database, the lists and the bar as they were;
//  - once it answered, the database, the document's list and the bar
//    follow what the ERP holds, never what the board showed;
//  - a refresh the ERP could not answer after that point is reported to the
//    planner, once for the step, and never reads as success.
// Without a data access or an ERP session a read-back does nothing.
#include "records/activity_record.h"
#include "records/order_record.h"

#include <string>

class ISkedraSession;

namespace readback {

// The details screen of the bar's item, as the view type shows it. withLines:
// the order's activities and lines follow too, written with the order's row
// as one write group (order bars); refreshOrder:
// the activity's order follows too; siblings: the other bars of the activity
// take its status. False when the ERP answered nothing.
bool OrderBar(ISkedraSession& session, int bar, bool withLines);
bool ActivityBar(ISkedraSession& session, int bar, bool refreshOrder, bool siblings);
bool PlannedActivityBar(ISkedraSession& session, int bar);

// Orders by Engineer: the order may have left for the queue (interrupted
// after its release) or moved to the row of the engineer the screen gave it.
void EngineerOrderBar(ISkedraSession& session, int bar);
// Orders by Engineer, after the order's bar was read back and redrawn: unless
// that bar is the order's only one and stands in the row of the engineer the
// ERP now holds, the order's bars follow by the board's one step
// (IBoardEdit::ShowOrderKeysAsStored): every bar of it comes off, and the
// order comes back in that engineer's row, or leaves the board when he has
// no row here; a selected bar of it is selected on the new one. Another
// planner may have given the order another engineer since the board was
// loaded, and a bar left in the old row would show the order where no one
// works on it.
void FollowOrderEngineer(ISkedraSession& session, int bar, const COrderRecord& order);
// Activities by Engineer and by Order, after the bar of the activity line
// key in rowEngineer's row was read back: when the database has that
// assignment line with another engineer, every line of the order shown on
// the board is shown again as the database holds it (show_as_stored.h).
void FollowActivityEngineers(ISkedraSession& session, const CActivityRecord& key, const std::string& rowEngineer);

// The other bars of the activity's order line take its status, in the
// document's list as on the board, and stop flashing.
void SpreadActivityStatus(ISkedraSession& session, int bar, const CActivityRecord& activity);
// After a placing of the bar's activity (paste, drop, move, a new engineer):
// its other bars take the record the database now holds, the activity's
// fields as the ERP answered them and each assignment line as stored (the
// placed line's write gives every line of the activity its times), in the
// document's list as on the board, and stop flashing.
void SpreadPlacedActivity(ISkedraSession& session, int bar, const CActivityRecord& activity);

// ---- the gestures' roads --------------------------------------------------------------------

// A double-click on a bar: its screen, and every line of the item follows.
void BarDoubleClicked(ISkedraSession& session, int bar);
// The bar menu's Details: the item itself follows (in the activity views the
// other bars of the activity take its status).
void OrderActivityDetails(ISkedraSession& session, int bar);
// The planned-activity Details: as above, without the status of other bars.
void PlannedActivityDetails(ISkedraSession& session, int bar);
// Looks only: the planned activity's start details and its order's details
// screens; nothing is read back.
void PlannedActivityStartDetails(ISkedraSession& session, int bar);
void PlannedActivityOrderDetails(ISkedraSession& session, int bar);

} // namespace readback
