// Bar tooltips on the real board view: the box appears, goes and comes back
// with the pointer, takes its size and place from its lines and the view,
// and shows the planner's fields for the view type.
#include "records/convert.h"
#include "records/view_type.h"

#include "support/record_builders.h"
#include "support/test_time.h"
#include "view/view_fixture.h"
#include <tuple>

#include <QTest>

using testsupport::OrderRecord;

namespace {

QStringList Shown(const CSkedraView& view)
{
    QStringList lines;
    for (const QString& line : view.m_toolTip.Lines()) lines << line;
    return lines;
}

TEST_F(SkedraViewTest, TheBoxFollowsThePointerOntoBarsAndBackAfterARest)
{
    doc.settings.tobe = "0011";
    const int a = AddOrder(OrderRecord("SO-A", {.osta = 10, .pstm = At("08:00"), .pftm = At("10:00")}), 0);
    const int b = AddOrder(OrderRecord("SO-B", {.osta = 10, .pstm = At("10:00"), .pftm = At("12:00")}), 0);
    const CBoardToolTip& box = view->m_toolTip;

    QTest::mouseMove(Port(), Centre(a) + QPoint(0, 60));  // empty chart space below
    EXPECT_FALSE(box.isVisible());
    QTest::mouseMove(Port(), Centre(a));
    ASSERT_TRUE(box.isVisible());
    EXPECT_EQ(Shown(*view), (QStringList{"Service Order : SO-A", "Status : Planned"}));
    // It lies at the pointer, over the board, and lets the mouse through.
    EXPECT_EQ(box.geometry().topLeft(), Board().mapTo(view.get(), Centre(a)));
    EXPECT_TRUE(box.testAttribute(Qt::WA_TransparentForMouseEvents));

    // Straight onto the next bar: gone, and back once the pointer rests.
    QTest::mouseMove(Port(), Centre(b));
    EXPECT_FALSE(box.isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(box.isVisible(), testsupport::ScaledMs(std::chrono::milliseconds(600)));
    EXPECT_EQ(Shown(*view).first(), "Service Order : SO-B");

    QTest::mouseMove(Port(), Centre(b) + QPoint(0, 60));
    EXPECT_FALSE(box.isVisible());

    // No field chosen for the view: no box.
    doc.settings.tobe = "";
    QTest::mouseMove(Port(), Centre(a));
    QTest::qWait(600);
    EXPECT_FALSE(box.isVisible());
}

TEST_F(SkedraViewTest, TheBoxSizeComesFromItsLinesAndItsPlaceFromTheView)
{
    CBoardToolTip& box = view->m_toolTip;
    ASSERT_EQ(view->size(), QSize(1000, 300));
    auto lines = [](int count, int longest) {
        std::vector<QString> l(static_cast<size_t>(count), QString("x"));
        l.back() = QString(longest, 'x');
        return l;
    };
    box.MeasureLines(lines(3, 20));
    EXPECT_EQ(box.m_nHeight, 3 * 13 + 12);
    EXPECT_EQ(box.m_nWidth, 10 + 150);

    struct Case {
        int count, longest, x, y;
        QRect placed;
        int fontHeight;
    };
    const Case cases[] = {
        {3, 20, 10, 10, QRect(10, 10, 160, 51), 14},      // below and right of the pointer
        {3, 20, 950, 280, QRect(790, 237, 160, 51), 14},  // left of it, and up to 12 px above the bottom
        {30, 20, 10, 10, QRect(10, 1, 150, 342), 12},     // taller than the view: small font from the top
        {3, 200, 500, 10, QRect(1, 10, 1510, 51), 14},    // wider than either side: from the left edge
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count * 1000 + c.longest);
        box.MeasureLines(lines(c.count, c.longest));
        QRect r;
        box.PlaceBox(c.x, c.y, r);
        EXPECT_EQ(r, c.placed);
        EXPECT_EQ(box.m_nFontHeight, c.fontHeight);
    }
    // A box measured after a shrunken one is measured for the full font again.
    box.MeasureLines(lines(3, 20));
    EXPECT_EQ(box.m_nHeight, 51);
}

TEST_F(SkedraViewTest, TheFieldsFollowTheErpVersionAndTheViewsTimes)
{
    COrderRecord o = OrderRecord("SO-V", {.osta = 10, .pstm = At("08:00"), .pftm = At("10:00")});
    o.ract = At("2024-03-04 07:30:00");
    o.crit = "INT";
    const int bar = AddOrder(o, 0);
    doc.settings.tobe = "2635";
    CToolTipLines lines;
    session.erpVersion = 6;
    view->BuildToolTipLines(bar, lines);
    EXPECT_EQ(lines.m_nCount, 2);
    EXPECT_EQ(lines.m_lines[0].toStdString(), "Dispatch Time : " + FormatLocaleDate(o.ract));
    EXPECT_EQ(lines.m_lines[1], "");  // past the version's last field
    session.erpVersion = 5;
    view->BuildToolTipLines(bar, lines);
    EXPECT_EQ(lines.m_lines[0], "Reschedule with DSRP : No");
    EXPECT_EQ(lines.m_lines[1], "Interrupt Code : INT");

    // Execution times: the activity's own in the engineer views, the
    // assignment's by objects; codes differ by one (no assignment line there).
    CActivityRecord a;
    a.orno = "SO-V";
    a.acln = 10;
    a.asln = 1;
    a.asgPstm = a.pstm = At("2024-03-04 08:00:00");
    a.asgPftm = a.pftm = At("2024-03-04 10:00:00");
    a.astm = At("2024-03-04 08:15:00");
    a.asgAstm = At("2024-03-04 08:45:00");
    for (auto [viewType, codes, expected] : {std::tuple{int(kActivitiesByEngineer), "3002", a.astm},
                                             std::tuple{int(kActivitiesByObjects), "2901", a.asgAstm}}) {
        SCOPED_TRACE(viewType);
        Reset(viewType);
        doc.settings.tabe = doc.settings.tabo = codes;
        const int ab = AddActivity(a, 0);
        view->BuildToolTipLines(ab, lines);
        ASSERT_EQ(lines.m_nCount, 2);
        EXPECT_EQ(lines.m_lines[0].toStdString(), "Execution Start Time : " + FormatLocaleDate(expected));
        EXPECT_EQ(lines.m_lines[1], viewType == kActivitiesByEngineer ? "Assignment Line : 1" : "Activity : 10");
    }
}

TEST_F(SkedraViewTest, HoveringABarLeavesTheSelectedRowAlone)
{
    Reset(kActivitiesByEngineer);
    doc.settings.tabe = "00";
    CActivityRecord a;
    a.orno = "SO-R";
    a.acln = 10;
    a.asgPstm = At("2024-03-04 08:00:00");
    a.asgPftm = At("2024-03-04 10:00:00");
    const int first = AddActivity(a, 0);
    const int other = AddActivity(a, 2);
    QTest::mouseClick(Port(), Qt::LeftButton, Qt::NoModifier, Centre(first));
    ASSERT_EQ(view->m_nSelectedRow, 0);
    QTest::mouseMove(Port(), Centre(other));
    EXPECT_TRUE(view->m_toolTip.isVisible());
    EXPECT_EQ(view->m_nSelectedRow, 0);
}

} // namespace
