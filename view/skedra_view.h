#pragma once
// CSkedraView: the upper pane of the main window. It owns the planning board
// (m_board), turns the Gantt control's events into the selection, the
// context menus and the handlers of the re-planning, and keeps the state
// those handlers share: the selected row and bar, the paste target time, the
// mouse-down point and the actions the selected bar allows.
//
// The document's lists come through the board's host (m_board.m_pDoc); what
// the view asks of the session goes through ISkedraSession, and what it asks
// of the main window through ISkedraViewHost.
#include "board/sched_board.h"
#include "commands/planning_roads.h"
#include "commands/session.h"
#include "view/action_states.h"
#include "view/board_tooltip.h"
#include "view/board_view_interface.h"
#include "view/skedra_view_host.h"

#include <QPoint>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <span>
#include <string>
#include <vector>

class CErpSession;
class QMenu;

class CSkedraView : public QWidget, public IBoardView, public IBoardEdit {
    Q_OBJECT

public:
    // The hosts, the session and the roads must outlive the view.
    CSkedraView(ISchedBoardHost& doc, ISkedraSession& session, ISkedraViewHost& host, IPlanningRoads& roads,
                QWidget* parent = nullptr);
    ~CSkedraView() override;

    // ---- IBoardView: what the main window asks ----------------------------------
    QWidget* Widget() override { return this; }
    IBoardEdit& Edit() override { return *this; }
    void SetupColumns(int viewType) override;
    void Fill(int viewType) override;
    void ResetSelection() override;
    void SetupTimescale(int timescale) override { m_board.SetupTimescale(timescale); }
    void RefreshCalendarWindow() override { m_board.RefreshCalendarWindow(); }
    CDateTime GetScaleStart() override;
    void UpdateFlashing(int viewType) override { m_board.UpdateFlashing(viewType); }
    void FlashTick() override { m_board.FlashTick(); }
    void StopAllFlashing() override { m_board.StopAllFlashing(); }
    void ClearTimeBlocks() override { m_board.ClearTimeBlocks(); }
    void UpdateCalendarDays() override { m_board.UpdateCalendarDays(); }
    void LoadCalendars() override { m_board.LoadCalendars(); }
    void RecolorAllBars(int viewType) override { m_board.RecolorAllBars(viewType); }
    void ShowOrderProgress() override { m_board.ShowOrderProgress(); }
    void ShowActivityProgress() override { m_board.ShowActivityProgress(); }
    void RelayoutRows() override;
    bool IsActive() const override;
    bool HasSelectedBar() const override { return m_nSelectedBar >= 0; }
    bool GestureInProgress() const override { return m_board.GestureInProgress() || m_bDragging != 0; }
    bool GetSelectedOrderNumber(std::string& orno) override;
    bool GoToItem(const std::string& first, const std::string& second, const std::string& third) override;
    SAllowedActions AllowedActions() const override { return m_flags; }
    void FillClipboardRecord(CClipboardRecord& record) override;
    bool GetSelectedOrderOnRow(COrderRecord& order, std::string& rowEngineer) override;
    bool GetSelectedActivityOnRow(CActivityRecord& activity, std::string& rowEngineer) override;
    bool RemoveOrderBarOfEngineer(const std::string& orno, const std::string& engineer) override;
    bool RemoveActivityBarOfEngineer(const CActivityRecord& activity, const std::string& engineer) override;
    std::vector<CActivityRecord> RemoveOrderBars(const std::string& orno) override;
    void ClearCutFlag() override;
    bool GetSelectedOrder(COrderRecord& order) override;
    bool GetSelectedActivity(CActivityRecord& activity) override;
    bool GetSelectedPlannedActivity(CPlannedActivityRecord& planned) override;
    void UpdateSelectedOrderBar(const COrderRecord& order) override;
    void UpdateSelectedActivityBar(const CActivityRecord& activity) override;
    void UpdateSelectedPlannedActivityBar(const CPlannedActivityRecord& planned) override;
    bool AddOrderBarToEngineerRow(const COrderRecord& order) override;
    // What the read-backs of the ERP screens ask of the board (skedra_view_details.cpp).
    CActivityRecord GetActivityBarKey(int bar) const override;
    int FindOrderBar(const COrderRecord& order) const override;
    void RemoveBars(std::vector<int> bars) override;
    void SetBarRow(int bar, int row) override;
    // What the planning actions ask of the board (skedra_view_actions.cpp).
    int SelectedBar() const override { return m_nSelectedBar; }
    void GetOrderBar(int bar, COrderRecord& order) override;
    void GetActivityBar(int bar, CActivityRecord& activity) override;
    int GetBarRow(int bar) const override;
    CEngineerRecord GetEngineerRow(int row) const override;
    int FindEngineerRow(const std::string& emno) const override { return m_board.FindEngineerRow(emno); }
    int FindActivityBarInRow(const CActivityRecord& activity, int row) const override;
    std::vector<int> OtherBarsOf(int bar, bool sameActivity) override;
    void AddOrderBarToRow(const COrderRecord& order, int row) override;
    void AddActivityBarToRow(const CActivityRecord& activity, int row) override;
    void UpdateOrderBar(int bar, const COrderRecord& order) override;
    void UpdateActivityBar(int bar, const CActivityRecord& activity) override;
    void StopFlashing(int bar) override;
    int SelectedRow() const override { return m_nSelectedRow; }
    // Keys shown as the database stores them: the board's one step for it
    // (board_changes.cpp), and the selection it keeps (skedra_view_stale.cpp).
    void ShowOrderKeysAsStored(const CAuditList& keys, const COrderList& stored) override;
    void ShowActivityKeysAsStored(const CAuditList& keys, const CActivityList& stored) override;
    std::string EngineerOfRow(int row) override;
    CDateTime PasteTime() override { return PlannedTime(m_dtTarget); }
    // What the roads of placing ask of the board (skedra_view_place.cpp).
    int RowCount() const override { return m_board.GetRowCount(); }
    CDateTime TargetTime() const override { return m_dtTarget; }
    bool PlannedProgress() const override;
    int FindOrderBarInRow(const COrderRecord& order, int row) const override;
    bool RowShowsOrder(int row, const COrderRecord& order) override;
    bool RowShowsActivity(int row, const CActivityRecord& activity) override;
    bool TakeOffOrderBar(int bar, int& row, COrderRecord& shown) override;
    bool TakeOffActivityBar(int bar, int& row, CActivityRecord& shown) override;
    void ShowPlacedOrder(const COrderRecord& order, int targetRow, int sourceRow) override;
    void ShowPlacedActivity(const CActivityRecord& activity, int targetRow, int sourceRow) override;
    void ShowPlacedPlannedActivity(const CPlannedActivityRecord& planned, int row) override;
    int FindObjectRow(const CObjectRecord& object) const override { return m_board.FindObjectRow(object); }
    // What the road of a moved bar asks of the board (skedra_view_move.cpp).
    void SetBarPlace(int bar, int row, const CDateTime& start, const CDateTime& finish) override;
    void GetPlannedActivityBar(int bar, CPlannedActivityRecord& planned) override;
    void UpdatePlannedActivityBar(int bar, const CPlannedActivityRecord& planned) override;
    CConfigurationRecord GetConfigurationRow(int row) const override;
    CObjectRecord GetObjectRow(int row) const override;
    int OrderTimeWindow(const COrderRecord& order) const override { return m_board.CheckOrderTimeWindow(order); }
    int ActivityTimeWindow(const CActivityRecord& activity) const override
    {
        return m_board.CheckActivityTimeWindow(activity);
    }
    int PlannedActivityTimeWindow(const CPlannedActivityRecord& planned) const override
    {
        return m_board.CheckPlannedActivityTimeWindow(planned);
    }
    bool CheckBarOverlap(int bar, std::string& message) const override;
    void RelayoutBarRows(int oldRow, int newRow) override;

