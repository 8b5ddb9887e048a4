#pragma once
// The one frame window of the process: toolbar, selection and availability
// bars, the six-pane status bar and the splitter with the board above the
// queue. It holds what every other window consults: the view type, the
// timescale, the busy count and the timers. A main instance asks before it
// closes and closes its child instances first; a child closes without asking.
#include <QMainWindow>
#include <QPointer>

// ---- main window: bars, splitter, view loads, timescales, timers ----
#include "app/frame_services.h"
#include "app/frame_timers.h"
#include "app/qro_thread.h"
#include "commands/planning_roads.h"
#include "commands/session.h"
#include "view/skedra_view_host.h"
#include "records/order_record.h"
#include "records/view_type.h"

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>

class CAvailabilityBar;
class CFrameBoardHost;
class CFrameSession;
class CFrameQueueHost;
class CFrameViewHost;
class CGuiWake;
class CDocQueueFilters;
struct CSyncServices;
class CFrameStatusBar;
class CStepWaitHost;
class CSelectionBar;
class CSplitterWndEx;
class QTimer;
class QToolBar;
namespace catchup {
class CCatchUp;
}

// The panes and services a frame is built with; the program's own unless a
// test puts recorders in.
struct CFrameParts {
    std::unique_ptr<IBoardView> board;
    std::unique_ptr<IQueueView> queue;
    std::unique_ptr<IViewData> data;
    std::unique_ptr<ITimerClock> clock;
    std::function<CDateTime()> now;  // the local date and time
};

// The dialogs the option and dialog commands run, the program's own unless a
// test records them. An absent one makes its command do nothing.
struct CFrameDialogs {
    // The settings sheet for a setting code: mode 10 every page, 20 the
    // order, plan and colour pages; 1 when the planner pressed OK.
    std::function<int(const std::string& code, int mode)> settingsEditor;
    std::function<void()> synchronize;
    std::function<void()> find;
    std::function<void()> capacityCalculator;
    std::function<void()> toolTips;
    std::function<void()> sortUnassigned;
    std::function<void(const COrderRecord& order)> orderProgress;
    std::function<void()> overtimeInfo;
    std::function<void(const std::string& path)> help;
    // The desktop's URL opener (Start/RVM Browser).
    std::function<void(const std::string& url)> openUrl;
};
// ---- end of main window block ----

class CSkedraDoc;
class QAction;

