#pragma once
// The proleptic Gregorian calendar of day numbers: days since 1899-12-30,
// the epoch of CDateTime and of the board time alike. Both date types count
// their days here, so a date and a board text never disagree by a day.
#include <cstdint>

namespace calendar {

// 1899-12-30 to 1970-01-01 in days.
inline constexpr std::int64_t kUnixEpochDay = 25569;

// The day number of a date (no range check), and back.
constexpr std::int64_t DayFromCivil(int year, int month, int day)
{
    // Howard Hinnant's days-from-civil, counted from 1970-01-01 and moved to our epoch.
    std::int64_t y = year;
    const auto m = static_cast<unsigned>(month);
    const auto d = static_cast<unsigned>(day);
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468 + kUnixEpochDay;
}
void CivilFromDay(std::int64_t dayNumber, int& year, int& month, int& day);
// 0 for a month outside 1..12.
int DaysInMonth(int year, int month);
// 0 Sunday .. 6 Saturday of a day number.
int Weekday(std::int64_t dayNumber);

} // namespace calendar
