#include "records/datetime.h"

#include <cmath>
#include <cstdio>

namespace {
// Days from 1970-01-01 of a proleptic Gregorian date.
long long DaysFromCivil(long long y, unsigned m, unsigned d)
{
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

void CivilFromDays(long long z, int& y, int& m, int& d)
{
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long yy = static_cast<long long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yy + (m <= 2));
}

constexpr long long kEpochOffset = 25569;  // 1899-12-30 to 1970-01-01 in days

int DaysInMonth(int y, int m)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m == 2 && ((y % 4 == 0 && y % 100 != 0) || y % 400 == 0)) return 29;
    return days[m - 1];
}
} // namespace

bool CDateTime::Join(const Parts& p, double& out)
{
    if (p.year < 100 || p.year > 9999 || p.month < 1 || p.month > 12 || p.day < 1 ||
        p.day > DaysInMonth(p.year, p.month) || p.hour < 0 || p.hour > 23 || p.minute < 0 ||
        p.minute > 59 || p.second < 0 || p.second > 59)
        return false;
    const long long days = DaysFromCivil(p.year, static_cast<unsigned>(p.month), static_cast<unsigned>(p.day)) + kEpochOffset;
    out = DayValue(days, p.hour * 3600 + p.minute * 60 + p.second);
    return true;
}

double CDateTime::DayValue(long long day, int secondsOfDay)
{
    const double fraction = secondsOfDay / 86400.0;
    return day >= 0 ? static_cast<double>(day) + fraction : static_cast<double>(day) - fraction;
}

bool CDateTime::Split(double value, Parts& out)
{
    if (!std::isfinite(value) || value < -657434.0 || value > 2958466.0) return false;
    double whole = std::trunc(value);
    double frac = std::fabs(value - whole);
    long long secs = std::llround(frac * 86400.0);
    if (secs >= 86400) {
        secs -= 86400;
        whole += value >= 0 ? 1 : -1;
    }
    CivilFromDays(static_cast<long long>(whole) - kEpochOffset, out.year, out.month, out.day);
    out.hour = static_cast<int>(secs / 3600);
    out.minute = static_cast<int>(secs / 60 % 60);
    out.second = static_cast<int>(secs % 60);
    return true;
}

bool CDateTime::SetDateTime(int year, int month, int day, int hour, int minute, int second)
{
    double v = 0;
    if (!Join({year, month, day, hour, minute, second}, v)) {
        m_dt = 0;
        m_status = EDateStatus::Invalid;
        return false;
    }
    m_dt = v;
    m_status = EDateStatus::Valid;
    return true;
}

#define SKEDRA_PART(name, field)                    \
    int CDateTime::name() const                     \
    {                                               \
        Parts p{};                                  \
        if (!IsValid() || !Split(m_dt, p)) return -1; \
        return p.field;                             \
    }
SKEDRA_PART(GetYear, year)
SKEDRA_PART(GetMonth, month)
SKEDRA_PART(GetDay, day)
SKEDRA_PART(GetHour, hour)
SKEDRA_PART(GetMinute, minute)
SKEDRA_PART(GetSecond, second)
#undef SKEDRA_PART

int CDateTime::GetDayOfWeek() const
{
    Parts p{};
    if (!IsValid() || !Split(m_dt, p)) return -1;
    const long long days = DaysFromCivil(p.year, static_cast<unsigned>(p.month), static_cast<unsigned>(p.day));
    // 1970-01-01 was a Thursday (5 in 1 = Sunday counting).
    return static_cast<int>(((days % 7) + 7 + 4) % 7) + 1;
}

std::string CDateTime::Iso() const
{
    Parts p{};
    if (!IsValid() || !Split(m_dt, p)) return {};
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", p.year, p.month, p.day, p.hour, p.minute, p.second);
    return buf;
}
