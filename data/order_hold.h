#pragma once
// An order held against other planners' steps. Two planners who step on one
// order at the same moment would both pass the check of another planner's
// change (actions/stale_check.h) and both be accepted by the ERP, the last
// one winning and the order's lines left on two engineers. A step therefore
// holds the order (an activity: its order) from the check right before its
// ERP call until its write group has committed; a step of another planner
// that asks meanwhile is refused at once, nothing sent.
//
// The hold is the database's application lock, asked without waiting
// (SQL Server sp_getapplock, Oracle DBMS_LOCK; on PostgreSQL the connection
// turns either into an advisory lock) on a session of its own: one per data
// access (COrderLocks), opened on the first hold and kept, since opening a
// session costs a step many times what the step itself costs. The lock is
// the session's, not a transaction's: it blocks no row the step then writes,
// and it ends with the session, also when the program ends without a word.
//
// A lock ends with its session also when the server ends the session under
// a step (a restart, a terminated backend): another planner's step may then
// go through while this one waits in the ERP. So a write group that follows
// the ERP asks the kept session whether it still holds every order held now,
// after the group's last statement and right before its commit; when it
// does not, nothing of the group is committed as if held. A step that can
// read the ERP again takes its orders again on a new session (TakeAgain,
// waiting a few seconds behind another planner's step) and writes what the
// ERP holds then (actions/replan.h). Otherwise, or when that fails, the
// group fails as a write-back does (logged, 59892 told, the order marked as
// not holding the planner's last step and left to the catch-up with the ERP,
// actions/catch_up.h), and the planner's next step on it says so and reads
// it afresh. The next hold opens a new session.
//
// A hold ends when the step ends it (End, once its writes have committed
// or it was refused), at the latest when the COrderHold goes. A box the
// thread shows meanwhile that only tells (a refusal, a write-back failure)
// is shown once the thread's last hold has ended (ui::BeginBoxesAfterHold),
// so that no box waits for OK while other planners are refused the order.
//
// The program's own catch-up with the ERP (actions/catch_up.h) holds an
// order for a few reads of the ERP, without the planner. A planner's step
// that meets such a hold is no other planner's rival: it waits for it (a
// tick lasts milliseconds on a healthy ERP), asking again at a short pace
// with the window live (platform/ui/step_wait.h), for a few seconds at most,
// and is then refused in words that blame no planner. To tell the two holds
// apart, a background hold takes a second lock of the order first, its
// follow's lock, which no step takes but for a moment: a step refused the
// order asks for it without waiting, and only when it is free does another
// planner's step hold the order.
//
// While a hold is in place, a write-back that fails after the ERP accepted
// (59892) or an ERP result that could not be read (59903) marks the order:
// the database does not hold this planner's last step on it, and the next
// check can say so instead of blaming another planner. A later step on it
// that is stored clears the mark.
#include "platform/db/db_error.h"

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

class CDataAccess;

enum class EOrderHold {
    kHeld,
    // Another planner's step holds it now.
    kHeldElsewhere,
    // A background follow (a catch-up with the ERP, this program's or
    // another's) holds it now; for a step, still after its wait.
    kHeldByFollow,
    // The database could not be asked (logged): nothing can be said.
    kUnread,
};

// Who holds the order, and so how a hold held elsewhere is met.
enum class EHoldKind {
    // A planner's step: waits behind a background follow's hold.
    kStep,
    // Work the planner did not start: marks its hold, never waits.
    kBackground,
};

class COrderHold {
public:
    // Asks for the order; State() says whether it is held. A step that meets
    // a background follow's hold waits up to kFollowWait for it.
    COrderHold(CDataAccess& data, const std::string& orno, EHoldKind kind = EHoldKind::kStep);
    ~COrderHold();
    COrderHold(const COrderHold&) = delete;
    COrderHold& operator=(const COrderHold&) = delete;

    EOrderHold State() const { return m_state; }
    // Lets go of the order now (once; the destructor then does nothing).
    void End();

