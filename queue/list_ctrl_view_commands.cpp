// The queue's selection and command state, its context menu, the commands it
// forwards to the main window, and moving a row inside the list.
#include "queue/list_ctrl_view.h"

#include "queue/queue_ids.h"
#include "queue/queue_list_ctrl.h"
#include "records/convert.h"
#include "records/string_table.h"
#include "res/board_view_ids.h"

#include <QMenu>
#include <QSignalBlocker>
#include <QTreeWidget>

namespace {

struct MenuItem {
    int id;  // 0 separator, -1 opens the Start popup, -2 closes it
    const char* text;
};

// The Order Activity menu.
constexpr MenuItem kOrderActivityMenu[] = {
    {ID_Q_DETAILS, "&Details"},
    {-1, "Start"},
    {ID_Q_START_ORDER_DETAILS, "Order &Details"},
    {ID_Q_START_ORDER_ACTIVITIES, "Activities/Other Activities"},
    {0, nullptr},
    {ID_Q_MATERIAL_LINES, "&Material Requirement Lines"},
    {ID_Q_LABOR_LINES, "&Labor Requirement Lines"},
    {ID_Q_OTHER_LINES, "O&ther Requirement Lines"},
    {ID_Q_HOURS_ACCOUNTING, "Hours &Accounting"},
    {-2, nullptr},
    {ID_Q_ENGINEERS, "&Engineers"},
    {0, nullptr},
    {ID_Q_CUT, "Cu&t\tCTRL+X"},
    {ID_Q_COPY, "&Copy\tCTRL+C"},
    {ID_Q_PASTE, "&Paste\tCTRL+V"},
    {0, nullptr},
    {ID_Q_INTERRUPT, "&Interrupt\tCTRL+I"},
    {ID_Q_REMOVE_INTERRUPTION, "&Remove Interruption\tCTRL+R"},
    {ID_Q_APPOINTMENT, "&Appointment\tCTRL+A"},
    {ID_Q_REMOVE_APPOINTMENT, "R&emove Appointment\tCTRL+E"},
    {0, nullptr},
    {ID_Q_UNASSIGN, "Unassi&gn\tCTRL+G"},
    {ID_Q_RELEASE, "Re&lease\tCTRL+L"},
    {0, nullptr},
    {ID_Q_ORDER_PROGRESS, "Order &Progress"},
    {ID_Q_STOP_FLASHING, "Stop Flashing"},
    {ID_Q_REFRESH, "Refresh"},
    {ID_Q_ACTIVITIES_BY_ORDER, "Activities by &Order\tCTRL+O"},
    {0, nullptr},
    {ID_Q_SHOW_GANTT, "Show Gantt"},
    {ID_Q_SHOW_QUEUE, "Show Unassigned Queue"},
    {0, nullptr},
    {ID_Q_SCHEDULE_NEW_ENGINEER, "Schedule New Engineer"},
};

constexpr int kMaxFilterItems = ID_Q_FILTER_LAST - ID_Q_FILTER_FIRST + 1;

QAction* FindAction(QMenu& menu, int id)
{
    for (QAction* action : menu.actions()) {
        if (action->data().toInt() == id && !action->menu()) return action;
        if (action->menu())
            if (QAction* inner = FindAction(*action->menu(), id)) return inner;
    }
    return nullptr;
}

void Enable(QMenu& menu, int id, bool on)
{
    if (QAction* action = FindAction(menu, id)) action->setEnabled(on);
}

} // namespace

// ---- selection ----------------------------------------------------------------------------

bool CListCtrlView::IsActive() const { return m_list->hasFocus() || hasFocus(); }

int CListCtrlView::FirstSelectedRow() const
{
    for (int row = 0; row < GetItemCount(); ++row)
        if (m_list->topLevelItem(row)->isSelected()) return row;
    return -1;
}

bool CListCtrlView::HasSelectedRow() const { return FirstSelectedRow() >= 0; }

bool CListCtrlView::GetSelectedOrderNumber(std::string& orno)
{
    const int row = FirstSelectedRow();
    if (row < 0) return false;
    orno = GetItemText(row, 2);
    return !orno.empty();
}

void CListCtrlView::ClearCommandFlags() { m_commandFlags.fill(0); }

