#pragma once
// What one data access knows of the orders its planner's steps hold
// (order_hold.h): the kept session the holds are taken on, which orders are
// held now, the row a held step last read of each, which orders' last held
// step the database does not hold, and which ones a step's ERP call left
// unanswered. Thread-safe: a step on the GUI thread and a job's on a worker
// may hold at the same time.
#include "data/order_hold.h"
#include "records/order_record.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

class CDataAccess;

class CHoldBook {
public:
    explicit CHoldBook(CDataAccess& data);
    CHoldBook(const CHoldBook&) = delete;
    CHoldBook& operator=(const CHoldBook&) = delete;

    // The kept session the holds are asked on, and the orders it holds.
    COrderLocks& Locks() { return m_locks; }
    const COrderLocks& Locks() const { return m_locks; }

    // Orders held now. While one is held, a step's failed write-back marks
    // it as not holding the planner's last step; a stored one clears the
    // mark, and so does reading the order again, which shows what the
    // database holds.
    void NoteOrderHeld(const std::string& orno, bool held);
    bool OrderHeld(const std::string& orno) const;
    std::vector<std::string> HeldOrders() const;
    bool LastStepNotStored(const std::string& orno) const;
    void ForgetUnstoredStep(const std::string& orno);
    void ForgetUnstoredSteps();
    // The write group that follows the ERP under the holds now in place was
    // stored, or was not.
    void MarkHeldOrdersStored();
    void MarkHeldOrdersNotStored();

    // The last row read of a held order, with the data access's count of
    // executed statements before that read: a later statement may have
    // changed it. No shape, or an order not held, forgets it.
    void KeepHeldRow(const std::string& orno, const COrderColumnsBinding* shape, std::uint64_t executed);
    // The kept row while executedNow is still the count it was read at.
    bool HeldRow(const std::string& orno, COrderRecord& order, std::uint64_t executedNow) const;

    // Orders whose step's ERP call went unanswered: the ERP may carry the
    // step out later, and nothing of it was written. since is the caller's
    // count of the ERP's answers at that moment, handed back with each order
    // so that it can tell when the ERP answered again.
    void NoteUnansweredOrder(const std::string& orno, std::uint64_t since);
    std::map<std::string, std::uint64_t> UnansweredOrders() const;
    void ForgetUnansweredOrder(const std::string& orno);

private:
    struct SHeldRow {
        COrderColumnsBinding shape;
        std::uint64_t executed = 0;
    };

    COrderLocks m_locks;
    mutable std::mutex m_mutex;
    std::set<std::string> m_heldOrders;
    std::set<std::string> m_unstoredOrders;
    std::set<std::string> m_failedWhileHeld;
    std::map<std::string, SHeldRow> m_heldRows;
    std::map<std::string, std::uint64_t> m_unansweredOrders;
};
