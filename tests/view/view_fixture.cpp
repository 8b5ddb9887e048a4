/*
 * Puts a shown board view over the fixture document for the tests, with helpers that place bars on
 * it. SetUp creates the view and its timescale and has Reset lay out three engineer rows. The Add
 * helpers store a record in the document and also draw it, so both sides agree. A test can call
 * Reset again to change the view type.
 */
#include "view/view_fixture.h"

#include <QCoreApplication>
#include <QTest>

void SkedraViewTest::SetUp()
{
    view = std::make_unique<CSkedraView>(doc, session, host, roads);
    session.board = view.get();
    // The tooltip cases depend on this size: a 51 px box kept 12 px above the bottom starts at 300
    // - 12 - 51 = 237.
    view->resize(1000, 300);
    CSchedBoardCtrl& b = view->m_board;
    b.SetScaleStart(0, QStringLiteral("2024-03-04 06:00:00"));
    b.SetScaleColumns(0, 14);
    b.SetMinorUnitsPerColumn(0, 1);
    doc.settings.pbst = At("2024-01-01 00:00:00");
    doc.settings.pbet = At("2024-12-31 23:59:59");
    Reset(0);
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    QCoreApplication::processEvents();
}

void SkedraViewTest::TearDown()
{
    // No handler leaves the main window busy.
    EXPECT_EQ(session.busy, 0);
    // The view goes first, while the document, session and host it was built with still exist.
    view.reset();
    QCoreApplication::processEvents();
}

void SkedraViewTest::Reset(int viewType)
{
    doc.viewType = viewType;
    doc.reloadEngineers = true;
    doc.boardOrders.RemoveAll();
    doc.boardActivities.RemoveAll();
    doc.plannedActivities.RemoveAll();
    doc.engineers.RemoveAll();
    Board().ClearBoard(QStringLiteral("Service\nEngineer"));
    for (const char* code : {"E1", "E2", "E3"}) {
        CEngineerRecord e;
        e.emno = code;
        e.dsca = std::string("Engineer ") + code;
        e.ccal = "CAL";
        doc.engineers.Add(e);
        Board().AddEngineerRow(e);
    }
    Board().SetRedraw(true);
    view->ResetSelection();
}

int SkedraViewTest::AddOrder(const COrderRecord& order, int row)
{
    COrderRecord o = order;
    // Row 0 becomes E1, matching the codes from Reset, so the row must be 0 to 2.
    o.emno = "E" + std::to_string(row + 1);
    doc.boardOrders.Add(o);
    Board().AddOrderBarToRow(row, o);
    return Board().GetBarCount() - 1;
}

int SkedraViewTest::AddActivity(const CActivityRecord& activity, int row)
{
    CActivityRecord a = activity;
    a.emno = "E" + std::to_string(row + 1);
    doc.boardActivities.Add(a);
    Board().AddActivityBarToRow(row, a);
    return Board().GetBarCount() - 1;
}

int SkedraViewTest::AddPlanned(const CPlannedActivityRecord& planned, int row)
{
    doc.plannedActivities.Add(planned);
    // The call below takes no row, so the current row has to be set before it.
    Board().m_nCurRow = row;
    Board().AddPlannedActivityBar(planned);
    return Board().GetBarCount() - 1;
}

QPoint SkedraViewTest::Centre(int bar) const { return Board().BarRect(bar).center(); }

QWidget* SkedraViewTest::Port() const { return Board().viewport(); }

void SkedraViewTest::ShowOneRow()
{
    view->resize(1000, CGanttControl::kHeaderHeight + Board().RowHeightPx() + 4);
    QCoreApplication::processEvents();
}
