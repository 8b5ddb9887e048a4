#pragma once
// ISkedraSession: what the panes and the planning actions ask of the session
// document and the main window. app/ implements it once (app/frame_session.h)
// over CSkedraDoc and CMainFrame; unit tests of the actions put a recorder in
// its place. No Qt here, so the actions built over it stay Qt-free.
//
// The contract of every re-planning step: nothing changes before the ERP has
// accepted; once it has, the database and the board follow the ERP, and a
// failure after that point is reported, never silent.
#include "records/activity_list.h"
#include "records/datetime.h"
#include "records/engineer.h"
#include "records/order_from_erp.h"
#include "records/order_list.h"
#include "records/planned_activity.h"

#include <functional>
#include <string>

class CDataAccess;
class CErpSession;
class IBoardEdit;
class IQueueRows;

// What a scheduling-assistant job asks the assistant: the subject and the
// start date it takes from the board when it starts.
struct SAssistantRequest {
    int type = 0;  // 1 an activity, 2 an order, 3 and 4 an engineer
    CDateTime startDate;
    std::string order;
    int activity = 0;
    std::string engineer;
};
// What the assistant proposed; taken false when it gave nothing usable (it
// has told the planner why).
struct SAssistantProposal {
    bool taken = false;
    std::string order;
    int activity = 0;
    std::string engineer;
    CDateTime start;
    CDateTime finish;
};

class ISkedraSession {
public:
    virtual ~ISkedraSession() = default;

    // ---- the session's values -------------------------------------------------------
    virtual int ViewType() const = 0;
    // The ERP back-end version (5 or 6) and the planning method (5 or 10).
    virtual int ErpVersion() const = 0;
    virtual int PlanningMethod() const = 0;
    virtual CDateTime Now() const = 0;
    // The main window's timescale code.
    virtual int Timescale() const = 0;
    // The colour procedure of the settings in use (1: the queue rows by the
    // priority time scale).
    virtual int ColorProcedure() const = 0;
    // nullptr while there is none (before the login): a step that needs one
    // stops before it changes anything.
    virtual CDataAccess* Data() = 0;
    virtual CErpSession* Erp() = 0;

    // ---- the panes, as the actions change them ---------------------------------------
    virtual IBoardEdit& Board() = 0;
    virtual IQueueRows& Queue() = 0;
    // True while the queue is the active pane (else the board is).
    virtual bool IsListViewActive() const = 0;
    // True while the queue's rows flash: flashing is on in the settings and
    // the main window's flashing runs. The queue's flashing rows are then
    // computed again after work left it, and a resting pointer on the board
    // keeps no tooltip timer.
    virtual bool QueueFlashing() const = 0;

    // ---- the document's lists -------------------------------------------------------
    virtual COrderList& BoardOrders() = 0;
    virtual COrderList& QueueOrders() = 0;
    virtual CActivityList& BoardActivities() = 0;
    virtual CActivityList& QueueActivities() = 0;
    virtual CPlannedActivityList& PlannedActivities() = 0;
    virtual CEngineerList& Engineers() = 0;

    // ---- what the ERP now holds of an order ----------------------------------------------
    // Asks the ERP for the parts (EOrderParts) of the order and puts what it
    // answered into answers, the order's row completed from the database's;
    // nothing is written. A part whose read did not count is asked once
    // more. False when the ERP still could not answer one of them (the
    // others are kept): the roads then write nothing of the step and tell
    // the planner (actions/replan.h).
    virtual bool AskErpForOrder(const COrderRecord& order, unsigned parts, SOrderFromErp& answers) = 0;

    // ---- the document's lists, loaded and extended ------------------------------------
    // The engineer's assignments from the database into list, merged into the
    // board's activity list.
    virtual void LoadAssignedActivities(const CEngineerRecord& engineer, CActivityList& list) = 0;
    // An order that left the board: into the document's queue orders and
    // appended as the queue's last row.
    virtual void AppendQueueOrder(const COrderRecord& order) = 0;

    // ---- the main window's state ------------------------------------------------------
    // The busy count that keeps the main window's timers idle, and the wait
    // for the ERP (CSessionBusy holds both for a scope; WhileErpAnswers the
    // wait around one call). The ERP answers on the window's thread, so the
    // wait paints the window first: the question just answered is gone, the
    // wait cursor shows and the status bar says what the program waits for.
    virtual void BeginBusy() = 0;
    virtual void EndBusy() = 0;
    virtual void BeginWaitCursor() = 0;
    virtual void EndWaitCursor() = 0;
    // Which of Cut or Copy ran last in this instance (the board's menu offers
    // Paste after either).
    virtual void SetCutCopied(bool cut) = 0;
    // The progress window of a job's update (over the board, the main window
    // disabled meanwhile).
    virtual void StartProgress(int count, const std::string& text) = 0;
    virtual void StepProgress(const std::string& text) = 0;
    virtual void EndProgress() = 0;

    // ---- the main window's commands the actions start ---------------------------------
    // Reload All Data: the reference data and the current view.
    virtual void ReloadAllData() = 0;
    // The document's start directory (where "vrq.ini" is written back).
    virtual void SetStartDirectory(const std::string& directory) = 0;
    // Hands a web address to the desktop's URL opener.
    virtual void OpenUrl(const std::string& url) = 0;
    // The current settings select the one configuration (in memory only), with
    // the start view made startView (-1 leaves it), and the initial view is
    // loaded from them.
    virtual void LoadConfigurationView(const std::string& configuration, int startView) = 0;

    // ---- the scheduling-assistant jobs -------------------------------------------------
    // Runs the assistant for the request on the main window's worker and hands
    // the proposal to done on this thread. False, after telling the planner,
    // while another job runs (done is then never called).
    virtual bool StartAssistantJob(int job, const SAssistantRequest& request,
                                   std::function<void(const SAssistantProposal&)> done) = 0;
};

// Holds the main window busy for a scope; with the wait cursor when asked.
class CSessionBusy {
public:
    explicit CSessionBusy(ISkedraSession& session, bool waitCursor = false) : m_session(session), m_wait(waitCursor)
    {
        m_session.BeginBusy();
        if (m_wait) m_session.BeginWaitCursor();
    }
    ~CSessionBusy()
    {
        if (m_wait) m_session.EndWaitCursor();
        m_session.EndBusy();
    }
    CSessionBusy(const CSessionBusy&) = delete;
    CSessionBusy& operator=(const CSessionBusy&) = delete;

private:
    ISkedraSession& m_session;
    bool m_wait;
};

// The session's wait for the ERP held over a road's ERP step and what it
// does with the answer: the wait shows until End() or the scope's end,
// whichever comes first, so a message after the answer shows without it.
class CSessionErpWait {
public:
    explicit CSessionErpWait(ISkedraSession& session) : m_session(session) { m_session.BeginWaitCursor(); }
    ~CSessionErpWait() { End(); }
    CSessionErpWait(const CSessionErpWait&) = delete;
    CSessionErpWait& operator=(const CSessionErpWait&) = delete;

    void End()
    {
        if (m_ended) return;
        m_ended = true;
        m_session.EndWaitCursor();
    }

private:
    ISkedraSession& m_session;
    bool m_ended = false;
};

// Runs one blocking ERP call inside the session's wait and hands back its
// answer; whatever the road shows next comes after the wait is over.
template <class Call>
auto WhileErpAnswers(ISkedraSession& session, Call&& call)
{
    CSessionErpWait wait(session);
    return call();
}
