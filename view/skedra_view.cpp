// The board view: the control's events, the selection they make, and the
// small members the main window and the other handlers share.
#include "view/skedra_view.h"

#include "board/board_values.h"
#include "commands/planning_menu.h"
#include "records/view_type.h"
#include "res/command_ids.h"

#include <QContextMenuEvent>
#include <QVBoxLayout>

using namespace board;

CSkedraView::CSkedraView(ISchedBoardHost& doc, ISkedraSession& session, ISkedraViewHost& host, IPlanningRoads& roads,
                         QWidget* parent)
    : QWidget(parent), m_board(this), m_dtTarget(0.0, EDateStatus::Valid), m_doc(doc), m_session(session), m_host(host),
      m_roads(roads)
{
    setObjectName("boardView");
    m_board.setObjectName("board");
    m_board.m_pDoc = &m_doc;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(&m_board);
    m_toolTip.SetOwner(this);
    // Once per bar the pointer comes to: a box rebuilt at every tick would
    // read the database again and again for a record missing joined fields.
    m_toolTipTimer.setSingleShot(true);
    m_toolTipTimer.setInterval(500);
    connect(&m_toolTipTimer, &QTimer::timeout, this, &CSkedraView::OnToolTipTimer);
    // The tooltips and the queue rows dragged onto the board
    // (skedra_view_drop.cpp) are seen on the viewport.
    m_board.viewport()->setAcceptDrops(true);
    m_board.viewport()->installEventFilter(this);
    m_board.SetBarRemovedListener([this](int bar) { ForgetRemovedBar(bar); });
    ConnectEvents();
}

CSkedraView::~CSkedraView()
{
    EndBarDrag();
    m_board.SetBarRemovedListener(nullptr);
    // The control outlives this body: its teardown must not reach the filter
    // (it still sends a leave, and the tooltip box has gone by then).
    m_board.viewport()->removeEventFilter(this);
}

bool CSkedraView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_board.viewport()) {
        // The pointer leaving the board takes the tooltip box with it.
        if (event->type() == QEvent::Leave) HideToolTip();
        if (OnQueueDrag(event)) return true;
    }
    return QWidget::eventFilter(watched, event);
}

void CSkedraView::ConnectEvents()
{
    CSchedBoardCtrl* b = &m_board;
    connect(b, &CGanttControl::barClicked, this, [this](int bar, int) { OnBarClick(bar); });
    connect(b, &CGanttControl::rowClicked, this, [this](int row, int, int) { OnRowClick(row); });
    connect(b, &CGanttControl::timeClicked, this, [this](const QString&, int, int button) {
        if (button == 1)
            OnTimeClickEx();
        else
            OnTimeClick();
    });
    connect(b, &CGanttControl::scaleLabelCountChanged, this, &CSkedraView::OnScaleCountChange);
    connect(b, &CGanttControl::timescaleMoved, this, &CSkedraView::OnTimescaleMoved);
    connect(b, &CGanttControl::mouseDown, this, &CSkedraView::OnBoardMouseDown);
    connect(b, &CGanttControl::mouseMove, this, &CSkedraView::OnBoardMouseMove);
    connect(b, &CGanttControl::mouseUp, this, &CSkedraView::OnBoardMouseUp);
    connect(b, &CGanttControl::mouseMove, this,
            [this](int, int, int x, int y) { OnMouseMove(m_board.mapTo(this, QPoint(x, y))); });
    connect(b, &CGanttControl::mouseUp, this, [this](int button, int, int x, int y) {
        if (button == 1) OnLButtonUp(m_board.mapTo(this, QPoint(x, y)));
    });
    connect(b, &CGanttControl::barMoveBegin, this, [this](int bar, int, int) { OnBarMoveBegin(bar); });
    connect(b, &CGanttControl::barStartChanged, this, [this](int bar, const QString&) { OnBarStartChange(bar); });
    connect(b, &CGanttControl::barFinishChanged, this, [this](int bar, const QString&) { OnBarFinishChange(bar); });
    connect(b, &CGanttControl::barMoved, this, &CSkedraView::OnBarMoved);
    connect(b, &CGanttControl::barMoveEnded, this, [this](int bar, bool) { OnBarMoveEnd(bar); });
    connect(b, &CGanttControl::barDoubleClicked, this, &CSkedraView::OnBarDblClick);
    connect(b, &CGanttControl::rowDoubleClicked, this, [this](int row, int) { OnRowDblClick(row); });
}

// ---- view loads ---------------------------------------------------------------------------

