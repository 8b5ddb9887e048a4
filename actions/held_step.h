#pragma once
// A planner's step on one order (or one of its activities) held against
// other planners' steps from the check right before its ERP call until its
// write group has committed (data/order_hold.h). Without it two planners
// who answer Yes at the same moment both pass the check, both calls are
// accepted, the last one wins without a word to the other, and the order's
// lines end on two engineers.
//
// The road takes the hold right before it asks the ERP, after any question
// to the planner, and keeps it to its end, past its writes:
//  - another planner's step holds the order: nothing is sent or written,
//    keepAsRead puts back what the gesture moved, and the planner is told
//    that another planner is changing it right now (59904);
//  - the hold cannot be asked (the database does not answer): as a check
//    that cannot read, nothing is sent (59898);
//  - held: the road's own check of another planner's change runs again
//    under the hold (stale_check.h), so the ERP is sent what the database
//    holds at that moment, and nobody else can change it before the step's
//    writes have committed.
// No Qt here.
#include <functional>
#include <memory>
#include <string>

class COrderHold;
class ISkedraSession;

namespace held {

class CHeldStep {
public:
    // orno empty, or no data access: nothing to hold, only the check runs.
    // refusedByCheck: the road's check, true when it refused (and told).
    CHeldStep(ISkedraSession& session, const std::string& orno, const std::function<bool()>& refusedByCheck,
              const std::function<void()>& keepAsRead = {});
    ~CHeldStep();
    CHeldStep(const CHeldStep&) = delete;
    CHeldStep& operator=(const CHeldStep&) = delete;

    // True when the road must stop: the planner has been told why.
    bool Refused() const { return m_refused; }

private:
    std::unique_ptr<COrderHold> m_hold;
    bool m_refused = false;
};

// The order of the item a state action takes (stale::ShowAndTellIfSelectionChanged's
// choice of pane), or of a board bar; empty when there is none.
std::string OrderOfSelection(ISkedraSession& session, bool queueWhenActive);
std::string OrderOfBar(ISkedraSession& session, int bar);

} // namespace held
