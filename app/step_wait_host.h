#pragma once
// How a planning step's wait that asks again at a pace (another program's
// hold of an order, data/order_hold.h) shows in the main window: between two
// asks the window's events run, so it keeps painting and answering, while
// the planner's keys and clicks are held back as during an ERP call; the
// status bar says what the step waits for, with the wait cursor, and after
// a couple of seconds a window says it too. The window's timers stay idle:
// every road runs busy. Off the window's thread (a job's worker) the step
// sleeps as before.
#include "platform/ui/step_wait.h"

#include <QPointer>

class IErpWaitPane;
class QStatusBar;
class QWidget;

class CStepWaitHost final : public ui::IWaitHost {
public:
    // The window whose status bar, or its pane (outliving this), says what
    // the step waits for. Installed as the process's host unless one is.
    CStepWaitHost(QWidget* window, IErpWaitPane* pane);
    ~CStepWaitHost();
    CStepWaitHost(const CStepWaitHost&) = delete;
    CStepWaitHost& operator=(const CStepWaitHost&) = delete;

    std::unique_ptr<ui::CWaitPause> BeginWait(ui::EWaitFor what) override;

    // The window that names the wait shows once it has lasted this long.
    static constexpr int kShowAfterMs = 2000;

private:
    QPointer<QWidget> m_window;
    IErpWaitPane* m_pane = nullptr;
};
