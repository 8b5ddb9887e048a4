#pragma once
// An order held against other planners' steps. Two planners who step on one
// order at the same moment would both pass the check of another planner's
// change (actions/stale_check.h) and both be accepted by the ERP, the last
// one winning and the order's lines left on two engineers. A step therefore
// holds the order (an activity: its order) from the check right before its
// ERP call until its write group has committed; a step of another planner
// that asks meanwhile is refused at once, nothing sent.
//
// The hold is the database's application lock, asked on a session of its
// own without waiting (SQL Server sp_getapplock, Oracle DBMS_LOCK; on
// PostgreSQL the connection turns either into an advisory lock). It is the
// session's, not a transaction's: it blocks no row the step then writes, and
// it ends with the session, also when the program ends without a word.
//
// While a hold is in place, a write-back that fails after the ERP accepted
// (59892) or an ERP result that could not be read (59903) marks the order:
// the database does not hold this planner's last step on it, and the next
// check can say so instead of blaming another planner. A later step on it
// that is stored clears the mark.
#include <memory>
#include <string>

class CDataAccess;

enum class EOrderHold {
    kHeld,
    // Another planner's step holds it now.
    kHeldElsewhere,
    // The database could not be asked (logged): nothing can be said.
    kUnread,
};

class COrderHold {
public:
    // Asks for the order at once; State() says whether it is held.
    COrderHold(CDataAccess& data, const std::string& orno);
    ~COrderHold();
    COrderHold(const COrderHold&) = delete;
    COrderHold& operator=(const COrderHold&) = delete;

    EOrderHold State() const { return m_state; }

    // The lock's number for an order number (blanks around it do not count),
    // in the range every dialect's application lock takes.
    static long LockId(const std::string& orno);
    // The statements, by dialect (DatabaseType). The request's one row and
    // column is 0 when the lock was granted.
    static std::string RequestStatement(int databaseType, long id);
    static std::string ReleaseStatement(int databaseType, long id);

private:
    CDataAccess& m_data;
    std::unique_ptr<CDataAccess> m_session;
    std::string m_orno;
    long m_id = 0;
    EOrderHold m_state = EOrderHold::kUnread;
    bool m_nested = false;
};
