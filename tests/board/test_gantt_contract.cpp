// The wrapper's contract (as the board and its view use the control),
// table by table, on the real widget.
#include "gantt_fixture.h"

#include "support/paint_count.h"

#include "board/gantt/board_text.h"

#include <QEvent>
#include <QScrollBar>
#include <QTest>

namespace {
std::vector<int> Walk(const CSchedOCX& b, int row)
{
    std::vector<int> out;
    for (int bar = b.NextBarInRow(-1, row); bar >= 0; bar = b.NextBarInRow(bar, row)) out.push_back(bar);
    return out;
}

} // namespace

// ---- numbering and rows ---------------------------------------------------------

TEST_F(BoardTest, RowsAreAppendedAndReadBack)
{
    EXPECT_EQ(board->GetLastRow(), 4);
    board->SetRowCount(6);
    EXPECT_EQ(board->GetLastRow(), 5);
    board->SetRow(5, QStringLiteral("   "), 0, QStringLiteral("E6  "), QStringLiteral("CW1"), QStringLiteral(" AR"),
                  QStringLiteral("CAL"), 20, Rgb(1, 2, 3), 0, QStringLiteral("DejaVu Sans"), 90, false, false);
    // Keys come back byte for byte, blanks included (rule 4).
    EXPECT_EQ(board->GetRowName(5), QStringLiteral("   "));
    EXPECT_EQ(board->GetRowKey(5), QStringLiteral("E6  "));
    EXPECT_EQ(board->GetRowKey2(5), QStringLiteral("CW1"));
    EXPECT_EQ(board->GetRowKey3(5), QStringLiteral(" AR"));
    EXPECT_EQ(board->Model().Row(5).userText[3], QStringLiteral("CAL"));
    EXPECT_EQ(board->GetRowKey(99), QString());
    EXPECT_EQ(board->GetRowName(-1), QString());
    // Puts on rows that do not exist are ignored.
    board->SetRow(99, QStringLiteral("x"), 0, {}, {}, {}, {}, 20, 0, 0, {}, 90, false, false);
    EXPECT_EQ(board->RowCount(), 6);
    board->ClearRows();
    EXPECT_EQ(board->GetLastRow(), -1);
    board->SetRowCount(1);
    EXPECT_EQ(board->GetLastRow(), 0);  // after a clear the next row is row 0
}

TEST_F(BoardTest, ClearRowsRemovesRowsAndBarsClearBarsOnlyBars)
{
    AddBar(0, "2024-03-04 09:00:00", "2024-03-04 10:00:00");
    board->AddTimeBlock(0, 4, 0, "2024-03-04 08:00:00", "2024-03-04 17:00:00", "9 hrs", 0, 0, Rgb(250, 250, 250));
    board->ClearBars();
    EXPECT_EQ(board->GetBarCount(), 0);
    EXPECT_EQ(board->RowCount(), 5);
    EXPECT_EQ(board->GetTimeBlockCount(), 1);
    EXPECT_EQ(board->GetStyleCount(), 3);  // styles stay
    AddBar(0, "2024-03-04 09:00:00", "2024-03-04 10:00:00");
    board->ClearRows();
    EXPECT_EQ(board->GetBarCount(), 0);
    EXPECT_EQ(board->RowCount(), 0);
    EXPECT_EQ(Walk(*board, 0), std::vector<int>{});
}

TEST_F(BoardTest, DeletingABarRenumbersTheBarsAbove)
{
    // Bars 0..4, remove 2; 3 and 4 answer as 2 and 3.
    for (int i = 0; i < 5; ++i)
        AddBar(i % 2, "2024-03-04 09:00:00", "2024-03-04 10:00:00", QString(), Rgb(120, 180, 250),
               QStringLiteral("SO%1").arg(i));
    EXPECT_EQ(Walk(*board, 0), (std::vector<int>{0, 2, 4}));
    board->SetBarDeleted(2, 1);
    EXPECT_EQ(board->GetBarCount(), 4);
    EXPECT_EQ(board->GetLastBar(), 3);
    EXPECT_EQ(board->GetBarKey(2), QStringLiteral("SO3"));
    EXPECT_EQ(board->GetBarKey(3), QStringLiteral("SO4"));
    EXPECT_EQ(board->GetBarRow(3), 0);
    EXPECT_EQ(Walk(*board, 0), (std::vector<int>{0, 3}));
    EXPECT_EQ(Walk(*board, 1), (std::vector<int>{1, 2}));
    EXPECT_EQ(board->BarsWithKey1(QStringLiteral("SO4")), std::vector<int>{3});
    // Putting 0 deletes nothing; an unknown bar is ignored.
    board->SetBarDeleted(0, 0);
    board->SetBarDeleted(17, 1);
    EXPECT_EQ(board->GetBarCount(), 4);
    // The next bar added takes the number GetLastBar reports.
    const int added = AddBar(1, "2024-03-04 11:00:00", "2024-03-04 12:00:00");
    EXPECT_EQ(added, 4);
    EXPECT_EQ(Walk(*board, 1), (std::vector<int>{1, 2, 4}));
}

