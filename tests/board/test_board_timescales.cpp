// Timescale presets with the host's clock fixed, and the column layouts of
// the view types, read back from the real widget.
#include "sched_board_fixture.h"

#include "records/board_date.h"

#include <string>

namespace {
// Turns a time into its text form as a QString, so a failed comparison prints two readable dates
// instead of two raw time values.
QString BoardText(BoardTime t) { return QString::fromStdString(FormatBoardDate(t)); }
} // namespace

class BoardTimescaleTest : public SchedBoardTest {
protected:
    // Asks the board anew at each call, so a check made after SetupTimescale reads the scale as
    // that call left it.
    const SGanttTimescale& Scale() const { return board->Timescale(); }
};

TEST_F(BoardTimescaleTest, PresetsFromTheClock)
{
    // A row holds the host's state before the call and the scale expected after it. The unit
    // numbers run from coarse to fine, as the rows show: 0 year, 1 quarter, 2 month, 3 week, 4
    // day, 5 hour.
    struct Case {
        const char* now;
        int code;
        // With 0 the day's times are ignored even when they are set: the first Today row has 08:00
        // and 17:00 yet starts at 00:00 and spans the whole day.
        unsigned char uset;
        // A time of day without a date. The scale takes its date from the clock, so 08:00 with a
        // clock on 5 March gives 2024-03-05 08:00:00.
        const char* tost;
        const char* toet;
        const char* start;
        // The span is columns times perColumn in the minor unit. Today with times counts whole
        // hours: 08:00 to 17:00 is 9 columns, and a start at 08:20 makes it 10. From 12 hours on a
        // column holds two, rounded up, so 06:00 to 18:00 gives 6 columns and 06:00 to 19:00, 13
        // hours, gives 7. At 06:00 to 17:45 it is still 11 single hours.
        int columns, perColumn, major, majorFormat, minor, minorFormat;
    } const cases[] = {
        // Week: from Sunday, also when today is Saturday or Sunday.
        {"2024-03-09 15:00:00", 1, 0, nullptr, nullptr, "2024-03-03 00:00:00", 7, 1, 3, 11, 4, 3},
        {"2024-03-10 09:00:00", 1, 0, nullptr, nullptr, "2024-03-10 00:00:00", 7, 1, 3, 11, 4, 3},
        {"2024-03-09 15:00:00", 2, 0, nullptr, nullptr, "2024-03-01 00:00:00", 5, 1, 2, 1, 3, 2},
        {"2024-05-15 15:00:00", 3, 0, nullptr, nullptr, "2024-04-01 00:00:00", 3, 1, 1, 1, 2, 1},
        {"2024-12-31 23:00:00", 3, 0, nullptr, nullptr, "2024-10-01 00:00:00", 3, 1, 1, 1, 2, 1},
        {"2024-05-15 15:00:00", 4, 0, nullptr, nullptr, "2024-01-01 00:00:00", 4, 1, 0, 0, 1, 0},
        // Today, without and with the day's times (end minutes play no part).
        {"2024-03-05 15:30:00", 0, 0, "08:00", "17:00", "2024-03-05 00:00:00", 12, 2, 4, 4, 5, 7},
        {"2024-03-05 15:30:00", 0, 1, "08:00", "17:00", "2024-03-05 08:00:00", 9, 1, 4, 4, 5, 7},
        {"2024-03-05 15:30:00", 0, 1, "08:20", "17:00", "2024-03-05 08:20:00", 10, 1, 4, 4, 5, 7},
        {"2024-03-05 15:30:00", 0, 1, "06:00", "18:00", "2024-03-05 06:00:00", 6, 2, 4, 4, 5, 7},
        {"2024-03-05 15:30:00", 0, 1, "06:00", "19:00", "2024-03-05 06:00:00", 7, 2, 4, 4, 5, 7},
        {"2024-03-05 15:30:00", 0, 1, "06:00", "17:45", "2024-03-05 06:00:00", 11, 1, 4, 4, 5, 7},
        // An end not after the start still shows one hour.
        {"2024-03-05 15:30:00", 0, 1, "10:00", "09:00", "2024-03-05 10:00:00", 1, 1, 4, 4, 5, 7},
        // Any other code, also negative: the fallback.
        {"2024-03-05 15:30:00", 7, 0, nullptr, nullptr, "2024-03-05 00:00:00", 12, 2, 4, 4, 5, 2},
        {"2024-03-05 15:30:00", -1, 0, nullptr, nullptr, "2024-03-05 00:00:00", 12, 2, 4, 4, 5, 2},
    };
    // The rows share one board and one host, so a preset also has to overwrite whatever the row
    // before it left on the scale.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.now) + " code " + std::to_string(c.code));
        // The clock has to be set before SetupTimescale, which derives the start from it. Saturday
        // 9 March at 15:00 goes back six days to Sunday 3 March at 00:00.
        host.now = At(c.now);
        host.settings.uset = c.uset;
        // Rows without times leave the earlier ones in the settings. The last two rows therefore
        // run with 10:00 and 09:00 still stored, and must start at 00:00 all the same.
        if (c.tost) {
            host.settings.tost = At(c.tost);
            host.settings.toet = At(c.toet);
        }
        board->SetupTimescale(c.code);
        EXPECT_EQ(BoardText(Scale().scaleStart), QString::fromLatin1(c.start));
        EXPECT_EQ(Scale().columns, c.columns);
        EXPECT_EQ(Scale().unitsPerColumn, c.perColumn);
        EXPECT_EQ(Scale().majorUnit, c.major);
        EXPECT_EQ(Scale().majorFormat, c.majorFormat);
        EXPECT_EQ(Scale().minorUnit, c.minor);
        // The minor format is what tells Today without times from the fallback: both show 12
        // columns of two hours, but Today has format 7 and the fallback format 2.
        EXPECT_EQ(Scale().minorFormat, c.minorFormat);
        // A preset must leave drawing switched on when it returns, whichever code it was given.
        EXPECT_TRUE(board->RedrawEnabled());
    }
}