void CSkedraView::SetupColumns(int viewType)
{
    switch (viewType) {
    case kOrdersByConfiguration: SetupOrdersByConfiguration(); break;
    case kActivitiesByEngineer:
    case kActivitiesByOrder: SetupActivitiesByEngineer(); break;
    case kActivitiesByObjects: SetupActivitiesByObjects(); break;
    case kPlannedActivitiesByConfiguration: SetupPlannedActivitiesByConfiguration(); break;
    case kPlannedActivitiesByObjects: SetupPlannedActivitiesByObjects(); break;
    default: SetupOrdersByEngineer(); break;
    }
}

void CSkedraView::Fill(int viewType)
{
    switch (viewType) {
    case kOrdersByConfiguration: FillOrdersByConfiguration(); break;
    case kActivitiesByEngineer:
    case kActivitiesByOrder: FillActivitiesByEngineer(); break;
    case kActivitiesByObjects: FillActivitiesByObjects(); break;
    case kPlannedActivitiesByConfiguration: FillPlannedActivitiesByConfiguration(); break;
    case kPlannedActivitiesByObjects: FillPlannedActivitiesByObjects(); break;
    default: FillOrdersByEngineer(); break;
    }
}

void CSkedraView::ForgetRemovedBar(int bar)
{
    const auto follow = [bar](int& kept) {
        if (kept < 0) return;
        if (bar == CSchedBoardCtrl::kAllBarsRemoved || kept == bar)
            kept = -1;
        else if (kept > bar)
            --kept;
    };
    const int selected = m_nSelectedBar;
    // Inside the board's step for keys shown as stored, the step answers for
    // the selection (ShowKeysKeepingSelection).
    if (!m_inKeysStep) follow(m_nSelectedBar);
    if (!(m_inKeysStep && m_keysStepHighlight)) follow(m_board.m_nSelectedBar);
    if (selected >= 0 && m_nSelectedBar < 0) {
        m_flags = SAllowedActions{};
        m_host.SelectionChanged();
    }
    follow(m_nSnappedBar);
    const int hovered = m_nToolTipBar;
    follow(m_nToolTipBar);
    if (hovered >= 0 && m_nToolTipBar < 0) HideToolTip();
    // The overlapped items of the last menu name their bars by index.
    m_board.ClearMenuBars();
}

void CSkedraView::ResetSelection()
{
    m_nSelectedRow = -1;
    m_nSelectedBar = -1;
    m_board.m_nSelectedBar = -1;
    // The rows and bars of another view: no index of the last menu holds.
    m_nMenuBarRow = -1;
    m_board.ClearMenuBars();
    EndBarDrag();
    m_flags = SAllowedActions{};
    m_host.SelectionChanged();
}

CDateTime CSkedraView::ScaleDate(const QString& text) const { return ParseDateText(text); }

CDateTime CSkedraView::GetScaleStart() { return ScaleDate(m_board.GetScaleStart(0)); }

bool CSkedraView::IsActive() const { return hasFocus() || m_board.hasFocus(); }

bool CSkedraView::GetSelectedOrderNumber(std::string& orno)
{
    if (m_nSelectedBar < 0) return false;
    const int v = m_doc.ViewType();
    if (IsOrderView(v)) {
        orno = ReadBar(m_nSelectedBar).order.orno;
    } else if (IsPlannedActivityView(v)) {
        // The bar carries the planned activity's key; its order is in the
        // document's list.
        CPlannedActivityRecord planned = ReadBar(m_nSelectedBar).planned;
        orno = m_doc.PlannedActivities().Find(planned) ? planned.orno : std::string();
    } else {
        orno = ReadBar(m_nSelectedBar).activity.orno;
    }
    return !orno.empty();
}

// ---- reading bars back ----------------------------------------------------------------------

SBarRecords CSkedraView::ReadBar(int bar)
{
    SBarRecords r;
    const int v = m_doc.ViewType();
    if (bar < 0) return r;
    if (IsOrderView(v))
        m_board.GetOrderBar(bar, &r.order);
    else if (IsActivityView(v))
        m_board.GetActivityBar(bar, &r.activity);
    else if (IsPlannedActivityView(v))
        m_board.GetPlannedActivityBar(bar, &r.planned);
    return r;
}

SActionContext CSkedraView::ActionContext() const
{
    return {.viewType = m_doc.ViewType(),
            .erpVersion = m_session.ErpVersion(),
            .planningMethod = m_session.PlanningMethod(),
            .plannedProgress = m_doc.PlannedProgress()};
}

// ---- selection events ------------------------------------------------------------------------

void CSkedraView::OnBarClick(int bar)
{
    m_nSelectedBar = bar;
    m_dtTarget = m_doc.Now();
    m_nSelectedRow = m_board.GetBarRow(bar);
    const int style = m_board.GetBarStyle(bar);
    UpdateActionStates();
    // A bar of no length (or one whose record is gone) is selected without
    // moving the highlight.
    if (GetSelectedItemSpan() == 0.0) return;
    m_board.SelectBar(m_nSelectedStyle, style);
    m_nSelectedStyle = style;
    m_board.m_nSelectedBar = m_nSelectedBar;
}