void CListCtrlView::UpdateSelection()
{
    CQueueBusy busy(&m_host);
    const int row = FirstSelectedRow();
    for (int flag : {kFlagCut, kFlagPaste, kFlagRemoveInterruption, kFlagAppointment, kFlagRemoveAppointment,
                     kFlagActivitiesByOrder})
        m_commandFlags[flag] = 0;
    if (row < 0) {
        m_commandFlags.fill(0);
        m_nSelectedRow = -1;
        return;
    }
    const int viewType = m_host.ViewType();
    const bool anyAppointment = m_host.ErpVersion() == 6;
    if (viewType == 0) {
        m_nSelectedRow = row;
        m_commandFlags[kFlagCut] = 1;
        m_selectedOrder = COrderRecord();
        m_selectedOrder.orno = GetItemText(row, 2);
        m_host.QueueOrders().Find(m_selectedOrder);
        const COrderRecord& o = m_selectedOrder;
        m_commandFlags[kFlagCopy] = 0;
        m_commandFlags[kFlagActivitiesByOrder] = 1;
        m_commandFlags[kFlagRelease] = o.osta == 5 || o.osta == 10 ? 1 : 0;
        if (o.osta == 15) m_commandFlags[kFlagRemoveInterruption] = o.ityn != 0 ? 1 : 0;
        if (o.osta <= 15 && (m_host.PlanningMethod() == 10 || anyAppointment)) {
            if (o.appo != 0)
                m_commandFlags[kFlagRemoveAppointment] = 1;
            else
                m_commandFlags[kFlagAppointment] = 1;
        }
        if (o.osta > 15) m_commandFlags[kFlagCut] = 0;
        m_commandFlags[kFlagPaste] = m_host.ClipboardOffers("VRQ 2.1 OBE") ? 1 : 0;
    } else if (viewType == 2 || viewType == 6) {
        m_nSelectedRow = row;
        m_commandFlags[kFlagCut] = 1;
        m_selectedActivity = CActivityRecord();
        m_selectedActivity.orno = GetItemText(row, 2);
        m_selectedActivity.acln = StrToInt(GetItemText(row, 3));
        m_host.QueueActivities().Find(m_selectedActivity);
        const CActivityRecord& a = m_selectedActivity;
        m_commandFlags[kFlagRelease] = 0;
        m_commandFlags[kFlagRemoveInterruption] = 0;
        m_commandFlags[kFlagActivitiesByOrder] = viewType == 2 ? 1 : 0;
        if (a.asta <= 15 && (m_host.PlanningMethod() == 5 || anyAppointment)) {
            if (a.appo != 0)
                m_commandFlags[kFlagRemoveAppointment] = 1;
            else
                m_commandFlags[kFlagAppointment] = 1;
        }
        if (a.asta > 15) {
            m_commandFlags[kFlagCut] = 0;
            m_commandFlags[kFlagCopy] = 0;
        }
        m_commandFlags[kFlagPaste] =
            m_host.ClipboardOffers("VRQ 2.1 ABE") || m_host.ClipboardOffers("VRQ 2.1 ABOR") ? 1 : 0;
    }
}

bool CListCtrlView::IsCommandEnabled(int id) const
{
    switch (id) {
    case ID_Q_CUT: return m_commandFlags[kFlagCut] != 0;
    case ID_Q_COPY: return m_commandFlags[kFlagCopy] != 0;
    case ID_Q_PASTE: return m_commandFlags[kFlagPaste] != 0;
    case ID_Q_RELEASE: return m_commandFlags[kFlagRelease] != 0;
    case ID_Q_APPOINTMENT: return m_commandFlags[kFlagAppointment] != 0;
    case ID_Q_REMOVE_APPOINTMENT: return m_commandFlags[kFlagRemoveAppointment] != 0;
    case ID_Q_REMOVE_INTERRUPTION: return m_commandFlags[kFlagRemoveInterruption] != 0;
    case ID_Q_ACTIVITIES_BY_ORDER: return m_commandFlags[kFlagActivitiesByOrder] != 0;
    case ID_Q_INTERRUPT:
    case ID_Q_UNASSIGN: return false;
    default: return true;
    }
}

// ---- context menu -------------------------------------------------------------------------

void CListCtrlView::AppendFilterItems(QMenu& menu)
{
    const std::vector<std::string> names = m_host.FilterNames();
    const int current = m_host.CurrentFilter();
    const bool applied = current >= 0;
    auto add = [&menu](int id, const QString& text) {
        QAction* action = menu.addAction(text);
        action->setData(id);
        return action;
    };
    add(ID_Q_FILTER_NEW, "New");
    add(ID_Q_FILTER_EDIT, "Edit")->setEnabled(!names.empty());
    add(ID_Q_FILTER_REMOVE, "Remove")->setEnabled(!names.empty());
    add(ID_Q_FILTER_UNDO, "Undo Filter")->setEnabled(applied);
    if (!names.empty()) menu.addSeparator();
    for (int i = 0; i < static_cast<int>(names.size()); ++i) {
        if (i == kMaxFilterItems) {
            add(ID_Q_FILTER_MORE, "&More...");
            break;
        }
        QAction* item = add(ID_Q_FILTER_FIRST + i, QString("&%1 %2").arg(i + 1).arg(QString::fromStdString(names[i])));
        item->setCheckable(true);
        item->setChecked(i == current);
    }
}

