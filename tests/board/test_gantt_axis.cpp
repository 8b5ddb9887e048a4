// The time axis and the label texts, as plain arithmetic.
#include "board/gantt/board_text.h"
#include "board/gantt/scale_labels.h"
#include "board/gantt/time_axis.h"
#include "qstring_print.h"
#include "res/translate.h"

#include <gtest/gtest.h>

namespace {
// Reads a date text and reports one that cannot be parsed by its text. The check does not end the
// test, so a mistyped date shows up here as well as in the comparison that uses it.
BoardTime T(const char* text)
{
    const BoardTime t = ParseBoardDateText(QString::fromLatin1(text));
    EXPECT_NE(t, kNoBoardTime) << text;
    return t;
}
std::string S(BoardTime t) { return FormatBoardDate(t); }
} // namespace

// The last argument is the first day of the week, counted from 0 for Sunday, and the rows for
// other units pass 0. The sample is a Wednesday in the second quarter, so its quarter starts in
// April and its weeks start on different dates as that day changes.
TEST(TimeAxis, UnitBoundaries)
{
    const BoardTime t = T("2024-05-15 10:37:12");
    EXPECT_EQ(S(FloorToUnit(t, ETimeUnit::Year, 0)), "2024-01-01 00:00:00");
    EXPECT_EQ(S(FloorToUnit(t, ETimeUnit::Quarter, 0)), "2024-04-01 00:00:00");
    EXPECT_EQ(S(FloorToUnit(t, ETimeUnit::Month, 0)), "2024-05-01 00:00:00");
    EXPECT_EQ(S(FloorToUnit(t, ETimeUnit::Week, 0)), "2024-05-12 00:00:00");  // Sunday
    EXPECT_EQ(S(FloorToUnit(t, ETimeUnit::Week, 1)), "2024-05-13 00:00:00");  // Monday
    // A day that is itself the first day of the week stays where it is instead of going back seven
    // days.
    EXPECT_EQ(S(FloorToUnit(t, ETimeUnit::Week, 3)), "2024-05-15 00:00:00");  // Wednesday itself
    EXPECT_EQ(S(FloorToUnit(t, ETimeUnit::Day, 0)), "2024-05-15 00:00:00");
    EXPECT_EQ(S(FloorToUnit(t, ETimeUnit::Hour, 0)), "2024-05-15 10:00:00");
    EXPECT_EQ(S(FloorToUnit(t, ETimeUnit::Minute, 0)), "2024-05-15 10:37:00");
    // Before the epoch the floor still goes down.
    EXPECT_EQ(S(FloorToUnit(T("1899-12-29 10:30:00"), ETimeUnit::Day, 0)), "1899-12-29 00:00:00");
    // The floor has to go to the earlier boundary for negative times too. Rounding toward zero
    // would move the Friday morning forward to the next midnight; the week goes back five days to
    // Sunday 24 December.
    EXPECT_EQ(S(FloorToUnit(T("1899-12-29 10:30:00"), ETimeUnit::Week, 0)), "1899-12-24 00:00:00");
}

TEST(TimeAxis, CalendarSums)
{
    // When the target month is too short, the day is cut to its last day and the time of day is
    // kept: 31 January plus a month is 29 February in 2024 and 28 February in 2023.
    EXPECT_EQ(S(AddUnits(T("2024-01-31 10:00:00"), ETimeUnit::Month, 1)), "2024-02-29 10:00:00");
    EXPECT_EQ(S(AddUnits(T("2023-01-31 10:00:00"), ETimeUnit::Month, 1)), "2023-02-28 10:00:00");
    EXPECT_EQ(S(AddUnits(T("2024-11-15 00:00:00"), ETimeUnit::Quarter, 1)), "2025-02-15 00:00:00");
    // The same cut applies to years, as 2025 has no 29 February.
    EXPECT_EQ(S(AddUnits(T("2024-02-29 00:00:00"), ETimeUnit::Year, 1)), "2025-02-28 00:00:00");
    EXPECT_EQ(S(AddUnits(T("2024-03-03 00:00:00"), ETimeUnit::Week, 1)), "2024-03-10 00:00:00");
    EXPECT_EQ(S(AddUnits(T("2024-03-03 23:00:00"), ETimeUnit::Hour, 2)), "2024-03-04 01:00:00");
    // A negative count goes back across the year's end without touching the day or the time.
    EXPECT_EQ(S(AddUnits(T("2024-03-03 23:00:00"), ETimeUnit::Month, -3)), "2023-12-03 23:00:00");
}

