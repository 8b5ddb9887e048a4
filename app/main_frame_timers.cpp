// Timers 1000 (flash recompute), 1001 (flash tick), 1002 (automatic
// refresh) and 1003 (the catch-up with the ERP). None of them starts work
// while the window is busy, and the two that change the bars wait for the
// planner's gesture or box to end.
#include "actions/catch_up.h"
#include "app/doc.h"
#include "app/frame_session.h"
#include "app/main_frame.h"
#include "records/view_type.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <algorithm>
#include <utility>

void CMainFrame::StartFlashTimer()
{
    const CUserSettings& settings = m_doc.m_settings;
    const int period = TimerPeriodMs(settings.flin);
    if (settings.flyn == 0 || period == 0) return;
    m_clock->SetTimer(kFlashTimer, period);
    m_nFlashTimer = kFlashTimer;
}

void CMainFrame::StopFlashTimers()
{
    m_clock->KillTimer(kFlashTimer);
    m_clock->KillTimer(kFlashTickTimer);
    m_board->StopAllFlashing();
    m_queue->ClearHighlight();
    m_bQueueFlashing = 0;
}

void CMainFrame::StartRefreshTimer()
{
    const CUserSettings& settings = m_doc.m_settings;
    if (settings.aurf == 0) return;
    const int period = TimerPeriodMs(settings.rein);
    if (period == 0) return;
    m_clock->SetTimer(kRefreshTimer, period);
    m_nRefreshTimer = kRefreshTimer;
    m_bRefreshTimerOn = 1;
}

void CMainFrame::StopRefreshTimer()
{
    m_clock->KillTimer(kRefreshTimer);
    m_bRefreshTimerOn = 0;
}

void CMainFrame::OnTimer(unsigned id)
{
    // A tick during a long action is dropped; the timer comes again at its
    // next period.
    if (m_bBusy > 0) return;
    if (id == kFlashTickTimer) {
        // The blink changes nothing the commands' state reads.
        CBusyGuard busy(m_bBusy);
        m_board->FlashTick();
        m_queue->FlashTick();
        return;
    }
    // Most ticks find nothing to do and leave the commands' state alone.
    if (id == kCatchUpTimer && !m_catchUp->Due()) return;
    // In the middle of a drag the tick would take the bar from under the
    // pointer, and the drop would then find nothing to carry out; under a
    // box it would change what the planner is answering about. It runs as
    // soon as they have ended.
    if ((id == kCatchUpTimer || id == kRefreshTimer) && PlannerMidGestureOrBox()) {
        m_ticksAfterGesture.insert(id);
        m_gestureWait->start();
        return;
    }
    CBusyGuard busy(*this);
    switch (id) {
    case kFlashTimer:
        m_clock->KillTimer(kFlashTickTimer);
        m_board->UpdateFlashing(m_nViewType);
        if (m_nViewType == kOrdersByEngineer || m_nViewType == kActivitiesByOrder) {
            m_queue->UpdateFlashRows(m_nViewType);
            m_bQueueFlashing = 1;
        } else if (m_nViewType == kActivitiesByEngineer) {
            m_data->ReloadQueueOrders();
            m_queue->UpdateFlashRows(m_nViewType);
            m_bQueueFlashing = 1;
        }
        m_clock->SetTimer(kFlashTickTimer, 1000);
        m_nFlashTickTimer = kFlashTickTimer;
        break;
    case kRefreshTimer:
        OnGetLatestData();
        break;
    case kCatchUpTimer: m_catchUp->BringInLine(); break;
    default:
        break;
    }
}

bool CMainFrame::PlannerMidGestureOrBox() const
{
    if (m_board->GestureInProgress() || m_queue->GestureInProgress()) return true;
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget()) return true;
    // A job's question on a worker is shown without blocking the window, and
    // is no less a question.
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(), [](const QWidget* window) {
        return window->isVisible() && qobject_cast<const QMessageBox*>(window);
    });
}

void CMainFrame::RunTicksAfterGesture()
{
    // A drop's road runs once the button is up; the ticks come after it.
    if (m_bBusy > 0 || PlannerMidGestureOrBox()) {
        m_gestureWait->start();
        return;
    }
    for (const unsigned id : std::exchange(m_ticksAfterGesture, {})) OnTimer(id);
}

void CMainFrame::OnOptionsFlashing()
{
    CUserSettings& settings = m_doc.m_settings;
    if (settings.flyn != 0) {
        settings.flyn = 0;
        StopFlashTimers();
    } else {
        settings.flyn = 1;
        // A failed question leaves 0: no interruption flashes rather than
        // one measured against a stale maximum.
        if (m_doc.m_erp && !m_doc.m_erp->GetMaximumInterruption(m_doc.m_dMaxInterruption))
            m_doc.m_dMaxInterruption = 0;
        StartFlashTimer();
    }
}
