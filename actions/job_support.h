#pragma once
// What the scheduling-assistant jobs share, from the board and from the
// queue: their texts, the progress window of their update, the ERP's
// refreshes of one order into the database, and the read-backs of an order
// and an activity as the database holds them afterwards.
#include "commands/progress_scope.h"
#include "commands/board_strings.h"
#include "records/activity_record.h"
#include "records/order_from_erp.h"
#include "records/order_record.h"
#include "records/string_table.h"

#include <string>

class CDataAccess;
class ISkedraSession;

// Puts the jobs' progress texts and message 59580 into the string table once.
void RegisterJobStrings();

// The progress window of a job's update: two steps under "Updating...".
template <class Host>
class CJobProgress : public CProgressScope<Host> {
public:
    using CProgressScope<Host>::CProgressScope;
    void Start() { CProgressScope<Host>::Start(2, IDS_JOB_UPDATING); }
};

// An order record holding only the number, for the refreshes.
COrderRecord OrderKey(const std::string& orno);

// The database follows what the ERP now holds of one order: the order is
// held against other planners' steps, its row and the parts (EOrderParts)
// are asked for (a part that did not answer once more), then written as one
// write group before the hold ends (replan::FollowOrderHeld), so a job never
// leaves half of an order's rows behind, nor its row and its lines on two
// engineers. False when another planner's step holds the order or the ERP
// could not answer a part, and nothing was written, or the group was not
// stored: the planner has been told, once, and the job stops there, for what
// it would read back is not what the ERP holds. Without a data access the
// ERP is not asked.
bool RefreshFromErp(ISkedraSession& session, const COrderRecord& order, unsigned parts);

// The order as the board lists it: its row, then the fields joined to it.
// False when the database does not hold the order.
bool ReadFullOrder(CDataAccess& data, COrderRecord& order);

// The activity line as the database stores it, in every dialect, keyed as
// asked whatever the read found. False when it is not there, or could not
// be read, the planner then told that what is shown may be incomplete: a
// job draws or lists nothing from a record its read did not fill.
bool ReadActivity(CDataAccess& data, const std::string& orno, int acln, CActivityRecord& activity);

// The engineer's own assignment line of the activity, as the database holds
// it: its number, and the times its bar shows, as the load draws them. A
// line the engineer has none of leaves the record's line as it was (the
// times of that one are read). False when the engineer has no line.
bool ReadEngineerLine(CDataAccess& data, CActivityRecord& activity, const std::string& engineer);