void CListCtrlView::BuildContextMenu(QMenu& menu)
{
    CQueueBusy busy(&m_host);
    UpdateSelection();
    if (m_nSelectedRow < 0) {
        AppendFilterItems(menu);
        return;
    }
    std::vector<QMenu*> stack{&menu};
    QAction* refresh = nullptr;
    for (const MenuItem& item : kOrderActivityMenu) {
        if (item.id == 0) {
            stack.back()->addSeparator();
        } else if (item.id == -1) {
            stack.push_back(stack.back()->addMenu(item.text));
        } else if (item.id == -2) {
            stack.pop_back();
        } else {
            QAction* action = stack.back()->addAction(item.text);
            action->setData(item.id);
            if (item.id == ID_Q_REFRESH) refresh = action;
        }
    }
    const int viewType = m_host.ViewType();
    for (int id : {ID_Q_CUT, ID_Q_COPY, ID_Q_PASTE, ID_Q_APPOINTMENT, ID_Q_REMOVE_APPOINTMENT, ID_Q_ACTIVITIES_BY_ORDER,
                   ID_Q_RELEASE})
        Enable(menu, id, IsCommandEnabled(id));
    Enable(menu, ID_Q_REMOVE_INTERRUPTION, viewType == 0 && m_commandFlags[kFlagRemoveInterruption] != 0);
    Enable(menu, ID_Q_INTERRUPT, false);
    Enable(menu, ID_Q_UNASSIGN, false);
    Enable(menu, ID_Q_STOP_FLASHING, false);

    // Items whose action the main window's dispatcher cannot run yet are
    // offered grayed rather than doing nothing.
    const unsigned details = viewType == kOrdersByEngineer ? kActionOrderDetails : kActionActivityDetails;
    const std::pair<int, unsigned> actions[] = {
        {ID_Q_CUT, kActionCut},
        {ID_Q_COPY, kActionCopy},
        {ID_Q_PASTE, kActionPaste},
        {ID_Q_INTERRUPT, kActionInterrupt},
        {ID_Q_REMOVE_INTERRUPTION, kActionRemoveInterruption},
        {ID_Q_APPOINTMENT, kActionAppointment},
        {ID_Q_REMOVE_APPOINTMENT, kActionRemoveAppointment},
        {ID_Q_UNASSIGN, kActionUnassign},
        {ID_Q_RELEASE, kActionRelease},
        {ID_Q_START_ORDER_ACTIVITIES, kActionServiceOrderActivities},
        {ID_Q_START_ORDER_DETAILS, kActionOrderDetails},
        {ID_Q_ENGINEERS, kActionOrderEngineers},
        {ID_Q_MATERIAL_LINES, kActionMaterialLines},
        {ID_Q_LABOR_LINES, kActionLaborLines},
        {ID_Q_OTHER_LINES, kActionOtherLines},
        {ID_Q_ORDER_PROGRESS, kActionOrderProgress},
        {ID_Q_DETAILS, details},
    };
    for (auto [id, code] : actions)
        if (!m_host.ActionBuilt(code)) Enable(menu, id, false);
    // Hours Accounting and Schedule New Engineer have no handler here.
    Enable(menu, ID_Q_HOURS_ACCOUNTING, false);
    Enable(menu, ID_Q_SCHEDULE_NEW_ENGINEER, false);

    auto* filters = new QMenu(QString::fromStdString(strings::Load(IDS_Q_FILTER)), &menu);
    AppendFilterItems(*filters);
    menu.insertMenu(refresh, filters);

    if (viewType >= 3 && viewType <= 5)
        for (int id : {ID_Q_SHOW_GANTT, ID_Q_SHOW_QUEUE, ID_Q_SCHEDULE_NEW_ENGINEER}) Enable(menu, id, false);
    const bool board = m_host.BoardShown(), queue = m_host.QueueShown();
    if (QAction* gantt = FindAction(menu, ID_Q_SHOW_GANTT)) {
        gantt->setCheckable(true);
        gantt->setChecked(board);
        gantt->setEnabled(queue);
    }
    if (QAction* shown = FindAction(menu, ID_Q_SHOW_QUEUE)) {
        shown->setCheckable(true);
        shown->setChecked(queue);
        shown->setEnabled(board);
    }
}

void CListCtrlView::OnContextMenu(const QPoint& globalPos)
{
    QMenu menu(this);
    BuildContextMenu(menu);
    QAction* chosen = menu.exec(globalPos);
    if (chosen && chosen->data().isValid()) OnCommand(chosen->data().toInt());
}