TEST_F(BoardTest, DeletingSeveralBarsAtOnceRenumbersAsOneAtATimeWould)
{
    // Bars 0..7 over rows 0, 1, 2; delete 1, 4, 5 and 7 (given out of order,
    // with a repeat and a bar that does not exist).
    for (int i = 0; i < 8; ++i)
        AddBar(i % 3, "2024-03-04 09:00:00", "2024-03-04 10:00:00", QString(), Rgb(120, 180, 250),
               QStringLiteral("SO%1").arg(i % 4));
    EXPECT_EQ(board->BarsWithKey1(QStringLiteral("SO2")), (std::vector<int>{2, 6}));
    board->DeleteBars({7, 1, 5, 4, 5, 40});
    EXPECT_EQ(board->GetBarCount(), 4);
    std::vector<QString> keys;
    for (int bar = 0; bar < board->GetBarCount(); ++bar) keys.push_back(board->GetBarKey(bar));
    EXPECT_EQ(keys, (std::vector<QString>{"SO0", "SO2", "SO3", "SO2"}));
    EXPECT_EQ(Walk(*board, 0), (std::vector<int>{0, 2, 3}));
    EXPECT_EQ(Walk(*board, 1), std::vector<int>{});
    EXPECT_EQ(Walk(*board, 2), std::vector<int>{1});
    EXPECT_EQ(board->BarsWithKey1(QStringLiteral("SO2")), (std::vector<int>{1, 3}));
    EXPECT_EQ(board->BarsWithKey1(QStringLiteral("SO1")), std::vector<int>{});
    EXPECT_EQ(board->BarsWithKey1(QStringLiteral("SO3")), std::vector<int>{2});
}

TEST_F(BoardTest, NextBarInRowWalksInAscendingIndex)
{
    // The context-menu example needs control order 4, 7, 9 whatever the times.
    for (int i = 0; i < 10; ++i) {
        const int row = (i == 4 || i == 7 || i == 9) ? 2 : 3;
        AddBar(row, QStringLiteral("2024-03-04 %1:00:00").arg(17 - i, 2, 10, QLatin1Char('0')),
               QStringLiteral("2024-03-04 18:00:00"));
    }
    EXPECT_EQ(Walk(*board, 2), (std::vector<int>{4, 7, 9}));
    EXPECT_EQ(board->NextBarInRow(-1, 0), -1);  // a row without bars
    EXPECT_EQ(board->NextBarInRow(9, 2), -1);   // after the last
    EXPECT_EQ(board->NextBarInRow(5, 2), 7);    // from any bar, not only one of the row
    EXPECT_EQ(board->NextBarInRow(-1, -1), -1);
    EXPECT_EQ(board->NextBarInRow(-1, 42), -1);
    board->SetBarRow(7, 0);
    EXPECT_EQ(Walk(*board, 2), (std::vector<int>{4, 9}));
    EXPECT_EQ(Walk(*board, 0), std::vector<int>{7});
    board->SetBarRow(7, -1);  // a put of no row is ignored
    board->SetBarRow(7, 99);
    EXPECT_EQ(board->GetBarRow(7), 0);
}

TEST_F(BoardTest, BlankBarsFromTheCountStayInvisible)
{
    board->SetBarCount(3);
    EXPECT_EQ(board->GetBarRow(0), -1);
    EXPECT_EQ(board->GetBarStart(0), QString());
    EXPECT_EQ(board->GetBarKey(2), QString());
    board->SetBar(1, 2, "2024-03-04 09:00:00", "2024-03-04 10:00:00", "", 0, 1, "K", "", "", "");
    EXPECT_EQ(Walk(*board, 2), std::vector<int>{1});
    int item = 7;
    EXPECT_EQ(board->HitTest(X("2024-03-04 09:30:00"), board->RowTop(2) + 15, &item), 0);  // not active yet
    EXPECT_EQ(item, -1);
    board->SetBarActive(1, 1);
    EXPECT_GT(board->HitTest(X("2024-03-04 09:30:00"), board->RowTop(2) + 15, &item), 0);
    EXPECT_EQ(item, 1);
    board->SetBarCount(1);  // cuts bars 1 and 2
    EXPECT_EQ(board->GetBarCount(), 1);
    EXPECT_EQ(Walk(*board, 2), std::vector<int>{});
}

TEST_F(BoardTest, IndicesGoBeyondSixteenBits)
{
    // Style ids grow by one per bar added and restart only at a clear; a
    // long session passes 32767.
    board->SetRedraw(false);
    for (int i = 0; i < 33000; ++i)
        AddBar(i % 5, "2024-03-04 09:00:00", "2024-03-04 10:00:00", {}, Rgb(1, 2, 3), QStringLiteral("SO%1").arg(i));
    board->SetRedraw(true);
    EXPECT_EQ(board->GetLastBar(), 32999);
    EXPECT_EQ(board->GetStyleCount(), 33002);
    EXPECT_EQ(board->GetBarStyle(32999), 33001);
    board->SetStyleEffect(33001, 11);
    EXPECT_EQ(board->GetStyleEffect(33001), 11);
    EXPECT_EQ(board->NextBarInRow(32990, 4), 32994);
    EXPECT_EQ(board->GetBarKey(32999), QStringLiteral("SO32999"));
    board->SetBarDeleted(100, 1);
    EXPECT_EQ(board->GetBarKey(32998), QStringLiteral("SO32999"));
    EXPECT_EQ(board->BarsWithKey1(QStringLiteral("SO32999")), std::vector<int>{32998});
}

