#pragma once
// CSkedraView: the upper pane of the main window. It owns the planning board
// (m_board), turns the Gantt control's events into the selection, the
// context menus and the handlers of the re-planning, and keeps the state
// those handlers share: the selected row and bar, the paste target time, the
// mouse-down point and the actions the selected bar allows.
//
// The document's lists come through the board's host (m_board.m_pDoc); what
// the view asks of the main window goes through ISkedraViewHost.
#include "board/sched_board.h"
#include "board/view/board_tooltip.h"
#include "board/view/action_states.h"
#include "board/view/board_view_interface.h"
#include "board/view/skedra_view_host.h"

#include <QPoint>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <initializer_list>
#include <string>

class QMenu;
class CMoveProgress;  // the progress window of one move

// The subject of a scheduling-assistant job started from the board, by key:
// the bars renumber while the assistant runs.
struct SJobSubject {
    int viewType = 0;
    std::string order;     // the selected bar's order (job 0)
    int activity = 0;      // and its activity and assignment lines
    int assignment = 0;
    std::string engineer;  // the row's engineer (the order's in view type 0)
};

class CSkedraView : public QWidget, public IBoardView {
    Q_OBJECT

public:
    // Both hosts must outlive the view.
    CSkedraView(ISchedBoardHost& doc, ISkedraViewHost& host, QWidget* parent = nullptr);
    ~CSkedraView() override;

    // ---- IBoardView: what the main window asks ----------------------------------
    QWidget* Widget() override { return this; }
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
    void ApplyChangedRecords(int viewType) override { m_board.ApplyChangedRecords(static_cast<unsigned>(viewType)); }
    void AddChangedOrders(const COrderList& orders, int viewType) override { m_board.AddChangedOrders(orders, viewType); }
    void AddChangedActivities(const CActivityList& activities, int viewType) override
    {
        m_board.AddChangedActivities(activities, viewType);
    }
    void RecolorAllBars(int viewType) override { m_board.RecolorAllBars(viewType); }
    void ShowOrderProgress() override { m_board.ShowOrderProgress(); }
    void ShowActivityProgress() override { m_board.ShowActivityProgress(); }
    void RelayoutRows() override;
    bool IsActive() const override;
    bool HasSelectedBar() const override { return m_nSelectedBar >= 0; }
    bool GetSelectedOrderNumber(std::string& orno) override;
    bool GoToItem(const std::string& first, const std::string& second, const std::string& third) override;
    bool IsActionAllowed(unsigned code) const override;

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
    // A moved or resized bar (skedra_view_move.cpp). The contract of the
    // re-planning, on every road:
    //  - nothing changes before the ERP accepted: a refusal, a No or a
    //    failed call puts the bar back to the row, start and finish it had
    //    at OnBarMoveBegin, and nothing is written;
    //  - once the ERP accepted, the database, the document's lists and the
    //    bar follow the ERP's answer (skedra_view_replan.h), never the drag;
    //  - a failure after that point is reported to the planner and logged;
    //    it never undoes the ERP's change.
    // Without a data access (no session) a moved bar only goes back.
    void OnBarMoveBegin(int bar);          // 45
    void OnBarStartChange(int bar);        // 44
    void OnBarFinishChange(int bar);       // 48
    void OnBarMoved(int bar);              // 46
    void OnBarMoveEnd(int bar);            // 33, 34
    void RestoreMovedBar(int bar);
    void OnBarDblClick(int bar);           // 5
    void OnRowDblClick(int row);           // 17

    // ---- allowed actions and the context menus ---------------------------------------------
    void UpdateActionStates();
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
    void OnScheduleNewEngineer();
    void OnScheduleNewOrder();
    // The update after the assistant's proposal, on the GUI thread.
    void ScheduleNewEngineerJob(const SJobSubject& subject, const SAssistantProposal& proposal);
    void ScheduleNewOrderJob(const SJobSubject& subject, const SAssistantProposal& proposal);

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

    // ---- shared state (Part of the board view's shape) ---------------------------------------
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
    SActionFlags m_flags;
    int m_nSelectedStyle = 1;
    int m_nMenuBarRow = 0;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // ---- the roads of a moved bar and their shared steps (skedra_view_move.cpp) ----
    void MoveOrderBar(int bar, CMoveProgress& progress);
    void MoveActivityBar(int bar, CMoveProgress& progress);
    void MovePlannedActivityBar(int bar, CMoveProgress& progress);
    void RefuseMove(int bar, int messageId);
    // The time-window line (if any) above the question; false (bar put back)
    // unless the planner answered Yes.
    bool ConfirmMove(int bar, int window, int questionId);
    bool ConfirmOverlap(int bar);
    // False (with "Order not saved." and the bar put back) unless the
    // returned value is in the call's success set.
    bool RescheduleAccepted(int bar, const std::string& returnValue, std::initializer_list<long> successSet);
    void MoveSaved(int bar, bool withBlocks);
    // A left press in Today with a move grid aligns the bar down to the grid
    // (start and finish together); the mouse-up puts it back unless a move
    // of it was saved.
    void SnapBarToGrid(int bar);
    int m_nSnappedBar = -1;
    QString m_strSnapFinish;

    void ConnectEvents();
    SActionContext ActionContext() const;
    // The record of the bar, of the view type's kind.
    SBarRecords ReadBar(int bar);
    void BuildBarMenu(QMenu& menu, int bar);
    bool BuildRowMenu(QMenu& menu);
    // Paste is offered while the main window has cut or copied, or the
    // clipboard holds the view type's format.
    bool PasteAvailable(const char* format, const char* otherFormat = nullptr) const;
    void SetPaneItems(QMenu& menu) const;
    // Selects the bar as going to an item does: style, flags, highlight, top row.
    void SelectFoundBar(int bar, bool highlight);
    // The calendars of the visible window after a scroll to an item.
    void CatchUpVisibleCalendars();
    CDateTime ScaleDate(const QString& text) const;
    // The job's bar in the row of its engineer; -1 when it has gone.
    int FindSubjectBar(const SJobSubject& subject);
    void ShowToolTip();

    ISchedBoardHost& m_doc;
    ISkedraViewHost& m_host;
};
