#include "app/assigned_prefetch.h"

#include <utility>

CAssignedWorkPrefetch::CAssignedWorkPrefetch(const CDataAccess& data, CReadingSessions& sessions, EKind kind,
                                             const CEngineerList& engineers, const CUserSettings& settings,
                                             const CDateTime& begin, const CDateTime& end)
    : m_data(data), m_kind(kind), m_settings(settings), m_begin(begin), m_end(end),
      m_executedAtStart(data.ExecutedCount()), m_sessions(sessions)
{
    for (CReadingSessions::CLease& lease : m_leases) lease = sessions.Take(data);
    m_slots.resize(engineers.GetCount());
    size_t i = 0;
    for (const CEngineerRecord& e : engineers) m_slots[i++].engineer = e;
    for (size_t w = 0; w < kWorkers; ++w) m_workers[w] = std::jthread([this, w] { Run(w); });
}

CAssignedWorkPrefetch::~CAssignedWorkPrefetch()
{
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    for (std::jthread& worker : m_workers)
        if (worker.joinable()) worker.join();
    for (std::unique_ptr<CDataAccess>& reader : m_readers) m_sessions.Give(std::move(reader));
}

void CAssignedWorkPrefetch::Run(size_t worker)
{
    // A session that will not open reads nothing: its rows stay unclaimed
    // and the fill reads them itself.
    m_readers[worker] = m_leases[worker].Open();
    if (!m_readers[worker]) return;
    CDataAccess& reader = *m_readers[worker];
    std::vector<std::string> sent;
    reader.SetStatementObserver([&sent](const std::string& sql) { sent.push_back(sql); });
    // The observer must not outlive sent.
    struct CForget {
        CDataAccess& reader;
        ~CForget() { reader.SetStatementObserver(nullptr); }
    } forget{reader};
    for (size_t i = worker; i < m_slots.size(); i += kWorkers) {
        CEngineerRecord engineer;
        {
            std::lock_guard lock(m_mutex);
            if (m_stop || m_ended) return;
            if (m_slots[i].claimed) continue;
            m_slots[i].claimed = true;
            engineer = m_slots[i].engineer;
        }
        // Read outside the lock; only this thread touches the slot's lists
        // until it is marked read.
        COrderList orders;
        CActivityList activities;
        const bool ok = m_kind == EKind::kOrders
            ? reader.LoadAssignedServiceOrders(engineer, m_settings, &orders, m_begin, m_end)
            : reader.LoadAssignedServiceActivities(engineer, m_settings, &activities, m_begin, m_end);
        {
            std::lock_guard lock(m_mutex);
            CSlot& slot = m_slots[i];
            slot.orders = std::move(orders);
            slot.activities = std::move(activities);
            slot.statements = std::exchange(sent, {});
            slot.ok = ok;
            slot.read = true;
        }
        m_changed.notify_all();
    }
}

CAssignedWorkPrefetch::CSlot* CAssignedWorkPrefetch::Next(EKind kind, const CEngineerRecord& engineer,
                                                          const CDateTime& begin, const CDateTime& end,
                                                          ETake& outcome)
{
    std::unique_lock lock(m_mutex);
    const bool serves = !m_ended && kind == m_kind && m_next < m_slots.size()
        && m_slots[m_next].engineer.emno == engineer.emno && begin == m_begin && end == m_end
        && m_data.ExecutedCount() == m_executedAtStart;
    if (!serves) {
        m_ended = true;
        outcome = ETake::kEnded;
        return nullptr;
    }
    CSlot& slot = m_slots[m_next++];
    if (!slot.claimed) {
        slot.claimed = true;
        outcome = ETake::kReadDirectly;
        return nullptr;
    }
    m_changed.wait(lock, [&] { return slot.read || m_stop; });
    if (!slot.read || !slot.ok) {
        // The fill's own read says what went wrong, where the planner sees it.
        outcome = ETake::kReadDirectly;
        return nullptr;
    }
    outcome = ETake::kServed;
    return &slot;
}

template <class List>
CAssignedWorkPrefetch::ETake CAssignedWorkPrefetch::TakeList(EKind kind, const CEngineerRecord& engineer,
                                                             const CDateTime& begin, const CDateTime& end,
                                                             List CSlot::*from, List& list)
{
    ETake outcome = ETake::kEnded;
    CSlot* slot = Next(kind, engineer, begin, end, outcome);
    if (!slot) return outcome;
    for (const std::string& sql : slot->statements) m_data.NoteStatement(sql);
    list = std::move(slot->*from);
    return outcome;
}

CAssignedWorkPrefetch::ETake CAssignedWorkPrefetch::Take(const CEngineerRecord& engineer, const CDateTime& begin,
                                                         const CDateTime& end, COrderList& list)
{
    return TakeList(EKind::kOrders, engineer, begin, end, &CSlot::orders, list);
}

CAssignedWorkPrefetch::ETake CAssignedWorkPrefetch::Take(const CEngineerRecord& engineer, const CDateTime& begin,
                                                         const CDateTime& end, CActivityList& list)
{
    return TakeList(EKind::kActivities, engineer, begin, end, &CSlot::activities, list);
}
