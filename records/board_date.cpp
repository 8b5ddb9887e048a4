#include "records/board_date.h"

namespace {
// The times a text can hold, 0100-01-01 00:00:00 to 9999-12-31 23:59:59.
constexpr BoardTime kFirstWritable = calendar::DayFromCivil(100, 1, 1) * kBoardSecondsPerDay;
constexpr BoardTime kLastWritable =
    calendar::DayFromCivil(9999, 12, 31) * kBoardSecondsPerDay + kBoardSecondsPerDay - 1;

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

BoardTime MakeBoardTime(int year, int month, int day, int hour, int minute, int second)
{
    if (year < 100 || year > 9999 || month < 1 || month > 12 || day < 1 || day > calendar::DaysInMonth(year, month) ||
        hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        return kNoBoardTime;
    return calendar::DayFromCivil(year, month, day) * kBoardSecondsPerDay + hour * 3600 + minute * 60 + second;
}

bool SplitBoardTime(BoardTime t, BoardTimeParts& out)
{
    // The range is checked before the day arithmetic, which far outside it
    // could overflow.
    if (!IsWritableBoardTime(t)) return false;
    const auto [day, secs] = DayAndSeconds(t);
    calendar::CivilFromDay(day, out.year, out.month, out.day);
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
