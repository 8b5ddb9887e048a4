#pragma once
// The ERP's details screen of one item and what the planner changed there:
// the screen runs in the ERP client until the planner closes it, and the call
// hands back the item as the ERP then holds it. The read-backs of a bar
// (read_back.h: the board's double-click and context menu) and the main
// window's Start commands all go through here, so the one rule holds
// everywhere: only an answer the ERP really gave is written. A failed call
// (the lost connection included) or a blank details text leaves the record,
// the database, the lists and the board alone.
#include "records/activity_record.h"
#include "records/order_record.h"
#include "records/planned_activity.h"

class CDataAccess;
class CErpSession;
class COrderList;
class ISkedraSession;

enum class EReadBack {
    kNotAnswered,  // the call failed or gave no details: nothing was written
    kWriteFailed,  // the ERP answered but the database write failed
    kWritten,      // the record holds the ERP's answer and the database has it
    // Another planner's step holds the order, or the hold could not be
    // asked: nothing was written (told).
    kRefused,
};

// The details text a read-back call handed back counts as an answer.
bool IsDetailsAnswer(const std::string& returnValue, const std::string& details);

// The planned activity's screen: the record is filled from the answer, and
// changed only when the ERP answered, and written (tsspc200, no audit row).
// A planned activity is no order's row or line: it needs no hold.
EReadBack PlannedActivityDetailsReadBack(CErpSession& erp, CDataAccess& data, CPlannedActivityRecord& planned);

// The order's and the activity's screens read back through the session's
// data access. Once the screen answered, the order (an activity's order) is
// held against other planners' steps (replan::FollowHeld) and the ERP is
// read again under the hold: the screen's answer is older than those reads,
// and another planner may have moved the order since. What was read is
// written with the item's row as one write group, and the record takes it.
// A part the ERP could not answer is told to the planner, once for the
// step; kWriteFailed: the group was not stored (the data layer told the
// planner); kRefused: another planner's step holds the order (told), and
// the record is the screen's answer, written nowhere.
//
// The order itself: its row as the ERP holds it (the audit row with it).
EReadBack OrderDetailsReadBack(ISkedraSession& session, CErpSession& erp, COrderRecord& order);
// The order with its activities, assignment lines and engineer lines.
EReadBack OrderDetailsReadBackWithLines(ISkedraSession& session, CErpSession& erp, COrderRecord& order);
// The same for an order the ERP already handed back (its answer read into
// order): the order and its lines as the ERP then holds them, one group.
EReadBack WriteOrderWithLines(ISkedraSession& session, COrderRecord& order);

// The activity itself (tssoc210 and its audit row): the status and times
// the ERP's read of the order's activities gives, the rest as the screen
// answered.
EReadBack ActivityDetailsReadBack(ISkedraSession& session, CErpSession& erp, CActivityRecord& activity);
// The activity with its order's row and lines: the screen may have given the
// activity another engineer, and the order's row read apart from its lines
// could disagree with them.
EReadBack ActivityDetailsReadBackWithOrder(ISkedraSession& session, CErpSession& erp, CActivityRecord& activity);

// The whole record of an order known by its number: the list's copy when
// the list holds it, else the database's row. False when neither has it;
// a write from the bare number would blank the order's other columns.
bool CompleteOrder(CDataAccess& data, COrderList* list, COrderRecord& order);
