#pragma once
// While the session starts (the login's connection, the start's own
// statements), a thread of its own readies two things the main window's
// first text and first picture would otherwise wait for on the GUI thread:
// the font database (the system's font configuration read and listed) and
// the image format readers (their plug-ins found and loaded). Both are safe
// to use from any thread; the GUI thread that asks meanwhile waits for the
// part under way and finds the rest done.
#include <thread>

class CStartupWarmUp {
public:
    // Needs the application object; starts at once.
    CStartupWarmUp();
    // Waits for the thread: it must end before the application object does.
    ~CStartupWarmUp() = default;
    CStartupWarmUp(const CStartupWarmUp&) = delete;
    CStartupWarmUp& operator=(const CStartupWarmUp&) = delete;

private:
    std::jthread m_thread;
};
