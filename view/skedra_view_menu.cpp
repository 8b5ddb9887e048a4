// The actions the selected bar allows, the board's context menus (a bar menu
// with the overlapping bars of its row, or a row menu) and the commands they
// carry. A menu is built apart from being shown, so its states can be read.
#include "view/skedra_view.h"

#include "board/board_values.h"
#include "commands/action_codes.h"
#include "commands/board_strings.h"
#include "commands/clipboard_formats.h"
#include "commands/planning_menu.h"
#include "records/string_table.h"
#include "records/view_type.h"
#include "res/command_ids.h"
#include "res/context_menus.h"
#include "res/menu_table.h"

#include <QAction>
#include <QMenu>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

using namespace board;

namespace {

// Row menu of the engineer views and of Activities by Order. BuildRowMenu relabels Schedule New
// Order for activities, and the pane and Planned Progress items get their check marks from
// SetPaneItems, so those ids must stay in step with the code below.
constexpr SMenuItem kEmployeeMenu[] = {  // 165
    {ID_EMPLOYEE_DETAILS, "&Details"},
    {ID_ACTIONS_PASTE, "&Paste"},
    {ID_START_SKILLS, "&Skills by Employee"},
    {ID_EMPLOYEE_HOURS_ACCOUNTING, "&Hours Accounting"},
    {ID_EMPLOYEE_GENERAL_HOURS_ACCOUNTING, "&General Hours Accounting"},
    {ID_EMPLOYEE_UPDATE_CALENDAR, "&Update Calendar"},
    {kMenuSeparator, ""},
    {ID_ORDER_ACTIVITY_SHOW_GANTT, "Show Gantt"},
    {ID_ORDER_ACTIVITY_SHOW_UNASSIGNED_QUEUE, "Show Unassigned Queue"},
    {kMenuSeparator, ""},
    {ID_SCHEDULE_NEW_ORDER, "Schedule New Order"},
    {kMenuSeparator, ""},
    {ID_EMPLOYEE_VIEW_PLANNED_PROGRESS, "View Planned Progress"},
};

constexpr SMenuItem kConfigurationMenu[] = {  // 168
    {ID_CONFIGURATION_DETAILS, "&Details"},
    {ID_ACTIONS_PASTE, "&Paste\tCTRL+V"},
    {ID_CONFIGURATION_OBJECTS, "&Objects"},
    {ID_CONFIGURATION_VIEW_ACTIVITIES_BY_OBJECTS, "&View Activities by Objects"},
};

// kMenuPopup and kMenuPopupEnd enclose the Start submenu and have to stay paired. Cut is also the
// anchor before which BuildBarMenu inserts the overlapped bars. The three line items have ids of
// their own, which PlanningCommandOf translates.
constexpr SMenuItem kPlannedActivityMenu[] = {  // 171
    {ID_PLANNED_ACTIVITY_DETAILS, "&Details"},
    {kMenuPopup, "&Start"},
    {ID_PLANNED_ACTIVITY_START_DETAILS, "&Activity Details"},
    {kMenuSeparator, ""},
    {ID_PLANNED_ACTIVITY_MATERIAL_LINES, "&Material Lines"},
    {ID_PLANNED_ACTIVITY_LABOR_LINES, "&Labor Lines"},
    {ID_PLANNED_ACTIVITY_OTHER_LINES, "O&ther Lines"},
    {kMenuPopupEnd, ""},
    {ID_ACTIONS_CUT, "Cu&t\tCTRL+X"},
    {ID_ACTIONS_COPY, "&Copy\tCTRL+C"},
    {ID_ACTIONS_PASTE, "&Paste\tCTRL+V"},
};

constexpr SMenuItem kObjectMenu[] = {  // 172
    {ID_OBJECT_DETAILS, "Details"},
    {ID_ACTIONS_PASTE, "&Paste\tCTRL+V"},
    {ID_OBJECT_CONFIGURATION, "&Configuration"},
};

// An id the menu does not contain is passed over, so callers can run one list of ids over menus
// that hold only some of them.
void Disable(QMenu& menu, int id)
{
    if (QAction* a = FindMenuCommand(menu, id)) a->setEnabled(false);
}

// A check mark shows only on a checkable action, so the item is made checkable first.
void Check(QMenu& menu, int id, bool on)
{
    if (QAction* a = FindMenuCommand(menu, id)) {
        a->setCheckable(true);
        a->setChecked(on);
    }
}

// The planned activity's Start items run the ERP screens of the order
// activity's: the same planning command under an id of their own menu.
constexpr std::pair<int, int> kPlannedActivityLines[] = {
    {ID_PLANNED_ACTIVITY_MATERIAL_LINES, ID_START_MATERIAL_REQUIREMENT_LINES},
    {ID_PLANNED_ACTIVITY_LABOR_LINES, ID_START_LABOR_REQUIREMENT_LINES},
    {ID_PLANNED_ACTIVITY_OTHER_LINES, ID_START_OTHER_REQUIREMENT_LINES},
};

// Gives the planning command behind a menu id, or 0 when there is none.
// ID_PLANNED_ACTIVITY_LABOR_LINES becomes ID_START_LABOR_REQUIREMENT_LINES, an id with a row in
// the action table stands for itself, and ID_EMPLOYEE_DETAILS, if it has no row there, falls
// through to the switch in OnCommand.
int PlanningCommandOf(int id)
{
    for (auto [item, command] : kPlannedActivityLines)
        if (item == id) return command;
    return ActionRowById(id) ? id : 0;
}

void RegisterViewStrings()
{
    // The static initialiser runs on the first call only, so building a menu again does not
    // register the strings again.
    static const bool once = [] {
        strings::RegisterMissing({{IDS_OVERLAPPED_ORDERS, "Overlapped Orders"},
                           {IDS_OVERLAPPED_ACTIVITIES, "Overlapped Activities"},
                           {IDS_OVERLAPPED_PLANNED_ACTIVITIES, "Overlapped Planned Activities"},
                           {IDS_SCHEDULE_NEW_ACTIVITY, "Schedule New Activity"}});
        return true;
    }();
    (void)once;
}

QString Text(int id) { return QString::fromStdString(strings::Load(id)); }

} // namespace