// The ERP's week: its first day starts the Week preset and its numbering
// labels it, so the label carries the number the Weekly Analysis shows.
TEST_F(BoardTimescaleTest, WeekFollowsTheErpsFirstDayAndWeekNumbers)
{
    // Here firstDay counts from 0 for Sunday, and rule picks which week is number 1: 1 takes the
    // week holding 1 January, 2 the first week with at least four days in the year.
    struct Case {
        int firstDay, rule;
        const char* now;
        const char* start;
        // The year in the label is the one the week is numbered in, not the one of the clock: 1
        // January 2027 still reads 26, and 31 December 2025 already does.
        const char* label;
    } const cases[] = {
        // Monday with the first 4-day week: ISO 8601.
        {1, 2, "2026-12-09 10:00:00", "2026-12-07 00:00:00", "Week 50 - 26"},
        {1, 2, "2026-12-07 00:00:00", "2026-12-07 00:00:00", "Week 50 - 26"},
        {1, 2, "2026-12-06 23:00:00", "2026-11-30 00:00:00", "Week 49 - 26"},  // Sunday ends the week
        {1, 2, "2027-01-01 10:00:00", "2026-12-28 00:00:00", "Week 53 - 26"},
        {1, 2, "2025-12-31 10:00:00", "2025-12-29 00:00:00", "Week 01 - 26"},  // week 1 of 2026
        // Sunday with the week of 1 January.
        {0, 1, "2026-12-09 10:00:00", "2026-12-06 00:00:00", "Week 50 - 26"},
        {0, 1, "2026-12-12 10:00:00", "2026-12-06 00:00:00", "Week 50 - 26"},  // Saturday: six days back
        {0, 1, "2026-12-06 10:00:00", "2026-12-06 00:00:00", "Week 50 - 26"},  // Sunday: the same day
        {0, 1, "2026-12-29 10:00:00", "2026-12-27 00:00:00", "Week 01 - 27"},  // the week holding 1 January
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.now) + " first day " + std::to_string(c.firstDay));
        host.firstDayOfWeek = c.firstDay;
        host.firstWeekOfYear = c.rule;
        host.now = At(c.now);
        // The view is laid out again after the week settings change and before the preset is
        // chosen, so the preset works on a board set up under the new settings.
        board->SetupOrdersByEngineer();
        board->SetupTimescale(1);
        EXPECT_EQ(BoardText(Scale().scaleStart), QString::fromLatin1(c.start));
        // Row 0 holds the major labels. A single entry also shows that the seven days lie within
        // one week; a start on the wrong weekday would cut the axis into two weeks and give two
        // labels.
        EXPECT_EQ(board->LabelTexts(0), QStringList{QString::fromLatin1(c.label)});
        EXPECT_EQ(board->LabelTexts(1).size(), 7);
    }
}

