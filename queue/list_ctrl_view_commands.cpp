// The queue's selection and command state, its context menu, the commands it
// runs in the main window, and moving a row inside the list.
#include "queue/list_ctrl_view.h"

#include "commands/allowed_actions.h"
#include "commands/planning_menu.h"
#include "commands/paste_routing.h"
#include "queue/queue_ids.h"
#include "queue/queue_list_ctrl.h"
#include "records/convert.h"
#include "records/string_table.h"
#include "records/view_type.h"
#include "res/context_menus.h"
#include "res/translate.h"

#include <QMenu>
#include <QItemSelectionModel>

#include <string>
#include <string_view>

namespace {

// Keeps what the selected queue row allows and turns menu choices into commands. UpdateSelection
// reads the first selected row, looks up its record and refreshes m_allowed and m_bPaste;
// IsCommandEnabled and the context menu answer from that state, so it has to run before them, as
// BuildContextMenu makes sure. OnCommand sends planning actions to the main window's dispatcher
// and the rest to the view's own handlers or the frame. MoveDraggedRow changes the rows with the
// selection signal held off and then refreshes the state itself.
constexpr int kMaxFilterItems = ID_FILTER_LAST - ID_FILTER_FIRST + 1;

// A command that the menu does not contain is skipped, so callers need not know which items were
// built.
void Enable(QMenu& menu, int id, bool on)
{
    if (QAction* action = FindMenuCommand(menu, id)) action->setEnabled(on);
}

} // namespace

// ---- selection ----------------------------------------------------------------------------

bool CListCtrlView::IsActive() const { return m_list->hasFocus() || hasFocus(); }

int CListCtrlView::FirstSelectedRow() const
{
    // Selection ranges come in no row order: picking row 7 and then row 3 can list 7 first, so the
    // smallest top is taken. With nothing selected the result stays -1.
    int first = -1;
    for (const QItemSelectionRange& range : m_list->selectionModel()->selection())
        if (range.isValid() && (first < 0 || range.top() < first)) first = range.top();
    return first;
}

bool CListCtrlView::HasSelectedRow() const { return FirstSelectedRow() >= 0; }

bool CListCtrlView::GestureInProgress() const { return m_list->GestureInProgress(); }

int CListCtrlView::GetFirstSelectedRow() const { return FirstSelectedRow(); }

void CListCtrlView::SelectRow(int row) { m_list->SelectRow(row); }

// Without a selection orno is left untouched. A selected row with an empty order number also gives
// false, but orno is then empty.
bool CListCtrlView::GetSelectedOrderNumber(std::string& orno)
{
    const int row = FirstSelectedRow();
    if (row < 0) return false;
    orno = GetItemText(row, 2);
    return !orno.empty();
}

void CListCtrlView::ClearCommandFlags()
{
    m_allowed = SAllowedActions{};
    m_bPaste = false;
}

