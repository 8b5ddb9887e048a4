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

    // ---- the document's lists ------------------------------------------------------
    virtual COrderList& BoardOrders() = 0;
    virtual COrderList& QueueOrders() = 0;
    virtual CActivityList& BoardActivities() = 0;
    virtual CActivityList& QueueActivities() = 0;
    virtual CPlannedActivityList& PlannedActivities() = 0;
    virtual CEngineerList& Engineers() = 0;

    // ---- the main window -----------------------------------------------------------
    // The busy count that keeps the main window's timers idle, and the wait
    // cursor; CCommandBusy holds the first for a scope.
    virtual void BeginBusy() {}
    virtual void EndBusy() {}
    virtual void BeginWaitCursor() {}
    virtual void EndWaitCursor() {}
    // The colour procedure of the settings in use (1: the queue rows by the
    // priority time scale).
    virtual int ColorProcedure() const { return 0; }

    // ---- the document's refreshes from the ERP -------------------------------------
    // The database follows what the ERP now holds for the order: its header,
    // its activities, its assignment lines, its engineer lines.
    virtual void UpdateOrderFromErp(const COrderRecord& /*order*/) {}
    virtual void UpdateActivitiesFromErp(const COrderRecord& /*order*/) {}
    virtual void UpdateAssignmentsFromErp(const COrderRecord& /*order*/) {}
    virtual void UpdateEngineerAssignmentsFromErp(const COrderRecord& /*order*/) {}
    // Every activity of the order from the ERP into the board's list (list
    // mode 10: into the queue's when the board's does not hold it) and the
    // database.
    virtual void UpdateActivitiesAfterRelease(const COrderRecord& /*order*/, int /*listMode*/) {}
    // The engineer's assignments from the database into list, merged into
    // the board's activity list.
    virtual void LoadAssignedActivities(const CEngineerRecord& /*engineer*/, CActivityList& /*list*/) {}
};

// Holds the main window busy for a scope.
class CCommandBusy {
public:
    explicit CCommandBusy(ICommandHost& host) : m_host(host) { m_host.BeginBusy(); }
    ~CCommandBusy() { m_host.EndBusy(); }
    CCommandBusy(const CCommandBusy&) = delete;
    CCommandBusy& operator=(const CCommandBusy&) = delete;

private:
    ICommandHost& m_host;
};
