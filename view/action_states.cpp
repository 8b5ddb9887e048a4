/*
 * Decides by view type what may be done with a selected bar and which period it covers.
 * AllowedActions picks the rule set for the record kind, and BarMenuActions starts from that
 * result and switches single flags. OverlapPeriod chooses between actual and planned times.
 * Everything comes from the arguments, so no call order is needed.
 */
#include "view/action_states.h"

#include "records/status.h"
#include "records/view_type.h"

namespace {

bool BothValid(const CDateTime& a, const CDateTime& b) { return a.IsValid() && b.IsValid(); }
// Looks at the raw value without asking IsValid, so the two tests are not interchangeable.
bool NotZero(const CDateTime& d) { return d.Value() != 0.0; }

} // namespace

SAllowedActions AllowedActions(const SActionContext& c, const SBarRecords& r)
{
    if (IsOrderView(c.viewType)) return BoardOrderActions(r.order, c);
    if (IsActivityView(c.viewType)) return BoardActivityActions(r.activity, c);
    if (IsPlannedActivityView(c.viewType)) return BoardPlannedActivityActions(c);
    return {};
}

SBarMenuFlags BarMenuActions(const SActionContext& c, const SBarRecords& r)
{
    SBarMenuFlags m{AllowedActions(c, r), false};
    SAllowedActions& f = m.flags;
    switch (c.viewType) {
    case kOrdersByEngineer:
        // One actual time is not enough: an order with a start but no finish keeps both flags.
        // OverlapPeriod uses the same condition to choose the actual times, so change both
        // together.
        if (BothValid(r.order.astm, r.order.aftm) && !c.plannedProgress) {
            f.unassign = false;
            f.interrupt = false;
        }
        f.copy = false;
        f.activitiesByOrder = true;
        // An order exactly at kWorkReleased keeps the cut flag AllowedActions gave it.
        if (r.order.osta > kWorkReleased) f.cut = false;
        break;
    case kOrdersByConfiguration:
        f.copy = false;
        f.unassign = false;
        if (r.order.osta > kWorkReleased) f.cut = false;
        break;
    case kActivitiesByEngineer:
    case kActivitiesByOrder: {
        const CActivityRecord& a = r.activity;
        if (a.asta > kWorkReleased) {
            f.cut = false;
            f.copy = false;
        }
        // These steps overwrite each other, so their order matters. With asta above kWorkReleased,
        // rjtm valid and actm not, cut goes off and comes back on, while copy stays off.
        if (NotZero(a.dltm) || NotZero(a.asgAstm) || NotZero(a.jctm)) {
            f.cut = false;
            f.unassign = false;
        }
        if (a.rjtm.IsValid()) f.cut = true;
        if (a.dltm.IsValid() && !a.actm.IsValid()) f.cut = true;
        // A valid actm comes last and so overrides the two cases above that allow cutting.
        if (a.actm.IsValid()) {
            f.cut = false;
            f.copy = false;
            m.clearFrameCut = true;
        }
        f.activitiesByOrder = c.viewType == kActivitiesByEngineer;
        break;
    }
    case kActivitiesByObjects:
        f.copy = false;
        if (r.activity.asta > kWorkReleased) f.cut = false;
        break;
    case kPlannedActivitiesByConfiguration:
    case kPlannedActivitiesByObjects:
        f.copy = false;
        if (r.planned.stat > kPlanReleased) f.cut = false;
        break;
    default: break;
    }
    return m;
}

// Both from and to are set on every path, and both are invalid for an unknown view type.
void OverlapPeriod(const SActionContext& c, const SBarRecords& r, CDateTime& from, CDateTime& to)
{
    switch (c.viewType) {
    case kOrdersByEngineer:
        if (BothValid(r.order.astm, r.order.aftm) && !c.plannedProgress) {
            from = r.order.astm, to = r.order.aftm;
            return;
        }
        from = r.order.pstm, to = r.order.pftm;
        return;
    case kOrdersByConfiguration: from = r.order.pstm, to = r.order.pftm; return;
    case kActivitiesByEngineer:
    case kActivitiesByOrder:
        if (BothValid(r.activity.asgAstm, r.activity.asgAftm) && !c.plannedProgress) {
            from = r.activity.asgAstm, to = r.activity.asgAftm;
            return;
        }
        from = r.activity.asgPstm, to = r.activity.asgPftm;
        return;
    // Here the activity's own planned times count, not the assignment's, even when actual times
    // exist.
    case kActivitiesByObjects: from = r.activity.pstm, to = r.activity.pftm; return;
    case kPlannedActivitiesByConfiguration:
    case kPlannedActivitiesByObjects: from = r.planned.psct, to = r.planned.pfct; return;
    default: from = to = CDateTime::Invalid(); return;
    }
}
