#pragma once
// The heap's free pages handed back to the system once the program is idle
// after a view load. A reload builds its lists anew and frees the old ones
// and the fill's own; the allocator keeps the freed pages for the next
// reload, and a planner's process held nearly twice what its bars need. The
// trim walks every arena, as much work as a reload's own, so it runs off the
// reload's path: a while after the board was painted, and never inside a
// busy scope (a fill's progress dialog runs the event loop).
#include <QTimer>

#include <functional>

class CIdleHeapTrim {
public:
    // How long the program is left idle after a view load before the trim.
    static constexpr int kIdleMs = 500;

    // busy: true while the program is inside a scope the trim must not run
    // in; it then waits again. trim: hands the pages back (the C library's
    // trim unless a test gives another).
    explicit CIdleHeapTrim(std::function<bool()> busy, std::function<void()> trim = {});
    CIdleHeapTrim(const CIdleHeapTrim&) = delete;
    CIdleHeapTrim& operator=(const CIdleHeapTrim&) = delete;

    // After a view load: one trim once the program has been idle for
    // kIdleMs; a view load meanwhile starts the wait again.
    void Schedule();
    bool Pending() const { return m_timer.isActive(); }
    // Trims run so far.
    int Runs() const { return m_runs; }

private:
    void Run();

    std::function<bool()> m_busy;
    std::function<void()> m_trim;
    QTimer m_timer;
    int m_runs = 0;
};
