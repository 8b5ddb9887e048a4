// The queue's selection and command state, its context menu, the commands it
// forwards to the main window, and moving a row inside the list.
#include "queue/list_ctrl_view.h"

#include "commands/allowed_actions.h"
#include "commands/paste_routing.h"
#include "queue/queue_ids.h"
#include "queue/queue_list_ctrl.h"
#include "records/convert.h"
#include "records/string_table.h"
#include "commands/action_codes.h"
#include "records/view_type.h"
#include "res/context_menus.h"
#include "res/menu_table.h"

#include <QMenu>
#include <QItemSelectionModel>

#include <string>
#include <string_view>

namespace {

constexpr int kMaxFilterItems = ID_FILTER_LAST - ID_FILTER_FIRST + 1;

void Enable(QMenu& menu, int id, bool on)
{
    if (QAction* action = FindMenuCommand(menu, id)) action->setEnabled(on);
}

} // namespace

// ---- selection ----------------------------------------------------------------------------

bool CListCtrlView::IsActive() const { return m_list->hasFocus() || hasFocus(); }

int CListCtrlView::FirstSelectedRow() const
{
    int first = -1;
    for (const QItemSelectionRange& range : m_list->selectionModel()->selection())
        if (range.isValid() && (first < 0 || range.top() < first)) first = range.top();
    return first;
}

bool CListCtrlView::HasSelectedRow() const { return FirstSelectedRow() >= 0; }

int CListCtrlView::GetFirstSelectedRow() const { return FirstSelectedRow(); }

void CListCtrlView::SelectRow(int row) { m_list->SelectRow(row); }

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
    const SActionContext context{m_host.ViewType(), m_host.ErpVersion(), m_host.PlanningMethod()};
    SAllowedActions allowed;
    if (context.viewType == kOrdersByEngineer) {
        m_nSelectedRow = row;
        m_selectedOrder = COrderRecord();
        m_selectedOrder.orno = GetItemText(row, 2);
        m_host.QueueOrders().Find(m_selectedOrder);
        allowed = QueueOrderActions(m_selectedOrder, context);
    } else if (IsActivityQueueView(context.viewType)) {
        m_nSelectedRow = row;
        m_selectedActivity = CActivityRecord();
        m_selectedActivity.orno = GetItemText(row, 2);
        m_selectedActivity.acln = StrToInt(GetItemText(row, 3));
        m_host.QueueActivities().Find(m_selectedActivity);
        allowed = QueueActivityActions(m_selectedActivity, context);
    } else {
        return;
    }
    m_commandFlags[kFlagPaste] = IsPasteAvailable(
        context.viewType, [this](std::string_view format) { return m_host.ClipboardOffers(std::string(format)); });
    m_commandFlags[kFlagCut] = allowed.cut ? 1 : 0;
    m_commandFlags[kFlagCopy] = allowed.copy ? 1 : 0;
    m_commandFlags[kFlagRelease] = allowed.release ? 1 : 0;
    m_commandFlags[kFlagRemoveInterruption] = allowed.removeInterruption ? 1 : 0;
    m_commandFlags[kFlagAppointment] = allowed.appointment ? 1 : 0;
    m_commandFlags[kFlagRemoveAppointment] = allowed.removeAppointment ? 1 : 0;
    m_commandFlags[kFlagActivitiesByOrder] = allowed.activitiesByOrder ? 1 : 0;
}