// ---- allowed actions ---------------------------------------------------------------------------

void CSkedraView::UpdateActionStates()
{
    // Works on m_nSelectedBar as it stands, so callers set it first. The host is told last, when
    // the new flags are already in place.
    m_flags = ::AllowedActions(ActionContext(), ReadBar(m_nSelectedBar));
    m_host.SelectionChanged();
}

// ---- context menus ---------------------------------------------------------------------------------

bool CSkedraView::PasteAvailable(int viewType) const
{
    const std::vector<std::string_view> accepted = ClipboardFormatsAcceptedBy(viewType);
    if (accepted.empty()) return false;
    // A Cut or Copy made in the program is enough by itself. Otherwise one accepted format on the
    // clipboard will do. A view that accepts no format has already been refused, whatever the
    // flags say.
    if (m_host.CutOrCopied()) return true;
    return std::ranges::any_of(accepted,
                               [this](std::string_view format) { return m_host.ClipboardOffers(std::string(format)); });
}

void CSkedraView::SetPaneItems(QMenu& menu) const
{
    // With the board shown and the queue hidden, Show Gantt is checked and greyed while Show
    // Unassigned Queue stays unchecked and can be chosen. Marks are only set here, never cleared,
    // which relies on a freshly built menu.
    const bool board = m_host.BoardShown(), queue = m_host.QueueShown();
    // One pane always stays.
    if (board) {
        Check(menu, ID_ORDER_ACTIVITY_SHOW_GANTT, true);
        if (!queue) Disable(menu, ID_ORDER_ACTIVITY_SHOW_GANTT);
    }
    if (queue) {
        Check(menu, ID_ORDER_ACTIVITY_SHOW_UNASSIGNED_QUEUE, true);
        if (!board) Disable(menu, ID_ORDER_ACTIVITY_SHOW_UNASSIGNED_QUEUE);
    }
    if (m_doc.PlannedProgress()) Check(menu, ID_EMPLOYEE_VIEW_PLANNED_PROGRESS, true);
}

// Fills the menu for what lies under the point and returns false when there is nothing to show. A
// hit on a bar makes that bar the selection; a miss sets the selected bar to -1 and tries the row
// instead.
bool CSkedraView::BuildContextMenu(QMenu& menu, const QPoint& boardPoint)
{
    RegisterViewStrings();
    int bar = -1;
    const int hit = m_board.HitTest(boardPoint.x(), boardPoint.y(), &bar);
    m_nSelectedBar = hit > 0 ? bar : -1;
    bool shown = true;
    if (hit > 0)
        BuildBarMenu(menu, bar);
    else
        shown = BuildRowMenu(menu);
    // BuildBarMenu replaces the flags after UpdateActionStates has told the host, so the host is
    // told again here. It is told even when no menu follows, because the selected bar may have
    // changed.
    m_host.SelectionChanged();
    return shown;
}

