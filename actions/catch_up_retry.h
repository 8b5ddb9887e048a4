#pragma once
// When the catch-up with the ERP (catch_up.h) tries an order again after a
// try that failed, and what of its failures the error log is told. While
// the database or the ERP refuses, every try costs the ERP's reads of the
// order and the database's log entries: a try every tick would cost them
// every two seconds for as long as the refusal lasts.
#include <chrono>
#include <string>

namespace catchup {

// The wait after the first failure of a run (the timer's period), doubled
// after each further failure up to the longest.
inline constexpr auto kFirstRetryWait = std::chrono::seconds(2);
inline constexpr auto kLongestRetryWait = std::chrono::minutes(1);

class CRetrySchedule {
public:
    using Clock = std::chrono::steady_clock;

    // Whether the order is to be tried at now: at once until a try fails.
    bool Due(Clock::time_point now) const { return now >= m_nextTry; }
    // A new step of the planner's left the order behind the ERP again: it
    // is tried at the next tick, and a failure then waits as after a first.
    void TryNow();

    // What the error log is to be told of a try.
    struct SToLog {
        // A run of failures of one cause ended (another cause, or success)
        // after this many tries; 0 when none ended.
        int endedRun = 0;
        // This try failed for a cause the last one did not: its entries are
        // written. A try that fails as the last one did writes nothing.
        bool newCause = false;
    };
    // The try at now succeeded (cause empty) or failed for the cause (the
    // same text for the same cause). After a failure the next try waits
    // twice as long as after the one before, from kFirstRetryWait up to
    // kLongestRetryWait, and at least `least`.
    SToLog Tried(Clock::time_point now, const std::string& cause, Clock::duration least = Clock::duration::zero());

private:
    Clock::time_point m_nextTry{};
    Clock::duration m_wait = Clock::duration::zero();
    std::string m_cause;
    int m_run = 0;
};

} // namespace catchup
