#pragma once
// The steps that follow an ERP's yes, shared by every road that re-plans
// through the ERP: a moved bar, work placed from the queue, a paste.
//
// The contract of every such road:
//  - nothing changes (no bar, list entry or row) before the ERP accepted;
//    until then a refusal only puts the bar back;
//  - once the ERP accepted, the database, the document's lists and the bar
//    follow what the ERP answered, never what the planner dragged;
//  - a failure after that point is reported to the planner (59892, once for
//    each step the planner takes) and written to the error log; it never undoes the
//    ERP's change and never reads as success;
//  - a step's hold whose session the database lost before the step's write
//    group committed is taken again, and the helpers below that ask the ERP
//    themselves (all but WriteAnswersFollowingErp) ask it again under it and
//    write those answers: another planner's step may have gone through
//    meanwhile. Only when that fails is the write-back told as failed.
//
// Nothing here asks the ERP to change anything; the refreshes only read what
// it now holds.
#include "actions/held_step.h"
#include "records/activity_list.h"
#include "records/order_from_erp.h"
#include "records/order_list.h"
#include "records/planned_activity.h"

#include <functional>
#include <string>

class CDataAccess;
class IBoardEdit;
class ISkedraSession;

namespace replan {

// The rows a step writes itself, first in its write group (the data access
// it writes them through is the group's).
using OwnRows = std::function<void(CDataAccess&)>;

// The step's own rows and every answer of the ERP as one write group: stored
// together or not at all, and a group run again after a lost connection
// writes the same answers without asking the ERP again. answered false (a
// part the ERP could not answer, even when asked again) writes nothing of
// the step, its own rows included, and tells the planner that the ERP's
// result could not be read; a failed group is told by the data layer. The
// data layer's gate keeps either to one message for the step. True when the
// group was stored. Without a data access it reports and writes nothing.
bool WriteAnswersFollowingErp(ISkedraSession& host, bool answered, const SOrderFromErp& answers,
                              const OwnRows& ownRows);

// Asks the ERP for the parts (EOrderParts) of the order, then writes the
// step's own rows and every answer as above. Without a data access the ERP
// is not asked.
bool WriteStepFollowingErp(ISkedraSession& host, const COrderRecord& order, unsigned parts, const OwnRows& ownRows);

// The database follows the ERP for an order it accepted: the order's row and
// audit row, then its activities and assignment lines as the ERP holds them,
// and with engineerLines its engineer lines too, as one write group. The row
// is taken from the same reads of the ERP as the lines (order the record of
// the call's answer, written only when the ERP hands back no row).
void WriteOrderFollowingErp(ISkedraSession& host, const COrderRecord& order, bool engineerLines);

// What became of an order the database was to follow under a hold.
enum class EHeldFollow {
    // Another planner's step holds the order, or the hold could not be
    // asked: the ERP was not read and nothing was written (told).
    kRefused,
    // The ERP could not answer a part, or the group was not stored (told).
    kNotStored,
    kStored,
};

// What a road that follows the ERP under a hold reads and writes.
struct SHeldFollow {
    // The parts of the order (EOrderParts) read from the ERP under the hold.
    unsigned parts = 0;
    // The step's own rows, first in the write group. They are handed the
    // ERP's answers, which are younger than any screen's answer the road
    // holds: where an answer has a field, the row takes it from there.
    std::function<void(CDataAccess&, const SOrderFromErp&)> ownRows;
    // kQuiet, for work the planner did not start: a refused hold and a part
    // the ERP could not answer are not told (a group the database did not
    // store still is), and a hold that could not be asked is kNotStored, so
    // that only another planner's hold reads as kRefused.
    held::ERefusal refusal = held::ERefusal::kTold;
    // When set, whether the answers are to be written at all: false writes
    // nothing and counts as kStored (the database holds them already).
    std::function<bool(const SOrderFromErp&)> writeWhen;
};

// The order is held against other planners' steps (held_step.h) before the
// ERP is read; the parts asked then come from one set of reads under the
// hold and are written with the step's own rows as one write group, the hold
// lasting until the group has committed. key: the order as the road knows
// it (its number at least). answers: what the ERP answered, also when the
// group was not stored.
EHeldFollow FollowHeld(ISkedraSession& host, const COrderRecord& key, const SHeldFollow& follow,
                       SOrderFromErp& answers);

// The database follows what the ERP holds of an order that an ERP screen or
// the scheduling assistant changed, outside any step of this planner's that
// holds it. The order is held against other planners' steps (held_step.h)
// before the ERP is read; its row and the parts asked (EOrderParts) then come
// from one set of reads under the hold and are written as one write group,
// the hold lasting until the group has committed. Otherwise another
// planner's move between two of the reads leaves the row on one engineer and
// the lines on another, and nobody is told.
// answer: the order as the ERP's call handed it back (whole, as the database
// holds it besides), written only when the ERP hands back no row of it; it
// takes the row as written.
EHeldFollow FollowAnswerHeld(ISkedraSession& host, COrderRecord& answer, unsigned parts);
// The same for an order known by its number alone: no row is written that
// the ERP did not hand back.
EHeldFollow FollowOrderHeld(ISkedraSession& host, const std::string& orno, unsigned parts);

// The database follows the ERP for an activity it accepted, as one write
// group after the ERP was asked. The engineer rows write the activity, its
// order from the ERP and its assignment line; the object rows write the
// activity, its order and the order's assignment and engineer lines from
// the ERP. A retake after a lost hold reads the activities and lines again.
enum class EActivityRows { kEngineers, kObjects };
void WriteActivityFollowingErp(ISkedraSession& host, const CActivityRecord& activity, EActivityRows rows);

// The tsspc200 row of a planned activity the ERP accepted (no audit row).
void WritePlannedFollowingErp(ISkedraSession& host, const CPlannedActivityRecord& planned);

// The document's list entry found by key takes the refreshed record; with
// addWhenAbsent a record the list does not hold is added. True when the
// list holds the refreshed record afterwards.
bool ListFollowsErp(COrderList& list, const COrderRecord& key, const COrderRecord& refreshed, bool addWhenAbsent);
// exact: order, line and assignment line; otherwise the assignment line
// counts only when it is above 0.
bool ListFollowsErp(CActivityList& list, const CActivityRecord& key, const CActivityRecord& refreshed, bool exact,
                    bool addWhenAbsent);
bool ListFollowsErp(CPlannedActivityList& list, const CPlannedActivityRecord& key,
                    const CPlannedActivityRecord& refreshed, bool addWhenAbsent);

// The bar is already redrawn from the ERP's record; its old and new rows get
// their tracks and over-capacity blocks again. A stored move leaves the
// bar's flashing as it was: the planner stops it, or the next view layout
// does.
void BarFollowsErp(IBoardEdit& board, int bar, int oldRow);

// Tells the planner that the ERP holds a change the database does not.
void ReportNotStored(ISkedraSession& host);

} // namespace replan
