// Which held orders' last step the database does not hold (order_hold.h).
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

void CDataAccess::MarkHeldOrders(bool stored)
{
    std::lock_guard lock(m_heldMutex);
    for (const std::string& orno : m_heldOrders) {
        if (!stored) {
            m_unstoredOrders.insert(orno);
            m_failedWhileHeld.insert(orno);
        } else if (!m_failedWhileHeld.contains(orno)) {
            m_unstoredOrders.erase(orno);
        }
    }
}
