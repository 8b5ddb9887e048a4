#pragma once
// Comparing a record's text of a queue attribute with a saved filter
// condition's value, by the attribute's value type and the operator code.
#include <string>

// Value types of filter attributes (the queue column's sort type).
enum EFilterValueType { kFilterInteger = 1, kFilterDecimal = 2, kFilterDateTime = 3, kFilterText = 4, kFilterCode = 5 };

// Operator codes; their names depend on the value type.
enum EFilterOperator {
    kOpExactly = 0,
    kOpNot = 1,
    kOpAtLeast = 2,   // dates: on or before, texts: equals or before
    kOpAtMost = 3,    // dates: on or after, texts: equals or after
    kOpMore = 4,      // dates and texts: after
    kOpLess = 5,      // dates and texts: before
    kOpIn = 6,
    kOpNotIn = 7,
    kOpContains = 8,
    kOpNotContains = 9,
};

// The number of operators a value type offers (8 numbers, 6 dates, 10 texts; 0 unknown).
int FilterOperatorCount(int valueType);

bool CompareFilterInt(long long record, int oper, long long value);
bool CompareFilterDouble(double record, int oper, double value);
// Dates and times as (day number, seconds of the day); an unreadable text compares as -1.
bool CompareFilterDate(const std::string& record, int oper, const std::string& value);
bool CompareFilterString(const std::string& record, int oper, const std::string& value);
bool CompareFilterList(const std::string& record, int oper, const std::string& value);
bool CompareFilterValue(const std::string& record, const std::string& value, int valueType, int oper);

// Reads a date-and-time text of a filter value or a record: the user's
// locale date and time, its date alone, the editor's picker form
// "March/05/2008 10:00:00 AM", or "2008/03/05 10:00:00", as days from
// 1970-01-01 and seconds of the day. Gives false for an unreadable text,
// leaving both kUnreadableDate, which compares before every date.
inline constexpr long kUnreadableDate = -1000000000L;
bool ParseFilterDateTime(const std::string& text, long& day, long& seconds);
