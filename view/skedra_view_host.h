#pragma once
// ISkedraViewHost: what the board view asks of the main window besides the
// document's lists, which it reads through the board's ISchedBoardHost. The
// application implements it over CMainFrame and CSkedraDoc
// (app/view_host.h); tests use a recorder. No Qt here.
#include "records/activity_list.h"
#include "records/order_list.h"
#include "records/activity_record.h"
#include "records/datetime.h"
#include "records/order_record.h"

#include <functional>
#include <string>

class CDataAccess;
class CErpSession;
class QAction;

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

class ISkedraViewHost {
public:
    virtual ~ISkedraViewHost() = default;

    // ---- the session -----------------------------------------------------------
    // The ERP back-end version (5 or 6) and the planning method (5 or 10).
    virtual int ErpVersion() const = 0;
    virtual int PlanningMethod() const = 0;

    // The session's data access and ERP link, for the re-planning steps and
    // the ERP screens. nullptr while there is none (before the login, or in
    // tests of the view alone): a step that needs one stops before it
    // changes anything.
    virtual CDataAccess* Data() { return nullptr; }
    virtual CErpSession* Erp() { return nullptr; }

    // The document's refreshes after the ERP changed an order: the database
    // rows of the order, of its activities, of its assignment lines or of its
    // engineer lines follow what the ERP now holds. False when the ERP could
    // not answer (nothing was written); a failed write is told by the data
    // layer.
    virtual bool UpdateOrderFromErp(const COrderRecord&) { return true; }
    virtual bool UpdateActivitiesFromErp(const COrderRecord&) { return true; }
    virtual bool UpdateAssignmentsFromErp(const COrderRecord&) { return true; }
    virtual bool UpdateEngineerAssignmentsFromErp(const COrderRecord&) { return true; }

    // ---- the main window ---------------------------------------------------------
    // The busy count that keeps the main window's timers idle.
    virtual void BeginBusy() = 0;
    virtual void EndBusy() = 0;
    // The main window's cut and copied flags: which of Cut or Copy ran last.
    virtual bool CutOrCopied() const = 0;
    // The main window's cut flag := 0.
    virtual void ClearCut() = 0;
    // True when the clipboard holds a record in the named format.
    virtual bool ClipboardOffers(const std::string& format) const = 0;
    // Whether the splitter shows the board pane and the queue pane.
    virtual bool BoardShown() const = 0;
    virtual bool QueueShown() const = 0;
    // Activities by Order for the board's selection (not a Find result).
    virtual void ActivitiesByOrder() = 0;
    // Runs a command of the main window by id (Show Gantt, View Planned
    // Progress ...).
    virtual void RunFrameCommand(int id) = 0;
    // Update Calendar: the synchroniser's calendar job for one engineer, on a
    // thread of its own; nothing here waits for it.
    virtual void StartCalendarUpdate(const std::string& engineer) = 0;
    // ---- scheduling-assistant jobs ----------------------------------------------------
    // Runs the assistant for the request on the main window's worker and
    // hands the proposal to done on this thread. False, after telling the
    // planner, while another job runs (done is then never called).
    virtual bool StartAssistantJob(int /*job*/, const SAssistantRequest& /*request*/,
                                   std::function<void(const SAssistantProposal&)> /*done*/)
    {
        return false;
    }
    // The main window's queue flashing is on (a resting pointer then keeps
    // no tooltip timer).
    virtual bool QueueFlashing() const { return false; }

    // The wait cursor around the longer handlers.
    virtual void BeginWaitCursor() {}
    virtual void EndWaitCursor() {}

    // ---- what an ERP screen changed ------------------------------------------------
    // An order that left the board: into the document's queue orders and
    // appended as the queue's last row.
    virtual void AppendQueueOrder(const COrderRecord& /*order*/) {}
    // The current settings select the one configuration (in memory only),
    // with the start view made startView (-1 leaves it), and the initial
    // view is loaded from them.
    virtual void LoadConfigurationView(const std::string& /*configuration*/, int /*startView*/) {}
    // ---- placing work on the board (drops and pastes) --------------------------
    // The main window's timescale code (0 Today) and the queue's lists;
    // nullptr while there is no document behind the view.
    virtual int Timescale() const { return 0; }
    virtual COrderList* QueueOrderList() { return nullptr; }
    virtual CActivityList* QueueActivityList() { return nullptr; }
    // The queue's rows: the row a drag began with (while it still lists the
    // item; else the item's first), or the first of the item; the Flash
    // images; the flashing rows again when the settings and the main window
    // have flashing on.
    virtual void RemoveDraggedQueueRow(int /*row*/, const std::string& /*orno*/, int /*acln*/) {}
    virtual int RemoveQueueOrderRow(const std::string& /*orno*/) { return 0; }
    virtual int RemoveQueueActivityRow(const CActivityRecord& /*activity*/) { return 0; }
    virtual void ClearQueueFlashImages() {}
    virtual void UpdateQueueFlashRows(int /*viewType*/) {}
    // The origin the queue writes into its drags: a drag that names another
    // is no row of this board's queue. Empty while there is no queue.
    virtual std::string QueueDragOrigin() const { return {}; }
    // Status-bar pane 0.
    virtual void SetPromptText(const std::string& /*text*/) {}
    // The main window's action of a planning command (commands/action_table),
    // nullptr for another id.
    virtual QAction* PlanningAction(int commandId) = 0;
};

// Holds the main window busy for a scope.
class CViewBusy {
public:
    explicit CViewBusy(ISkedraViewHost& host) : m_host(host) { m_host.BeginBusy(); }
    ~CViewBusy() { m_host.EndBusy(); }
    CViewBusy(const CViewBusy&) = delete;
    CViewBusy& operator=(const CViewBusy&) = delete;

private:
    ISkedraViewHost& m_host;
};
