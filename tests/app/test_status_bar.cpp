// The main window's status bar while a step waits for the ERP: pane 0
// itself carries the text, so nothing beside it moves or is painted again.
#include "app/status_bar.h"
#include "app/erp_wait.h"

#include "support/paint_count.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QTest>

namespace {

using testsupport::CPaintCount;

class FrameStatusBarWait : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_bar = new CFrameStatusBar(&m_window);
        m_window.setStatusBar(m_bar);
        m_window.setCentralWidget(new QLabel("board", &m_window));
        m_window.resize(900, 300);
        m_window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
        m_bar->SetPaneText(0, "before");
        QCoreApplication::processEvents();
    }
    QLabel* Pane(int i) { return m_bar->findChild<QLabel*>(QString("pane%1").arg(i)); }

    QMainWindow m_window;
    CFrameStatusBar* m_bar = nullptr;
};

} // namespace

TEST_F(FrameStatusBarWait, PaneZeroSaysItWaitsAndNothingBesideItMoves)
{
    const QRect paneAt = Pane(0)->geometry();
    const QRect hostAt = Pane(1)->geometry();
    CPaintCount paneZero(Pane(0)), paneOne(Pane(1));
    {
        CErpWait wait(&m_window, m_bar);
        EXPECT_EQ(m_bar->GetPaneText(0).toStdString(), "Waiting for the ERP system...");
        EXPECT_TRUE(Pane(0)->isVisible());
        EXPECT_TRUE(m_bar->currentMessage().isEmpty());
        // Shown at once, without the panes beside it.
        EXPECT_GE(paneZero.count, 1);
        EXPECT_EQ(paneOne.count, 0);
    }
    EXPECT_EQ(m_bar->GetPaneText(0).toStdString(), "before");
    QCoreApplication::processEvents();
    EXPECT_EQ(Pane(0)->geometry(), paneAt);
    EXPECT_EQ(Pane(1)->geometry(), hostAt);
    // Nor later: the status bar paints itself whole when laid out again.
    EXPECT_EQ(paneOne.count, 0);
}

TEST_F(FrameStatusBarWait, WhatAStepWritesDuringTheWaitStaysAndAPromptMakesWay)
{
    // A toolbar button's prompt, left as a temporary message, would cover
    // pane 0 for the whole wait.
    m_bar->showMessage("Moves the selected order");
    {
        CErpWait wait(&m_window, m_bar);
        EXPECT_TRUE(m_bar->currentMessage().isEmpty());
        EXPECT_EQ(m_bar->GetPaneText(0).toStdString(), "Waiting for the ERP system...");
        m_bar->SetPaneText(0, "Updating Data...");
    }
    EXPECT_EQ(m_bar->GetPaneText(0).toStdString(), "Updating Data...");
}
