#include "records/board_date.h"

namespace {
// Days from 1970-01-01 of a proleptic Gregorian date (Howard Hinnant's algorithm).
constexpr std::int64_t DaysFromCivil1970(std::int64_t y, unsigned m, unsigned d)
{
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

constexpr std::int64_t kEpochOffset = 25569;  // 1899-12-30 to 1970-01-01 in days

// The times a text can hold, 0100-01-01 00:00:00 to 9999-12-31 23:59:59.
constexpr BoardTime kFirstWritable = (DaysFromCivil1970(100, 1, 1) + kEpochOffset) * kBoardSecondsPerDay;
constexpr BoardTime kLastWritable =
    (DaysFromCivil1970(9999, 12, 31) + kEpochOffset) * kBoardSecondsPerDay + kBoardSecondsPerDay - 1;

// The day of a time and the seconds into it (0..86399), also before the epoch.
struct SDayAndSeconds {
    std::int64_t day, seconds;
};
SDayAndSeconds DayAndSeconds(BoardTime t)
{
    std::int64_t day = t / kBoardSecondsPerDay;
    std::int64_t seconds = t % kBoardSecondsPerDay;
    if (seconds < 0) {
        seconds += kBoardSecondsPerDay;
        --day;
    }
    return {day, seconds};
}

template <class Ch>
inline int Digit(Ch c)
{
    return (c >= Ch('0') && c <= Ch('9')) ? static_cast<int>(c - Ch('0')) : -1;
}

template <class Ch>
inline bool Number(const Ch* p, int width, int& out)
{
    int v = 0;
    for (int i = 0; i < width; ++i) {
        const int d = Digit(p[i]);
        if (d < 0) return false;
        v = v * 10 + d;
    }
    out = v;
    return true;
}

template <class Ch>
bool Parse(const Ch* p, std::size_t n, BoardTime& out)
{
    if (n != 10 && n != 19) return false;
    int y, mo, d, h = 0, mi = 0, s = 0;
    if (!Number(p, 4, y) || p[4] != Ch('-') || !Number(p + 5, 2, mo) || p[7] != Ch('-') || !Number(p + 8, 2, d))
        return false;
    if (n == 19) {
        if (p[10] != Ch(' ') || !Number(p + 11, 2, h) || p[13] != Ch(':') || !Number(p + 14, 2, mi) ||
            p[16] != Ch(':') || !Number(p + 17, 2, s))
            return false;
    }
    const BoardTime t = MakeBoardTime(y, mo, d, h, mi, s);
    if (t == kNoBoardTime) return false;
    out = t;
    return true;
}

template <class Ch>
inline void Put(Ch* out, int value, int width)
{
    for (int i = width - 1; i >= 0; --i) {
        out[i] = static_cast<Ch>('0' + value % 10);
        value /= 10;
    }
}

template <class Ch>
int Format(BoardTime t, Ch* out)
{
    BoardTimeParts p{};
    if (!SplitBoardTime(t, p)) return 0;
    Put(out, p.year, 4);
    out[4] = Ch('-');
    Put(out + 5, p.month, 2);
    out[7] = Ch('-');
    Put(out + 8, p.day, 2);
    out[10] = Ch(' ');
    Put(out + 11, p.hour, 2);
    out[13] = Ch(':');
    Put(out + 14, p.minute, 2);
    out[16] = Ch(':');
    Put(out + 17, p.second, 2);
    return 19;
}
} // namespace

std::int64_t BoardDayFromCivil(int year, int month, int day)
{
    return DaysFromCivil1970(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + kEpochOffset;
}

void BoardCivilFromDay(std::int64_t dayNumber, int& year, int& month, int& day)
{
    std::int64_t z = dayNumber - kEpochOffset + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t yy = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yy + (month <= 2));
}

int BoardDaysInMonth(int year, int month)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    if (month == 2 && ((year % 4 == 0 && year % 100 != 0) || year % 400 == 0)) return 29;
    return days[month - 1];
}

int BoardWeekday(std::int64_t dayNumber)
{
    // Day 0, 1899-12-30, was a Saturday (6).
    return static_cast<int>(((dayNumber % 7) + 7 + 6) % 7);
}

BoardTime MakeBoardTime(int year, int month, int day, int hour, int minute, int second)
{
    if (year < 100 || year > 9999 || month < 1 || month > 12 || day < 1 || day > BoardDaysInMonth(year, month) ||
        hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        return kNoBoardTime;
    return BoardDayFromCivil(year, month, day) * kBoardSecondsPerDay + hour * 3600 + minute * 60 + second;
}

bool SplitBoardTime(BoardTime t, BoardTimeParts& out)
{
    // The range is checked before the day arithmetic, which far outside it
    // could overflow.
    if (!IsWritableBoardTime(t)) return false;
    const auto [day, secs] = DayAndSeconds(t);
    BoardCivilFromDay(day, out.year, out.month, out.day);
    out.hour = static_cast<int>(secs / 3600);
    out.minute = static_cast<int>(secs / 60 % 60);
    out.second = static_cast<int>(secs % 60);
    return true;
}

bool IsWritableBoardTime(BoardTime t) { return t >= kFirstWritable && t <= kLastWritable; }

bool ParseBoardDate(std::string_view text, BoardTime& out) { return Parse(text.data(), text.size(), out); }
bool ParseBoardDate(std::u16string_view text, BoardTime& out) { return Parse(text.data(), text.size(), out); }
int FormatBoardDate(BoardTime t, char* out) { return Format(t, out); }
int FormatBoardDate(BoardTime t, char16_t* out) { return Format(t, out); }

std::string FormatBoardDate(BoardTime t)
{
    char buf[19];
    const int n = Format(t, buf);
    return std::string(buf, static_cast<std::size_t>(n));
}

BoardTime BoardTimeFromDate(const CDateTime& date)
{
    CDateTime::Parts p{};
    if (!date.IsValid() || !CDateTime::Split(date.Value(), p)) return kNoBoardTime;
    return MakeBoardTime(p.year, p.month, p.day, p.hour, p.minute, p.second);
}

CDateTime DateFromBoardTime(BoardTime t)
{
    // Both count days from 1899-12-30, so the day number and the time of day
    // carry over as they are: a changed row of thousands of bars turns each
    // bar's two times, and taking them apart into calendar parts to join them
    // again cost most of its layout. The value is the one the parts would
    // give, to the bit: whole days, and the seconds of the day over 86400.
    if (!IsWritableBoardTime(t)) return CDateTime::Invalid();
    const auto [day, secs] = DayAndSeconds(t);
    return {CDateTime::DayValue(day, static_cast<int>(secs)), EDateStatus::Valid};
}

std::string FormatBoardDate(const CDateTime& date) { return FormatBoardDate(BoardTimeFromDate(date)); }

CDateTime ParseBoardDateTime(std::string_view text)
{
    BoardTime t = kNoBoardTime;
    if (!ParseBoardDate(text, t)) return CDateTime::Invalid();
    return DateFromBoardTime(t);
}
