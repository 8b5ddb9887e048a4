/*
 * Checks the conversions between date texts, whole seconds counted from 1899-12-30, calendar parts
 * and the records' date type. A text is parsed to such a count and formatted back, in narrow and
 * UTF-16 characters, and the count is compared with what the date type makes of the same moment.
 * The writable range runs from year 100 to 9999; outside it formatting gives empty output and
 * conversion to a date gives Invalid.
 */
#include "records/board_date.h"
#include "records/calendar.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

TEST(BoardDate, RoundTripsToTheSecond)
{
    const char* texts[] = {"2024-03-04 10:37:59", "1899-12-30 00:00:00", "1899-12-29 23:59:59", "0100-01-01 00:00:00",
                           "9999-12-31 23:59:59", "2000-02-29 12:00:01", "1970-01-01 00:00:00"};
    for (const char* text : texts) {
        BoardTime t = kNoBoardTime;
        ASSERT_TRUE(ParseBoardDate(std::string_view(text), t)) << text;
        EXPECT_EQ(FormatBoardDate(t), text);
        std::u16string wide(text, text + std::char_traits<char>::length(text));
        BoardTime w = kNoBoardTime;
        ASSERT_TRUE(ParseBoardDate(std::u16string_view(wide), w));
        EXPECT_EQ(w, t);
        // The buffer has room for the 19 characters and no terminating zero, so a string must be
        // built from it with the length given.
        char16_t buf[19];
        ASSERT_EQ(FormatBoardDate(t, buf), 19);
        EXPECT_EQ(std::u16string(buf, 19), wide);
    }
}

TEST(BoardDate, EpochAndUnits)
{
    EXPECT_EQ(MakeBoardTime(1899, 12, 30), 0);
    EXPECT_EQ(MakeBoardTime(1899, 12, 31, 0, 0, 1), 86401);
    EXPECT_EQ(MakeBoardTime(1899, 12, 29, 23, 59, 59), -1);
    EXPECT_EQ(MakeBoardTime(1970, 1, 1), 25569LL * 86400);
    EXPECT_EQ(calendar::Weekday(0), 6);                                   // 1899-12-30 was a Saturday
    EXPECT_EQ(calendar::Weekday(calendar::DayFromCivil(2024, 3, 3)), 0);  // a Sunday
    // Six days before day 0, so the day number is -6; the weekday must still come out as 0 to 6,
    // where a plain C++ remainder, -6 % 7, would be -6.
    EXPECT_EQ(calendar::Weekday(calendar::DayFromCivil(1899, 12, 24)), 0);
}

TEST(BoardDate, DateAloneIsMidnight)
{
    BoardTime t = kNoBoardTime;
    ASSERT_TRUE(ParseBoardDate(std::string_view("2024-03-04"), t));
    EXPECT_EQ(FormatBoardDate(t), "2024-03-04 00:00:00");
}

TEST(BoardDate, MalformedTextsAreInvalidAndLeaveTheOutput)
{
    const char* bad[] = {"",
                         " 2024-03-04 10:00:00",
                         "2024-03-04 10:00:00 ",
                         "2024-03-04T10:00:00",
                         "2024-3-04 10:00:00",
                         "2024-03-04 10:00",
                         "2024/03/04 10:00:00",
                         "2023-02-29 10:00:00",
                         "2024-13-01 00:00:00",
                         "2024-00-10 00:00:00",
                         "2024-04-31 00:00:00",
                         "2024-03-04 24:00:00",
                         "2024-03-04 23:60:00",
                         "2024-03-04 23:59:60",
                         "0099-12-31 23:59:59",
                         "3/4/2024 10:00:00 AM",
                         "abcd-ef-gh ij:kl:mn"};
    for (const char* text : bad) {
        // 42 is there to be found again: a refused text must leave the caller's value alone, even
        // when its date part is well formed.
        BoardTime t = 42;
        EXPECT_FALSE(ParseBoardDate(std::string_view(text), t)) << text;
        EXPECT_EQ(t, 42) << text;
    }
}