TEST(TimeAxis, VisibleWindowBeginsAtTheScaleStartAsPut)
{
    // GoToItem puts an item's start such as 10:37.
    CTimeAxis a;
    // Six columns of two hours make a window of 12 hours. It is counted from 10:37 itself, not
    // from the column boundary at 10:00, hence the end at 22:37.
    a.Set(T("2024-03-04 10:37:00"), ETimeUnit::Hour, 2, 6, 0);
    // The first number is the chart's left edge, so x = 100 is the scale start and not 0.
    a.SetGeometry(100, 600);  // 100 px a column
    EXPECT_EQ(S(a.ScaleEnd()), "2024-03-04 22:37:00");
    EXPECT_DOUBLE_EQ(a.X(T("2024-03-04 10:37:00")), 100);
    // The first column is anchored at 10:00 and only partly visible.
    EXPECT_EQ(S(a.ColumnStart(a.ColumnOf(a.ScaleStart()))), "2024-03-04 10:00:00");
    // Column 0 is the one holding the scale start, so column 1 begins at the next two-hour
    // boundary.
    EXPECT_EQ(S(a.ColumnStart(1)), "2024-03-04 12:00:00");
    // From 10:37 to 12:00 is 83 of a column's 120 minutes, which puts noon at about 169.17 instead
    // of a full column further on.
    EXPECT_NEAR(a.X(T("2024-03-04 12:00:00")), 100 + 100 * (83.0 / 120.0), 1e-9);
    EXPECT_EQ(S(a.T(100)), "2024-03-04 10:37:00");
    // The way back must be exact to the second. A second is only 100 / 7200, about 0.014 px, so
    // rounding x to whole pixels on the way would lose it.
    EXPECT_EQ(S(a.T(a.X(T("2024-03-04 15:21:13")))), "2024-03-04 15:21:13");
    // Before the chart (negative columns) the mapping goes on.
    EXPECT_EQ(S(a.T(a.X(T("2024-03-01 00:00:00")))), "2024-03-01 00:00:00");
}

TEST(TimeAxis, MonthColumnsOfUnequalLengthHaveEqualWidths)
{
    CTimeAxis a;
    // Four columns share 400 px, so January with 31 days and February with 29 both get 100. Within
    // a column the position follows the share of that month that has passed.
    a.Set(T("2024-01-01 00:00:00"), ETimeUnit::Month, 1, 4, 0);
    a.SetGeometry(0, 400);
    EXPECT_DOUBLE_EQ(a.X(T("2024-02-01 00:00:00")), 100);
    EXPECT_DOUBLE_EQ(a.X(T("2024-03-01 00:00:00")), 200);
    EXPECT_DOUBLE_EQ(a.X(T("2024-04-01 00:00:00")), 300);
    // Half of 29 days is 14 days and 12 hours, so the middle falls on the 15th at noon: 100 + 50 =
    // 150.
    EXPECT_DOUBLE_EQ(a.X(T("2024-02-15 12:00:00")), 150);  // the middle of the 29 days of February
    EXPECT_EQ(S(a.ScaleEnd()), "2024-05-01 00:00:00");
}

TEST(TimeAxis, WeekColumnsFollowTheFirstDayOfWeek)
{
    CTimeAxis a;
    // The last argument makes Monday the first day. Column 0 then begins on 4 March, two days
    // before the scale start and so left of the visible window.
    a.Set(T("2024-03-06 00:00:00"), ETimeUnit::Week, 1, 5, 1);  // a Wednesday; weeks from Monday
    a.SetGeometry(0, 500);
    EXPECT_EQ(S(a.ColumnStart(0)), "2024-03-04 00:00:00");
    EXPECT_EQ(S(a.ColumnStart(1)), "2024-03-11 00:00:00");
    // From Wednesday to the next Monday is five of the week's seven days, about 71.43 px of the
    // column's 100.
    EXPECT_NEAR(a.X(T("2024-03-11 00:00:00")), 100 * 5.0 / 7.0, 1e-9);
}