    // ---- the drop of a queue row (skedra_view_drop.cpp) ----------------------------------
    // The queue row dragged (its index, order number and activity line) let
    // go at the board point: the row and time under it go to the roads.
    void DropOnBoard(int queueRow, const std::string& orno, int acln, const QPoint& boardPoint);
    // The time a placing takes from a board date: on the Today timescale with
    // a grid set, seconds 0 and minutes down to the grid; else the date.
    CDateTime PlannedTime(const CDateTime& at) const;

    // ---- the view's forwarders of the view loads --------------------------------------
    void SetupOrdersByEngineer() { m_board.SetupOrdersByEngineer(); }
    void SetupOrdersByConfiguration() { m_board.SetupOrdersByConfiguration(); }
    void SetupActivitiesByEngineer() { m_board.SetupActivitiesByEngineer(); }
    void SetupActivitiesByObjects() { m_board.SetupActivitiesByObjects(); }
    void SetupPlannedActivitiesByConfiguration() { m_board.SetupPlannedActivitiesByConfiguration(); }
    void SetupPlannedActivitiesByObjects() { m_board.SetupPlannedActivitiesByObjects(); }
    void FillOrdersByEngineer() { m_board.FillOrdersByEngineer(); }
    void FillOrdersByConfiguration() { m_board.FillOrdersByConfiguration(); }
    void FillActivitiesByEngineer() { m_board.FillActivitiesByEngineer(); }
    void FillActivitiesByObjects() { m_board.FillActivitiesByObjects(); }
    void FillPlannedActivitiesByConfiguration() { m_board.FillPlannedActivitiesByConfiguration(); }
    void FillPlannedActivitiesByObjects() { m_board.FillPlannedActivitiesByObjects(); }

