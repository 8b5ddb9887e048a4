#pragma once
// The planned times of work in the model's ERP, as spans of local seconds
// since 1970, and the length it plans when the board leaves the length open.
#include <optional>

#include "records/datetime.h"

namespace erpmodel {

struct SWorkSpan {
    long start = 0;
    long finish = 0;

    long Length() const { return finish - start; }
    SWorkSpan Shifted(long by) const { return {start + by, finish + by}; }
};

// The span of two planned dates; none unless both are dates.
std::optional<SWorkSpan> SpanOf(const CDateTime& start, const CDateTime& finish);
// The span written into two planned dates.
void SetDates(const SWorkSpan& span, CDateTime& start, CDateTime& finish);
// Hours of duration as whole seconds; 0 for none or a negative figure.
long DurationSeconds(double hours);
// The span a reschedule asks for. A drop or a paste from the queue sends
// start = finish, leaving the length to the ERP: the work then gets its own
// length (0 when it has none, which keeps the point the board sent).
SWorkSpan RequestedSpan(long start, long finish, long ownLength);

} // namespace erpmodel