void CSkedraView::BuildBarMenu(QMenu& menu, int bar)
{
    UpdateActionStates();
    m_nMenuBarRow = m_nSelectedRow = m_board.GetBarRow(bar);
    m_board.ClearMenuBars();

    const SActionContext context = ActionContext();
    const SBarRecords records = ReadBar(bar);
    // These flags take the place of the ones UpdateActionStates has just set, so this must come
    // after it. The rest of the menu is built from the adjusted set.
    const SBarMenuFlags adjusted = BarMenuActions(context, records);
    m_flags = adjusted.flags;
    if (adjusted.clearFrameCut) m_host.ClearCut();
    CDateTime from, to;
    OverlapPeriod(context, records, from, to);

    const int v = context.viewType;
    const bool planned = IsPlannedActivityView(v);
    AppendPlanningMenuItems(menu, kOrderActivityMenu);
    if (planned) {
        // Planned activities start over with their own items. This has to happen before the
        // submenu is inserted and items are greyed, as clearing would undo both.
        menu.clear();
        AppendPlanningMenuItems(menu, kPlannedActivityMenu);
    }
    const bool paste = PasteAvailable(v);

    // The row's bars over the same period, listed even when there are none.
    const int title = IsOrderView(v) ? IDS_OVERLAPPED_ORDERS
                      : planned      ? IDS_OVERLAPPED_PLANNED_ACTIVITIES
                                     : IDS_OVERLAPPED_ACTIVITIES;
    // The parent menu owns the submenu and destroys it with itself.
    auto* overlapped = new QMenu(Text(title), &menu);
    overlapped->setObjectName("overlapped");
    if (m_board.CollectBarsAtTime(m_nSelectedRow, from, to)) {
        if (IsOrderView(v))
            m_board.AppendOrderMenuItems(*overlapped, bar);
        else if (planned)
            m_board.AppendPlannedActivityMenuItems(*overlapped, bar);
        else
            m_board.AppendActivityMenuItems(*overlapped, bar);
    }
    // The anchor differs because each menu has only its own item. Were it absent, the null action
    // would make Qt append the submenu at the end.
    menu.insertMenu(FindMenuCommand(menu, planned ? ID_ACTIONS_CUT : ID_ORDER_ACTIVITY_ENGINEERS), overlapped);

    // From here on items are only greyed or checked, never enabled again, so one refusal is enough
    // and the order of these steps does not matter.
    for (const SActionRow& row : ActionTable())
        if (!AllowedBy(row, m_flags)) Disable(menu, row.id);
    if (!m_flags.activitiesByOrder) Disable(menu, ID_ORDER_ACTIVITY_ACTIVITIES_BY_ORDER);
    if (!paste) Disable(menu, ID_ACTIONS_PASTE);
    if (!m_board.IsFlashing(bar)) Disable(menu, ID_ORDER_ACTIVITY_STOP_FLASHING);
    Disable(menu, ID_ORDER_ACTIVITY_REFRESH);
    if (!IsEngineerView(v))
        for (int id : {ID_EMPLOYEE_VIEW_PLANNED_PROGRESS, ID_ORDER_ACTIVITY_SHOW_GANTT, ID_ORDER_ACTIVITY_SHOW_UNASSIGNED_QUEUE, ID_SCHEDULE_NEW_ENGINEER,
                       ID_SCHEDULE_NEW_ORDER})
            Disable(menu, id);
    SetPaneItems(menu);
}

bool CSkedraView::BuildRowMenu(QMenu& menu)
{
    // The row comes from the last mouse-down point, the same one OnContextMenu passes for the bar
    // test. Off the rows, m_nSelectedRow stays negative and no menu is shown.
    m_nSelectedRow = m_board.RowFromPoint(m_ptMouseDown.x(), m_ptMouseDown.y());
    if (m_nSelectedRow < 0) return false;
    const int v = m_doc.ViewType();
    switch (v) {
    case kOrdersByEngineer: AppendPlanningMenuItems(menu, kEmployeeMenu); break;
    case kActivitiesByEngineer:
    case kActivitiesByOrder:
        AppendPlanningMenuItems(menu, kEmployeeMenu);
        // Only the text changes. The id stays the same, and OnScheduleNewOrder tells activities
        // from orders by the view type.
        if (QAction* a = FindMenuCommand(menu, ID_SCHEDULE_NEW_ORDER)) a->setText(Text(IDS_SCHEDULE_NEW_ACTIVITY));
        break;
    case kOrdersByConfiguration:
    case kPlannedActivitiesByConfiguration: AppendPlanningMenuItems(menu, kConfigurationMenu); break;
    case kActivitiesByObjects:
    case kPlannedActivitiesByObjects: AppendPlanningMenuItems(menu, kObjectMenu); break;
    default: return false;
    }
    if (!PasteAvailable(v)) Disable(menu, ID_ACTIONS_PASTE);
    if (IsEngineerView(v)) {
        // One of the two items is greyed in either case: Update Calendar for ERP version 6,
        // General Hours Accounting for the others.
        Disable(menu, m_session.ErpVersion() == 6 ? ID_EMPLOYEE_UPDATE_CALENDAR : ID_EMPLOYEE_GENERAL_HOURS_ACCOUNTING);
    } else {
        for (int id : {ID_EMPLOYEE_VIEW_PLANNED_PROGRESS, ID_ORDER_ACTIVITY_SHOW_GANTT, ID_ORDER_ACTIVITY_SHOW_UNASSIGNED_QUEUE}) Disable(menu, id);
    }
    SetPaneItems(menu);
    return true;
}

