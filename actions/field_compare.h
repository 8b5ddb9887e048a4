#pragma once
// How a road tells whether two records of one item agree on a field, the
// board's against the database's or the database's against the ERP's:
// engineer codes blanks aside, and times to the second. No Qt here.
#include "records/convert.h"
#include "records/datetime.h"

#include <cmath>
#include <string>

// The same engineer code, blanks aside.
inline bool SameEngineer(const std::string& a, const std::string& b) { return Trim(a) == Trim(b); }

// A record's unset date is a valid 0: no date, as an invalid or null one is.
inline bool HasDate(const CDateTime& d) { return d.IsValid() && d.Value() != 0; }

// To the second: the database keeps no finer time than the ERP hands over.
inline bool SameTime(const CDateTime& a, const CDateTime& b)
{
    if (HasDate(a) != HasDate(b)) return false;
    return !HasDate(a) || std::abs(a.Value() - b.Value()) * 86400.0 < 1.0;
}