// ---- read-backs -------------------------------------------------------------------------

TEST_F(BoardTest, BarReadBacksAreExact)
{
    const int bar = AddBar(1, "2024-03-04 09:05:07", "2024-03-04 10:59:59", QStringLiteral("SO1 Leiden"));
    board->SetBar(bar, 1, "2024-03-04 09:05:07", "2024-03-04 10:59:59", "x", board->GetBarStyle(bar), bar,
                  "SO1  ", "E001", "Leiden  ", " 1.50");
    EXPECT_EQ(board->GetBarRow(bar), 1);
    EXPECT_EQ(board->GetBarStart(bar), QStringLiteral("2024-03-04 09:05:07"));
    EXPECT_EQ(board->GetBarFinish(bar), QStringLiteral("2024-03-04 10:59:59"));
    EXPECT_EQ(board->GetBarKey(bar), QStringLiteral("SO1  "));
    EXPECT_EQ(board->GetBarKey2(bar), QStringLiteral("E001"));
    EXPECT_EQ(board->GetBarKey3(bar), QStringLiteral("Leiden  "));
    EXPECT_EQ(board->GetBarKey4(bar), QStringLiteral(" 1.50"));
    EXPECT_EQ(board->GetBarStyle(bar), 2);
    // The date-only form is accepted and reads back in the full form.
    board->SetBarStart(bar, "2024-03-05");
    EXPECT_EQ(board->GetBarStart(bar), QStringLiteral("2024-03-05 00:00:00"));
    // An unparsable text changes nothing.
    board->SetBarStart(bar, "05/03/2024 09:00");
    board->SetBarFinish(bar, "");
    EXPECT_EQ(board->GetBarStart(bar), QStringLiteral("2024-03-05 00:00:00"));
    EXPECT_EQ(board->GetBarFinish(bar), QStringLiteral("2024-03-04 10:59:59"));
    // Gets on bars that do not exist.
    EXPECT_EQ(board->GetBarRow(5), -1);
    EXPECT_EQ(board->GetBarStyle(5), 0);
    EXPECT_EQ(board->GetBarStart(-1), QString());
    EXPECT_EQ(board->GetBarKey4(5), QString());
    // Group and second number are stored, nothing else.
    board->SetBarGroup(bar, -1);
    EXPECT_EQ(board->Model().Bar(bar).group, -1);
    EXPECT_EQ(board->Model().Bar(bar).secondBar, bar);
}

TEST_F(BoardTest, KeyIndexCutsTrailingWhiteSpace)
{
    AddBar(0, "2024-03-04 09:00:00", "2024-03-04 10:00:00", {}, Rgb(1, 1, 1), QStringLiteral("SO7"));
    AddBar(1, "2024-03-04 09:00:00", "2024-03-04 10:00:00", {}, Rgb(1, 1, 1), QStringLiteral("SO7 \t"));
    AddBar(1, "2024-03-04 09:00:00", "2024-03-04 10:00:00", {}, Rgb(1, 1, 1), QStringLiteral(" SO7"));
    EXPECT_EQ(board->BarsWithKey1(QStringLiteral("SO7  ")), (std::vector<int>{0, 1}));
    EXPECT_EQ(board->BarsWithKey1(QStringLiteral(" SO7")), std::vector<int>{2});
    board->SetBarDeleted(0, 1);
    EXPECT_EQ(board->BarsWithKey1(QStringLiteral("SO7")), std::vector<int>{0});
    board->SetBar(1, 1, "", "", "", 2, 1, "SO7", "", "", "");
    EXPECT_EQ(board->BarsWithKey1(QStringLiteral("SO7")), (std::vector<int>{0, 1}));
    EXPECT_EQ(board->BarsWithKey1(QStringLiteral("SO8")), std::vector<int>{});
}

