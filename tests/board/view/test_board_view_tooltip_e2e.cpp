// A bar's tooltip in the real main window on the demo database: an order
// whose joined fields the list lacks is completed from the database once.
// With SKEDRA_SCREENSHOT_DIR set it also leaves docs/screenshots/bar-tooltip.png.
#include "records/convert.h"
#include "support/board_e2e.h"

#include <QCoreApplication>
#include <QTest>

#include <cstdlib>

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

} // namespace
