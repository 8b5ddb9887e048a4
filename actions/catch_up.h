#pragma once
// Orders whose database lags, or may come to lag, behind the ERP:
//  - a step whose ERP call went unanswered (IDS_ERP_OUTCOME_UNKNOWN): the
//    ERP may carry it out later, and nothing of it was written;
//  - a step the ERP accepted whose write-back failed
//    (IDS_ERP_CHANGE_NOT_IN_DATABASE) or whose result could not be read
//    from the ERP (IDS_ERP_RESULT_NOT_READ).
// Until the database holds what the ERP holds, every other planner reads
// what it held before the step, and with ERP version 6 the planner has no
// command that brings it in line (Synchronize Planning Data is not there).
// So the program does it itself, on the main window's timer: it holds the
// order against other planners' steps, reads the order and its lines from
// the ERP under the hold, writes them as one write group when the database
// does not hold them, shows the order as stored, and tells the planner
// once the order is in line for good.
//
// The data access's hold book knows which orders are behind the ERP and
// what their unanswered calls asked (data/hold_book.h); CCatchUp keeps its
// own memory of each: whether it showed it as stored, which calls it saw
// carried out, and when it tries again.
#include "actions/catch_up_retry.h"
#include "data/hold_book.h"
#include "records/order_from_erp.h"
#include "records/step_asked.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

class CDataAccess;
class CErrorLogHold;
class ISkedraSession;

namespace catchup {

// After a call the ERP left unanswered: the orders the step holds are
// remembered, with what the call asked of them and the time within which
// the ERP may still carry it out (the call's time-out from now, which is
// after its last attempt went out). Every such call of an order is kept.
void NoteUnansweredStep(ISkedraSession& session);

// Whether the ERP's answers hold what the step asked for.
bool ErpHolds(const SOrderFromErp& answers, const SStepAsked& asked);

// How long an order whose read the ERP did not answer waits at least before
// it is asked again, unless the ERP answers another call meanwhile: every
// ask of an ERP that does not answer keeps the window waiting.
inline constexpr auto kUnreadRetry = std::chrono::seconds(30);

class CCatchUp {
public:
    using Clock = std::chrono::steady_clock;
    explicit CCatchUp(ISkedraSession& session, std::function<Clock::time_point()> now = Clock::now);

    // Whether a remembered order is to be asked of the ERP now. Asks nothing
    // of the ERP or the database.
    bool Due() const;

    // Each remembered order that is due: held, read from the ERP with its
    // activities and lines, and written as the ERP holds them whenever the
    // database does not hold that (erpholding::DatabaseHoldsWhatErpHolds,
    // read under the same hold, replan::FollowHeld), then shown as stored.
    // It stays remembered until the database holds what the ERP holds and
    // the ERP can carry out none of its unanswered calls: the ERP was seen
    // holding what each asked, or the call's time-out has passed. Then the
    // planner is told, once. One that another planner's step holds now is
    // not told and stays due. One the database or the ERP refused is
    // tried again later each time (CRetrySchedule), and the refusal is
    // logged, not told (the planner was told of the step already), once for
    // each change of its cause. Returns how many orders were brought in
    // line for good.
    int BringInLine();

private:
    // What the catch-up knows of one order, beside what the hold book knows.
    struct SOrderMemory {
        // The hold book's note count this memory is of: a later note has
        // the order tried at once and shown as stored again.
        std::uint64_t noted = 0;
        // The board shows the order as stored since that note: until then
        // it may show the planner's step that was not stored, even where
        // the database already holds what the ERP holds.
        bool shown = false;
        // By call, in the hold book's order: the ERP was seen holding what
        // it asked, so it has nothing left to carry out.
        std::vector<bool> carriedOut;
        CRetrySchedule retry;
        // The last try failed because the ERP did not answer: the ERP's
        // count of answered calls then. A count that moved on says it
        // answers again.
        bool erpSilent = false;
        std::uint64_t answeredWhenSilent = 0;
    };
    bool DueNow(const SOrderMemory& memory, Clock::time_point now) const;
    // The try at now, stored or not, in the retry schedule and the log: a
    // failure's entries once for each change of its cause.
    void Log(CDataAccess& data, const std::string& orno, SOrderMemory& memory, bool stored, CErrorLogHold& failures,
             Clock::time_point now);
    // Whether the ERP may still carry out one of the order's unanswered
    // calls: calls of one order may be carried out in any order, and each
    // until its time-out has passed, unless the ERP was seen holding what
    // it asked.
    bool CallLeft(const CHoldBook::SBehindErp& behind, SOrderMemory& memory, const SOrderFromErp& answers) const;

    ISkedraSession& m_session;
    std::function<Clock::time_point()> m_now;
    std::map<std::string, SOrderMemory> m_orders;
};

} // namespace catchup