TEST_F(BoardTest, StylesPutsOnUnknownIdsAreIgnoredAndGetsAnswerZero)
{
    // The layouts clear the board (style count 2) before they stop flashing,
    // which puts effects on styles that are gone.
    board->SetStyleCount(2);
    board->SetStyleEffect(5, 7);
    board->SetStyleHeight(5, 30);
    EXPECT_EQ(board->GetStyleEffect(5), 0);
    EXPECT_EQ(board->GetStyleEffect(-1), 0);
    EXPECT_EQ(board->GetStyleCount(), 2);
    board->SetStyle(1, "", 100, 0, Rgb(200, 200, 200), 6, 4, 0, 0, "", false, 0, "DejaVu Sans", 100, false, false, 0,
                    0, Rgb(200, 200, 200), 100, 0, 0, 0, Rgb(200, 200, 200), 100, 0);
    EXPECT_EQ(board->GetStyleEffect(1), 6);
    board->SetStyleEffect(1, 11);
    EXPECT_EQ(board->GetStyleEffect(1), 11);
    // Growing gives new slots default values; shrinking drops ids >= n.
    board->SetStyleCount(4);
    EXPECT_EQ(board->GetStyleEffect(3), 0);
    EXPECT_EQ(board->Model().Style(3).layer[0].height, 60);
    EXPECT_EQ(board->Model().Style(3).layer[0].offset, 20);
    board->SetStyleEffect(3, 4);
    board->SetStyleCount(3);
    board->SetStyleCount(4);
    EXPECT_EQ(board->GetStyleEffect(3), 0);
}

TEST_F(BoardTest, StyleLayersTakeEveryIndexedPut)
{
    const int bar = AddBar(0, "2024-03-04 09:00:00", "2024-03-04 10:00:00");
    const int s = board->GetBarStyle(bar);
    board->SetStyleHeight(s, 30);
    board->SetStyleOffset(s, 50);
    board->SetStyleColor(s, Rgb(10, 20, 30));
    board->SetStylePattern(s, 4);
    board->SetStylePattern2(s, 5);
    board->SetStyleColor2(s, Rgb(1, 2, 3));
    board->SetStyleHeight2(s, 31);
    board->SetStyleOffset2(s, 51);
    board->SetStylePattern3(s, 6);
    board->SetStyleColor3(s, Rgb(4, 5, 6));
    board->SetStyleHeight3(s, 32);
    board->SetStyleOffset3(s, 52);
    const SGanttStyle& st = board->Model().Style(s);
    EXPECT_EQ(st.layer[0].height, 30);
    EXPECT_EQ(st.layer[0].offset, 50);
    EXPECT_EQ(st.layer[0].colour, Rgb(10, 20, 30));
    EXPECT_EQ(st.layer[0].pattern, 4);
    EXPECT_EQ(st.layer[1].pattern, 5);
    EXPECT_EQ(st.layer[1].colour, Rgb(1, 2, 3));
    EXPECT_EQ(st.layer[1].height, 31);
    EXPECT_EQ(st.layer[1].offset, 51);
    EXPECT_EQ(st.layer[2].pattern, 6);
    EXPECT_EQ(st.layer[2].colour, Rgb(4, 5, 6));
    EXPECT_EQ(st.layer[2].height, 32);
    EXPECT_EQ(st.layer[2].offset, 52);
    // A value outside 0..0xFFFFFF is no colour: the layer keeps its own.
    board->SetStyleColor(s, -1);
    board->SetStyleColor2(s, 0x1000000);
    EXPECT_EQ(st.layer[0].colour, Rgb(10, 20, 30));
    EXPECT_EQ(st.layer[1].colour, Rgb(1, 2, 3));
    // Heights and offsets are per cent of the row height: 30 % of 30 px.
    EXPECT_EQ(board->BarRect(bar, 0).height(), 9);
    EXPECT_EQ(board->BarRect(bar, 0).top(), board->RowTop(0) + 15);
}

TEST_F(BoardTest, TimeBlocksAreReadBackAndRowlessOnesDropped)
{
    board->AddTimeBlock(0, 4, 0, "2024-03-04 08:00:00", "2024-03-04 17:00:00", "9 hrs", 0, 1, Rgb(250, 250, 250));
    board->AddTimeBlock(0, 8, 0, "2024-03-04 09:00:00", "2024-03-04 14:30:00", "0 Days 05 Hours 30 Minutes", 0, 3,
                        Rgb(230, 40, 40));
    board->AddTimeBlock(0, 4, 0, "2024-03-04 08:00:00", "2024-03-04 17:00:00", "9 hrs", 0, -1, 0);  // dropped
    board->AddTimeBlock(0, 4, 0, "2024-03-04 08:00:00", "2024-03-04 17:00:00", "9 hrs", 0, 5, 0);   // dropped
    EXPECT_EQ(board->GetTimeBlockCount(), 2);
    EXPECT_EQ(board->GetTimeBlockStart(1), QStringLiteral("2024-03-04 09:00:00"));
    EXPECT_EQ(board->GetTimeBlockFinish(1), QStringLiteral("2024-03-04 14:30:00"));
    EXPECT_EQ(board->GetTimeBlockRow(1), 3);
    EXPECT_EQ(board->GetTimeBlockRow(0), 1);
    EXPECT_EQ(board->GetTimeBlockRow(2), -1);
    EXPECT_EQ(board->GetTimeBlockStart(7), QString());
    board->ClearTimeBlocks();
    EXPECT_EQ(board->GetTimeBlockCount(), 0);
}

