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

#include <functional>
#include <string>

class CDataAccess;
class CErpSession;
class IBoardView;
class IQueueView;
struct SAssistantProposal;
struct SAssistantRequest;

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

    // ---- the main window's state -----------------------------------------------------
    // The busy count that keeps the main window's timers idle, and the wait
    // for the ERP (CCommandBusy holds both for a scope; WhileErpAnswers the
    // wait around one call). The ERP answers on the window's thread, so the
    // wait paints the window first: the question just answered is gone, the
    // wait cursor shows and the status bar says what the program waits for.
    virtual void BeginBusy() {}
    virtual void EndBusy() {}
    virtual void BeginWaitCursor() {}
    virtual void EndWaitCursor() {}
    // Which of Cut or Copy ran last in this instance (the board's menu
    // offers Paste after either).
    virtual void SetCutCopied(bool /*cut*/) {}

    // The colour procedure of the settings in use (1: the queue rows by the
    // priority time scale).
    virtual int ColorProcedure() const { return 0; }

    // ---- the database follows what the ERP now holds of an order ---------------------
    // False when the ERP could not answer (what it did answer is written):
    // the caller tells the planner, as ReportIfNotStored does.
    virtual bool UpdateActivitiesFromErp(const COrderRecord& /*order*/) { return true; }
    virtual bool UpdateAssignmentsFromErp(const COrderRecord& /*order*/) { return true; }
    virtual bool UpdateEngineerAssignmentsFromErp(const COrderRecord& /*order*/) { return true; }
    // Every activity of the order from the ERP into the board's list (list
    // mode 10: into the queue's when the board's does not hold it) and the
    // database.
    virtual void UpdateActivitiesAfterRelease(const COrderRecord& /*order*/, int /*listMode*/) {}
    // The engineer's assignments from the database into list, merged into
    // the board's activity list.
    virtual void LoadAssignedActivities(const CEngineerRecord& /*engineer*/, CActivityList& /*list*/) {}

    // ---- the ERP screens of the selection ----------------------------------------------
    // The document follows the ERP: the order's activities, assignment lines
    // and engineer lines, in that order; the order's own row. False when the
    // ERP could not answer (what it did answer is written).
    virtual bool UpdateOrderLinesFromErp(const COrderRecord& /*order*/) { return true; }
    virtual bool UpdateOrderFromErp(const COrderRecord& /*order*/) { return true; }
    // Reload All Data: the reference data and the current view.
    virtual void ReloadAllData() {}
    // True while the queue's flashing rows are to follow a changed row:
    // flashing on in the settings and the flash sets computed since the last
    // view load.
    virtual bool QueueFlashComputed() const { return false; }
    // The document's start directory (where "vrq.ini" is written back).
    virtual void SetStartDirectory(const std::string& /*directory*/) {}
    // Hands a web address to the desktop's URL opener.
    virtual void OpenUrl(const std::string& /*url*/) {}

    // ---- the scheduling-assistant jobs --------------------------------------------------
    // Runs the assistant for the request on the main window's worker and
    // hands the proposal to done on this thread. False, after telling the
    // planner, while another job runs (done is then never called).
    virtual bool StartAssistantJob(int /*job*/, const SAssistantRequest& /*request*/,
                                   std::function<void(const SAssistantProposal&)> /*done*/)
    {
        return false;
    }
    // The progress window of a job's update (over the board, the main window
    // disabled meanwhile).
    virtual void StartProgress(int /*count*/, const std::string& /*text*/) {}
    virtual void StepProgress(const std::string& /*text*/) {}
    virtual void EndProgress() {}
};

// Holds the main window busy for a scope; with the wait cursor when asked.
class CCommandBusy {
public:
    explicit CCommandBusy(ICommandHost& host, bool waitCursor = false) : m_host(host), m_wait(waitCursor)
    {
        m_host.BeginBusy();
        if (m_wait) m_host.BeginWaitCursor();
    }
    ~CCommandBusy()
    {
        if (m_wait) m_host.EndWaitCursor();
        m_host.EndBusy();
    }
    CCommandBusy(const CCommandBusy&) = delete;
    CCommandBusy& operator=(const CCommandBusy&) = delete;

private:
    ICommandHost& m_host;
    bool m_wait;
};

// Runs one blocking ERP call inside the host's wait and hands back its
// answer; whatever the road shows next comes after the wait is over.
template <class Call>
auto WhileErpAnswers(ICommandHost& host, Call&& call)
{
    struct SWait {
        ICommandHost& host;
        explicit SWait(ICommandHost& h) : host(h) { host.BeginWaitCursor(); }
        ~SWait() { host.EndWaitCursor(); }
        SWait(const SWait&) = delete;
        SWait& operator=(const SWait&) = delete;
    } wait(host);
    return call();
}
