// A bar's tooltip in the real main window on the demo database: an order
// whose joined fields the list lacks is completed from the database once.
// With SKEDRA_SCREENSHOT_DIR set it also leaves docs/screenshots/bar-tooltip.png.
#include "records/convert.h"
#include "support/board_e2e.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QTimerEvent>

#include <cstdlib>
#include <utility>

namespace {

using BoardToolTipEndToEnd = testsupport::BoardEndToEnd;

TEST_F(BoardToolTipEndToEnd, AnOrderMissingJoinedFieldsIsCompletedFromTheDatabase)
{
    Show(kOrdersByEngineer);
    Doc().m_settings.tobe = "00020420";
    const int bar = FindBar("XR1");
    ASSERT_GE(bar, 0);
    COrderRecord listed;
    Board().GetOrderBar(bar, &listed);
    const std::string orno = listed.orno;
    listed.cfgDescription.clear();
    ASSERT_TRUE(Doc().m_boardOrders.Replace(orno, listed));
    const std::string description = TrimRight(Scalar("SELECT dsca FROM tscfg220 WHERE ccfg = 'CF00001'"));
    ASSERT_FALSE(description.empty());

    const QPoint p = BarPoint(bar);
    QTest::mouseMove(Board().viewport(), p);
    const CBoardToolTip& box = View().m_toolTip;
    ASSERT_TRUE(box.isVisible());
    ASSERT_EQ(box.Lines().size(), 4u);
    EXPECT_EQ(box.Lines()[0].toStdString(), "Service Order : " + orno);
    EXPECT_EQ(box.Lines()[1].toStdString(), "Configuration Description : " + description);
    EXPECT_EQ(box.Lines()[3].toStdString(), "Planned Start Time : " + FormatLocaleDate(listed.pstm));
    COrderRecord kept;
    kept.orno = orno;
    ASSERT_TRUE(Doc().m_boardOrders.Find(kept));
    EXPECT_EQ(TrimRight(kept.cfgDescription), description);
    EXPECT_EQ(kept.emno, listed.emno);
    EXPECT_EQ(kept.pstm, listed.pstm);

    if (const char* dir = std::getenv("SKEDRA_SCREENSHOT_DIR")) {
        QTest::qWait(200);
        EXPECT_TRUE(Frame().grab().save(QString::fromUtf8(dir) + "/bar-tooltip.png"));
    }
}

// The rest timer's tick, as the event loop delivers it.
void Tick(QTimer& timer)
{
    ASSERT_TRUE(timer.isActive());
    QTimerEvent tick(timer.timerId());
    QCoreApplication::sendEvent(&timer, &tick);
}

// The pointer comes straight from one bar to another and rests: the box
// comes once, and nothing ticks on while the pointer stays on that bar.
TEST_F(BoardToolTipEndToEnd, TheRestTimerFiresOncePerBar)
{
    Show(kOrdersByEngineer);
    Doc().m_settings.tobe = "0002";
    const int from = FindBar("XR1"), to = FindBar("XR2");
    ASSERT_GE(from, 0);
    ASSERT_GE(to, 0);
    // Both bars of E00001's morning on screen.
    const QPoint onFrom = BarPoint(from);
    const QPoint onTo = Board().BarRect(to).center();
    for (auto [point, expected] : {std::pair{onFrom, from}, std::pair{onTo, to}}) {
        int hit = -1;
        ASSERT_GT(Board().HitTest(point.x(), point.y(), &hit), 0);
        ASSERT_EQ(hit, expected);
    }
    QTimer& timer = View().m_toolTipTimer;
    const CBoardToolTip& box = View().m_toolTip;

    // From the header (off every bar) onto the one bar, then the other.
    QTest::mouseMove(Board().viewport(), QPoint(onFrom.x(), 5));
    QTest::mouseMove(Board().viewport(), onFrom);
    ASSERT_TRUE(box.isVisible());
    QTest::mouseMove(Board().viewport(), onTo);
    EXPECT_FALSE(box.isVisible());
    Tick(timer);
    EXPECT_TRUE(box.isVisible());
    ASSERT_EQ(box.Lines().size(), 2u);
    EXPECT_FALSE(timer.isActive());
    // Resting on: no tick, no rebuilding.
    QTest::mouseMove(Board().viewport(), onTo);
    EXPECT_FALSE(timer.isActive());
    EXPECT_TRUE(box.isVisible());
}

// A press takes the box away, and it stays away while the button is held and
// while the bar's menu is open.
TEST_F(BoardToolTipEndToEnd, TheBoxGivesWayToAPressAndToTheMenu)
{
    Show(kOrdersByEngineer);
    Doc().m_settings.tobe = "0002";
    const int bar = FindBar("XR2");
    ASSERT_GE(bar, 0);
    const QPoint p = BarPoint(bar);
    QWidget* port = Board().viewport();
    const CBoardToolTip& box = View().m_toolTip;
    QTimer& timer = View().m_toolTipTimer;

    QTest::mouseMove(port, QPoint(p.x(), 5));  // the header: off every bar
    QTest::mouseMove(port, p);
    ASSERT_TRUE(box.isVisible());
    QTest::mousePress(port, Qt::LeftButton, Qt::NoModifier, p);
    EXPECT_FALSE(box.isVisible());
    QTest::mouseMove(port, p + QPoint(1, 0));
    EXPECT_FALSE(box.isVisible());
    QTest::mouseRelease(port, Qt::LeftButton, Qt::NoModifier, p + QPoint(1, 0));
    EXPECT_FALSE(box.isVisible());
    EXPECT_FALSE(timer.isActive());

    // The right button's menu, open as the window system opens it.
    QTest::mouseMove(port, QPoint(p.x(), 5));  // the header: off every bar
    QTest::mouseMove(port, p);
    ASSERT_TRUE(box.isVisible());
    QTest::mousePress(port, Qt::RightButton, Qt::NoModifier, p);
    QTest::mouseRelease(port, Qt::RightButton, Qt::NoModifier, p);
    bool menuOpen = false, boxInMenu = true, tickingInMenu = true;
    QTimer::singleShot(0, [&] {
        QWidget* menu = QApplication::activePopupWidget();
        menuOpen = qobject_cast<QMenu*>(menu) != nullptr;
        boxInMenu = box.isVisible();
        tickingInMenu = timer.isActive();
        if (menu) menu->close();
    });
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, p, port->mapToGlobal(p));
    QApplication::sendEvent(port, &menuEvent);
    EXPECT_TRUE(menuOpen);
    EXPECT_FALSE(boxInMenu);
    EXPECT_FALSE(tickingInMenu);
    EXPECT_FALSE(box.isVisible());
}

} // namespace
