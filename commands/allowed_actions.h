#pragma once
// Which Actions commands the selected record allows: the rules behind the
// enable state of Cut, Copy, Release, Interrupt, Appointment, Unassign... in
// the queue and on the board. Pure functions of the record and the session's
// view type, ERP version and planning method; no Qt, no data access.
#include "records/activity_record.h"
#include "records/order_record.h"

struct SActionContext {
    int viewType = 0;
    int erpVersion = 5;            // ERP back-end version, 5 or 6
    int planningMethod = 10;       // 10 plans orders, 5 plans activities
    bool plannedProgress = false;  // the board shows planned times over actual ones
};

struct SAllowedActions {
    bool cut = false;
    bool copy = false;
    bool release = false;
    bool interrupt = false;
    bool removeInterruption = false;
    bool appointment = false;
    bool removeAppointment = false;
    bool unassign = false;
    bool activitiesByOrder = false;

    bool operator==(const SAllowedActions&) const = default;
};

// Appointment or Remove Appointment for a record of the given status: an
// open record (status up to Released) whose planning level is the one the
// ERP plans at, or any open record on ERP 6. At most one of the two is set.
void SetAppointmentActions(SAllowedActions& allowed, int status, bool hasAppointment, bool orderRecord,
                           const SActionContext& context);

// The queue's selected row: an order (Orders by Engineer) or an activity
// (Activities by Engineer, Activities by Order). Copy is never allowed in the
// queue, Interrupt and Unassign never, Release only for free or planned orders.
SAllowedActions QueueOrderActions(const COrderRecord& order, const SActionContext& context);
SAllowedActions QueueActivityActions(const CActivityRecord& activity, const SActionContext& context);

// The board's selected bar, by the bar's record kind. The activity carries
// its assignment line (dispatch, acceptance, rejection, completion times).
SAllowedActions BoardOrderActions(const COrderRecord& order, const SActionContext& context);
SAllowedActions BoardActivityActions(const CActivityRecord& activity, const SActionContext& context);
SAllowedActions BoardPlannedActivityActions(const SActionContext& context);