// ---- commands -------------------------------------------------------------------------------

void CListCtrlView::OnCommand(int id)
{
    switch (id) {
    case ID_Q_CUT: OnActionsCut(); break;
    case ID_Q_COPY: OnActionsCopy(); break;
    case ID_Q_PASTE: OnActionsPaste(); break;
    case ID_Q_INTERRUPT: OnActionsInterrupt(); break;
    case ID_Q_REMOVE_INTERRUPTION: OnActionsRemoveInterruption(); break;
    case ID_Q_APPOINTMENT: OnActionsAppointment(); break;
    case ID_Q_REMOVE_APPOINTMENT: OnActionsRemoveAppointment(); break;
    case ID_Q_UNASSIGN: OnActionsUnassign(); break;
    case ID_Q_RELEASE: OnActionsRelease(); break;
    case ID_Q_TRANSFER: OnActionsTransfer(); break;
    case ID_Q_START_ORDER_ACTIVITIES: OnStartServiceOrderActivities(); break;
    case ID_Q_START_ACTIVITY_DETAILS: OnStartActivityDetails(); break;
    case ID_Q_START_ORDER_DETAILS: OnStartOrderDetails(); break;
    case ID_Q_START_SERVICE_ORDERS: m_host.DoAction(130); break;
    case ID_Q_ENGINEERS: m_host.DoAction(150); break;
    case ID_Q_MATERIAL_LINES: m_host.DoAction(160); break;
    case ID_Q_LABOR_LINES: m_host.DoAction(170); break;
    case ID_Q_OTHER_LINES: m_host.DoAction(180); break;
    case ID_Q_DETAILS: OnOrderActivityDetails(); break;
    case ID_Q_ORDER_PROGRESS: OnOptionsOrderProgress(); break;
    case ID_Q_REFRESH: OnOrderActivityRefresh(); break;
    case ID_Q_ACTIVITIES_BY_ORDER: OnActivitiesByOrder(); break;
    case ID_Q_SHOW_GANTT: m_host.RunFrameCommand(ID_FRAME_SHOW_GANTT); break;
    case ID_Q_SHOW_QUEUE: m_host.RunFrameCommand(ID_FRAME_SHOW_QUEUE); break;
    case ID_Q_FILTER_NEW: OnFilterNew(); break;
    case ID_Q_FILTER_EDIT: OnFilterEdit(); break;
    case ID_Q_FILTER_REMOVE: OnFilterRemove(); break;
    case ID_Q_FILTER_UNDO: OnFilterUndo(); break;
    case ID_Q_FILTER_MORE: OnFilterMore(); break;
    default:
        if (id >= ID_Q_FILTER_FIRST && id <= ID_Q_FILTER_LAST) OnCascadingFilter(static_cast<unsigned>(id));
        // Hours Accounting, Stop Flashing and Schedule New Engineer belong
        // to the board view and the scheduling jobs.
        break;
    }
}

void CListCtrlView::OnOrderActivityDetails()
{
    CQueueBusy busy(&m_host);
    const int viewType = m_host.ViewType();
    if (viewType == 0)
        m_host.DoAction(140);
    else if (viewType == 2 || viewType == 6)
        m_host.DoAction(120);
}

void CListCtrlView::OnDblclkList() { OnOrderActivityDetails(); }

void CListCtrlView::OnOptionsOrderProgress()
{
    CQueueBusy busy(&m_host);
    m_host.DoAction(190);
}

void CListCtrlView::OnOrderActivityRefresh()
{
    m_bRefreshQueueOnly = 1;
    m_host.RunFrameCommand(ID_FRAME_RELOAD_ALL_DATA);
}

void CListCtrlView::OnActivitiesByOrder() { m_host.ActivitiesByOrder(); }

// ---- moving a row inside the list ----------------------------------------------------------------

void CListCtrlView::MoveDraggedRow(int dragRow, int dropRow)
{
    QTreeWidgetItem* dragged = Row(dragRow);
    if (!dragged) return;
    const int count = GetItemCount();
    if (dropRow >= count) dropRow = -1;
    // The copy carries every column: texts, images, sort keys and the flash code.
    QTreeWidgetItem* copy = dragged->clone();
    {
        QSignalBlocker block(m_list);
        m_list->insertTopLevelItem(dropRow < 0 ? count : dropRow, copy);
        const int from = dragRow + (dropRow != -1 && dropRow <= dragRow ? 1 : 0);
        delete m_list->takeTopLevelItem(from);
        m_list->clearSelection();
        copy->setSelected(true);
        m_list->setCurrentItem(copy, 0, QItemSelectionModel::NoUpdate);
    }
    UpdateSelection();
}
