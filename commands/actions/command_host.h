#pragma once
// ICommandHost: what the planning actions (Cut, Copy, Paste, Unassign,
// Release, Interrupt, Appointment, Transfer, the ERP screens) ask of the main
// window and the session document. app/command_host.h implements it over
// CMainFrame and CSkedraDoc.
//
// The contract of every re-planning action: nothing changes before the ERP
// has accepted; once it has, the database and the board follow the ERP, and a
// failure after that point is reported, never silent.
#include "records/activity_list.h"
#include "records/datetime.h"
#include "records/engineer.h"
#include "records/order_list.h"
#include "records/planned_activity.h"

class CDataAccess;
class CErpSession;
class IBoardView;
class IQueueView;

class ICommandHost {
public:
    virtual ~ICommandHost() = default;

    // ---- the session ---------------------------------------------------------------
    virtual int ViewType() const = 0;
    // The ERP back-end version (5 or 6) and the planning method (5 or 10).
    virtual int ErpVersion() const = 0;
    virtual int PlanningMethod() const = 0;
    virtual CDateTime Now() const = 0;
    // nullptr when there is none: an action that needs one stops before it
    // changes anything.
    virtual CDataAccess* Data() = 0;
    virtual CErpSession* Erp() = 0;

    // ---- the panes -----------------------------------------------------------------
    virtual IBoardView& Board() = 0;
    virtual IQueueView& Queue() = 0;
    // 1 while the queue is the active pane, else 0 (the board).
    virtual int IsListViewActive() const = 0;
    // True when the settings switch flashing on and the main window's
    // flashing runs: the queue's flashing rows are then computed again after
    // work left it.
    virtual bool QueueFlashing() const { return false; }

    // ---- the document's lists ------------------------------------------------------
    virtual COrderList& BoardOrders() = 0;
    virtual COrderList& QueueOrders() = 0;
    virtual CActivityList& BoardActivities() = 0;
    virtual CActivityList& QueueActivities() = 0;
    virtual CPlannedActivityList& PlannedActivities() = 0;
    virtual CEngineerList& Engineers() = 0;
};