// Month and quarter columns span calendar months, year columns calendar
// quarters: the axis ends on the last day of the period at 24:00.
TEST_F(BoardTimescaleTest, CalendarUnitsEndOnTheirCalendarEnds)
{
    // The end is exclusive: 2027-01-01 00:00:00 stands for 31 December 2026 at 24:00. Comparing
    // the whole list of minor labels checks their number as well as their text.
    struct Case {
        const char* now;
        int code;
        const char* end;
        QStringList minor;
    } const cases[] = {
        {"2026-12-09 10:00:00", 3, "2027-01-01 00:00:00", {"October 2026", "November 2026", "December 2026"}},
        {"2024-02-10 10:00:00", 3, "2024-04-01 00:00:00", {"January 2024", "February 2024", "March 2024"}},
        {"2026-12-09 10:00:00", 4, "2027-01-01 00:00:00", {"1st Quarter", "2nd Quarter", "3rd Quarter", "4th Quarter"}},
        {"2024-02-10 10:00:00", 4, "2025-01-01 00:00:00", {"1st Quarter", "2nd Quarter", "3rd Quarter", "4th Quarter"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.now) + " code " + std::to_string(c.code));
        host.now = At(c.now);
        board->SetupTimescale(c.code);
        // A fixed column length could not meet both quarters: October to December 2026 has 92
        // days, January to March 2024 has 91.
        EXPECT_EQ(board->GetScaleEnd(0), QString::fromLatin1(c.end));
        EXPECT_EQ(board->LabelTexts(1), c.minor);
    }
    // Month: five week columns from the first of the month cover the whole
    // month, also a 31-day month begun on the week's last day.
    host.firstDayOfWeek = 1;
    board->SetupOrdersByEngineer();
    // Here monthEnd is the first moment of the next month, so an axis reaching it has covered the
    // last day in full.
    struct MonthCase { const char* now; const char* start; BoardTime monthEnd; } const months[] = {
        {"2026-12-09 10:00:00", "2026-12-01 00:00:00", MakeBoardTime(2027, 1, 1)},
        {"2026-02-10 10:00:00", "2026-02-01 00:00:00", MakeBoardTime(2026, 3, 1)},
        {"2026-08-20 10:00:00", "2026-08-01 00:00:00", MakeBoardTime(2026, 9, 1)},  // a Saturday, Monday weeks
    };
    for (const MonthCase& m : months) {
        SCOPED_TRACE(m.now);
        host.now = At(m.now);
        board->SetupTimescale(2);
        EXPECT_EQ(BoardText(Scale().scaleStart), QString::fromLatin1(m.start));
        // At least, not equal: five weeks are 35 days and no month has more than 31, so the axis
        // runs on into the next month.
        EXPECT_GE(board->ScaleEnd(), m.monthEnd);
    }
}