void CSkedraView::OnRowClick(int row)
{
    m_nSelectedRow = row;
    m_dtTarget = m_doc.Now();
    m_host.SelectionChanged();
}

void CSkedraView::OnTimeClick()
{
    m_nSelectedRow = m_board.RowFromPoint(m_ptMouseDown.x(), m_ptMouseDown.y());
    m_dtTarget = ScaleDate(m_board.DateFromPoint(m_ptMouseDown.x(), m_ptMouseDown.y()));
    m_host.SelectionChanged();
}

void CSkedraView::OnTimeClickEx()
{
    OnTimeClick();
    m_flags.cut = false;
}

void CSkedraView::OnScaleCountChange(int scale, int count)
{
    // A crowded scale row shows fewer labels.
    if (count > 20) m_board.SetScaleSpacing(scale, 1800 / count);
}

void CSkedraView::OnBoardMouseDown(int button, int shift, int x, int y)
{
    CSessionBusy busy(m_session);
    // The box would cover the bar just pressed, and the menu of a right press.
    HideToolTip();
    m_ptMouseDown = QPoint(x, y);
    ResetActionFlags(button, shift, x, y);
    int bar = -1;
    const int hit = m_board.HitTest(x, y, &bar);
    m_nSnappedBar = -1;
    if (hit > 0) {
        m_nSelectedBar = bar;
        // Only a left press may start a move; a modifier starts a drag out.
        if (button == 1 && shift == 0) SnapBarToGrid(bar);
        if (button == 1 && shift != 0) BeginBarDrag(bar);
    } else if (x >= m_board.ChartLeft()) {
        // Empty board space drops the bar; the row table keeps it, so that a
        // row click after a bar click still acts on both.
        m_nSelectedBar = -1;
    }
    m_host.SelectionChanged();
}

void CSkedraView::ResetActionFlags(int button, int shift, int, int)
{
    if (shift == 0 || button != 1) return;
    const bool activitiesByOrder = m_flags.activitiesByOrder;
    m_flags = SAllowedActions{};
    m_flags.activitiesByOrder = activitiesByOrder;
}

// ---- small members ------------------------------------------------------------------------------

int CSkedraView::GetGridMinutes() const
{
    switch (m_doc.CurrentSettings().grid) {
    case 1: return 5;
    case 2: return 10;
    case 3: return 15;
    case 4: return 20;
    case 5: return 30;
    default: return 1;
    }
}

double CSkedraView::GetSelectedItemSpan()
{
    if (m_nSelectedBar < 0) return 0.0;
    const int v = m_doc.ViewType();
    const bool planned = m_doc.PlannedProgress();
    auto span = [](const CDateTime& start, const CDateTime& finish) { return finish.Value() - start.Value(); };
    const SBarRecords r = ReadBar(m_nSelectedBar);
    switch (v) {
    case kOrdersByEngineer:
        if (r.order.astm.IsValid() && r.order.aftm.IsValid() && !planned) return span(r.order.astm, r.order.aftm);
        return span(r.order.pstm, r.order.pftm);
    case kOrdersByConfiguration: return span(r.order.pstm, r.order.pftm);
    case kActivitiesByEngineer:
    case kActivitiesByOrder:
        if (r.activity.asgAstm.IsValid() && r.activity.asgAftm.IsValid() && !planned)
            return span(r.activity.asgAstm, r.activity.asgAftm);
        return span(r.activity.asgPstm, r.activity.asgPftm);
    case kActivitiesByObjects: return span(r.activity.pstm, r.activity.pftm);
    case kPlannedActivitiesByConfiguration:
    case kPlannedActivitiesByObjects: return r.planned.adur;
    default: return 0.0;
    }
}

void CSkedraView::OnStopFlashing()
{
    if (m_nSelectedBar >= 0) m_board.StopFlashing(m_nSelectedBar);
}

void CSkedraView::OnOrderProgress() { RunPlanningCommand(m_host.PlanningAction(ID_OPTIONS_ORDER_PROGRESS)); }

void CSkedraView::OnViewPlannedProgress() { m_host.RunFrameCommand(ID_VIEW_PLANNED_PROGRESS); }

void CSkedraView::RelayoutRows()
{
    // Each row's tracks from its bars in order of start; a row of one bar
    // gets the full height back.
    m_board.SetRedraw(false);
    for (int row = 0; row < m_board.GetRowCount(); ++row) m_board.RelayoutRow(row, row);
    m_board.SetRedraw(true);
}

void CSkedraView::contextMenuEvent(QContextMenuEvent* event)
{
    event->accept();
    HideToolTip();
    OnContextMenu(event->globalPos());
}