TEST_F(BoardTest, BoardPropertiesAreStoredAndReadBack)
{
    board->SetDateFormat(QStringLiteral("INTLSHORTDATE INTLTIME"));
    EXPECT_EQ(board->GetDateFormat(), QStringLiteral("INTLSHORTDATE INTLTIME"));
    board->SetSecondDateFormat(board->GetDateFormat());
    EXPECT_EQ(board->SecondDateFormatText(), QStringLiteral("INTLSHORTDATE INTLTIME"));
    board->SetSelectFlag(0);
    EXPECT_EQ(board->SelectFlagValue(), 0);
    board->SetScrollStep(10);
    EXPECT_EQ(board->ScrollStepPercent(), 10);
    // Grid interval: the six texts; anything else leaves it.
    EXPECT_EQ(board->GridMinutes(), 1);
    board->SetGridInterval(QStringLiteral("15 Min"));
    EXPECT_EQ(board->GridMinutes(), 15);
    board->SetGridInterval(QStringLiteral("45 Min"));
    board->SetGridInterval(QStringLiteral("15 min"));
    EXPECT_EQ(board->GridMinutes(), 15);
    board->SetGridInterval(QStringLiteral("30 Min"));
    EXPECT_EQ(board->GridMinutes(), 30);
    // Fonts by face: the index of a face, added when new.
    const int a = board->GetFontIndex(QStringLiteral("DejaVu Sans"));
    const int b = board->GetFontIndex(QStringLiteral("Arial"));
    EXPECT_NE(a, b);
    EXPECT_EQ(board->GetFontIndex(QStringLiteral("DejaVu Sans")), a);
    board->SetFontIndex(a);
    board->SetFontIndex2(a);
    EXPECT_EQ(board->RowTableFontIndex(), a);
    EXPECT_EQ(board->ChartFontIndex(), a);
    board->SetFontIndex(99);  // not a face: ignored
    EXPECT_EQ(board->RowTableFontIndex(), a);
    // Week rules and first day of the week.
    board->SetFirstDayOfWeek(1);
    board->SetFirstWeekOfYear(2);
    EXPECT_EQ(board->FirstDayOfWeek(), 1);
    EXPECT_EQ(board->FirstWeekOfYear(), 2);
    board->SetFirstWeekOfYear(9);
    EXPECT_EQ(board->FirstWeekOfYear(), 1);
    // Colours: out-of-range values are no colour.
    board->SetChartBackColor(Rgb(1, 2, 3));
    board->SetChartBackColor(-5);
    EXPECT_EQ(board->ChartBackColour(), Rgb(1, 2, 3));
}

TEST_F(BoardTest, RowTableAndBarTableColumns)
{
    board->SetResourceColumnVisible(2, 1);
    board->SetResourceColumnTitle(2, QStringLiteral("Employee\nCode"));
    board->SetResourceColumnWidth(2, 300);
    EXPECT_EQ(board->RowColumn(2).title, QStringLiteral("Employee\nCode"));
    EXPECT_EQ(board->RowTableWidth(), 400);
    EXPECT_EQ(board->ChartLeft(), 404);
    board->SetResourceColumnVisible(2, 0);  // a hidden column takes no width
    EXPECT_EQ(board->RowTableWidth(), 100);
    board->SetResourceColumnVisible(1, 0);  // column 1 is always shown
    EXPECT_TRUE(board->RowColumn(1).visible);
    board->SetResourceColumnTitle(9, QStringLiteral("x"));
    EXPECT_EQ(board->RowColumn(9).title, QString());
    // The bar table is stored, never drawn.
    board->SetBarColumnVisible(6, 0);
    board->SetBarColumnTitle(4, QStringLiteral("Activity Duration ( h ) "));
    board->SetBarColumnField(4, 6);
    board->SetBarColumnFormat(4, QStringLiteral("%h"));
    board->SetBarColumnWidth(6, 120);
    EXPECT_FALSE(board->BarColumn(6).visible);
    EXPECT_EQ(board->BarColumn(4).field, 6);
    EXPECT_EQ(board->BarColumn(4).format, QStringLiteral("%h"));
    EXPECT_EQ(board->BarColumn(6).width, 120);
    EXPECT_EQ(board->BarColumn(0).field, -1);  // the control's own field
}

// ---- points -------------------------------------------------------------------------------

TEST_F(BoardTest, DateFromPointIsTheMinuteUnderXWhateverY)
{
    const int left = board->ChartLeft();
    EXPECT_EQ(board->DateFromPoint(left, 100), QStringLiteral("2024-03-04 08:00:00"));
    const QString at = board->DateFromPoint(X("2024-03-04 13:30:00") + 1, 100);
    EXPECT_EQ(at.left(16), QStringLiteral("2024-03-04 13:30"));
    EXPECT_EQ(at.right(3), QStringLiteral(":00"));  // rounded down to the minute
    // Independent of y: the queue drag asks with queue-view coordinates.
    EXPECT_EQ(board->DateFromPoint(X("2024-03-04 13:30:00") + 1, -500), at);
    EXPECT_EQ(board->DateFromPoint(X("2024-03-04 13:30:00") + 1, 5000), at);
    // Over the row table there is no date.
    EXPECT_EQ(board->DateFromPoint(50, 100), QString());
    EXPECT_EQ(board->DateFromPoint(left - 1, 100), QString());
}

