#pragma once
// Small helpers of the order and activity reads: fields of the current row
// read so that a NULL is an ordinary value (an empty text, 0, a null date),
// a whole answer read row by row,
// and the selection pieces the activity and order loaders share.
#include "platform/db/recordset.h"
#include "records/activity_record.h"
#include "records/convert.h"
#include "records/datetime.h"
#include "records/user_settings.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace datareads {

// A field as text; NULL reads as "".
inline bool Text(const CDbRecordset& rs, int index, std::string& out, CDbError& error)
{
    CDbVariant v;
    if (!rs.GetField(index, v, error)) return false;
    if (v.IsNull()) {
        out.clear();
        return true;
    }
    if (v.ToText(out)) return true;
    error = {kDbCannotConvert, "", "A field could not be read as text."};
    return false;
}

// A field as a whole number; NULL reads as 0.
inline bool Integer(const CDbRecordset& rs, int index, long long& out, CDbError& error)
{
    CDbVariant v;
    if (!rs.GetField(index, v, error)) return false;
    out = 0;
    if (v.IsNull()) return true;
    if (v.ToInteger(out)) return true;
    error = {kDbCannotConvert, "", "A field could not be read as a number."};
    return false;
}

// A date field as the value the database holds; NULL (or an empty text) is a null date.
inline bool Date(const CDbRecordset& rs, int index, CDateTime& out, CDbError& error)
{
    CDbVariant v;
    if (!rs.GetField(index, v, error)) return false;
    std::string text;
    if (v.IsNull() || (v.Kind() == CDbVariant::EKind::Text && v.ToText(text) && Trim(text).empty())) {
        out = CDateTime::Null();
        return true;
    }
    CDateTime value;
    if (!v.ToDate(value)) {
        error = {kDbCannotConvert, "", "A field could not be read as a date."};
        return false;
    }
    out = CDateTime(value.Value(), EDateStatus::Valid);
    return true;
}

// The line's own fields of a "tssoc206.*" row: its engineer (column 3) and
// its nine dates (4 to 12), taken as the database holds them, never through
// a text form.
inline bool AssignmentLineFields(const CDbRecordset& rs, CActivityRecord& a, CDbError& error)
{
    CDateTime* dates[] = {&a.dltm, &a.actm, &a.rjtm, &a.asgPstm, &a.asgPftm, &a.asgAstm, &a.asgAftm, &a.jctm, &a.ltct};
    if (!Text(rs, 3, a.emno, error)) return false;
    for (int i = 0; i < 9; ++i)
        if (!Date(rs, 4 + i, *dates[i], error)) return false;
    return true;
}

// A date counts as given when its value is not 0 (the unset date).
inline bool Given(const CDateTime& date) { return date.Value() != 0; }

// The day of a date's value as "%Y-%m-%d".
inline std::string Day(const CDateTime& date)
{
    CDateTime::Parts p{};
    if (!CDateTime::Split(date.Value(), p)) return "";
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", p.year, p.month, p.day);
    return buf;
}

// The status conditions of the statuses the selection shows, joined by
// " OR "; "" when it shows none.
inline std::string StatusConditions(const CUserSettings& s, const std::string& column)
{
    std::string out;
    for (const WorkStatus status : ShownWorkStatuses(s)) {
        if (!out.empty()) out += " OR ";
        out += " " + column + " = " + std::to_string(status) + " ";
    }
    return out;
}

// The first non-empty of the object's engineer and the technicians A, B and R.
inline std::string Preferred(const std::string& object, const std::string& a, const std::string& b,
                             const std::string& r)
{
    return !object.empty() ? object : !a.empty() ? a : !b.empty() ? b : r;
}

// The configuration of an order, joined for its description (the last column
// of COrderColumnsBinding): as a join clause, and as Oracle's condition.
inline constexpr const char* kConfigurationJoin = "LEFT OUTER JOIN tscfg220 ON tssoc200.ccfg = tscfg220.ccfg ";
inline constexpr const char* kOracleConfigurationJoin = "tssoc200.ccfg = tscfg220.ccfg(+) AND ";

// Every row of an answer read into a record of its own, in the answer's
// order. False with no rows when a field or the next row could not be read:
// a caller never works on part of a list.
template <class Record, class ReadRow>
bool ReadRows(CDbRecordset& rs, std::vector<Record>& rows, CDbError& error, ReadRow readRow)
{
    const auto lost = [&rows] {
        rows.clear();
        return false;
    };
    while (!rs.IsEOF()) {
        Record row;
        if (!readRow(rs, row, error)) return lost();
        rows.push_back(std::move(row));
        if (!rs.MoveNext(error)) return lost();
    }
    return true;
}

} // namespace datareads
