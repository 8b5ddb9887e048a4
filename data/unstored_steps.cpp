// Which held orders' last step the database does not hold (order_hold.h),
// and which ones the ERP left a call unanswered for.
#include "data/data_access.h"

#include "records/convert.h"

void CDataAccess::NoteOrderHeld(const std::string& orno, bool held)
{
    std::lock_guard lock(m_heldMutex);
    // A step that writes several groups is stored only when all of them
    // are: a later group's success does not clear an earlier one's failure.
    if (held) {
        m_heldOrders.insert(Trim(orno));
        m_failedWhileHeld.erase(Trim(orno));
    } else {
        m_heldOrders.erase(Trim(orno));
    }
    // A row read before the hold, or during an earlier one, may be another
    // planner's since.
    m_heldRows.erase(Trim(orno));
}

void CDataAccess::KeepHeldRow(const std::string& orno, const COrderColumnsBinding* shape, std::uint64_t executed)
{
    std::lock_guard lock(m_heldMutex);
    const std::string key = Trim(orno);
    if (!shape || !m_heldOrders.contains(key)) {
        m_heldRows.erase(key);
        return;
    }
    m_heldRows.insert_or_assign(key, SHeldRow{*shape, executed});
}

bool CDataAccess::HeldRow(const std::string& orno, COrderRecord& order) const
{
    std::lock_guard lock(m_heldMutex);
    const auto it = m_heldRows.find(Trim(orno));
    if (it == m_heldRows.end() || it->second.executed != ExecutedCount()) return false;
    order.FromBinding(it->second.shape);
    return true;
}

bool CDataAccess::OrderHeld(const std::string& orno) const
{
    std::lock_guard lock(m_heldMutex);
    return m_heldOrders.contains(Trim(orno));
}

bool CDataAccess::LastStepNotStored(const std::string& orno) const
{
    std::lock_guard lock(m_heldMutex);
    return m_unstoredOrders.contains(Trim(orno));
}

void CDataAccess::ForgetUnstoredStep(const std::string& orno)
{
    std::lock_guard lock(m_heldMutex);
    m_unstoredOrders.erase(Trim(orno));
}

void CDataAccess::ForgetUnstoredSteps()
{
    std::lock_guard lock(m_heldMutex);
    m_unstoredOrders.clear();
}

void CDataAccess::MarkHeldOrdersStored()
{
    std::lock_guard lock(m_heldMutex);
    for (const std::string& orno : m_heldOrders)
        if (!m_failedWhileHeld.contains(orno)) m_unstoredOrders.erase(orno);
}

void CDataAccess::MarkHeldOrdersNotStored()
{
    std::lock_guard lock(m_heldMutex);
    for (const std::string& orno : m_heldOrders) {
        m_unstoredOrders.insert(orno);
        m_failedWhileHeld.insert(orno);
    }
}

std::vector<std::string> CDataAccess::HeldOrders() const
{
    std::lock_guard lock(m_heldMutex);
    return {m_heldOrders.begin(), m_heldOrders.end()};
}

void CDataAccess::NoteUnansweredOrder(const std::string& orno, std::uint64_t since)
{
    std::lock_guard lock(m_heldMutex);
    m_unansweredOrders.insert_or_assign(Trim(orno), since);
}

std::map<std::string, std::uint64_t> CDataAccess::UnansweredOrders() const
{
    std::lock_guard lock(m_heldMutex);
    return m_unansweredOrders;
}

void CDataAccess::ForgetUnansweredOrder(const std::string& orno)
{
    std::lock_guard lock(m_heldMutex);
    m_unansweredOrders.erase(Trim(orno));
}