// Works in steps: switch off the flags that must not outlive the old selection, read the new row's
// record, then replace m_allowed as a whole. In a view type that is neither orders nor activities
// it stops early, and the row and records read last stay as they were.
void CListCtrlView::UpdateSelection()
{
    CQueueBusy busy(&m_host);
    const int row = FirstSelectedRow();
    // Copy and Release keep their state until a row of the queue's own
    // kinds is read.
    m_allowed.cut = m_allowed.removeInterruption = m_allowed.appointment = m_allowed.removeAppointment =
        m_allowed.activitiesByOrder = m_bPaste = false;
    if (row < 0) {
        ClearCommandFlags();
        m_nSelectedRow = -1;
        return;
    }
    const SActionContext context{m_host.ViewType(), m_host.ErpVersion(), m_host.PlanningMethod()};
    SAllowedActions allowed;
    if (context.viewType == kOrdersByEngineer) {
        m_nSelectedRow = row;
        // Starting from an empty record keeps fields of the previously selected order out; only
        // the key is filled in for Find to search by.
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
    m_bPaste = IsPasteAvailable(context.viewType, [this](std::string_view format) {
                   return m_host.ClipboardOffers(std::string(format));
               }) != 0;
    m_allowed = allowed;
}

// Answers from the state UpdateSelection left and does not look at the list. Activities by Order
// and Paste have flags of their own and are tested before the action table; an id the table does
// not know counts as enabled.
bool CListCtrlView::IsCommandEnabled(int id) const
{
    if (id == ID_ORDER_ACTIVITY_ACTIVITIES_BY_ORDER) return m_allowed.activitiesByOrder;
    if (id == ID_ACTIONS_PASTE) return m_bPaste;
    const SActionRow* row = ActionRowById(id);
    return !row || AllowedBy(*row, m_allowed);
}

// ---- context menu -------------------------------------------------------------------------

void CListCtrlView::AppendFilterItems(QMenu& menu)
{
    const std::vector<std::string> names = m_host.FilterNames();
    const int current = m_host.CurrentFilter();
    // A negative index means that no filter is applied, so there is nothing to undo.
    const bool applied = current >= 0;
    auto add = [&menu](int id, const QString& text) {
        QAction* action = menu.addAction(res::Tr(res::kMenuTexts, text));
        action->setData(id);
        return action;
    };
    add(ID_FILTER_NEW, "New");
    add(ID_FILTER_EDIT, "Edit")->setEnabled(!names.empty());
    add(ID_FILTER_REMOVE, "Remove")->setEnabled(!names.empty());
    add(ID_FILTER_UNDO, "Undo Filter")->setEnabled(applied);
    if (!names.empty()) menu.addSeparator();
    for (int i = 0; i < static_cast<int>(names.size()); ++i) {
        // Each name needs an id from the reserved range, so names past its end are reached through
        // More. It appears only when there are more names than ids; with exactly kMaxFilterItems
        // names the loop ends first.
        if (i == kMaxFilterItems) {
            add(ID_FILTER_MORE, "&More...");
            break;
        }
        // The id carries the filter's index: the third name has i = 2, id ID_FILTER_FIRST + 2 and
        // the text "&3 " plus the name. From the tenth on, the shortcut is the first digit of the
        // number.
        QAction* item = add(ID_FILTER_FIRST + i, QString("&%1 %2").arg(i + 1).arg(QString::fromStdString(names[i])));
        item->setCheckable(true);
        item->setChecked(i == current);
    }
}

// Without a selected row the menu holds just the filter commands at its top level. With one it
// holds the planning items, and the filters move into a submenu in front of Refresh.
void CListCtrlView::BuildContextMenu(QMenu& menu)
{
    CQueueBusy busy(&m_host);
    // Read again here, since the clipboard may have changed since the row was selected.
    UpdateSelection();
    if (m_nSelectedRow < 0) {
        AppendFilterItems(menu);
        return;
    }
    AppendPlanningMenuItems(menu, kOrderActivityMenu);
    QAction* refresh = FindMenuCommand(menu, ID_ORDER_ACTIVITY_REFRESH);
    const int viewType = m_host.ViewType();
    for (const SActionRow& row : ActionTable())
        if (row.enable == EActionEnable::kSelection || row.enable == EActionEnable::kClipboard)
            Enable(menu, row.id, IsCommandEnabled(row.id));
    Enable(menu, ID_ORDER_ACTIVITY_ACTIVITIES_BY_ORDER, IsCommandEnabled(ID_ORDER_ACTIVITY_ACTIVITIES_BY_ORDER));
    // Must follow the loop above: it narrows the general rule, offering this command in the orders
    // view only.
    Enable(menu, ID_ACTIONS_REMOVE_INTERRUPTION, viewType == kOrdersByEngineer && m_allowed.removeInterruption);
    // Nothing in the queue is assigned: nothing to interrupt or unassign.
    Enable(menu, ID_ACTIONS_INTERRUPT, false);
    Enable(menu, ID_ACTIONS_UNASSIGN, false);
    Enable(menu, ID_ORDER_ACTIVITY_STOP_FLASHING, false);

    // Parented to menu because insertMenu does not take ownership; the submenu is then destroyed
    // along with the menu.
    auto* filters = new QMenu(QString::fromStdString(strings::Load(IDS_Q_FILTER)), &menu);
    AppendFilterItems(*filters);
    menu.insertMenu(refresh, filters);

    if (IsObjectView(viewType) || IsPlannedActivityView(viewType))
        for (int id : {ID_ORDER_ACTIVITY_SHOW_GANTT, ID_ORDER_ACTIVITY_SHOW_UNASSIGNED_QUEUE, ID_SCHEDULE_NEW_ENGINEER})
            Enable(menu, id, false);
    // Each pane's item is ticked while that pane is shown but can be used only while the other one
    // is shown too. With the board shown and the queue hidden, the board's item is ticked and
    // disabled, so the last pane cannot be switched off here.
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
    // exec returns null when the popup is dismissed, and an action without data has no command id
    // to run. The menu lives until this function returns, so chosen is still valid here.
    if (chosen && chosen->data().isValid()) OnCommand(chosen->data().toInt());
}

// ---- commands -------------------------------------------------------------------------------

void CListCtrlView::OnCommand(int id)
{
    // Order Progress holds the window busy while it runs.
    if (ActionRowById(id) && id != ID_OPTIONS_ORDER_PROGRESS) {
        RunPlanningCommand(m_host.PlanningAction(id));
        return;
    }
    switch (id) {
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
        // OnCascadingFilter gets the id itself, not an index; ids outside the filter range are
        // ignored.
        if (id >= ID_FILTER_FIRST && id <= ID_FILTER_LAST) OnCascadingFilter(static_cast<unsigned>(id));
        // Stop Flashing belongs to the board view.
        break;
    }
}

// The same menu item and double click open order or activity details depending on the view type;
// in other view types nothing runs.
void CListCtrlView::OnOrderActivityDetails()
{
    CQueueBusy busy(&m_host);
    const int viewType = m_host.ViewType();
    if (viewType == kOrdersByEngineer)
        RunPlanningCommand(m_host.PlanningAction(ID_START_ORDER_DETAILS));
    else if (IsActivityQueueView(viewType))
        RunPlanningCommand(m_host.PlanningAction(ID_START_ACTIVITY_DETAILS));
}

void CListCtrlView::OnDblclkList() { OnOrderActivityDetails(); }

void CListCtrlView::OnOptionsOrderProgress()
{
    CQueueBusy busy(&m_host);
    RunPlanningCommand(m_host.PlanningAction(ID_OPTIONS_ORDER_PROGRESS));
}

void CListCtrlView::OnOrderActivityRefresh()
{
    // Set before the command is sent, so the flag is already up when the reload starts.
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
    // A drop past the last row counts as a drop at the end: of five rows, dragging 1 there inserts
    // at 5, removes 1 and selects 4.
    if (dropRow >= count) dropRow = -1;
    // The copy carries every column: texts, images, sort keys and the flash code.
    const int to = dropRow < 0 ? count : dropRow;
    // A copy inserted at or above the dragged row pushes the original down by one. Without the
    // correction the wrong row would be removed; dropping a row on itself removes the one below
    // the copy and leaves the order unchanged.
    const int from = dragRow + (dropRow != -1 && dropRow <= dragRow ? 1 : 0);
    {
        // While both rows exist, the selection signal would read a list in mid-change. It is held
        // off for this block only, and UpdateSelection runs once afterwards on the final rows.
        CQuietScope quiet(m_nQuiet);
        m_model->InsertRow(to, m_model->Row(dragRow));
        m_model->RemoveRow(from);
        m_list->SelectRow(from < to ? to - 1 : to);
    }
    UpdateSelection();
}
