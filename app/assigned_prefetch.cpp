#include "app/assigned_prefetch.h"

#include <utility>

CAssignedWorkPrefetch::CAssignedWorkPrefetch(const CDataAccess& data, EKind kind, const CEngineerList& engineers,
                                             const CUserSettings& settings, const CDateTime& begin,
                                             const CDateTime& end)
    : m_data(data), m_kind(kind), m_settings(settings), m_begin(begin), m_end(end),
      m_executedAtStart(data.ExecutedCount())
{
    for (CDataAccess& reader : m_readers) reader.CopySessionFrom(data);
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
}

void CAssignedWorkPrefetch::Run(size_t worker)
{
    CDataAccess& reader = m_readers[worker];
    const bool open = reader.OpenCopiedSession();
    std::vector<std::string> sent;
    reader.SetStatementObserver([&sent](const std::string& sql) { sent.push_back(sql); });
    for (size_t i = worker; i < m_slots.size(); i += kWorkers) {
        CEngineerRecord engineer;
        {
            std::lock_guard lock(m_mutex);
            if (m_stop) return;
            engineer = m_slots[i].engineer;
        }
        // Read outside the lock; only this thread touches the slot's lists
        // until it is marked read.
        COrderList orders;
        CActivityList activities;
        bool ok = false;
        if (open) {
            ok = m_kind == EKind::kOrders
                ? reader.LoadAssignedServiceOrders(engineer, m_settings, &orders, m_begin, m_end)
                : reader.LoadAssignedServiceActivities(engineer, m_settings, &activities, m_begin, m_end);
        }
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
        // A session that would not open serves nothing: the fill reads itself.
        if (!open) return;
    }
}

CAssignedWorkPrefetch::CSlot* CAssignedWorkPrefetch::Next(EKind kind, const CEngineerRecord& engineer,
                                                          const CDateTime& begin, const CDateTime& end)
{
    std::unique_lock lock(m_mutex);
    const bool serves = !m_refused && kind == m_kind && m_next < m_slots.size()
        && m_slots[m_next].engineer.emno == engineer.emno && begin == m_begin && end == m_end
        && m_data.ExecutedCount() == m_executedAtStart;
    if (!serves) {
        m_refused = true;
        return nullptr;
    }
    CSlot& slot = m_slots[m_next];
    m_changed.wait(lock, [&] { return slot.read || m_stop; });
    if (!slot.read || !slot.ok) {
        m_refused = true;
        return nullptr;
    }
    ++m_next;
    return &slot;
}

bool CAssignedWorkPrefetch::Take(const CEngineerRecord& engineer, const CDateTime& begin, const CDateTime& end,
                                 COrderList& list)
{
    CSlot* slot = Next(EKind::kOrders, engineer, begin, end);
    if (!slot) return false;
    for (const std::string& sql : slot->statements) m_data.NoteStatement(sql);
    list = std::move(slot->orders);
    return true;
}

bool CAssignedWorkPrefetch::Take(const CEngineerRecord& engineer, const CDateTime& begin, const CDateTime& end,
                                 CActivityList& list)
{
    CSlot* slot = Next(EKind::kActivities, engineer, begin, end);
    if (!slot) return false;
    for (const std::string& sql : slot->statements) m_data.NoteStatement(sql);
    list = std::move(slot->activities);
    return true;
}
