/*
 * Turns a record's status and times, with the session's context, into the set of commands offered
 * for it. Each record function starts with every flag false and sets what the status allows; the
 * order and activity functions share one helper for the appointment pair. The board's versions
 * then withdraw flags in later steps, which overwrite earlier answers, so the order of the steps
 * matters.
 */
#include "commands/allowed_actions.h"

#include "records/status.h"
#include "records/view_type.h"

namespace {

constexpr int kPlanOrders = 10;
constexpr int kPlanActivities = 5;

}  // namespace

// Sets a flag but never clears one: at most one of the pair is set only because each caller here
// passes a fresh SAllowedActions.
void SetAppointmentActions(SAllowedActions& allowed, int status, bool hasAppointment, bool orderRecord,
                           const SActionContext& context)
{
    const int level = orderRecord ? kPlanOrders : kPlanActivities;
    // With planning method 10 on ERP 5, an order (level 10) passes, while an activity (level 5)
    // leaves with neither flag set. On ERP 6 the level is not decisive and both pass.
    if (status > kWorkReleased || (context.planningMethod != level && context.erpVersion != 6)) return;
    if (hasAppointment)
        allowed.removeAppointment = true;
    else
        allowed.appointment = true;
}

SAllowedActions QueueOrderActions(const COrderRecord& order, const SActionContext& context)
{
    SAllowedActions allowed;
    allowed.cut = order.osta <= kWorkReleased;
    allowed.activitiesByOrder = true;
    allowed.release = IsFreeOrPlanned(order.osta);
    allowed.removeInterruption = order.osta == kWorkReleased && order.ityn != 0;
    SetAppointmentActions(allowed, order.osta, order.appo != 0, true, context);
    return allowed;
}

SAllowedActions QueueActivityActions(const CActivityRecord& activity, const SActionContext& context)
{
    SAllowedActions allowed;
    allowed.cut = activity.asta <= kWorkReleased;
    allowed.activitiesByOrder = context.viewType == kActivitiesByEngineer;
    SetAppointmentActions(allowed, activity.asta, activity.appo != 0, false, context);
    return allowed;
}

SAllowedActions BoardOrderActions(const COrderRecord& order, const SActionContext& context)
{
    SAllowedActions allowed;
    const int status = order.osta;
    allowed.cut = status <= kWorkReleased;
    allowed.unassign = status <= kWorkReleased;
    allowed.activitiesByOrder = context.viewType == kOrdersByEngineer;
    allowed.release = status < kWorkReleased;
    // ityn chooses between the two at exactly this status; below or above it neither is offered.
    if (status == kWorkReleased) {
        allowed.removeInterruption = order.ityn != 0;
        allowed.interrupt = order.ityn == 0;
    }
    SetAppointmentActions(allowed, status, order.appo != 0, true, context);
    // A finished order on the engineer board is history: it stays where it ran.
    if (context.viewType == kOrdersByEngineer && order.astm.IsValid() && order.aftm.IsValid() &&
        !context.plannedProgress) {
        allowed.unassign = false;
        allowed.interrupt = false;
    }
    return allowed;
}

SAllowedActions BoardActivityActions(const CActivityRecord& activity, const SActionContext& context)
{
    SAllowedActions allowed;
    const int status = activity.asta;
    const bool engineerRows = context.viewType == kActivitiesByEngineer || context.viewType == kActivitiesByOrder;
    allowed.cut = status <= kWorkReleased;
    allowed.copy = engineerRows && status <= kWorkReleased;
    allowed.unassign = engineerRows && status <= kWorkReleased;
    allowed.release = status < kWorkReleased;
    SetAppointmentActions(allowed, status, activity.appo != 0, false, context);
    // Outside the two engineer views the assignment's times are not looked at, and cut follows the
    // status alone.
    if (!engineerRows) return allowed;
    if (activity.asgAstm.IsValid() && activity.asgAftm.IsValid() && !context.plannedProgress)
        allowed.interrupt = allowed.unassign = allowed.appointment = allowed.cut = false;
    // Once the engineer has the assignment, only a rejection (or a dispatch
    // not yet accepted) lets it move again.
    if (activity.dltm.IsValid() || activity.actm.IsValid() || activity.rjtm.IsValid() || activity.jctm.IsValid()) {
        allowed.interrupt = allowed.unassign = false;
        // Delivered only: cut stays possible. Delivered and accepted: it does not, unless a
        // rejection time is set as well. A completion time alone also rules it out.
        allowed.cut = activity.rjtm.IsValid() || (activity.dltm.IsValid() && !activity.actm.IsValid());
    }
    return allowed;
}

// A planned activity has no status test: cut is its one command, whatever the context.
SAllowedActions BoardPlannedActivityActions(const SActionContext&)
{
    SAllowedActions allowed;
    allowed.cut = true;
    return allowed;
}
