#pragma once
// The main window's timers and its busy count.
//
// The busy count is held by scope guards: a handler that nests another
// (a view load inside Reload All Data inside a timer) leaves the window busy
// until the outermost one ends, and no way out forgets to release it.
#include "app/frame_services.h"

#include <QObject>

#include <functional>
#include <map>
#include <memory>

class QTimer;

inline constexpr unsigned kFlashTimer = 1000;
inline constexpr unsigned kFlashTickTimer = 1001;
inline constexpr unsigned kRefreshTimer = 1002;
// Brings the orders whose database lags behind the ERP in line with it
// (actions/catch_up.h); a tick with none asks nothing.
inline constexpr unsigned kCatchUpTimer = 1003;
inline constexpr int kCatchUpPeriodMs = 2000;
// How soon a tick that waits for the planner's gesture or box to end looks
// again.
inline constexpr int kGestureWaitMs = 50;

class CMainFrame;

class CBusyGuard {
public:
    explicit CBusyGuard(int& busy) : m_busy(busy) { ++m_busy; }
    // The main window's own count: when the outermost scope ends, the
    // commands' state follows what the scope changed.
    explicit CBusyGuard(CMainFrame& frame);
    ~CBusyGuard();
    CBusyGuard(const CBusyGuard&) = delete;
    CBusyGuard& operator=(const CBusyGuard&) = delete;

private:
    int& m_busy;
    CMainFrame* m_frame = nullptr;
};

class CDataAccess;

// The busy count taken by a handler the planner started (a gesture, a
// command): the outermost one begins a new step of the planner's, so that a
// change the database does not take is told for each step.
void BeginPlannerBusy(int& busy, CDataAccess& data);

// The period of a timer set in minutes: 0 (off) for zero or less; long
// periods are capped so that minutes times 60,000 stays an int.
int TimerPeriodMs(int minutes);

// The GUI thread's timers; each fires onTimer with its id.
class CQtTimerClock : public QObject, public ITimerClock {
public:
    explicit CQtTimerClock(std::function<void(unsigned)> onTimer, QObject* parent = nullptr);
    ~CQtTimerClock() override;
    void SetTimer(unsigned id, int periodMs) override;
    void KillTimer(unsigned id) override;

private:
    std::function<void(unsigned)> m_onTimer;
    std::map<unsigned, std::unique_ptr<QTimer>> m_timers;
};
