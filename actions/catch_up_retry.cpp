// The catch-up's retries and what it logs of them (catch_up_retry.h).
#include "actions/catch_up_retry.h"

#include <algorithm>

namespace catchup {

// The last cause and the run count stay, so a failure for that same cause after this still belongs
// to the old run.
void CRetrySchedule::TryNow()
{
    m_nextTry = {};
    m_wait = Clock::duration::zero();
}

CRetrySchedule::SToLog CRetrySchedule::Tried(Clock::time_point now, const std::string& cause, Clock::duration least)
{
    SToLog toLog;
    if (cause != m_cause) {
        if (!m_cause.empty()) toLog.endedRun = m_run;
        toLog.newCause = !cause.empty();
        m_cause = cause;
        m_run = 0;
    }
    if (cause.empty()) {
        TryNow();
        return toLog;
    }
    ++m_run;
    // Successive failures wait 2, 4, 8, 16, 32 and then 60 seconds; least can only push this next
    // try further out and never enters the doubling.
    const Clock::duration doubled = m_wait == Clock::duration::zero() ? Clock::duration(kFirstRetryWait) : 2 * m_wait;
    m_wait = std::min<Clock::duration>(doubled, kLongestRetryWait);
    m_nextTry = now + std::max(m_wait, least);
    return toLog;
}

} // namespace catchup