    // The lock's number for an order number (blanks around it do not count),
    // in the range every dialect's application lock takes.
    static long LockId(const std::string& orno);
    // The lock a background follow of the order takes before the order's:
    // another number of the same range, so each dialect's statements and
    // the bridge's match serve both.
    static long FollowLockId(const std::string& orno);
    // How long a step waits behind a background follow's hold, and how often
    // it asks meanwhile.
    static constexpr std::chrono::seconds kFollowWait{3};
    static constexpr std::chrono::milliseconds kFollowPace{50};
    // The statements, by dialect (DatabaseType). The request's one row and
    // column is 0 when the lock was granted. PostgreSQL has neither dialect's
    // lock: the connection's bridge (platform/db/sql_bridge.h,
    // ApplicationLocks) recognises these texts and runs advisory locks in
    // their place, so a change to a text here changes the bridge's match.
    static std::string RequestStatement(int databaseType, long id);
    static std::string ReleaseStatement(int databaseType, long id);
    // Answers 0 when this session holds the lock now.
    static std::string HeldStatement(int databaseType, long id);

private:
    void WaitBehindFollow();

    CDataAccess& m_data;
    std::string m_orno;
    EOrderHold m_state = EOrderHold::kUnread;
    bool m_ended = false;
};

// The kept session of one data access's holds, and which orders it holds.
// Thread-safe: a step on the GUI thread and a job's on a worker may hold at
// the same time. An order this data access holds already is held again
// without a statement (a step inside another step of this planner: a second
// request on the same session would count twice), and let go by the last.
class COrderLocks {
public:
    explicit COrderLocks(CDataAccess& data);
    ~COrderLocks();
    COrderLocks(const COrderLocks&) = delete;
    COrderLocks& operator=(const COrderLocks&) = delete;

    // At once, never waiting: a step meets a background hold as
    // kHeldByFollow (COrderHold waits).
    EOrderHold Take(const std::string& orno, EHoldKind kind = EHoldKind::kStep);
    void Give(const std::string& orno);
    // Whether the kept session still holds every order held now; false
    // (error says why) when it was lost since one was taken, or cannot say.
    bool StillHeld(CDbError& error);
    // Takes every order held now whose lock went with a lost session again,
    // on a new session when the kept one is gone. Another planner's step
    // that holds one meanwhile is waited for up to wait, asking again
    // without waiting, as is a database that does not answer, with the
    // window live between two asks (platform/ui/step_wait.h). False (logged)
    // when an order could not be had again within it. A background follow's
    // order is marked again as well (its follow's lock, first).
    bool TakeAgain(std::chrono::milliseconds wait);
    // How long a step whose hold was lost waits to have it again.
    static constexpr std::chrono::seconds kTakeAgainWait{5};
    // How often it asks meanwhile; the window runs between two asks.
    static constexpr std::chrono::milliseconds kTakeAgainPace{100};
    // Whether any order is held now (no statement).
    bool HoldsAny() const;
    // Sessions opened for holds so far: one, unless one was lost.
    std::uint64_t SessionsOpened() const;

private:
    struct SHeld {
        int depth = 0;
        long id = 0;
        // The session the lock was taken on: a later one does not hold it.
        std::uint64_t session = 0;
        // A background follow's: its follow's lock is held as well.
        bool background = false;
    };
    // Asks for a lock without waiting: kHeld when granted.
    EOrderHold Request(long id, CDbError& error);
    // Asks for an order's lock, a background follow's after its mark (the
    // follow's lock); marked: the mark is held on the session that now holds
    // the order. kHeldByFollow when another background follow marks it.
    EOrderHold RequestHold(long id, long follow, bool background, bool& marked, CDbError& error);
    void Release(long id);
    // Runs a lock statement on the kept session (opened when there is none);
    // a session found lost is dropped, and opened again once when reopen.
    bool Ask(const std::string& sql, long long& answer, CDbError& error, bool reopen);
    bool Open(CDbError& error);

    CDataAccess& m_data;
    mutable std::mutex m_mutex;
    std::unique_ptr<CDataAccess> m_session;
    std::uint64_t m_opened = 0;
    std::map<std::string, SHeld> m_held;
};
