/*
 * Reads the queue's orders or activities ahead on a second session while the caller goes on with
 * its own work. The constructor starts the read at once and Take waits for it. The list is used
 * only if the read succeeded and the caller's session has executed nothing since the start;
 * otherwise Take reads again on the caller's session.
 */
#include "app/queue_prefetch.h"

#include <utility>

// The view type -1 selects the order list; zero or more selects activities.
CQueuePrefetch::CQueuePrefetch(const CDataAccess& data, CReadingSessions& sessions, const CUserSettings& settings,
                               const CDateTime& begin, const CDateTime& end)
    : CQueuePrefetch(data, sessions, settings, begin, end, -1, COrderRecord())
{
}

CQueuePrefetch::CQueuePrefetch(const CDataAccess& data, CReadingSessions& sessions, const CUserSettings& settings,
                               const CDateTime& begin, const CDateTime& end, int viewType,
                               const COrderRecord& viewOrder)
    : m_activities(viewType >= 0), m_settings(settings), m_begin(begin), m_end(end), m_viewType(viewType),
      m_viewOrder(viewOrder), m_executedAtStart(data.ExecutedCount()), m_sessions(sessions),
      m_lease(sessions.Take(data))
{
    m_result = std::async(std::launch::async, [this] {
        CResult result;
        // A session that will not open reads nothing: the caller reads.
        m_reader = m_lease.Open();
        if (!m_reader) return result;
        m_reader->SetStatementObserver([&result](const std::string& sql) { result.statements.push_back(sql); });
        result.ok = Read(*m_reader, result);
        // The observer refers to the local result, so it is removed before that goes out of scope.
        m_reader->SetStatementObserver(nullptr);
        return result;
    });
}

CQueuePrefetch::~CQueuePrefetch()
{
    // The task works on this object's members, so it must finish before the session is given back.
    if (m_result.valid()) m_result.wait();
    m_sessions.Give(std::move(m_reader));
}

bool CQueuePrefetch::Read(CDataAccess& session, CResult& result) const
{
    return m_activities ? session.LaodServiceActivities(kLoadQueue, m_settings, &result.activities, m_begin, m_end,
                                                        m_viewType, m_viewOrder)
                        : session.LoadServiceOrders(kLoadQueue, m_settings, &result.orders, m_begin, m_end);
}

bool CQueuePrefetch::Served(const CDataAccess& data, CResult& result)
{
    // The future can be read once; a second Take finds it spent and reads directly.
    if (!m_result.valid()) return false;
    result = m_result.get();
    // A changed count means the caller's session has run statements meanwhile, so the list read
    // ahead may be out of date.
    if (!result.ok || data.ExecutedCount() != m_executedAtStart) return false;
    for (const std::string& sql : result.statements) data.NoteStatement(sql);
    return true;
}

template <class List>
void CQueuePrefetch::TakeList(CDataAccess& data, List CResult::*from, List& list)
{
    CResult result;
    if (!Served(data, result)) {
        // Drops whatever a failed read left, so no partial rows mix with the new ones.
        result = CResult();
        Read(data, result);
    }
    list = std::move(result.*from);
}

void CQueuePrefetch::Take(CDataAccess& data, COrderList& list) { TakeList(data, &CResult::orders, list); }
void CQueuePrefetch::Take(CDataAccess& data, CActivityList& list) { TakeList(data, &CResult::activities, list); }
