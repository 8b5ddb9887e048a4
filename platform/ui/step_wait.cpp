// A step's wait, shown by the GUI where there is one (step_wait.h).
#include "platform/ui/step_wait.h"

#include <atomic>
#include <thread>

namespace ui {
namespace {
std::atomic<IWaitHost*> g_waitHost{nullptr};
} // namespace

bool InstallWaitHost(IWaitHost* host)
{
    IWaitHost* none = nullptr;
    return g_waitHost.compare_exchange_strong(none, host);
}

void ClearWaitHost(IWaitHost* host)
{
    IWaitHost* expected = host;
    g_waitHost.compare_exchange_strong(expected, nullptr);
}

CStepWait::~CStepWait() = default;

void CStepWait::Pause(std::chrono::milliseconds pace)
{
    if (!m_begun) {
        m_begun = true;
        if (IWaitHost* host = g_waitHost.load()) m_pause = host->BeginWait(m_what);
    }
    if (m_pause)
        m_pause->Pause(pace);
    else
        std::this_thread::sleep_for(pace);
}

} // namespace ui
