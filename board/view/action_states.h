#pragma once
// The planning actions a selected bar allows, decided from the view type and
// the state of the bar's record: the Actions commands while the board is
// active and the items of the bar's context menu. Pure rules, no board.
#include "records/activity_record.h"
#include "records/order_record.h"
#include "records/planned_activity.h"

struct SActionFlags {
    int m_bCanRelease = 0;
    int m_bCanCut = 0;
    int m_bCanCopy = 0;
    int m_bCanInterrupt = 0;
    int m_bCanRemoveInterruption = 0;
    int m_bCanAppointment = 0;
    int m_bCanRemoveAppointment = 0;
    int m_bCanUnassign = 0;
    int m_bCanActivitiesByOrder = 0;

    bool operator==(const SActionFlags&) const = default;
};

struct SActionContext {
    int viewType = 0;
    bool plannedProgress = false;
    int planningMethod = 0;
    int erpVersion = 5;
};

// The record of the selected bar: the one of the view type's kind is read.
struct SBarRecords {
    COrderRecord order;
    CActivityRecord activity;
    CPlannedActivityRecord planned;
};

// The flags of the selected bar (the Actions commands' state).
SActionFlags AllowedActions(const SActionContext& context, const SBarRecords& records);

// The bar context menu's own adjustments on top of AllowedActions. The
// result's clearFrameCut asks the main window's cut flag to be cleared (an
// accepted assignment can no longer be cut).
struct SBarMenuFlags {
    SActionFlags flags;
    bool clearFrameCut = false;
};
SBarMenuFlags BarMenuActions(const SActionContext& context, const SBarRecords& records);

// The period of the bar's record whose overlapping bars the context menu
// lists: the actual times where the board shows them, else the planned ones.
void OverlapPeriod(const SActionContext& context, const SBarRecords& records, CDateTime& from, CDateTime& to);