TEST(ScaleLabels, FormatCodesPerUnit)
{
    SScaleLabelContext c;
    // The range serves the codes that count: some from its start, others back from its finish,
    // both beginning with 1. March 2024 is Month 3 from the start and Month 10 from the finish.
    c.rangeStart = T("2024-01-01 00:00:00");
    c.rangeFinish = T("2024-12-31 00:00:00");
    // The last day of a year tests several things at once: the fourth quarter, day number 365 and
    // a two-digit year that differs from the range's own.
    const BoardTime dec31 = T("1994-12-31 00:00:00");  // a Saturday
    // Weeks are counted by their boundaries, not in blocks of seven days: 7 January 2024 is a
    // Sunday and so already in week 2, though the range began only six days before. On the
    // twelve-hour clock midnight reads 12 and 13:00 reads 1.
    struct Case {
        ETimeUnit unit;
        int code;
        BoardTime t;
        const char* text;
    } cases[] = {
        {ETimeUnit::Year, 0, dec31, "1994"},
        {ETimeUnit::Year, 1, dec31, "'94"},
        {ETimeUnit::Year, 2, T("2024-01-01 00:00:00"), "Year 1"},
        {ETimeUnit::Year, 3, T("2024-01-01 00:00:00"), "Year 1"},
        {ETimeUnit::Quarter, 0, dec31, "4th Quarter"},
        {ETimeUnit::Quarter, 1, dec31, "Qtr 4, 1994"},
        {ETimeUnit::Quarter, 2, dec31, "Qtr 4"},
        {ETimeUnit::Quarter, 3, dec31, "Q4 '94"},
        {ETimeUnit::Quarter, 4, dec31, "Q4"},
        {ETimeUnit::Quarter, 5, dec31, "4Q94"},
        {ETimeUnit::Quarter, 6, T("2024-07-01 00:00:00"), "Quarter 3"},
        {ETimeUnit::Quarter, 7, T("2024-07-01 00:00:00"), "Quarter 2"},
        {ETimeUnit::Month, 0, dec31, "December"},
        {ETimeUnit::Month, 1, dec31, "December 1994"},
        {ETimeUnit::Month, 2, dec31, "Dec"},
        {ETimeUnit::Month, 3, dec31, "Dec '94"},
        {ETimeUnit::Month, 4, dec31, "D"},
        {ETimeUnit::Month, 5, dec31, "12/94"},
        {ETimeUnit::Month, 6, T("2024-03-01 00:00:00"), "Month 3"},
        {ETimeUnit::Month, 7, T("2024-03-01 00:00:00"), "Month 10"},
        {ETimeUnit::Week, 0, dec31, "12/31"},
        {ETimeUnit::Week, 1, dec31, "12/31/94"},
        {ETimeUnit::Week, 2, dec31, "December 31,1994"},
        {ETimeUnit::Week, 3, dec31, "Dec 31, '94"},
        {ETimeUnit::Week, 4, dec31, "December 31"},
        {ETimeUnit::Week, 5, dec31, "Dec 31"},
        {ETimeUnit::Week, 6, T("2024-01-07 00:00:00"), "2"},
        {ETimeUnit::Week, 7, T("2024-01-07 00:00:00"), "Week 2"},
        {ETimeUnit::Day, 0, dec31, "31"},
        {ETimeUnit::Day, 1, dec31, "12/31"},
        {ETimeUnit::Day, 2, dec31, "12/31/94"},
        {ETimeUnit::Day, 3, dec31, "Sat Dec 31"},
        {ETimeUnit::Day, 4, dec31, "Sat Dec 31,'94"},
        {ETimeUnit::Day, 5, dec31, "Dec 31, '94"},
        {ETimeUnit::Day, 6, dec31, "Dec 31"},
        {ETimeUnit::Day, 7, dec31, "Saturday"},
        {ETimeUnit::Day, 8, dec31, "Sat"},
        {ETimeUnit::Day, 9, dec31, "S"},
        {ETimeUnit::Day, 10, dec31, "365"},
        {ETimeUnit::Day, 11, T("2024-01-10 00:00:00"), "Day 10"},
        {ETimeUnit::Day, 12, T("2024-12-30 00:00:00"), "Day 2"},
        {ETimeUnit::Hour, 0, T("1994-12-31 00:00:00"), "12"},
        {ETimeUnit::Hour, 0, T("1994-12-31 13:00:00"), "1"},
        {ETimeUnit::Hour, 1, T("1994-12-31 00:00:00"), "12am"},
        {ETimeUnit::Hour, 2, T("1994-12-31 00:00:00"), "12:00 AM"},
        {ETimeUnit::Hour, 2, T("1994-12-31 15:00:00"), "3:00 PM"},
        {ETimeUnit::Hour, 3, T("1994-12-31 00:00:00"), "Dec 31, 12 am"},
        {ETimeUnit::Hour, 4, T("1994-12-31 00:00:00"), "Sat Dec 31, 12 am"},
        {ETimeUnit::Hour, 5, T("2024-01-01 05:00:00"), "Hour 6"},
        {ETimeUnit::Minute, 0, T("1994-12-31 00:30:00"), "30"},
        {ETimeUnit::Minute, 1, T("1994-12-31 00:30:00"), "12:30 AM"},
        {ETimeUnit::Minute, 2, T("2024-01-01 00:04:00"), "Minute 5"},
        {ETimeUnit::Day, 99, dec31, "31"},  // unknown codes draw format 0
    };
    for (const auto& k : cases)
        EXPECT_EQ(FormatScaleLabel(k.unit, k.code, k.t, c).toStdString(), k.text)
            << "unit " << static_cast<int>(k.unit) << " code " << k.code;
}

