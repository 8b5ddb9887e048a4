#pragma once
// A step that cannot go on yet and asks again at a pace (an order's hold
// that another program has now) waits on the thread that runs it, which for
// a planner's step is the window's. A plain sleep there would leave the
// window unpainted and deaf for the whole wait. The GUI installs a host that
// lets the pace pass with the window painting and answering, the planner's
// keys and clicks held back (no second road may start inside the first),
// and says what the step waits for; without one, and off the window's
// thread, the pace passes in a plain sleep.
#include <chrono>
#include <memory>

namespace ui {

// What a step waits for.
enum class EWaitFor {
    // Another program's hold of an order in the database.
    kDatabase,
};

// One wait as the screen shows it, from its first pause to its end.
class CWaitPause {
public:
    virtual ~CWaitPause() = default;
    // Lets pace pass.
    virtual void Pause(std::chrono::milliseconds pace) = 0;
};

class IWaitHost {
public:
    // The wait on the calling thread, or nullptr when the host has none for
    // that thread (a worker's step sleeps).
    virtual std::unique_ptr<CWaitPause> BeginWait(EWaitFor what) = 0;

protected:
    ~IWaitHost() = default;
};

// Installs the process's host unless one is installed already (the first
// main window's; a second board in one process, as the tests open, shows
// its waits there too). Without one, every wait sleeps.
bool InstallWaitHost(IWaitHost* host);
// Takes host away when it is the one installed now.
void ClearWaitHost(IWaitHost* host);

// A step's wait for a scope. Nothing shows before the first pause: a step
// that need not wait shows nothing.
class CStepWait {
public:
    explicit CStepWait(EWaitFor what) : m_what(what) {}
    ~CStepWait();
    CStepWait(const CStepWait&) = delete;
    CStepWait& operator=(const CStepWait&) = delete;

    void Pause(std::chrono::milliseconds pace);

private:
    EWaitFor m_what;
    bool m_begun = false;
    std::unique_ptr<CWaitPause> m_pause;
};

} // namespace ui