    // ---- control events (by the control's dispids) -------------------------------------
    void OnBarClick(int bar);                                  // 15, 16
    void OnRowClick(int row);                                  // 21, 22
    void OnTimeClick();                                        // 42
    void OnTimeClickEx();                                      // 43
    void OnScaleCountChange(int scale, int count);             // 35
    void OnTimescaleMoved(const QString& date, int code);      // 61
    void OnBoardMouseDown(int button, int shift, int x, int y);  // -605
    void OnBoardMouseUp(int button, int shift, int x, int y);    // -607
    // The drag of a bar down onto the queue, once a Ctrl+press began it:
    // the view holds the mouse until the button goes up.
    void OnMouseMove(const QPoint& point);
    void OnLButtonUp(const QPoint& point);
    // A release over the queue's list: the selected bar is unassigned.
    void DropBarOnQueue(QWidget* list, const QPoint& screenPoint);
    // A moved or resized bar (skedra_view_move.cpp): the gesture's place at
    // its begin and the ends pulled, handed to the road of a moved bar
    // (IPlanningRoads::MoveBar), which keeps the re-planning contract.
    void OnBarMoveBegin(int bar);          // 45
    void OnBarStartChange(int bar);        // 44
    void OnBarFinishChange(int bar);       // 48
    void OnBarMoved(int bar);              // 46
    void OnBarMoveEnd(int bar);            // 33, 34
    void OnBarDblClick(int bar);           // 5
    void OnRowDblClick(int row);           // 17

    // ---- allowed actions and the context menus ---------------------------------------------
    void UpdateActionStates() override;
    // The menu of a right-click at the board point: a bar menu (true), a row
    // menu (true) or none (false, nothing shown). Built, not shown, so that
    // its item states can be read.
    bool BuildContextMenu(QMenu& menu, const QPoint& boardPoint);
    // Builds, tracks at the screen point and runs the chosen command.
    void OnContextMenu(const QPoint& screenPoint);
    // A command of the board's menus by id.
    void OnCommand(int id);
    void OnOverlappedItem(int id);

    // ---- scheduling-assistant jobs (32927 on a bar, 32924 on an engineer row) ---------------
    // The subject and the request from the selection; the proposal goes to
    // its road (IPlanningRoads::ScheduleNewEngineerJob, ScheduleNewOrderJob).
    void OnScheduleNewEngineer();
    void OnScheduleNewOrder();

    // ---- bar tooltips --------------------------------------------------------------------------
    void OnBoardMouseMove(int button, int shift, int x, int y);  // -606
    void BuildToolTipLines(int bar, CToolTipLines& lines);
    // The line of one field code of the view type's list.
    QString AddOrderToolTipLines(int code, const COrderRecord& order);
    QString AddActivityToolTipLines(int code, const CActivityRecord& activity);
    QString AddPlannedActivityToolTipLines(int code, const CPlannedActivityRecord& planned);
    // The tooltip's rest timer: the pointer has stayed on the bar.
    void OnToolTipTimer();
    void HideToolTip();

    // ---- going to an item, calendars, small commands ----------------------------------------
    int GoToItemAfterFill(const std::string& orno, const std::string& acln);
    void LoadMissingCalendarPeriods(const CDateTime& start, const CDateTime& end);
    void OnUpdateCalendar();
    void OnViewPlannedProgress();
    void ResetActionFlags(int button, int shift, int x, int y);
    int GetGridMinutes() const;
    double GetSelectedItemSpan();
    void OnStopFlashing();
    void OnOrderProgress();

    // ---- ERP screens of a row or a bar (skedra_view_details.cpp) ---------------------------
    // Row sessions, the main window busy meanwhile.
    void OnEmployeeDetails();
    void OnConfigurationDetails();
    void OnObjectDetails();
    void OnSkills() override;
    void OnEmployeeHoursAccounting();
    void OnEmployeeGeneralHoursAccounting();
    void OnConfigurationObjects();
    void OnObjectConfiguration();
    // The selected configuration's objects: the objects view of that one configuration.
    void OnConfigurationViewActivitiesByObjects();
    // Bar sessions; the first two take back what the planner changed.
    void OnOrderActivityDetails();
    void OnPlannedActivityDetails();
    void OnPlannedActivityStartDetails();
    void OnPlannedActivityOrderDetails();
    // After a bar session: a selected bar of no length loses its highlight.
    void ApplyDetailsSelectionRule();

