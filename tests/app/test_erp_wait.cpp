// The window while a re-planning step waits for the ERP.
#include "app/erp_wait.h"

#include "support/paint_count.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QPaintEvent>
#include <QStatusBar>
#include <QTest>

namespace {

bool WaitCursorShown()
{
    const QCursor* cursor = QApplication::overrideCursor();
    return cursor && cursor->shape() == Qt::WaitCursor;
}

using testsupport::CPaintCount;

} // namespace

TEST(ErpWait, OnlyTheOutermostScopeShowsAndClearsAndAnEarlyEndIsTheEnd)
{
    QMainWindow window;
    auto* inside = new QLabel(&window);
    window.setCentralWidget(inside);
    window.statusBar();
    window.show();
    {
        CErpWait outer(inside);
        EXPECT_TRUE(WaitCursorShown());
        EXPECT_EQ(window.statusBar()->currentMessage().toStdString(), "Waiting for the ERP system...");
        {
            CErpWait inner(inside);
        }
        // A step inside a step does not end the outer wait.
        EXPECT_TRUE(WaitCursorShown());
        EXPECT_FALSE(window.statusBar()->currentMessage().isEmpty());
        outer.End();
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_TRUE(window.statusBar()->currentMessage().isEmpty());
    }
    // The scope's end after End restores nothing twice.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    {
        CErpWait again(inside);
        EXPECT_TRUE(WaitCursorShown());
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The wait shows at once without the event loop, yet paints only the status
// bar: painting the whole window again doubled the cost of a move.
TEST(ErpWait, PaintsAtOnceOnlyTheStatusBar)
{
    QMainWindow window;
    auto* board = new QLabel("board", &window);
    auto* still = new QLabel("still", &window);
    window.setCentralWidget(board);
    window.setMenuWidget(still);
    window.statusBar();
    window.resize(400, 300);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();
    CPaintCount boardPaints(board), stillPaints(still), statusPaints(window.statusBar());
    // A bar just dropped: the board waits for its paint, which the ERP's
    // answer changes again.
    board->update();
    {
        CErpWait wait(board);
        // The status text shows before the ERP is called.
        EXPECT_GE(statusPaints.count, 1);
        EXPECT_EQ(boardPaints.count, 0);
        EXPECT_EQ(stillPaints.count, 0);
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(boardPaints.count, 1);
    EXPECT_EQ(stillPaints.count, 0);
}

// The pane the message hides comes back where it was when the wait ends,
// and the panes beside the message are not painted again at once.
TEST(ErpWait, ThePanesBesideTheMessageStayAndTheHiddenOneComesBack)
{
    QMainWindow window;
    window.setCentralWidget(new QLabel("board", &window));
    QStatusBar* status = window.statusBar();
    auto* pane = new QLabel("pane", status);
    auto* permanent = new QLabel("permanent", status);
    status->addWidget(pane, 1);
    status->addPermanentWidget(permanent);
    window.resize(400, 300);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();
    const QRect paneAt = pane->geometry();
    const QRect permanentAt = permanent->geometry();
    CPaintCount permanentPaints(permanent), statusPaints(status);
    {
        CErpWait wait(pane);
        EXPECT_GE(statusPaints.count, 1);
        EXPECT_EQ(permanentPaints.count, 0);
        EXPECT_FALSE(pane->isVisible());
    }
    EXPECT_TRUE(pane->isVisible());
    EXPECT_EQ(pane->geometry(), paneAt);
    QCoreApplication::processEvents();
    EXPECT_EQ(pane->geometry(), paneAt);
    EXPECT_EQ(permanent->geometry(), permanentAt);
}