TEST(ScaleLabels, CustomWeekLabelIsCode11)
{
    // The Week preset puts major format 11 with "Week %W - %y".
    SScaleLabelContext c;
    // The pattern travels in the context and is drawn for code 11; the numbered formats have their
    // text built in.
    c.customPattern = QStringLiteral("Week %W - %y");
    // %W numbers the week as the context's first day and rule do: Sunday
    // weeks counted from the week of 1 January, then ISO weeks.
    EXPECT_EQ(FormatScaleLabel(ETimeUnit::Week, 11, T("2024-03-03 00:00:00"), c), QStringLiteral("Week 10 - 24"));
    c.firstDayOfWeek = 1;
    // Both fields are needed for ISO weeks: Monday as the first day and the rule of the first
    // four-day week.
    c.firstWeekRule = 2;
    EXPECT_EQ(FormatScaleLabel(ETimeUnit::Week, 11, T("2024-02-26 00:00:00"), c), QStringLiteral("Week 09 - 24"));
    // Here %y gives the year the week belongs to. Monday 30 December 2024 opens week 1 of 2025, so
    // the label ends in 25.
    EXPECT_EQ(FormatScaleLabel(ETimeUnit::Week, 11, T("2024-12-30 00:00:00"), c), QStringLiteral("Week 01 - 25"));
    // Without a context, %U counts from the year's first Sunday, 7 January, and %V gives the ISO
    // week, so both read 09 where the Sunday label above has 10. A doubled percent sign gives one,
    // and an unknown letter such as %q stays as written.
    EXPECT_EQ(FormatLabelPattern(QStringLiteral("%U|%V|%Y|%m|%b|%B|%d|%a|%A|%H|%M|%%|%q"), T("2024-03-03 14:05:00")),
              QStringLiteral("09|09|2024|03|Mar|March|03|Sun|Sunday|14|05|%|%q"));
}

// Without a language resource naming them, the month and day names are the
// language's own: the forms that stand alone, and a short one without the
// period French ends it with. Without a language, English as ever.
TEST(ScaleLabels, NamesALanguageResourceLeavesOutAreTheLanguagesOwn)
{
    const BoardTime tuesday = T("2024-01-02 00:00:00");
    // The last row shows that the language changes the names but not their order: the French text
    // still has weekday, month and day.
    const struct {
        ETimeUnit unit;
        int code;
        const char* english;
        const char* french;
    } cases[] = {
        {ETimeUnit::Day, 7, "Tuesday", "mardi"},        {ETimeUnit::Day, 8, "Tue", "mar"},
        {ETimeUnit::Month, 0, "January", "janvier"},    {ETimeUnit::Month, 2, "Jan", "janv"},
        {ETimeUnit::Day, 3, "Tue Jan 2", "mar janv 2"},
    };
    SScaleLabelContext c;
    // The language is set outside the context and holds for later calls until it is changed.
    res::SetLanguageLocale(QLocale(QStringLiteral("fr_FR")));
    for (const auto& k : cases) EXPECT_EQ(FormatScaleLabel(k.unit, k.code, tuesday, c).toStdString(), k.french);
    // Taking the language away again matters beyond this test, since other label tests expect
    // English names. The checks above do not end the test when they fail, so this line is still
    // reached.
    res::SetLanguageLocale(std::nullopt);
    for (const auto& k : cases) EXPECT_EQ(FormatScaleLabel(k.unit, k.code, tuesday, c).toStdString(), k.english);
}

TEST(ScaleLabels, WeekNumberRules)
{
    // 1 January 2021 was a Friday.
    const BoardTime jan1 = T("2021-01-01 00:00:00");
    EXPECT_EQ(WeekOfYear(jan1, 0, 1), 1);   // the week holding 1 January
    // The week from Monday 28 December has just three days in 2021, one short of four, so it
    // counts as week 53 of 2020.
    EXPECT_EQ(WeekOfYear(jan1, 1, 2), 53);  // ISO: the first 4-day week starts 4 January
    EXPECT_EQ(WeekOfYear(T("2021-01-04 00:00:00"), 1, 2), 1);
    // Under rule 3 a week cut by the new year belongs to the old one. The first full week of 2020
    // starts on Sunday 5 January, which makes the week from 27 December number 52.
    EXPECT_EQ(WeekOfYear(jan1, 0, 3), 52);  // first full week starts Sunday 3 January
    EXPECT_EQ(WeekOfYear(T("2021-01-03 00:00:00"), 0, 3), 1);
    // The week from Sunday 27 December holds 1 January, so its December days are numbered in the
    // new year too.
    EXPECT_EQ(WeekOfYear(T("2020-12-31 00:00:00"), 0, 1), 1);  // already the week of 1 January 2021
    EXPECT_EQ(WeekOfYear(jan1, 0, 7), 1);   // unknown rule = 1
}
