#pragma once
// A planner's step on one order (or one of its activities) held against
// other planners' steps from the check right before its ERP call until its
// write group has committed (data/order_hold.h). Without it two planners
// who answer Yes at the same moment both pass the check, both calls are
// accepted, the last one wins without a word to the other, and the order's
// lines end on two engineers.
//
// The road takes the hold right before it asks the ERP, after any question
// to the planner, and keeps it until its writes have committed (End, or at
// the latest the road's end); a box that only tells the planner something
// meanwhile is shown once the hold has ended, so that other planners are
// not refused the order while it waits for OK:
//  - another planner's step holds the order: nothing is sent or written,
//    putBack puts back what the gesture moved, and the planner is told
//    that another planner is changing it right now (59904);
//  - the program's catch-up with the ERP holds it (this instance's or
//    another's): the step waits for it a few seconds with the window live,
//    and holds it then; still held after that, it is refused as above, but
//    told that the program is bringing the order in line (59910);
//  - the hold cannot be asked (the database does not answer): as a check
//    that cannot read, nothing is sent (59898);
//  - held: the road's own check of another planner's change runs again
//    under the hold (stale_check.h), and once it found the item as stored,
//    the database is held against what the ERP holds of it
//    (erp_holding.h), so the ERP is sent what both hold at that moment, and
//    nobody else can change it before the step's writes have committed. Should the database end the hold's session
//    meanwhile, the step's writes are not made as if held (order_hold.h).
// No Qt here.
#include <functional>
#include <memory>
#include <string>
#include <utility>

class COrderHold;
class ISkedraSession;

namespace held {

// Whether a refused hold is told to the planner. Work the planner did not
// start (the catch-up with the ERP) tries again later instead, and its hold
// is a background one: a planner's step that meets it waits for it.
enum class ERefusal { kTold, kQuiet };

// What the step sends of its order: the order's own engineer, times and
// status (acln 0), or one activity's (acln above 0). The database is held
// against the ERP for that item.
struct SStepItem {
    SStepItem(std::string order, int activityLine = 0) : orno(std::move(order)), acln(activityLine) {}
    std::string orno;
    int acln = 0;
};

class CHeldStep {
public:
    // item.orno empty, or no data access: nothing to hold, only the check
    // runs. refusedByCheck: the road's check, true when it refused (and
    // told); a step without one (it sends nothing of the item, it follows
    // the ERP) is not held against the ERP either.
    CHeldStep(ISkedraSession& session, const SStepItem& item, const std::function<bool()>& refusedByCheck,
              const std::function<void()>& putBack = {}, ERefusal refusal = ERefusal::kTold);
    ~CHeldStep();
    CHeldStep(const CHeldStep&) = delete;
    CHeldStep& operator=(const CHeldStep&) = delete;

    // True when the road must stop: the planner has been told why.
    bool Refused() const { return m_refused; }
    // Refused because another planner's step, or a background follow,
    // holds the order now.
    bool HeldElsewhere() const { return m_heldElsewhere; }
    // Lets go of the order now: the step's writes have committed, or it
    // stops. Nothing the road does after it is held.
    void End();

private:
    std::unique_ptr<COrderHold> m_hold;
    bool m_refused = false;
    bool m_heldElsewhere = false;
};

// Where a state action takes its item (stale::RefuseIfSelectionChangedElsewhere's
// choice of pane).
enum class ESelectionPane {
    // The board's selected bar, whichever pane is active.
    kBoard,
    // The queue's first selected row when the queue is the active pane,
    // else the board's selected bar.
    kActivePane,
};
// The item a state action takes, or a board bar's: in an activity view or
// queue the activity; its order empty when there is none.
SStepItem ItemOfSelection(ISkedraSession& session, ESelectionPane pane);
SStepItem ItemOfBar(ISkedraSession& session, int bar);

} // namespace held