TEST_F(BoardTest, RowFromPoint)
{
    const int h = board->RowHeightPx();
    EXPECT_EQ(h, 30);  // line height 20 x 3/2
    EXPECT_EQ(board->RowFromPoint(500, 10), -1);   // header
    EXPECT_EQ(board->RowFromPoint(500, 40), 0);
    EXPECT_EQ(board->RowFromPoint(500, 40 + h - 1), 0);
    EXPECT_EQ(board->RowFromPoint(500, 40 + h), 1);
    EXPECT_EQ(board->RowFromPoint(20, 40 + 4 * h + 3), 4);  // in the row table too
    EXPECT_EQ(board->RowFromPoint(500, 40 + 5 * h), -1);    // below the last row
    EXPECT_EQ(board->RowFromPoint(-1, 50), -1);
    EXPECT_EQ(board->RowFromPoint(500, -3), -1);
}

TEST_F(BoardTest, TopRowIsClampedSoTheLastPageIsFull)
{
    for (int i = 0; i < 40; ++i) AddRow(QStringLiteral("R"), QStringLiteral("K"));
    const int full = (board->viewport()->height() - 40) / board->RowHeightPx();
    board->SetTopRow(20);
    EXPECT_EQ(board->TopRow(), 20);
    EXPECT_EQ(board->RowFromPoint(500, 45), 20);
    board->SetTopRow(1000);
    EXPECT_EQ(board->TopRow(), 45 - full);
    board->SetTopRow(-4);
    EXPECT_EQ(board->TopRow(), 0);
}

TEST_F(BoardTest, HitTestCodesAtBodyAndEdgesAndWhereBarsOverlap)
{
    const int a = AddBar(1, "2024-03-04 09:00:00", "2024-03-04 12:00:00");
    const int y = board->RowTop(1) + 15;
    const QRect r = board->BarRect(a);
    int item = -2;
    EXPECT_EQ(board->HitTest(r.center().x(), y, &item), 1);
    EXPECT_EQ(item, a);
    EXPECT_EQ(board->HitTest(r.left(), y, &item), 2);
    EXPECT_EQ(board->HitTest(r.left() + 3, y, &item), 2);
    EXPECT_EQ(board->HitTest(r.left() + 4, y, &item), 1);
    EXPECT_EQ(board->HitTest(r.right(), y, &item), 3);
    EXPECT_EQ(board->HitTest(r.right() - 3, y, &item), 3);
    EXPECT_EQ(board->HitTest(r.right() + 1, y, &item), 0);
    EXPECT_EQ(item, -1);
    // Above and below the bar inside its row (bars are 60 % high at 20 %).
    EXPECT_EQ(board->HitTest(r.center().x(), board->RowTop(1) + 2, &item), 0);
    EXPECT_EQ(board->HitTest(r.center().x(), board->RowTop(1) + 27, &item), 0);
    // Where bars overlap the highest index, drawn last, wins.
    const int b = AddBar(1, "2024-03-04 10:00:00", "2024-03-04 11:00:00");
    EXPECT_EQ(board->HitTest(X("2024-03-04 10:30:00"), y, &item), 1);
    EXPECT_EQ(item, b);
    EXPECT_EQ(board->HitTest(X("2024-03-04 09:30:00"), y, &item), 1);
    EXPECT_EQ(item, a);
    // Tracks: the same bars one below the other each answer for their own part.
    board->SetStyleHeight(board->GetBarStyle(a), 30);
    board->SetStyleHeight(board->GetBarStyle(b), 30);
    board->SetStyleOffset(board->GetBarStyle(b), 50);
    EXPECT_EQ(board->HitTest(X("2024-03-04 10:30:00"), board->RowTop(1) + 8, &item), 1);
    EXPECT_EQ(item, a);
    EXPECT_EQ(board->HitTest(X("2024-03-04 10:30:00"), board->RowTop(1) + 20, &item), 1);
    EXPECT_EQ(item, b);
    // No positive code outside bars: row table, header, empty rows.
    EXPECT_EQ(board->HitTest(50, y, &item), 0);
    EXPECT_EQ(board->HitTest(r.center().x(), 10, &item), 0);
    EXPECT_EQ(board->HitTest(r.center().x(), board->RowTop(3) + 15, &item), 0);
    EXPECT_EQ(item, -1);
    EXPECT_EQ(board->HitTest(r.center().x(), y, nullptr), 1);
}

TEST_F(BoardTest, ZeroLengthAndReversedBarsAreMarkers)
{
    const int z = AddBar(0, "2024-03-04 10:00:00", "2024-03-04 10:00:00");
    const int rev = AddBar(2, "2024-03-04 12:00:00", "2024-03-04 11:00:00");
    EXPECT_EQ(board->BarRect(z).width(), 3);
    EXPECT_EQ(board->BarRect(rev).width(), 3);
    EXPECT_EQ(board->GetBarFinish(rev), QStringLiteral("2024-03-04 11:00:00"));  // kept as given
    int item = -1;
    EXPECT_GT(board->HitTest(X("2024-03-04 10:00:00"), board->RowTop(0) + 15, &item), 0);
    EXPECT_EQ(item, z);
}

