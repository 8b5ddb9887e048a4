#pragma once
// The one reading of what the ERP answers when asked what it now holds of an
// order: the order's row and its activity, assignment and engineer lines. A
// call counts only when it ran and answered 0 (erp_reply.h); its answer is a
// run of entries, each becoming a record of its own, so that nothing one
// entry sets leaks into the next. Nothing here asks the ERP or writes.
#include "records/order_from_erp.h"

#include <optional>
#include <string>
#include <vector>

namespace erpanswer {

// True when the call ran and answered 0: a failed call never reads as an answer.
bool Ran(const std::string& returnValue);

// The entries of an answer that counts, in the ERP's order up to the first
// blank one; none for a call that did not run or answered only blanks.
std::vector<std::string> Entries(const std::string& returnValue, const std::string& output);

// The activity line an activity entry starts with; none when it is not a
// whole number (such an entry names no activity).
std::optional<int> ActivityLineOf(const std::string& entry);

// The order as the ERP holds it, laid over stored (the database's row);
// none when the call did not run or gave only blanks, as the row read
// before would then go back over newer data.
std::optional<COrderRecord> Order(COrderRecord stored, const std::string& returnValue, const std::string& output);

// The records of a lines answer; none when the call did not run. A call
// that ran with a blank answer holds no lines: that is an answer too.
std::optional<std::vector<CActivityRecord>> Activities(const std::string& orno, const std::string& returnValue,
                                                       const std::string& output);
std::optional<std::vector<CActivityRecord>> AssignmentLines(const std::string& orno, const std::string& returnValue,
                                                            const std::string& output);
std::optional<std::vector<CAssignmentRecord>> EngineerLines(const std::string& returnValue, const std::string& output);

} // namespace erpanswer
