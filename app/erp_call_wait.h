#pragma once
// A planning step's call that waits on the ERP. The call blocks the window's
// thread until the ERP answers, which may take minutes (the ERP's own
// time-out is ten); without this the window would paint nothing and look
// hung. So while the call waits, the thread keeps the windows painted, the
// planner's keys and clicks reach nothing (no second road may start inside
// the first), and after a couple of seconds a window names the ERP's
// endpoint and how long the call has waited.
//
// Tick runs with the ERP session's call lock held: nothing it runs may call
// the ERP. Input is dropped, the main window's timers stay idle while a
// step is busy, and the workers' wake-ups (socket notifiers) wait for the
// end of the call.
#include <QElapsedTimer>

#include <functional>
#include <memory>
#include <string>

class CInputHold;
class CWaitWindow;

class CErpCallWait {
public:
    // endpoint: where the ERP answers, asked for when the window first shows.
    explicit CErpCallWait(std::function<std::string()> endpoint);
    ~CErpCallWait();
    CErpCallWait(const CErpCallWait&) = delete;
    CErpCallWait& operator=(const CErpCallWait&) = delete;

    // A call went out.
    void Begin();
    // It has not been answered yet.
    void Tick();
    // It was answered, or its wait ended.
    void End();

    // The window shows once a call has waited this long.
    static constexpr int kShowAfterMs = 2000;

private:
    std::function<std::string()> m_endpoint;
    std::string m_endpointText;
    QElapsedTimer m_waited;
    std::unique_ptr<CWaitWindow> m_window;
    std::unique_ptr<CInputHold> m_inputHold;
    int m_shownSeconds = -1;
    bool m_inTick = false;
};
