// Overtime Info and Overtime Spent Information over the ERP stand-in.
#include "capacity_fixture.h"

#include "dialogs/analysis_ids.h"
#include "dialogs/overtime_dlg.h"
#include "dialogs/report_list.h"

#include <QDate>
#include <QPushButton>

namespace {

// Each test builds its own dialog on the fixture's host, queues the ERP answers before clicking
// calculate, and then checks the calls received, the messages and the lines kept.
class Overtime : public CapacityFixture {
protected:
    // Only fills the three edits; the entries are checked when a test clicks calculate afterwards.
    static void Enter(COvertimeInfoDlg& dlg, const char* year, const char* week, const char* days)
    {
        Child<QLineEdit>(dlg, "year")->setText(year);
        Child<QLineEdit>(dlg, "week")->setText(week);
        Child<QLineEdit>(dlg, "days")->setText(days);
    }

    // The Overtime Spent list, column 0 first, and its headings as line 0.
    std::vector<std::vector<std::string>> Shown(COvertimeInfoDlg& dlg)
    {
        std::vector<std::vector<std::string>> lines;
        // The click on show opens a modal window, so its contents are read from the second
        // callback while it is up. A failed ASSERT_NE leaves just that callback; Shown then
        // returns an empty vector, without even the heading line.
        WithModal([&] { Child<QPushButton>(dlg, "show")->click(); },
                  [&](QWidget& spent) {
                      auto* list = spent.findChild<CReportList*>("list");
                      ASSERT_NE(list, nullptr);
                      std::vector<std::string> headings;
                      for (int c = 0; c < list->columnCount(); ++c) headings.push_back(list->Heading(c));
                      lines.push_back(headings);
                      for (int line = 0; line < list->LineCount(); ++line) {
                          std::vector<std::string> cells;
                          for (int c = 0; c < list->columnCount(); ++c) cells.push_back(list->Text(line, c));
                          lines.push_back(cells);
                      }
                  });
        return lines;
    }
};

TEST_F(Overtime, OpeningProposesThisYearAWeekAndFiveDays)
{
    COvertimeInfoDlg dlg(*host);
    const QDate today = QDate::currentDate();
    EXPECT_EQ(Field(dlg, "year"), std::to_string(today.year()));
    // Whole weeks elapsed, raised to at least 1: 3 January gives 3 / 7 = 0 and so week 1, while
    // day 45 gives week 6.
    EXPECT_EQ(Field(dlg, "week"), std::to_string(std::max(1, today.dayOfYear() / 7)));
    EXPECT_EQ(Field(dlg, "days"), "5");
    EXPECT_EQ(Child<QLineEdit>(dlg, "year")->maxLength(), 4);
    EXPECT_EQ(Child<QLineEdit>(dlg, "week")->maxLength(), 2);
    EXPECT_EQ(Child<QLineEdit>(dlg, "days")->maxLength(), 1);
}

TEST_F(Overtime, CalculateAsksPerEngineerAndShowListsTheFigures)
{
    COvertimeInfoDlg dlg(*host);
    Enter(dlg, "2031", "12", "5");
    // Answers are used up in the order queued, one for each engineer: the first belongs to E1, the
    // second to E2.
    Answer("get.overtime.actual.time", {{4, "36.5"}, {5, "3.25"}, {6, "2"}});
    Answer("get.overtime.actual.time", {{4, "40"}, {5, "0"}, {6, "0.5"}});
    Child<QPushButton>(dlg, "calculate")->click();
    EXPECT_TRUE(Messages().empty());

    const auto calls = Received("get.overtime.actual.time");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0], (std::vector<std::string>{"100", "E1", "2031", "12", "0.1", "0.1", "0.1"}));
    EXPECT_EQ(calls[1][1], "E2");

    // The unit comes padded with blanks, and the headings must show it trimmed.
    Answer("get.labor.rate.time.unit", {{1, "hour     "}});
    // The last column is the third figure of the answer times the days entered: 2 * 5 = 10.00 for
    // E1 and 0.5 * 5 = 2.50 for E2. The two spent columns are the first two figures, unmultiplied.
    EXPECT_EQ(Shown(dlg), (std::vector<std::vector<std::string>>{
                              {"Engineer", "Spent Normal(hour)", "Spent Overtime (hour)", "Total Overtime(Hours)"},
                              {"[E1] - Anna", "36.50", "3.25", "10.00"},
                              {"[E2] - Ben", "40.00", "0.00", "2.50"}}));
}

TEST_F(Overtime, EntriesOutsideTheirRangesAreRefusedAndEmptyTheList)
{
    COvertimeInfoDlg dlg(*host);
    Enter(dlg, "2031", "12", "5");
    // A good calculation comes first, so that there are two lines for a refused entry to remove.
    Answer("get.overtime.actual.time", {{4, "1"}, {5, "1"}, {6, "1"}});
    Answer("get.overtime.actual.time", {{4, "1"}, {5, "1"}, {6, "1"}});
    Child<QPushButton>(dlg, "calculate")->click();
    ASSERT_EQ(dlg.ResultLines().GetCount(), 2u);

    // Each case breaks one entry and leaves the other two valid: a year just under 1970, weeks on
    // both sides of 1 to 53, days on both sides of 1 to 7, and an empty year.
    const char* cases[][3] = {{"1969", "12", "5"}, {"2031", "0", "5"},  {"2031", "54", "5"},
                              {"2031", "12", "0"}, {"2031", "12", "8"}, {"", "12", "5"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c[0]) + "/" + c[1] + "/" + c[2]);
        // The script keeps the messages of earlier cases, so only those added after this count
        // belong to the current one.
        const size_t before = script.MessageIds().size();
        standin.Control().ClearCalls();
        Enter(dlg, c[0], c[1], c[2]);
        Child<QPushButton>(dlg, "calculate")->click();
        const std::vector<int> ids = script.MessageIds();
        EXPECT_EQ(std::vector<int>(ids.begin() + static_cast<long>(before), ids.end()),
                  std::vector<int>{IDS_VERIFY_ENTRIES});
        EXPECT_TRUE(Received("get.overtime.actual.time").empty());
        EXPECT_EQ(dlg.ResultLines().GetCount(), 0u);
    }
    EXPECT_EQ(Shown(dlg).size(), 1u);  // the headings alone
}

TEST_F(Overtime, AFailedErpAnswerKeepsNoLines)
{
    COvertimeInfoDlg dlg(*host);
    Enter(dlg, "2031", "12", "5");
    Answer("get.overtime.actual.time", {{4, "36.5"}, {5, "3.25"}, {6, "2"}});
    // The first engineer succeeds and the second fails; the good line for E1 must go as well, so
    // no partial list is left to show.
    Answer("get.overtime.actual.time", {}, "-1");
    Child<QPushButton>(dlg, "calculate")->click();
    EXPECT_EQ(Messages(), std::vector<std::string>{kOvertimeFailedText});
    EXPECT_EQ(dlg.ResultLines().GetCount(), 0u);
    EXPECT_EQ(Shown(dlg).size(), 1u);
}

TEST_F(Overtime, ShowBeforeCalculateListsNoEngineers)
{
    COvertimeInfoDlg dlg(*host);
    EXPECT_EQ(Shown(dlg).size(), 1u);
}

} // namespace
