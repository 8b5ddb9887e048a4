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
    //
    // A call of a step the ERP left unanswered: what it asked, when it said,
    // and until when the ERP may still carry it out (the call's time-out
    // after its last attempt went out).
    struct SUnansweredCall {
        std::optional<SStepAsked> asked;
        std::chrono::steady_clock::time_point lateUntil{};
    };
    struct SBehindErp {
        // In the order they were made; none after a step the ERP accepted
        // that the database does not hold (nothing left to carry out).
        std::vector<SUnansweredCall> calls;
        // How often the order was noted: a note after the catch-up read the
        // order has it written again, and keeps it remembered.
        std::uint64_t noted = 0;
    };
    // Remembers the order as behind the ERP, with one more call it may
    // still carry out when there is one.
    void NoteBehindErp(const std::string& orno, std::optional<SUnansweredCall> call = std::nullopt);
    // Every held order, after a step the ERP accepted that the database
    // does not hold (a failed write-back, a result not read).
    void NoteHeldOrdersBehindErp();
    // Whether the order is remembered as behind the ERP: the program is
    // bringing it in line.
    bool IsBehindErp(const std::string& orno) const;
    std::map<std::string, SBehindErp> OrdersBehindErp() const;
    // The order is in line with the ERP as of its note count `noted`; one
    // noted again since stays remembered. True when it was forgotten.
    bool ForgetBehindErp(const std::string& orno, std::uint64_t noted);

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
    void NoteBehindErpLocked(const std::string& orno, std::optional<SUnansweredCall> call);
    std::map<std::string, SBehindErp> m_behindErp;
};
