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

// Each opens the screen for the record, fills the record from the answer
// and writes it with its audit row (the order: tssoc200, the activity:
// tssoc210, the planned activity: tsspc200). The record is changed only
// when the ERP answered.
EReadBack OrderDetailsReadBack(CErpSession& erp, CDataAccess& data, COrderRecord& order);
EReadBack ActivityDetailsReadBack(CErpSession& erp, CDataAccess& data, CActivityRecord& activity);
EReadBack PlannedActivityDetailsReadBack(CErpSession& erp, CDataAccess& data, CPlannedActivityRecord& planned);

// The order's details screen with the order's lines: once the screen
// answered, the order is held against other planners' steps and the ERP is
// asked for the order's row, activities, assignment lines and engineer
// lines, all written as one write group through the session's data access
// (replan::FollowAnswerHeld): the screen's answer is older than those reads,
// and another planner may have moved the order since. The order takes the
// row as written. A part the ERP could not answer is told to the planner,
// once for the step; kWriteFailed: the group was not stored (the data layer
// told the planner); kRefused: another planner's step holds the order
// (told), and the order is the screen's answer, written nowhere.
EReadBack OrderDetailsReadBackWithLines(ISkedraSession& session, CErpSession& erp, COrderRecord& order);
// The same for an order the ERP already handed back (its answer read into
// order): the order and its lines as the ERP then holds them, one group.
EReadBack WriteOrderWithLines(ISkedraSession& session, COrderRecord& order);

// The activity's details screen with the activity's order: once the screen
// answered, the ERP is asked for the order's row, and the activity as the
// screen handed it back is written with it as one write group. Told and
// returned as above.
EReadBack ActivityDetailsReadBackWithOrder(ISkedraSession& session, CErpSession& erp, CActivityRecord& activity);

// The whole record of an order known by its number: the list's copy when
// the list holds it, else the database's row. False when neither has it;
// a write from the bare number would blank the order's other columns.
bool CompleteOrder(CDataAccess& data, COrderList* list, COrderRecord& order);