TEST(BoardDate, FormatOutsideTheRangeIsEmpty)
{
    EXPECT_EQ(FormatBoardDate(kNoBoardTime), "");
    EXPECT_EQ(FormatBoardDate(MakeBoardTime(100, 1, 1) - 1), "");
    EXPECT_EQ(FormatBoardDate(MakeBoardTime(9999, 12, 31, 23, 59, 59) + 1), "");
    // The range check agrees with taking the time apart, at both edges.
    BoardTimeParts parts;
    for (const BoardTime t :
         {MakeBoardTime(100, 1, 1) - 1, MakeBoardTime(100, 1, 1), MakeBoardTime(9999, 12, 31, 23, 59, 59),
          MakeBoardTime(9999, 12, 31, 23, 59, 59) + 1, kNoBoardTime})
        EXPECT_EQ(IsWritableBoardTime(t), SplitBoardTime(t, parts)) << t;
    // The buffer form reports an unwritable time by length 0, where the string form returns an
    // empty string.
    char buf[19];
    EXPECT_EQ(FormatBoardDate(kNoBoardTime, buf), 0);
}

TEST(BoardDate, SharedWithTheRecordsDateType)
{
    const CDateTime d(2024, 3, 4, 10, 37, 59);
    EXPECT_EQ(FormatBoardDate(d), "2024-03-04 10:37:59");
    EXPECT_EQ(FormatBoardDate(d), d.Iso());
    const CDateTime back = ParseBoardDateTime("2024-03-04 10:37:59");
    ASSERT_TRUE(back.IsValid());
    EXPECT_EQ(back.GetSecond(), 59);
    EXPECT_EQ(back, d);
    EXPECT_EQ(ParseBoardDateTime("junk").GetStatus(), EDateStatus::Invalid);
    // Null and Invalid both format as an empty text, so the status cannot be recovered from the
    // text.
    EXPECT_EQ(FormatBoardDate(CDateTime::Null()), "");
    EXPECT_EQ(FormatBoardDate(CDateTime::Invalid()), "");
    // Before the epoch the date type counts days down with the time going up.
    const CDateTime old(1899, 12, 29, 6, 0, 0);
    EXPECT_EQ(FormatBoardDate(old), "1899-12-29 06:00:00");
    // Board time runs evenly through zero: one day back and six hours forward is -86400 + 21600 =
    // -64800 seconds, which is -18 hours.
    EXPECT_EQ(BoardTimeFromDate(old), -18 * 3600);
    EXPECT_EQ(DateFromBoardTime(-18 * 3600), old);
}

TEST(BoardDate, ABoardTimeIsTheDateItsPartsMake)
{
    // The direct conversion must give the very value, to the bit, that the
    // calendar parts give the records' date type, on both sides of the epoch.
    const BoardTime first = MakeBoardTime(100, 1, 1), last = MakeBoardTime(9999, 12, 31, 23, 59, 59);
    std::vector<BoardTime> times = {first, last, 0, 1, -1, 86399, 86400, -86399, -86400, -86401, -18 * 3600};
    times.push_back(MakeBoardTime(2024, 2, 29, 12, 0, 1));
    times.push_back(MakeBoardTime(1600, 3, 1, 23, 59, 59));
    // The start value must not be zero, because the shifts and exclusive-ors below would then
    // yield zero each time; being fixed, it repeats the same times on every run.
    std::uint64_t x = 88172645463325252ULL;  // a fixed spread over the whole range
    for (int i = 0; i < 20000; ++i) {
        x ^= x << 13, x ^= x >> 7, x ^= x << 17;
        // The + 1 lets the remainder reach last - first, so both ends can be drawn and no time
        // falls outside the range SplitBoardTime accepts.
        times.push_back(first + static_cast<BoardTime>(x % static_cast<std::uint64_t>(last - first + 1)));
    }
    for (const BoardTime t : times) {
        BoardTimeParts p{};
        ASSERT_TRUE(SplitBoardTime(t, p)) << t;
        const CDateTime fromParts(p.year, p.month, p.day, p.hour, p.minute, p.second);
        const CDateTime direct = DateFromBoardTime(t);
        ASSERT_EQ(direct.GetStatus(), EDateStatus::Valid) << t;
        ASSERT_EQ(direct.Value(), fromParts.Value()) << t;
        ASSERT_EQ(BoardTimeFromDate(direct), t) << t;
    }
    // kNoBoardTime converts to Invalid, not to Null, just like the times one second beyond either
    // end.
    for (const BoardTime t : {first - 1, last + 1, kNoBoardTime, INT64_MAX})
        EXPECT_EQ(DateFromBoardTime(t).GetStatus(), EDateStatus::Invalid) << t;
}