bool CListCtrlView::IsCommandEnabled(int id) const
{
    switch (id) {
    case ID_ACTIONS_CUT: return m_commandFlags[kFlagCut] != 0;
    case ID_ACTIONS_COPY: return m_commandFlags[kFlagCopy] != 0;
    case ID_ACTIONS_PASTE: return m_commandFlags[kFlagPaste] != 0;
    case ID_ACTIONS_RELEASE: return m_commandFlags[kFlagRelease] != 0;
    case ID_ACTIONS_APPOINTMENT: return m_commandFlags[kFlagAppointment] != 0;
    case ID_ACTIONS_REMOVE_APPOINTMENT: return m_commandFlags[kFlagRemoveAppointment] != 0;
    case ID_ACTIONS_REMOVE_INTERRUPTION: return m_commandFlags[kFlagRemoveInterruption] != 0;
    case ID_ORDER_ACTIVITY_ACTIVITIES_BY_ORDER: return m_commandFlags[kFlagActivitiesByOrder] != 0;
    case ID_ACTIONS_INTERRUPT:
    case ID_ACTIONS_UNASSIGN: return false;
    default: return true;
    }
}

bool CListCtrlView::IsActionAllowed(unsigned code) const
{
    const std::pair<unsigned, int> commands[] = {
        {kActionCut, ID_ACTIONS_CUT},
        {kActionCopy, ID_ACTIONS_COPY},
        {kActionPaste, ID_ACTIONS_PASTE},
        {kActionInterrupt, ID_ACTIONS_INTERRUPT},
        {kActionRemoveInterruption, ID_ACTIONS_REMOVE_INTERRUPTION},
        {kActionAppointment, ID_ACTIONS_APPOINTMENT},
        {kActionRemoveAppointment, ID_ACTIONS_REMOVE_APPOINTMENT},
        {kActionUnassign, ID_ACTIONS_UNASSIGN},
        {kActionRelease, ID_ACTIONS_RELEASE},
    };
    for (auto [c, id] : commands)
        if (c == code) return IsCommandEnabled(id);
    return true;  // no flag of its own: the command keeps its state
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
    add(ID_FILTER_NEW, "New");
    add(ID_FILTER_EDIT, "Edit")->setEnabled(!names.empty());
    add(ID_FILTER_REMOVE, "Remove")->setEnabled(!names.empty());
    add(ID_FILTER_UNDO, "Undo Filter")->setEnabled(applied);
    if (!names.empty()) menu.addSeparator();
    for (int i = 0; i < static_cast<int>(names.size()); ++i) {
        if (i == kMaxFilterItems) {
            add(ID_FILTER_MORE, "&More...");
            break;
        }
        QAction* item = add(ID_FILTER_FIRST + i, QString("&%1 %2").arg(i + 1).arg(QString::fromStdString(names[i])));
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
    AppendMenuItems(menu, kOrderActivityMenu);
    QAction* refresh = FindMenuCommand(menu, ID_ORDER_ACTIVITY_REFRESH);
    const int viewType = m_host.ViewType();
    for (int id : {ID_ACTIONS_CUT, ID_ACTIONS_COPY, ID_ACTIONS_PASTE, ID_ACTIONS_APPOINTMENT,
                   ID_ACTIONS_REMOVE_APPOINTMENT, ID_ORDER_ACTIVITY_ACTIVITIES_BY_ORDER, ID_ACTIONS_RELEASE})
        Enable(menu, id, IsCommandEnabled(id));
    Enable(menu, ID_ACTIONS_REMOVE_INTERRUPTION,
           viewType == kOrdersByEngineer && m_commandFlags[kFlagRemoveInterruption] != 0);
    Enable(menu, ID_ACTIONS_INTERRUPT, false);
    Enable(menu, ID_ACTIONS_UNASSIGN, false);
    Enable(menu, ID_ORDER_ACTIVITY_STOP_FLASHING, false);

    // Items whose action the main window's dispatcher cannot run yet are
    // offered grayed rather than doing nothing.
    const unsigned details = viewType == kOrdersByEngineer ? kActionOrderDetails : kActionActivityDetails;
    const std::pair<int, unsigned> actions[] = {
        {ID_ACTIONS_CUT, kActionCut},
        {ID_ACTIONS_COPY, kActionCopy},
        {ID_ACTIONS_PASTE, kActionPaste},
        {ID_ACTIONS_INTERRUPT, kActionInterrupt},
        {ID_ACTIONS_REMOVE_INTERRUPTION, kActionRemoveInterruption},
        {ID_ACTIONS_APPOINTMENT, kActionAppointment},
        {ID_ACTIONS_REMOVE_APPOINTMENT, kActionRemoveAppointment},
        {ID_ACTIONS_UNASSIGN, kActionUnassign},
        {ID_ACTIONS_RELEASE, kActionRelease},
        {ID_START_SERVICE_ORDER_ACTIVITIES, kActionServiceOrderActivities},
        {ID_START_ORDER_DETAILS, kActionOrderDetails},
        {ID_ORDER_ACTIVITY_ENGINEERS, kActionEngineers},
        {ID_START_MATERIAL_REQUIREMENT_LINES, kActionMaterialLines},
        {ID_START_LABOR_REQUIREMENT_LINES, kActionLaborLines},
        {ID_START_OTHER_REQUIREMENT_LINES, kActionOtherLines},
        {ID_OPTIONS_ORDER_PROGRESS, kActionOrderProgress},
        {ID_ORDER_ACTIVITY_DETAILS, details},
    };
    for (auto [id, code] : actions)
        if (!m_host.ActionBuilt(code)) Enable(menu, id, false);

    auto* filters = new QMenu(QString::fromStdString(strings::Load(IDS_Q_FILTER)), &menu);
    AppendFilterItems(*filters);
    menu.insertMenu(refresh, filters);

    if (IsObjectView(viewType) || IsPlannedActivityView(viewType))
        for (int id : {ID_ORDER_ACTIVITY_SHOW_GANTT, ID_ORDER_ACTIVITY_SHOW_UNASSIGNED_QUEUE, ID_SCHEDULE_NEW_ENGINEER})
            Enable(menu, id, false);
    const bool board = m_host.BoardShown(), queue = m_host.QueueShown();
    if (QAction* gantt = FindMenuCommand(menu, ID_ORDER_ACTIVITY_SHOW_GANTT)) {
        gantt->setCheckable(true);
        gantt->setChecked(board);
        gantt->setEnabled(queue);
    }
    if (QAction* shown = FindMenuCommand(menu, ID_ORDER_ACTIVITY_SHOW_UNASSIGNED_QUEUE)) {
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
    case ID_ACTIONS_CUT: OnActionsCut(); break;
    case ID_ACTIONS_COPY: OnActionsCopy(); break;
    case ID_ACTIONS_PASTE: OnActionsPaste(); break;
    case ID_ACTIONS_INTERRUPT: OnActionsInterrupt(); break;
    case ID_ACTIONS_REMOVE_INTERRUPTION: OnActionsRemoveInterruption(); break;
    case ID_ACTIONS_APPOINTMENT: OnActionsAppointment(); break;
    case ID_ACTIONS_REMOVE_APPOINTMENT: OnActionsRemoveAppointment(); break;
    case ID_ACTIONS_UNASSIGN: OnActionsUnassign(); break;
    case ID_ACTIONS_RELEASE: OnActionsRelease(); break;
    case ID_ACTIONS_TRANSFER: OnActionsTransfer(); break;
    case ID_START_SERVICE_ORDER_ACTIVITIES: OnStartServiceOrderActivities(); break;
    case ID_START_ACTIVITY_DETAILS: OnStartActivityDetails(); break;
    case ID_START_ORDER_DETAILS: OnStartOrderDetails(); break;
    case ID_START_SERVICE_ORDERS: m_host.DoAction(kActionServiceOrders); break;
    case ID_ORDER_ACTIVITY_ENGINEERS: m_host.DoAction(kActionEngineers); break;
    case ID_START_MATERIAL_REQUIREMENT_LINES: m_host.DoAction(kActionMaterialLines); break;
    case ID_START_LABOR_REQUIREMENT_LINES: m_host.DoAction(kActionLaborLines); break;
    case ID_START_OTHER_REQUIREMENT_LINES: m_host.DoAction(kActionOtherLines); break;
    case ID_ORDER_ACTIVITY_DETAILS: OnOrderActivityDetails(); break;
    case ID_OPTIONS_ORDER_PROGRESS: OnOptionsOrderProgress(); break;
    case ID_ORDER_ACTIVITY_REFRESH: OnOrderActivityRefresh(); break;
    case ID_ORDER_ACTIVITY_ACTIVITIES_BY_ORDER: OnActivitiesByOrder(); break;
    case ID_ORDER_ACTIVITY_SHOW_GANTT: m_host.RunFrameCommand(ID_SHOW_GANTT); break;
    case ID_ORDER_ACTIVITY_SHOW_UNASSIGNED_QUEUE: m_host.RunFrameCommand(ID_SHOW_UNASSIGNED_QUEUE); break;
    case ID_SCHEDULE_NEW_ENGINEER: OnScheduleNewEngineer(); break;
    // The main window opens the ERP's hours accounting of the selected row's order.
    case ID_ORDER_ACTIVITY_HOURS_ACCOUNTING: m_host.RunFrameCommand(ID_ORDER_ACTIVITY_HOURS_ACCOUNTING); break;
    case ID_FILTER_NEW: OnFilterNew(); break;
    case ID_FILTER_EDIT: OnFilterEdit(); break;
    case ID_FILTER_REMOVE: OnFilterRemove(); break;
    case ID_FILTER_UNDO: OnFilterUndo(); break;
    case ID_FILTER_MORE: OnFilterMore(); break;
    default:
        if (id >= ID_FILTER_FIRST && id <= ID_FILTER_LAST) OnCascadingFilter(static_cast<unsigned>(id));
        // Stop Flashing belongs to the board view.
        break;
    }
}

void CListCtrlView::OnOrderActivityDetails()
{
    CQueueBusy busy(&m_host);
    const int viewType = m_host.ViewType();
    if (viewType == kOrdersByEngineer)
        m_host.DoAction(kActionOrderDetails);
    else if (IsActivityQueueView(viewType))
        m_host.DoAction(kActionActivityDetails);
}

void CListCtrlView::OnDblclkList() { OnOrderActivityDetails(); }

void CListCtrlView::OnOptionsOrderProgress()
{
    CQueueBusy busy(&m_host);
    m_host.DoAction(kActionOrderProgress);
}

void CListCtrlView::OnOrderActivityRefresh()
{
    m_bRefreshQueueOnly = 1;
    m_host.RunFrameCommand(ID_RELOAD_ALL_DATA);
}

void CListCtrlView::OnActivitiesByOrder() { m_host.ActivitiesByOrder(); }

void CListCtrlView::OnScheduleNewEngineer()
{
    // The keys, not the row: rows renumber while the assistant runs.
    const int row = FirstSelectedRow();
    const int viewType = m_host.ViewType();
    if (row < 0) return;
    if (viewType == kOrdersByEngineer)
        m_host.ScheduleNewEngineer(GetItemText(row, 2), 0);
    else if (IsActivityQueueView(viewType))
        m_host.ScheduleNewEngineer(GetItemText(row, 2), StrToInt(GetItemText(row, 3)));
}

// ---- moving a row inside the list ----------------------------------------------------------------

void CListCtrlView::MoveDraggedRow(int dragRow, int dropRow)
{
    if (!IsRow(dragRow)) return;
    const int count = GetItemCount();
    if (dropRow >= count) dropRow = -1;
    // The copy carries every column: texts, images, sort keys and the flash code.
    const int to = dropRow < 0 ? count : dropRow;
    const int from = dragRow + (dropRow != -1 && dropRow <= dragRow ? 1 : 0);
    {
        CQuietScope quiet(m_nQuiet);
        m_model->InsertRow(to, m_model->Row(dragRow));
        m_model->RemoveRow(from);
        m_list->SelectRow(from < to ? to - 1 : to);
    }
    UpdateSelection();
}
