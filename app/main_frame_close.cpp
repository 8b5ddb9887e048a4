// Closing. A close never pulls the document from under a running action:
// the main instance refuses while busy, a child instance (asked by the main
// one) closes as soon as it is idle.
#include "app/instance_channel.h"
#include "app/main_frame.h"
#include "app/qro_thread.h"
#include "app/splash_wnd.h"
#include "platform/ui/message_helpers.h"
#include "platform/ui/user_interface.h"
#include "res/resource.h"

#include <QApplication>
#include <QCloseEvent>
#include <QTimer>

bool CMainFrame::IsIdle() const { return m_bBusy == 0 && !JobRuns() && !QApplication::activeModalWidget(); }

void CMainFrame::CloseWhenIdle()
{
    if (IsIdle()) {
        close();
        return;
    }
    QTimer::singleShot(200, this, &CMainFrame::CloseWhenIdle);
}

bool CMainFrame::OnClose()
{
    CBusyGuard busy(*this);
    if (ShowMessageId(IDS_CONFIRM_CLOSE, ui::kQuestion, ui::kMbYesNo) != ui::kIdYes) return false;
    // Each child gets its time to end and is ended when it does not.
    CInstanceChannel::CloseChildInstances();
    return true;
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    // A child also waits for a dialog to end: the main instance's request
    // must not close it under a question still on screen.
    if (m_bChild ? !IsIdle() : (m_bBusy > 0 || JobRuns())) {
        event->ignore();
        if (m_bChild && !m_bCloseDeferred) {
            m_bCloseDeferred = 1;
            QTimer::singleShot(200, this, &CMainFrame::CloseWhenIdle);
        }
        // The planner asked to close and the window stays: say why. A step
        // of the window's own is on the screen already and says what it does.
        if (!m_bChild && m_bBusy == 0) ShowMessageId(IDS_CLOSE_WHILE_JOB_RUNS, ui::kInformation, ui::kMbOk);
        return;
    }
    if (!m_bChild && !OnClose()) {
        event->ignore();
        return;
    }
    StopRefreshTimer();
    StopFlashTimers();
    CSplashWnd::CloseSplash();
    event->accept();
}
