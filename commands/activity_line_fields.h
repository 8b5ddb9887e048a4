#pragma once
// An activity shared by engineers has one board entry per assignment line.
// When the ERP hands back the activity as one engineer's line carries it, the
// other lines take the activity's own fields from it and keep theirs.
#include "records/activity_record.h"

// line with every field of changed but the assignment line's own (asln,
// emno, the delivery, acceptance, rejection and completion times, the
// assignment's planned and actual times).
CActivityRecord WithActivityFieldsOf(const CActivityRecord& line, const CActivityRecord& changed);
