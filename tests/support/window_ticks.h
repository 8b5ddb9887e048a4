#pragma once
// A timer on the window's thread, firing every few milliseconds while a
// step runs, that notes when it fired and whether the status bar said then
// that the step waits for the database. A window whose thread sleeps in a
// wait fires nothing while it sleeps; one that runs its events between two
// asks fires all along, at gaps of about the timer's period. It also notes
// whether the wait window named the database.
#include "app/erp_wait.h"
#include "app/main_frame.h"
#include "app/status_bar.h"
#include "app/wait_window.h"
#include "support/test_time.h"

#include <QApplication>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <vector>

namespace testsupport {

class CWindowTicks {
public:
    static constexpr int kPeriodMs = 10;

    explicit CWindowTicks(CMainFrame& frame)
    {
        const QString waiting = CErpWait::DatabaseText();
        QObject::connect(&m_timer, &QTimer::timeout, [this, &frame, waiting] {
            const bool saysDatabase = frame.m_wndStatusBar->GetPaneText(0) == waiting;
            m_ticks.push_back({std::chrono::steady_clock::now(), saysDatabase});
            if (saysDatabase) ++m_waiting;
            for (QWidget* window : QApplication::topLevelWidgets())
                if (auto* wait = qobject_cast<CWaitWindow*>(window); wait && wait->isVisible())
                    m_windowSaidDatabase = m_windowSaidDatabase || wait->Text() == waiting;
        });
        m_timer.start(kPeriodMs);
    }

    // Ticks while the status bar said the step waits for the database; may
    // be read from another thread.
    int Waiting() const { return m_waiting.load(); }
    bool WindowSaidDatabase() const { return m_windowSaidDatabase; }
    // What a live wait's gaps stay within: a few of its paces, since each
    // gap holds at most one ask of the database beside the timer's period,
    // and a loaded machine may hold the thread back a while. A wait that
    // sleeps through holds the window for its whole length, seconds.
    static std::chrono::milliseconds LiveGapBound(std::chrono::milliseconds pace)
    {
        return ScaledTimeout(std::max(5 * pace, std::chrono::milliseconds(500)));
    }
    // The longest time between two ticks that both fell in such a wait.
    std::chrono::milliseconds LongestGapWhileWaiting() const
    {
        std::chrono::steady_clock::duration longest{};
        for (std::size_t i = 1; i < m_ticks.size(); ++i)
            if (m_ticks[i - 1].waiting && m_ticks[i].waiting)
                longest = std::max(longest, m_ticks[i].at - m_ticks[i - 1].at);
        return std::chrono::duration_cast<std::chrono::milliseconds>(longest);
    }

private:
    struct STick {
        std::chrono::steady_clock::time_point at;
        bool waiting = false;
    };
    QTimer m_timer;
    std::vector<STick> m_ticks;
    std::atomic<int> m_waiting{0};
    bool m_windowSaidDatabase = false;
};

} // namespace testsupport