void CSkedraView::OnContextMenu(const QPoint& screenPoint)
{
    CSessionBusy busy(m_session);
    QMenu menu(this);
    if (!BuildContextMenu(menu, m_ptMouseDown)) return;
    QAction* chosen = menu.exec(screenPoint);
    // Nothing is chosen when the menu is dismissed. The command has to run before ClearMenuBars,
    // since OnOverlappedItem still asks the board which bar the id stands for.
    if (chosen && chosen->data().isValid()) OnCommand(chosen->data().toInt());
    // The overlap items named bars by index for this menu only.
    m_board.ClearMenuBars();
}

// ---- commands ------------------------------------------------------------------------------------------

void CSkedraView::OnCommand(int id)
{
    if (id >= ID_OVERLAPPED_BASE && id <= ID_OVERLAPPED_LAST) {
        OnOverlappedItem(id);
        return;
    }
    if (const int command = PlanningCommandOf(id)) {
        RunPlanningCommand(m_host.PlanningAction(command));
        // The test is on the menu's own id, not the translated command, so the planned activity's
        // line items do not reach this rule.
        if (id == ID_START_ORDER_DETAILS || id == ID_START_ACTIVITY_DETAILS) ApplyDetailsSelectionRule();
        return;
    }
    switch (id) {
    case ID_EMPLOYEE_DETAILS: OnEmployeeDetails(); break;
    case ID_CONFIGURATION_DETAILS: OnConfigurationDetails(); break;
    case ID_OBJECT_DETAILS: OnObjectDetails(); break;
    case ID_START_SKILLS: OnSkills(); break;
    case ID_EMPLOYEE_HOURS_ACCOUNTING: OnEmployeeHoursAccounting(); break;
    case ID_EMPLOYEE_GENERAL_HOURS_ACCOUNTING: OnEmployeeGeneralHoursAccounting(); break;
    case ID_CONFIGURATION_OBJECTS: OnConfigurationObjects(); break;
    case ID_OBJECT_CONFIGURATION: OnObjectConfiguration(); break;
    case ID_CONFIGURATION_VIEW_ACTIVITIES_BY_OBJECTS: OnConfigurationViewActivitiesByObjects(); break;
    case ID_ORDER_ACTIVITY_DETAILS: OnOrderActivityDetails(); break;
    case ID_PLANNED_ACTIVITY_DETAILS: OnPlannedActivityDetails(); break;
    case ID_PLANNED_ACTIVITY_START_DETAILS: OnPlannedActivityStartDetails(); break;
    case ID_PLANNED_ACTIVITY_ORDER_DETAILS: OnPlannedActivityOrderDetails(); break;
    // The main window's handler, shared with the queue.
    case ID_ORDER_ACTIVITY_HOURS_ACCOUNTING: m_host.RunFrameCommand(ID_ORDER_ACTIVITY_HOURS_ACCOUNTING); break;
    case ID_ORDER_ACTIVITY_STOP_FLASHING: OnStopFlashing(); break;
    case ID_EMPLOYEE_UPDATE_CALENDAR: OnUpdateCalendar(); break;
    case ID_SCHEDULE_NEW_ENGINEER: OnScheduleNewEngineer(); break;
    case ID_SCHEDULE_NEW_ORDER: OnScheduleNewOrder(); break;
    case ID_ORDER_ACTIVITY_ACTIVITIES_BY_ORDER: m_host.ActivitiesByOrder(); break;
    case ID_EMPLOYEE_VIEW_PLANNED_PROGRESS: OnViewPlannedProgress(); break;
    // The context menu's pane items have ids of their own, and the main window is given its own
    // command id instead.
    case ID_ORDER_ACTIVITY_SHOW_GANTT: m_host.RunFrameCommand(ID_SHOW_GANTT); break;
    case ID_ORDER_ACTIVITY_SHOW_UNASSIGNED_QUEUE: m_host.RunFrameCommand(ID_SHOW_UNASSIGNED_QUEUE); break;
    default: break;
    }
}