class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    CMainFrame(CSkedraDoc& doc, bool child, QWidget* parent = nullptr);
    CMainFrame(CSkedraDoc& doc, bool child, CFrameParts parts, QWidget* parent = nullptr);
    ~CMainFrame() override;

    CSkedraDoc& GetDocument() { return m_doc; }
    // Menu or toolbar command by id; null for an id the window does not hold.
    QAction* Command(int id) const;
    // The first view load from the settings; closes the splash.
    void LoadInitialView();
    // Shown maximised, at the screen's available size also where no window
    // manager maximises it.
    void ShowAtScreenSize();

    // ---- main window: bars, splitter, view loads, timescales, timers ----
    void SetupViews(int listType);
    void OnViewOrdersByEngineer();
    void OnViewOrdersByConfiguration();
    void OnViewActivitiesByEngineer();
    void OnViewActivitiesByObjects();
    void OnViewPlannedActivitiesByConfiguration();
    void OnViewPlannedActivitiesByObjects();
    void OnViewActivitiesByOrder();
    void ChooseActivitiesByOrderTimeUnit();

    void OnTimescale(int code);  // the five presets
    void OnCustomTimescale();
    void OnReloadCalendar();

    void StartFlashTimer();
    void StopFlashTimers();
    void StartRefreshTimer();
    void StopRefreshTimer();
    void OnTimer(unsigned id);
    void OnOptionsFlashing();
    // The incremental refresh (F8), also run by timer 1002: the main
    // window's part of the run around its road (actions/latest_data.h).
    virtual void OnGetLatestData();
    void OnReloadAllData();
    // The engineers of the board as a list of quoted codes ('E1','E2').
    std::string GetEngineerCodeList() const;
    // The availability bar's period inside the planning period, into the
    // document's loaded period; 0 when the planner's dates cannot be used.
    int ClampAvailabilityDates();

    // Option and dialog commands.
    void OnUserSettingsModify();
    void OnUserSettingsCreateDeleteId();
    void OnUserSettingsSave();
    void OnSynchronizePlanningData();
    void OnFind();
    void OnOptionsColors();
    void OnColorProcedureStatus();
    void OnPriorityPlannedStartTime();
    void OnPriorityPlannedFinishTime();
    void OnPriorityLatestFinishTime();
    void OnPriorityEarliestStartTime();
    void OnColorProcedureServiceType();
    void OnOptionsCapacityCalculator();
    void OnOptionsToolTips();
    void OnOptionsSortUnassignedView();
    void OnOptionsOrderProgress();
    void OnOptionsOvertimeInfo();
    void OnHelp();
    void OnShowGantt();
    void OnShowUnassignedQueue();
    void OnViewPlannedProgress();

    // The ERP's screens for the selection, the modeller browser and Global
    // SRP (main_frame_start.cpp).
    void OnStartCall();
    void OnStartServiceOrders();
    void OnStartPlannedActivities();
    void OnStartDetailSrp();
    void OnStartCalendars();
    void OnStartServiceOrderActivities();
    void OnOrderActivityEngineers();
    void OnStartMaterialRequirementLines();
    void OnStartLaborRequirementLines();
    void OnStartOtherRequirementLines();
    void OnOrderActivityHoursAccounting();
    void OnStartRvmBrowser();
    void OnStartOrderDetails();
    void OnStartActivityDetails();
    void OnStartGlobalSrp();
    void OnStartSkills();
    // The scheduling-assistant jobs on the window's one worker: the job of
    // the code as the window's jobs prepare it, or work the caller prepared.
    // False, after telling the planner, while a job runs.
    bool StartJob(int job);
    bool StartJob(int job, CQroWork work);
    bool JobRuns() const;
    void OnGlobalScheduleServiceOrders();
    void OnGlobalScheduleActivities();
    // The assistant for one subject (jobs 0 to 2): the engine and wizard on
    // the worker, the proposal handed to done on the GUI thread.
    bool StartAssistantJob(int job, const SAssistantRequest& request,
                           std::function<void(const SAssistantProposal&)> done);
    // Schedule New Engineer for a queue row's order (acln 0) or activity line.
    void OnScheduleNewEngineerInQueue(const std::string& orno, int acln);

    // The action dispatcher of the planning commands (Cut 10 ... Order
    // Progress 190), which the window's one action of each row of
    // commands/action_table runs; a code without a handler does nothing.
    void DoAction(unsigned code);
    // The window's action of a planning command id; nullptr for another id.
    QAction* PlanningAction(int id) const;
    // The state actions (main_frame_state.cpp).
    void OnActionsInterrupt();
    void OnActionsRemoveInterruption();
    void OnActionsAppointment();
    void OnActionsRemoveAppointment();
    void OnActionsRelease();
    void OnActionsTransfer();
    // Cut, Copy, Paste and Unassign (actions/).
    void OnActionsCut();
    void OnActionsCopy();
    void OnActionsPaste();
    void OnActionsUnassign();
    // Paste is offered while the clipboard holds a format of the view type.
    bool OnUpdateActionsPaste();
    // 1 when the queue is the last active pane, 0 for the board.
    int IsListViewActive() const { return m_nActivePane; }
    // The pane that took the focus last: 0 the board, 1 the queue.
    void SetActivePane(int pane);
    // Makes the pane the active one and gives it the focus, so that it stays
    // active when the window is activated again (after a dialog closes).
    void ActivatePane(int pane);

    // Enable and check state of every command, read from the state now.
    void UpdateCommandUI();
    // Something the commands' state reads has changed: a pane's selection,
    // the active pane, the view, the clipboard, the end of a busy scope. The
    // state is set once the event loop runs next, however many changes came
    // before, and never from inside the change itself.
    void CommandStateChanged();
    bool IsBusy() const { return m_bBusy > 0; }
    // The busy count one less; when the outermost scope ends, the commands'
    // state follows what it did.
    void EndBusy();
    // The local date and time; tests fix it through CFrameParts::now. The
    // board's timescales follow it too.
    CDateTime Now() const;

    int m_nTimescale = 0;
    int m_nViewType = kOrdersByEngineer;
    unsigned m_nFlashTimer = 0;
    unsigned m_nFlashTickTimer = 0;
    unsigned m_nRefreshTimer = 0;
    // A count, held by CBusyGuard: timers do nothing while it is above 0.
    int m_bBusy = 0;
    int m_bCopied = 0;
    int m_bCut = 0;
    IQueueView* m_pListView = nullptr;
    IBoardView* m_pBoardView = nullptr;
    int m_bSplashShown = 0;
    int m_bRefreshTimerOn = 0;
    QToolBar* m_wndToolBar = nullptr;
    CSelectionBar* m_wndSelectionBar = nullptr;
    CSplitterWndEx* m_wndSplitter = nullptr;
    int m_bPlannedProgress = 0;
    int m_bQueueShown = 1;
    int m_bBoardShown = 1;
    int m_bOrderFromFind = 0;
    int m_bFindInQueue = 0;
    COrderRecord m_workOrder;
    CFrameStatusBar* m_wndStatusBar = nullptr;
    int m_nPrevViewType = kOrdersByEngineer;
    int m_bQueueFlashing = 0;
    int m_bFirstFill = 0;
    CAvailabilityBar* m_wndAvailabilityBar = nullptr;
    // The Custom Timescale dialog: false when cancelled. Without one the
    // settings' custom values are used as they stand.
    std::function<bool()> m_customTimescaleDialog;
    // A close asked for while busy (child instance), carried out once idle.
    int m_bCloseDeferred = 0;
    CFrameDialogs m_dialogs;
    // The planning-data synchroniser's threads, their questions and status.
    std::unique_ptr<CSyncServices> m_sync;
    // ---- end of main window block ----

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    mutable std::unordered_map<int, QPointer<QAction>> m_commandCache;
    // The planning commands' actions by id, children of the window.
    std::unordered_map<int, QAction*> m_planningActions;
    void MakePlanningActions();
    void OnCreate();
    void BuildMenus();
    void BuildToolBar();
    void ConnectCommands();
    void OnNewView(int viewType);
    // Main instance: true when the planner confirmed and every child has gone.
    bool OnClose();

    // ---- main window: bars, splitter, view loads, timescales, timers ----
    void OnCreateClient();
    void ViewSwitch(int viewType);
    void LoadObjectsView(int viewType);
    void LoadConfigurations(int viewType);
    bool FindWorkOrder(std::string& centres);
    void SetColorProcedure(int procedure, int priorityBase);
    bool OrderProgressAvailable() const;
    // The synchroniser status last taken into the document's status text.
    std::string m_strLastSyncStatus;
    void UpdateOptionCommandUI();
    void UpdateActionCommandUI();
    void ConnectStartCommands();
    void UpdateStartCommandUI();
    bool StartCommandEnabled(int id) const;
    // The synchroniser's status text into its status-bar pane.
    void ShowSyncStatus();
    void OnFocusChanged(QWidget* now);
    // Nothing runs that a close would pull the document from under.
    bool IsIdle() const;
    void CloseWhenIdle();

    // The one session of the panes and the planning actions: their way to
    // the document's lists, the data, the ERP and the main window's state.
    // It outlives the views.
    friend class CFrameSession;
    friend class CFrameViewHost;
    std::unique_ptr<CFrameSession> m_session;
    // How a step's wait for another program's hold shows in this window.
    std::unique_ptr<CStepWaitHost> m_stepWaits;
    // The roads the board's gestures start, over the session.
    std::unique_ptr<IPlanningRoads> m_roads;
    // The program's board view and what it reaches the document and the
    // window through; both outlive the view.
    std::unique_ptr<CFrameBoardHost> m_boardHost;
    std::unique_ptr<CFrameViewHost> m_viewHost;
    std::unique_ptr<IBoardView> m_board;
    // The queue view's way to the document; outlives the view.
    std::unique_ptr<CFrameQueueHost> m_queueHost;
    std::unique_ptr<IQueueView> m_queue;
    // The saved filters of the program's queue view.
    std::unique_ptr<CDocQueueFilters> m_queueFilters;
    std::unique_ptr<IViewData> m_data;
    std::unique_ptr<ITimerClock> m_clock;
    // The catch-up with the ERP (timer 1003) and its memory of each order.
    std::unique_ptr<catchup::CCatchUp> m_catchUp;
    // Ticks that change the bars wait while the planner is in the middle of
    // a gesture or a box stands; m_gestureWait looks again shortly.
    std::set<unsigned> m_ticksAfterGesture;
    std::unique_ptr<QTimer> m_gestureWait;
    bool PlannerMidGestureOrBox() const;
    void RunTicksAfterGesture();
    std::function<CDateTime()> m_now;
    // The scheduling jobs and their worker, which goes before the views its
    // results reach.
    std::unique_ptr<CQroJobs> m_jobs;
    std::unique_ptr<CQROThread> m_thread;
    // The pane widgets in the splitter, and the one active last.
    QWidget* m_boardPane = nullptr;
    QWidget* m_queuePane = nullptr;
    int m_nActivePane = 0;
    // An update of the commands' state is posted and has not run yet.
    bool m_bCommandStatePending = false;
    // The synchroniser threads' status changes, woken on the GUI thread.
    std::unique_ptr<CGuiWake> m_syncStatusWake;
    // ---- end of main window block ----

    CSkedraDoc& m_doc;
    bool m_bChild;
};