    // ---- shared state (the board view's own state) ---------------------------------------
    CSchedBoardCtrl m_board;
    QString m_strSnapStart;
    int m_bMoveHandled = 0;
    int m_nToolTipBar = -1;
    CBoardToolTip m_toolTip;
    QPoint m_ptToolTip{0, 0};  // the pointer in view pixels when the box was placed
    QTimer m_toolTipTimer;
    int m_bToolTipDue = 0;
    QPoint m_ptLastMove{-1, -1};  // the previous move's board point
    QPoint m_ptMouseDown{0, 0};
    int m_nSelectedRow = -1;
    int m_nSelectedBar = -1;
    CDateTime m_dtTarget;
    QString m_strSavedStart;
    QString m_strSavedFinish;
    int m_nSavedRow = 0;
    int m_bStartChanged = 0;
    int m_bFinishChanged = 0;
    int m_bDragging = 0;
    int m_nDropItem = -1;
    SAllowedActions m_flags;
    int m_nSelectedStyle = 1;
    // The row of the bar the context menu was last opened on; -1 before any
    // and after a view switch. No paste takes a row from it: a keyboard Cut
    // since the menu leaves it on another item's row.
    int m_nMenuBarRow = -1;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A left press in Today with a move grid aligns the bar down to the grid
    // (start and finish together); the mouse-up, or a double-click before
    // its screen opens, puts it back unless a move of it was saved.
    void SnapBarToGrid(int bar);
    void UndoGridSnap();
    int m_nSnappedBar = -1;
    QString m_strSnapFinish;
    // A queue row's drag has put its time in the status bar: the drag's end
    // (a drop, or the drag leaving the board) takes it out again.
    bool m_bQueueDragPrompt = false;
    void EndQueueDragPrompt();

    // A placed order's or activity's bar, in one redraw: `update` the bar
    // the target row already shows of it (shown >= 0) or `add` one, then
    // lay out the row it left and the row it entered.
    template <class Update, class Add>
    void ShowPlacedBar(int shown, int targetRow, int sourceRow, Update update, Add add);
    void ConnectEvents();
    // The one answer to bars leaving the board (the board calls it for each,
    // highest first; -1 when it was emptied): every bar index the view keeps
    // is dropped when its bar went and moves down when a bar below it went.
    void ForgetRemovedBar(int bar);
    // The board's step for keys shown as stored (board_changes.cpp) answers
    // where the selection goes: renumbered past the bars that went, moved to
    // its key's new bar, or none. The view takes that answer once; the bars
    // the step takes off do not renumber or drop it on the way.
    template <class Step>
    void ShowKeysKeepingSelection(Step step);
    bool m_inKeysStep = false;
    // The highlighted bar was the selected one when the step began: it goes
    // where the selection goes.
    bool m_keysStepHighlight = false;
    // The drag of a queue row over the board.
    bool OnQueueDrag(QEvent* event);
    SActionContext ActionContext() const;
    // The record of the bar, of the view type's kind.
    SBarRecords ReadBar(int bar);
    void BuildBarMenu(QMenu& menu, int bar);
    bool BuildRowMenu(QMenu& menu);
    // Paste is offered while the main window has cut or copied, or the
    // clipboard holds a format the view type accepts.
    bool PasteAvailable(int viewType) const;
    void SetPaneItems(QMenu& menu) const;
    // Selects the bar as going to an item does: style, flags, highlight, top row.
    void SelectFoundBar(int bar, bool highlight);
    // The calendars of the visible window after a scroll to an item.
    void CatchUpVisibleCalendars();
    CDateTime ScaleDate(const QString& text) const;
    // The engineer of the bar's row.
    std::string RowEngineer(int bar) const;
    void RemoveBarKeepingSelection(int bar);
    // The drag of a bar: its start after a Ctrl+press on a bar that may
    // leave its engineer; the list under a view point, null elsewhere.
    bool BeginBarDrag(int bar);
    QWidget* QueueListAt(const QPoint& viewPoint) const;
    void SetDropItem(QWidget* list, int item);
    void EndBarDrag();

    // ---- the ERP screens of a row (skedra_view_details.cpp) ----
    // The row's record of the view type's kind, for the row sessions; false
    // when the row is not of the kind the view type shows.
    bool OpenRowDetails(int row);
    // A screen of the selected engineer row (engineer views only).
    void OpenEngineerRowSession(std::string (CErpSession::*call)(CEngineerRecord));
    void ShowToolTip();

    ISchedBoardHost& m_doc;
    ISkedraSession& m_session;
    ISkedraViewHost& m_host;
    IPlanningRoads& m_roads;
};