TEST_F(BoardTimescaleTest, CustomTakesTheStoredValuesAndWeekLabelStays)
{
    // The stored start is taken with its time of day. Unlike the presets for week, month, quarter
    // and year, it is not moved back to a midnight boundary.
    host.settings.cvst = At("2024-02-01 08:00:00");
    host.settings.cvmt = 6;
    host.settings.cvmc = 3;
    host.settings.cvma = 3;
    host.settings.vmaf = 11;
    host.settings.cvmi = 4;
    host.settings.vmif = 3;
    board->SetupTimescale(5);
    EXPECT_EQ(BoardText(Scale().scaleStart), QStringLiteral("2024-02-01 08:00:00"));
    EXPECT_EQ(Scale().columns, 6);
    EXPECT_EQ(Scale().unitsPerColumn, 3);
    EXPECT_EQ(Scale().majorUnit, 3);
    EXPECT_EQ(Scale().minorUnit, 4);

    // The Week preset puts the label pattern and the Month preset leaves it in place. That does no
    // harm, because Month sets major format 1, while the pattern belongs to format 11.
    board->SetupTimescale(1);
    board->SetupTimescale(2);
    EXPECT_EQ(Scale().majorLabel, QStringLiteral("Week %W - %y"));
    EXPECT_EQ(Scale().majorFormat, 1);
}

// ---- column layouts --------------------------------------------------------------

class BoardColumnsTest : public SchedBoardTest {
protected:
    // Puts the host's view type and runs the setup method that goes with it, so the two agree.
    // Types 2 and 6 share a method. There is no default branch: another number would change the
    // host but leave the board's columns as they were.
    void Layout(int viewType)
    {
        host.viewType = viewType;
        switch (viewType) {
        case 0: board->SetupOrdersByEngineer(); break;
        case 1: board->SetupOrdersByConfiguration(); break;
        case 2:
        case 6: board->SetupActivitiesByEngineer(); break;
        case 3: board->SetupActivitiesByObjects(); break;
        case 4: board->SetupPlannedActivitiesByConfiguration(); break;
        case 5: board->SetupPlannedActivitiesByObjects(); break;
        }
    }
    // Gives the titles of row columns 1 to 5, with a dash for a hidden one so that positions are
    // kept. Column 1 gives its title even when it is not visible.
    QStringList RowTitles() const
    {
        QStringList out;
        for (int c = 1; c <= 5; ++c) {
            const SGanttRowColumn col = board->RowColumn(c);
            out << (c == 1 || col.visible ? col.title : QStringLiteral("-"));
        }
        return out;
    }
    // Does the same for bar columns 0 to 6, where a hidden column 0 gives a dash too.
    QStringList BarTitles() const
    {
        QStringList out;
        for (int c = 0; c <= 6; ++c) {
            const SGanttBarColumn col = board->BarColumn(c);
            out << (col.visible ? col.title : QStringLiteral("-"));
        }
        return out;
    }
};

