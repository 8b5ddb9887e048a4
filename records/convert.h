#pragma once
// Moving values between the forms the system meets them in: dates, seconds
// since 1970 (the ERP's form), and texts (SQL literals, ERP fields, cells).
#include "records/datetime.h"

#include <cctype>
#include <ctime>
#include <string>
#include <string_view>

using CTime = std::time_t;

// Date to local seconds since 1970; dates before 1970 are clamped into 1970.
CTime ToCTime(const CDateTime& date);
// Local seconds since 1970 to a date; 0 (and anything negative) is "no date": invalid.
CDateTime FromCTime(CTime seconds);
// Reads the fixed positions that FormatDateTime writes; separators are never looked at.
CDateTime ParseDateTime(const std::string& text);
std::string FormatDateTime(const CDateTime& date);          // "%Y/%m/%d %H:%M:%S"
std::string FormatLocaleTime(CTime seconds);                // "" for 0
std::string FormatLocaleDate(const CDateTime& date);        // "" when not valid
// UTC text "%Y-%m-%d %H:%M:%S" of local seconds since 1970, as the audit rows keep it.
std::string FormatUtcTime(CTime seconds);

int StrToInt(const std::string& text);
long StrToLong(const std::string& text);
double StrToDouble(const std::string& text);
std::string IntToStr(int value);
std::string LongToStr(long value);
std::string BoolToStr(unsigned char flag);
std::string FloatToStr(float value);
std::string DoubleToStr(double value);

std::string YesNoText(int flag);
std::string OrderStatusText(int status);
std::string PlannedActivityStatusText(int status);
int OrderStatusFromText(const std::string& word);

// Makes a text safe between single quotes of an SQL literal.
std::string EscapeSql(const std::string& text);
// UTF-16 to the system's 8-bit text (UTF-8 here); unpaired surrogates become '?'.
std::string WideToAnsi(const std::u16string& text);

// Small text helpers every reader needs.
std::string TrimRight(std::string text);
std::string TrimLeft(std::string text);
std::string Trim(std::string text);
// The same without a copy, for the lookups that run on every row: a view of
// text without its leading and trailing blanks.
inline std::string_view TrimmedView(std::string_view text)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    return text;
}
std::string ToUpper(std::string text);