// ---- timescale ----------------------------------------------------------------------------

TEST_F(BoardTest, TheTimescalePresetsLabelTheirTiers)
{
    struct Preset {
        const char* name;
        const char* start;
        int columns, units, major, majorFormat, minor, minorFormat;
        const char* label;
        const char* end;
        QStringList major0;
        QStringList minor0;
    } presets[] = {
        // The control's own week: from Sunday, counted from the week of 1 January.
        {"Week", "2024-03-03 00:00:00", 7, 1, 3, 11, 4, 3, "Week %W - %y", "2024-03-10 00:00:00",
         {"Week 10 - 24"},
         {"Sun Mar 3", "Mon Mar 4", "Tue Mar 5", "Wed Mar 6", "Thu Mar 7", "Fri Mar 8", "Sat Mar 9"}},
        {"Month", "2024-03-01 00:00:00", 5, 1, 2, 1, 3, 2, nullptr, "2024-04-05 00:00:00",
         {"March 2024", "April 2024"},
         {"February 25,2024", "March 3,2024", "March 10,2024", "March 17,2024", "March 24,2024", "March 31,2024"}},
        {"Quarter", "2024-04-01 00:00:00", 3, 1, 1, 1, 2, 1, nullptr, "2024-07-01 00:00:00",
         {"Qtr 2, 2024"},
         {"April 2024", "May 2024", "June 2024"}},
        {"Year", "2024-01-01 00:00:00", 4, 1, 0, 0, 1, 0, nullptr, "2025-01-01 00:00:00",
         {"2024"},
         {"1st Quarter", "2nd Quarter", "3rd Quarter", "4th Quarter"}},
        // INTLTIME is the default locale's time: the C locale in the tests.
        {"Today", "2024-03-04 08:00:00", 9, 1, 4, 4, 5, 7, nullptr, "2024-03-04 17:00:00",
         {"Mon Mar 4,'24"},
         {"08:00:00", "09:00:00", "10:00:00", "11:00:00", "12:00:00", "13:00:00", "14:00:00", "15:00:00", "16:00:00"}},
        {"Fallback", "2024-03-04 00:00:00", 12, 2, 4, 4, 5, 2, nullptr, "2024-03-05 00:00:00",
         {"Mon Mar 4,'24"},
         {"12:00 AM", "2:00 AM", "4:00 AM", "6:00 AM", "8:00 AM", "10:00 AM", "12:00 PM", "2:00 PM", "4:00 PM",
          "6:00 PM", "8:00 PM", "10:00 PM"}},
    };
    for (const auto& p : presets) {
        SCOPED_TRACE(p.name);
        board->SetScaleStart(0, p.start);
        board->SetScaleColumns(0, p.columns);
        board->SetMinorUnitsPerColumn(0, p.units);
        board->SetMajorScaleUnit(0, p.major);
        board->SetMajorScaleFormat(0, p.majorFormat);
        board->SetMinorScaleUnit(0, p.minor);
        board->SetMinorScaleFormat(0, p.minorFormat);
        if (p.label) board->SetMajorScaleLabel(0, p.label);
        EXPECT_EQ(board->GetScaleStart(0), QString::fromLatin1(p.start));
        EXPECT_EQ(board->GetScaleEnd(0), QString::fromLatin1(p.end));
        EXPECT_EQ(board->LabelTexts(0), p.major0);
        EXPECT_EQ(board->LabelTexts(1), p.minor0);
        EXPECT_EQ(board->LabelCount(0), p.major0.size());
        EXPECT_EQ(board->LabelCount(1), p.minor0.size());
    }
    // Month then: the week label text stays set but format 1 rules.
    EXPECT_EQ(board->Timescale().majorLabel, QStringLiteral("Week %W - %y"));
    // Other tiers are not ours.
    board->SetScaleColumns(1, 3);
    EXPECT_EQ(board->Timescale().columns, 12);
    EXPECT_EQ(board->GetScaleStart(1), QString());
}

TEST_F(BoardTest, ScaleStartIsNotClampedToTheRange)
{
    board->SetRangeStart(0, "2024-03-10 00:00:00");
    board->SetRangeFinish(0, "2024-03-31 00:00:00");
    board->SetScaleStart(0, "2024-03-03 00:00:00");  // the Week preset may start before pbst
    EXPECT_EQ(board->GetScaleStart(0), QStringLiteral("2024-03-03 00:00:00"));
    board->SetScaleStart(0, "2024-03-04 10:37:00");  // go-to puts an item's start
    EXPECT_EQ(board->GetScaleStart(0), QStringLiteral("2024-03-04 10:37:00"));
    EXPECT_EQ(board->GetScaleEnd(0), QStringLiteral("2024-03-04 20:37:00"));
    EXPECT_EQ(board->DateFromPoint(board->ChartLeft(), 0), QStringLiteral("2024-03-04 10:37:00"));
    board->SetScaleStart(0, "not a date");
    EXPECT_EQ(board->GetScaleStart(0), QStringLiteral("2024-03-04 10:37:00"));
}