TEST_F(BoardColumnsTest, TitlesPerViewType)
{
    host.durationUnit = "hrs";
    // These codes choose the title of the description column: 4 makes bar column 2 of the order
    // views Service Engineer, 12 makes column 3 of the activity views Description.
    host.settings.obdc = "4";
    host.settings.abdc = "12";
    // Some titles contain a line break, so the lists are joined with a bar sign, which none of the
    // titles holds.
    const QString engineerRows = "Service\nEngineer|Employee\nCode|Service\nCenter|Service\nArea|Calendar";
    const QString orderBars = "Service Order|Service Engineer|Service Engineer|Order Duration ( hrs ) |"
                              "Planned Start Time|Planned Finish Time|-";
    const QString activityBars = "Service Order|Activity|Assignment Line|Description|Activity Duration ( hrs ) |"
                                 "Start Time|Finish Time";
    const QString plannedBars = "Configuration|Activity|Activity Number|Activity Duration ( hrs ) |"
                                "Planned Start Time|Planned Finish Time|-";
    struct Case {
        int viewType;
        QString rows;
        // The row column widened to 300, which is the last visible one in each layout: 5 with
        // engineers, 2 with configurations, 4 with objects.
        int wide;
        QString bars;
        int chart;
    } const cases[] = {
        {0, engineerRows, 5, orderBars, host.settings.bcna},
        {1, "Configuration\nDescription|Configuration|-|-|-", 2, orderBars, host.settings.bcsa},
        {2, engineerRows, 5, activityBars, host.settings.bcna},
        {3, "Object|Configuration|Object|Object Number|-", 4, activityBars, host.settings.bcsa},
        {4, "Configuration\nDescription|Configuration|-|-|-", 2, plannedBars, host.settings.bcsa},
        {5, "Object|Configuration|Object|Object Number|-", 4, plannedBars, host.settings.bcsa},
        {6, engineerRows, 5, activityBars, host.settings.bcna},
    };
    // One board goes through the views in turn, so what a layout fails to put back shows up in the
    // next row. After view 0 widens column 5, view 1 must return it to its default and widen
    // column 2.
    for (const Case& c : cases) {
        SCOPED_TRACE("view type " + std::to_string(c.viewType));
        Layout(c.viewType);
        EXPECT_EQ(RowTitles().join(u'|'), c.rows);
        // Every other column is back at its own width, whatever the view before.
        for (int col = 1; col <= 5; ++col)
            EXPECT_EQ(board->RowColumn(col).width, col == c.wide ? 300 : CGanttControl::DefaultRowColumnWidth(col))
                << "column " << col;
        EXPECT_EQ(BarTitles().join(u'|'), c.bars);
        EXPECT_EQ(board->ChartBackColour(), c.chart);
        // Column 5 holds a time in all these layouts, the start for activities and the finish for
        // orders and planned activities, so it must carry the board's date format.
        EXPECT_EQ(board->BarColumn(5).format, board->DateFormatText());
        EXPECT_EQ(board->SecondDateFormatText(), board->DateFormatText());
        EXPECT_EQ(board->DateFormatText(), QStringLiteral("INTLSHORTDATE INTLTIME"));
        EXPECT_TRUE(board->RedrawEnabled());
    }
    // The loop ended on view 6, so these two checks read the activity layout, where column 6 is
    // the finish time and column 4 the duration.
    EXPECT_EQ(board->BarColumn(6).width, 120);
    EXPECT_EQ(board->BarColumn(4).format, QStringLiteral("%h"));
}

TEST_F(BoardColumnsTest, DescriptionTitlesDurationUnitAndGrid)
{
    // The same code can mean different fields for orders and activities: 8 is Sold-to BP Name for
    // one and Preferred Engineer for the other. Codes that are not known, such as x or 0, fall
    // back to City and Description.
    struct Case {
        const char* code;
        const char* order;
        const char* activity;
    } const cases[] = {
        {"4", "Service Engineer", "Sold-to BP Name"},
        {"x", "City", "Description"},
        {"0", "City", "Description"},
        {"12", "Sold-to BP Name", "Description"},
        {"8", "Sold-to BP Name", "Preferred Engineer"},
    };
    for (const Case& c : cases) {
        host.settings.obdc = host.settings.abdc = c.code;
        Layout(0);
        EXPECT_EQ(board->BarColumn(2).title, QString::fromLatin1(c.order)) << c.code;
        Layout(2);
        EXPECT_EQ(board->BarColumn(3).title, QString::fromLatin1(c.activity)) << c.code;
    }

    // An empty unit keeps the brackets, so the title has two spaces between them and still ends in
    // one.
    host.durationUnit.clear();
    Layout(0);
    EXPECT_EQ(board->BarColumn(3).title, QStringLiteral("Order Duration (  ) "));

    // The grid of moves is put again only on the Today timescale.
    board->SetGridIntervalText(QStringLiteral("5 Min"));
    // Grid setting 3 stands for 15 minutes. With timescale 1 the layout must leave the 5 minutes
    // put by hand, and with timescale 0 it replaces them.
    host.settings.grid = 3;
    host.timescale = 1;
    Layout(0);
    EXPECT_EQ(board->GridMinutes(), 5);
    host.timescale = 0;
    Layout(0);
    EXPECT_EQ(board->GridMinutes(), 15);
}
