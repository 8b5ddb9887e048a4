// The window while a re-planning step waits for the ERP.
#include "view/erp_wait.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>

namespace {

bool WaitCursorShown()
{
    const QCursor* cursor = QApplication::overrideCursor();
    return cursor && cursor->shape() == Qt::WaitCursor;
}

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
