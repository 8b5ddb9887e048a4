#include "app/read_failure_watch.h"

#include "data/data_access.h"

namespace {
// Loads run on the GUI thread, one inside another at most.
thread_local int g_watching = 0;
} // namespace

CReadFailureWatch::CReadFailureWatch(const CDataAccess& data, std::function<void()> tell)
    : m_data(data), m_tell(std::move(tell)), m_start(data.LoggedErrors()), m_outermost(g_watching++ == 0)
{
}

CReadFailureWatch::~CReadFailureWatch()
{
    --g_watching;
    if (m_outermost && Failed() && m_tell) m_tell();
}

bool CReadFailureWatch::Failed() const { return m_data.LoggedErrors() != m_start; }