// After a go-to or a sideways scroll the chart starts inside a day and an
// hour: each painted label names the unit under it, and a cut-off unit's
// label that has no room is left out rather than pushed onto the next unit.
TEST_F(BoardTest, HeaderLabelsNameTheUnitUnderThemWhenTheChartStartsMidUnit)
{
    const struct {
        const char* start;
        QStringList days;
        QString firstHour;
    } cases[] = {
        {"2024-03-04 08:00:00", {"Mon Mar 4,'24"}, "08:00:00"},
        // Half an hour of Monday and of 23:00 show: too narrow for their labels.
        {"2024-03-04 23:30:00", {"Tue Mar 5,'24"}, "00:00:00"},
        // Most of Monday shows: its label fits in its own part and stays.
        {"2024-03-04 14:15:00", {"Mon Mar 4,'24", "Tue Mar 5,'24"}, "14:00:00"},
    };
    // A label lies inside the unit it names (one hour per column here).
    const auto expectInsideItsUnit = [this](const SScaleLabel& label, ETimeUnit unit) {
        const BoardTime next = UnitStart(UnitIndex(label.unitStart, unit, 0) + 1, unit, 0);
        EXPECT_GE(label.x, board->XOfTime(label.unitStart)) << label.text.toStdString();
        EXPECT_LT(label.x, board->XOfTime(next)) << label.text.toStdString();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        board->SetScaleStart(0, c.start);
        QCoreApplication::processEvents();
        QStringList days;
        for (const SScaleLabel& label : board->PaintedLabels(0)) {
            days << label.text;
            expectInsideItsUnit(label, ETimeUnit::Day);
        }
        EXPECT_EQ(days, c.days);
        const auto hours = board->PaintedLabels(1);
        ASSERT_FALSE(hours.empty());
        EXPECT_EQ(hours.front().text, c.firstHour);
        for (const SScaleLabel& label : hours) expectInsideItsUnit(label, ETimeUnit::Hour);
    }
}

TEST_F(BoardTest, ColumnWidthFollowsTheWidget)
{
    const double before = board->XOfTime(ParseBoardDateText(QStringLiteral("2024-03-04 13:00:00")));
    parent->resize(1400, 400);
    QCoreApplication::processEvents();
    const double after = board->XOfTime(ParseBoardDateText(QStringLiteral("2024-03-04 13:00:00")));
    EXPECT_NEAR(after - board->ChartLeft(), (before - board->ChartLeft()) + 200, 1.0);  // 5 of 10 columns
}

// ---- the rules about events ------------------------------------------------------------------

TEST_F(BoardTest, PutsInCodeRaiseNoEvents)
{
    QCoreApplication::processEvents();
    CEventLog log(board, true);
    const int bar = AddBar(0, "2024-03-04 09:00:00", "2024-03-04 10:00:00");
    board->SetBarRow(bar, 1);
    board->SetBarStart(bar, "2024-03-04 09:30:00");
    board->SetBarFinish(bar, "2024-03-04 11:30:00");
    board->SetStyleEffect(board->GetBarStyle(bar), 11);
    board->SetTopRow(1);
    board->SetBarDeleted(bar, 1);
    board->ClearBars();
    board->AddTimeBlock(0, 4, 0, "2024-03-04 08:00:00", "2024-03-04 17:00:00", "9 hrs", 0, 0, 0);
    board->SetScaleStart(0, "2024-03-05 08:00:00");  // same label counts as before
    board->SetRedraw(true);
    QCoreApplication::processEvents();
    EXPECT_EQ(log.events, QStringList());
}

TEST_F(BoardTest, LabelCountChangesAreRaisedFromTheEventLoop)
{
    QCoreApplication::processEvents();
    CEventLog log(board);
    board->SetScaleColumns(0, 30);  // 30 hours: two days, 30 columns
    EXPECT_EQ(log.events, QStringList());  // not inside the put
    QCoreApplication::processEvents();
    EXPECT_EQ(log.events, (QStringList{"count35(0,2)", "count35(1,30)"}));
    // The view's answer: 1800 / 30 = 60 px between minor labels.
    board->SetScaleSpacing(1, 1800 / 30);
    EXPECT_EQ(board->Timescale().spacing[1], 60);
    log.Clear();
    parent->resize(1200, 400);
    QCoreApplication::processEvents();
    EXPECT_EQ(log.events, QStringList());  // same counts
}

TEST_F(BoardTest, RedrawOffSuppressesRepaintsOfChanges)
{
    testsupport::CPaintCount counter(board->viewport());
    QCoreApplication::processEvents();
    counter.count = 0;
    board->SetRedraw(false);
    for (int i = 0; i < 20; ++i) AddBar(i % 5, "2024-03-04 09:00:00", "2024-03-04 10:00:00");
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.count, 0);
    board->SetRedraw(true);
    // A plain flag: on again means one coalesced paint.
    board->SetRedraw(true);
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.count, 1);
    board->viewport()->removeEventFilter(&counter);
}
