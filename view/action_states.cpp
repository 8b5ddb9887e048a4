#include "view/action_states.h"

#include "records/status.h"
#include "records/view_type.h"

namespace {

bool BothValid(const CDateTime& a, const CDateTime& b) { return a.IsValid() && b.IsValid(); }
bool NotZero(const CDateTime& d) { return d.Value() != 0.0; }

} // namespace

SActionFlags FlagsOf(const SAllowedActions& a)
{
    SActionFlags f;
    f.m_bCanRelease = a.release;
    f.m_bCanCut = a.cut;
    f.m_bCanCopy = a.copy;
    f.m_bCanInterrupt = a.interrupt;
    f.m_bCanRemoveInterruption = a.removeInterruption;
    f.m_bCanAppointment = a.appointment;
    f.m_bCanRemoveAppointment = a.removeAppointment;
    f.m_bCanUnassign = a.unassign;
    f.m_bCanActivitiesByOrder = a.activitiesByOrder;
    return f;
}

SActionFlags AllowedActions(const SActionContext& c, const SBarRecords& r)
{
    if (IsOrderView(c.viewType)) return FlagsOf(BoardOrderActions(r.order, c));
    if (IsActivityView(c.viewType)) return FlagsOf(BoardActivityActions(r.activity, c));
    if (IsPlannedActivityView(c.viewType)) return FlagsOf(BoardPlannedActivityActions(c));
    return {};
}

SBarMenuFlags BarMenuActions(const SActionContext& c, const SBarRecords& r)
{
    SBarMenuFlags m{AllowedActions(c, r), false};
    SActionFlags& f = m.flags;
    switch (c.viewType) {
    case kOrdersByEngineer:
        if (BothValid(r.order.astm, r.order.aftm) && !c.plannedProgress) {
            f.m_bCanUnassign = 0;
            f.m_bCanInterrupt = 0;
        }
        f.m_bCanCopy = 0;
        f.m_bCanActivitiesByOrder = 1;
        if (r.order.osta > kWorkReleased) f.m_bCanCut = 0;
        break;
    case kOrdersByConfiguration:
        f.m_bCanCopy = 0;
        f.m_bCanUnassign = 0;
        if (r.order.osta > kWorkReleased) f.m_bCanCut = 0;
        break;
    case kActivitiesByEngineer:
    case kActivitiesByOrder: {
        const CActivityRecord& a = r.activity;
        if (a.asta > kWorkReleased) {
            f.m_bCanCut = 0;
            f.m_bCanCopy = 0;
        }
        if (NotZero(a.dltm) || NotZero(a.asgAstm) || NotZero(a.jctm)) {
            f.m_bCanCut = 0;
            f.m_bCanUnassign = 0;
        }
        if (a.rjtm.IsValid()) f.m_bCanCut = 1;
        if (a.dltm.IsValid() && !a.actm.IsValid()) f.m_bCanCut = 1;
        if (a.actm.IsValid()) {
            f.m_bCanCut = 0;
            f.m_bCanCopy = 0;
            m.clearFrameCut = true;
        }
        f.m_bCanActivitiesByOrder = c.viewType == kActivitiesByEngineer ? 1 : 0;
        break;
    }
    case kActivitiesByObjects:
        f.m_bCanCopy = 0;
        if (r.activity.asta > kWorkReleased) f.m_bCanCut = 0;
        break;
    case kPlannedActivitiesByConfiguration:
    case kPlannedActivitiesByObjects:
        f.m_bCanCopy = 0;
        if (r.planned.stat > kPlanReleased) f.m_bCanCut = 0;
        break;
    default: break;
    }
    return m;
}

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
    case kActivitiesByObjects: from = r.activity.pstm, to = r.activity.pftm; return;
    case kPlannedActivitiesByConfiguration:
    case kPlannedActivitiesByObjects: from = r.planned.psct, to = r.planned.pfct; return;
    default: from = to = CDateTime::Invalid(); return;
    }
}
