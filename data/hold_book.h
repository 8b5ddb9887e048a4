#pragma once
// What one data access knows of the orders its planner's steps hold
// (order_hold.h): the kept session the holds are taken on, which orders are
// held now, the row a held step last read of each, which orders' last held
// step the database does not hold, and which ones a step's ERP call left
// unanswered. Thread-safe: a step on the GUI thread and a job's on a worker
// may hold at the same time.
#include "data/order_hold.h"
#include "records/order_record.h"
#include "records/step_asked.h"

#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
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

    // An order whose database lags, or may come to lag, behind the ERP: the
    // program brings it in line by itself (actions/catch_up.h).
    struct SBehindErp {
        // Until when the ERP may still carry out a step whose call it left
        // unanswered; a step it accepted has nothing left to carry out.
        std::chrono::steady_clock::time_point lateUntil{};
        // What that call asked, when it said: once the ERP holds it, the
        // call has nothing left to carry out.
        std::optional<SStepAsked> asked;
        // The catch-up's own: what it last wrote of the ERP's answers (""
        // before it wrote any), and a read the ERP left unanswered, asked
        // again once the ERP has answered more calls than then or at retryAt.
        std::string written;
        bool unread = false;
        std::uint64_t answeredWhenUnread = 0;
        std::chrono::steady_clock::time_point retryAt{};
    };
    // Remembers the order as behind the ERP. One remembered already keeps
    // the later lateUntil and, when this note has none, the asked it had;
    // it is written again at the next catch-up.
    void NoteBehindErp(const std::string& orno, const SBehindErp& entry);
    // Every held order, after a write-back that failed once the ERP had
    // accepted the step.
    void NoteHeldOrdersBehindErp();
    std::map<std::string, SBehindErp> OrdersBehindErp() const;
    // Whether the order is remembered as behind the ERP: the program is
    // bringing it in line.
    bool IsBehindErp(const std::string& orno) const;
    // The catch-up's own fields of an order still remembered.
    void UpdateBehindErp(const std::string& orno, const SBehindErp& entry);
    void ForgetBehindErp(const std::string& orno);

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
    void NoteBehindErpLocked(const std::string& orno, const SBehindErp& entry);
    std::map<std::string, SBehindErp> m_behindErp;
};
