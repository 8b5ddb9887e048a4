#pragma once
// The planning actions a selected bar allows, as the board view keeps them:
// the rules of commands/allowed_actions for the Actions commands while the
// board is active, and the bar context menu's own adjustments. Pure rules,
// no board.
#include "commands/allowed_actions.h"
#include "records/activity_record.h"
#include "records/order_record.h"
#include "records/planned_activity.h"

// The record of the selected bar: the one of the view type's kind is read.
struct SBarRecords {
    COrderRecord order;
    CActivityRecord activity;
    CPlannedActivityRecord planned;
};

// The allowed actions of the selected bar (the Actions commands' state).
SAllowedActions AllowedActions(const SActionContext& context, const SBarRecords& records);

// The bar context menu's own adjustments on top of AllowedActions. The
// result's clearFrameCut asks the main window's cut flag to be cleared (an
// accepted assignment can no longer be cut).
struct SBarMenuFlags {
    SAllowedActions flags;
    bool clearFrameCut = false;
};
SBarMenuFlags BarMenuActions(const SActionContext& context, const SBarRecords& records);

// The period of the bar's record whose overlapping bars the context menu
// lists: the actual times where the board shows them, else the planned ones.
void OverlapPeriod(const SActionContext& context, const SBarRecords& records, CDateTime& from, CDateTime& to);
