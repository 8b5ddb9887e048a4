// The actions the selected bar allows, the board's context menus (a bar menu
// with the overlapping bars of its row, or a row menu) and the commands they
// carry. A menu is built apart from being shown, so its states can be read.
#include "board/view/skedra_view.h"

#include "board/board_values.h"
#include "records/string_table.h"
#include "res/board_view_ids.h"

#include <QAction>
#include <QMenu>

#include <vector>

using namespace board;

namespace {

// One entry of a menu list. Load gives three id values a structural meaning, so a real command id
// must not be 0, -1 or -2.
struct SItem {
    int id;  // 0 separator, -1 opens a popup, -2 closes it
    // "&" marks the mnemonic letter. Text after "\t" lands in the shortcut column of the menu, but
    // this alone binds no key. Separators and popup ends carry null, and Load never reads their
    // text.
    const char* text;
};

// Row menu of the engineer and activities-by-order views. For the activity views BuildRowMenu
// changes the title of the ID_SCHEDULE_NEW_ORDER item after loading.
constexpr SItem kEmployeeMenu[] = {  // 165
    {ID_EMPLOYEE_DETAILS, "&Details"},
    {ID_ACTIONS_PASTE, "&Paste"},
    {ID_SKILLS, "&Skills by Employee"},
    {ID_EMPLOYEE_HOURS_ACCOUNTING, "&Hours Accounting"},
    {ID_EMPLOYEE_GENERAL_HOURS_ACCOUNTING, "&General Hours Accounting"},
    {ID_UPDATE_CALENDAR, "&Update Calendar"},
    {0, nullptr},
    {ID_SHOW_GANTT, "Show Gantt"},
    {ID_SHOW_UNASSIGNED_QUEUE, "Show Unassigned Queue"},
    {0, nullptr},
    {ID_SCHEDULE_NEW_ORDER, "Schedule New Order"},
    {0, nullptr},
    {ID_VIEW_PLANNED_PROGRESS, "View Planned Progress"},
};

// Shared by the orders and the planned activities views by configuration; the two differ only in
// the clipboard format that enables Paste.
constexpr SItem kConfigurationMenu[] = {  // 168
    {ID_CONFIGURATION_DETAILS, "&Details"},
    {ID_ACTIONS_PASTE, "&Paste\tCTRL+V"},
    {ID_CONFIGURATION_OBJECTS, "&Objects"},
    {ID_CONFIGURATION_VIEW_ACTIVITIES_BY_OBJECTS, "&View Activities by Objects"},
};

// Bar menu of the views that show no planned activities. ID_ORDER_ACTIVITY_ENGINEERS is also the
// anchor before which BuildBarMenu inserts the overlapped popup, so it has to stay at the top
// level of this list.
constexpr SItem kOrderActivityMenu[] = {  // 169
    {ID_ORDER_ACTIVITY_DETAILS, "&Details"},
    {-1, "Start"},
    {ID_START_ORDER_DETAILS, "Order &Details"},
    {ID_START_SERVICE_ORDER_ACTIVITIES, "Activities/Other Activities"},
    {0, nullptr},
    {ID_START_MATERIAL_LINES, "&Material Requirement Lines"},
    {ID_START_LABOR_LINES, "&Labor Requirement Lines"},
    {ID_START_OTHER_LINES, "O&ther Requirement Lines"},
    {ID_ACTIVITY_HOURS_ACCOUNTING, "Hours &Accounting"},
    {-2, nullptr},
    {ID_ORDER_ACTIVITY_ENGINEERS, "&Engineers"},
    {0, nullptr},
    {ID_ACTIONS_CUT, "Cu&t\tCTRL+X"},
    {ID_ACTIONS_COPY, "&Copy\tCTRL+C"},
    {ID_ACTIONS_PASTE, "&Paste\tCTRL+V"},
    {0, nullptr},
    {ID_ACTIONS_INTERRUPT, "&Interrupt\tCTRL+I"},
    {ID_ACTIONS_REMOVE_INTERRUPTION, "&Remove Interruption\tCTRL+R"},
    {ID_ACTIONS_APPOINTMENT, "&Appointment\tCTRL+A"},
    {ID_ACTIONS_REMOVE_APPOINTMENT, "R&emove Appointment\tCTRL+E"},
    {0, nullptr},
    {ID_ACTIONS_UNASSIGN, "Unassi&gn\tCTRL+G"},
    {ID_ACTIONS_RELEASE, "Re&lease\tCTRL+L"},
    {0, nullptr},
    {ID_OPTIONS_ORDER_PROGRESS, "Order &Progress"},
    {ID_STOP_FLASHING, "Stop Flashing"},
    {ID_ORDER_ACTIVITY_REFRESH, "Refresh"},
    {ID_ACTIVITIES_BY_ORDER, "Activities by &Order\tCTRL+O"},
    {0, nullptr},
    {ID_SHOW_GANTT, "Show Gantt"},
    {ID_SHOW_UNASSIGNED_QUEUE, "Show Unassigned Queue"},
    {0, nullptr},
    {ID_SCHEDULE_NEW_ENGINEER, "Schedule New Engineer"},
};

// Bar menu of the planned activity views. Here ID_ACTIONS_CUT is the anchor of the overlapped
// popup, which therefore appears between Start and Cut.
constexpr SItem kPlannedActivityMenu[] = {  // 171
    {ID_PLANNED_ACTIVITY_DETAILS, "&Details"},
    {-1, "&Start"},
    {ID_PLANNED_ACTIVITY_START_DETAILS, "&Activity Details"},
    {0, nullptr},
    {ID_PLANNED_ACTIVITY_MATERIAL_LINES, "&Material Lines"},
    {ID_PLANNED_ACTIVITY_LABOR_LINES, "&Labor Lines"},
    {ID_PLANNED_ACTIVITY_OTHER_LINES, "O&ther Lines"},
    {-2, nullptr},
    {ID_ACTIONS_CUT, "Cu&t\tCTRL+X"},
    {ID_ACTIONS_COPY, "&Copy\tCTRL+C"},
    {ID_ACTIONS_PASTE, "&Paste\tCTRL+V"},
};

// Shared by the activities and the planned activities views by objects.
constexpr SItem kObjectMenu[] = {  // 172
    {ID_OBJECT_DETAILS, "Details"},
    {ID_ACTIONS_PASTE, "&Paste\tCTRL+V"},
    {ID_OBJECT_CONFIGURATION, "&Configuration"},
};

// Appends a list to the menu. In kPlannedActivityMenu, Details goes into the menu itself, -1
// creates Start and makes it the target, the next five entries go into Start, and -2 makes the
// menu the target again, so Cut follows Start at the top level.
template <std::size_t N>
void Load(QMenu& menu, const SItem (&items)[N])
{
    // The last element is the menu being filled. The root must stay on the stack, so each -2 in a
    // list needs an earlier -1 of its own; an extra one would leave back() reading an empty
    // vector.
    std::vector<QMenu*> stack{&menu};
    for (const SItem& item : items) {
        if (item.id == 0) {
            stack.back()->addSeparator();
        } else if (item.id == -1) {
            stack.push_back(stack.back()->addMenu(item.text));
        } else if (item.id == -2) {
            stack.pop_back();
        } else {
            // The id travels as the action's data. Find looks it up there, and OnContextMenu reads
            // it back from the chosen action.
            stack.back()->addAction(item.text)->setData(item.id);
        }
    }
}

// Searches depth first through the popups and returns the first action with the id, or null. An
// action that opens a popup is entered but never returned itself. Separators have no data and read
// as 0, so 0 is no id to search for.
QAction* Find(const QMenu& menu, int id)
{
    for (QAction* action : menu.actions()) {
        if (action->menu()) {
            if (QAction* inner = Find(*action->menu(), id)) return inner;
        } else if (action->data().toInt() == id) {
            return action;
        }
    }
    return nullptr;
}

// Does nothing when the menu lacks the id. The callers rely on this: they run the same id lists
// over whichever menu was loaded.
void Disable(QMenu& menu, int id)
{
    if (QAction* a = Find(menu, id)) a->setEnabled(false);
}

void Check(QMenu& menu, int id, bool on)
{
    if (QAction* a = Find(menu, id)) {
        // Qt shows a check mark only on a checkable action, and the lists create plain ones.
        a->setCheckable(true);
        a->setChecked(on);
    }
}

// The commands of the menus whose handlers are still to come (ERP detail
// sessions, hours accounting, skills, the scheduling jobs): offered grayed
// rather than doing nothing.
constexpr int kPendingCommands[] = {
    ID_EMPLOYEE_DETAILS, ID_SKILLS, ID_EMPLOYEE_HOURS_ACCOUNTING, ID_EMPLOYEE_GENERAL_HOURS_ACCOUNTING,
    ID_SCHEDULE_NEW_ORDER, ID_CONFIGURATION_DETAILS, ID_CONFIGURATION_OBJECTS,
    ID_CONFIGURATION_VIEW_ACTIVITIES_BY_OBJECTS, ID_ORDER_ACTIVITY_DETAILS, ID_ACTIVITY_HOURS_ACCOUNTING,
    ID_SCHEDULE_NEW_ENGINEER, ID_PLANNED_ACTIVITY_DETAILS, ID_PLANNED_ACTIVITY_START_DETAILS, ID_OBJECT_DETAILS, ID_OBJECT_CONFIGURATION,
};

// The Start items that pass an action code to the main window.
struct SForward {
    int id;
    unsigned code;
};
// Read in two ways: OnCommand turns an id into its code, and BuildContextMenu tests the codes from
// 110 to 180 with the host. Several ids may share a code, as both labor line items send 170, but
// an id should appear once because OnCommand stops at the first match.
constexpr SForward kForwards[] = {
    {ID_START_SERVICE_ORDERS, kActionServiceOrders},
    {ID_START_SERVICE_ORDER_ACTIVITIES, kActionServiceOrderActivities},
    {ID_START_ORDER_DETAILS, kActionOrderDetails},
    {ID_START_ACTIVITY_DETAILS, kActionActivityDetails},
    {ID_START_MATERIAL_LINES, kActionMaterialLines},
    {ID_START_LABOR_LINES, kActionLaborLines},
    {ID_START_OTHER_LINES, kActionOtherLines},
    {ID_PLANNED_ACTIVITY_MATERIAL_LINES, kActionMaterialLines},
    {ID_PLANNED_ACTIVITY_LABOR_LINES, kActionLaborLines},
    {ID_PLANNED_ACTIVITY_OTHER_LINES, kActionOtherLines},
    {ID_ORDER_ACTIVITY_ENGINEERS, kActionOrderEngineers},
    {ID_ACTIONS_CUT, kActionCut},
    {ID_ACTIONS_COPY, kActionCopy},
    {ID_ACTIONS_PASTE, kActionPaste},
    {ID_ACTIONS_INTERRUPT, kActionInterrupt},
    {ID_ACTIONS_REMOVE_INTERRUPTION, kActionRemoveInterruption},
    {ID_ACTIONS_APPOINTMENT, kActionAppointment},
    {ID_ACTIONS_REMOVE_APPOINTMENT, kActionRemoveAppointment},
    {ID_ACTIONS_UNASSIGN, kActionUnassign},
    {ID_ACTIONS_RELEASE, kActionRelease},
    {ID_ACTIONS_TRANSFER, kActionTransfer},
    {ID_OPTIONS_ORDER_PROGRESS, kActionOrderProgress},
};

void RegisterViewStrings()
{
    // The static initializer runs the registration on the first call only. It has to come before
    // any Text call for these ids, which is why BuildContextMenu starts with it.
    static const bool once = [] {
        strings::Register({{IDS_OVERLAPPED_ORDERS, "Overlapped Orders"},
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

void CSkedraView::UpdateActionStates() { m_flags = AllowedActions(ActionContext(), ReadBar(m_nSelectedBar)); }

// ---- context menus ---------------------------------------------------------------------------------

bool CSkedraView::PasteAvailable(const char* format, const char* otherFormat) const
{
    // A cut or copy held by the host enables Paste in whatever view asks, without a look at the
    // clipboard formats.
    if (m_host.CutOrCopied()) return true;
    return m_host.ClipboardOffers(format) || (otherFormat && m_host.ClipboardOffers(otherFormat));
}

// Ticks the items of the panes in view and grays the one that would hide the last pane. With the
// board shown and the queue hidden, Show Gantt is ticked and gray while the queue item stays
// unticked. It never enables an item, so one grayed earlier stays gray.
void CSkedraView::SetPaneItems(QMenu& menu) const
{
    const bool board = m_host.BoardShown(), queue = m_host.QueueShown();
    // One pane always stays.
    if (board) {
        Check(menu, ID_SHOW_GANTT, true);
        if (!queue) Disable(menu, ID_SHOW_GANTT);
    }
    if (queue) {
        Check(menu, ID_SHOW_UNASSIGNED_QUEUE, true);
        if (!board) Disable(menu, ID_SHOW_UNASSIGNED_QUEUE);
    }
    if (m_doc.PlannedProgress()) Check(menu, ID_VIEW_PLANNED_PROGRESS, true);
}

// Fills the menu and returns false when there is none to show. Building already changes the view:
// it sets the selected bar and row, and for a bar also m_flags and possibly the host's cut. The
// row menu takes its row from m_ptMouseDown, the same point OnContextMenu passes here.
bool CSkedraView::BuildContextMenu(QMenu& menu, const QPoint& boardPoint)
{
    RegisterViewStrings();
    int bar = -1;
    const int hit = m_board.HitTest(boardPoint.x(), boardPoint.y(), &bar);
    // Set before BuildBarMenu, whose UpdateActionStates reads the bar from this member. A miss
    // clears the selection even if no menu follows.
    m_nSelectedBar = hit > 0 ? bar : -1;
    bool shown = true;
    if (hit > 0)
        BuildBarMenu(menu, bar);
    else
        shown = BuildRowMenu(menu);
    if (!shown) return false;
    // Runs after the menu is complete, so it overrides whatever the builders left enabled.
    for (int id : kPendingCommands) Disable(menu, id);
    // Start items whose session the main window does not open yet.
    for (const SForward& f : kForwards)
        if (f.code >= kActionServiceOrderActivities && f.code <= kActionOtherLines && !m_host.ActionBuilt(f.code))
            Disable(menu, f.id);
    return true;
}

void CSkedraView::BuildBarMenu(QMenu& menu, int bar)
{
    UpdateActionStates();
    // Both rows matter to a later paste. BuildRowMenu changes only m_nSelectedRow, so after a bar
    // menu on row 3 and a row menu on row 7, PasteRecordToEngineer takes 7 as target and 3 as
    // source row.
    m_nMenuBarRow = m_nSelectedRow = m_board.GetBarRow(bar);
    m_board.ClearMenuBars();

    const SActionContext context = ActionContext();
    const SBarRecords records = ReadBar(bar);
    const SBarMenuFlags adjusted = BarMenuActions(context, records);
    // Replaces the flags UpdateActionStates has just set; the graying below reads these.
    m_flags = adjusted.flags;
    // Comes before the PasteAvailable calls, which ask the host whether something is cut or
    // copied.
    if (adjusted.clearFrameCut) m_host.ClearCut();
    CDateTime from, to;
    OverlapPeriod(context, records, from, to);

    const int v = context.viewType;
    const bool planned = IsPlannedActivityView(v);
    Load(menu, kOrderActivityMenu);
    if (planned) {
        // The two lists share ids such as ID_ACTIONS_CUT, and Find returns the first match, so the
        // order list must be gone before the planned one is loaded.
        menu.clear();
        Load(menu, kPlannedActivityMenu);
    }
    // Stays false for a view type without a case below, and Paste is then grayed.
    bool paste = false;
    switch (v) {
    case kOrdersByEngineer: paste = PasteAvailable("VRQ 2.1 OBE"); break;
    case kOrdersByConfiguration: paste = PasteAvailable("VRQ 2.1 OBC"); break;
    case kActivitiesByEngineer:
    case kActivitiesByOrder: paste = PasteAvailable("VRQ 2.1 ABE", "VRQ 2.1 ABOR"); break;
    case kActivitiesByObjects: paste = PasteAvailable("VRQ 2.1 ABO"); break;
    case kPlannedActivitiesByConfiguration: paste = PasteAvailable("VRQ 2.1 PABC"); break;
    case kPlannedActivitiesByObjects: paste = PasteAvailable("VRQ 2.1 PABO"); break;
    default: break;
    }

    // The row's bars over the same period, listed even when there are none.
    const int title = IsOrderView(v) ? IDS_OVERLAPPED_ORDERS
                      : planned      ? IDS_OVERLAPPED_PLANNED_ACTIVITIES
                                     : IDS_OVERLAPPED_ACTIVITIES;
    // insertMenu does not take ownership, so the parent given here is what deletes the popup
    // together with the menu.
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
    // Inserts before the anchor. If an anchor were missing from its list, Find would give null and
    // Qt would append the popup at the end.
    menu.insertMenu(Find(menu, planned ? ID_ACTIONS_CUT : ID_ORDER_ACTIVITY_ENGINEERS), overlapped);

    const SActionFlags& f = m_flags;
    const std::pair<int, int> flagged[] = {
        {ID_ACTIONS_CUT, f.m_bCanCut},
        {ID_ACTIONS_COPY, f.m_bCanCopy},
        {ID_ACTIONS_APPOINTMENT, f.m_bCanAppointment},
        {ID_ACTIONS_REMOVE_APPOINTMENT, f.m_bCanRemoveAppointment},
        {ID_ACTIONS_INTERRUPT, f.m_bCanInterrupt},
        {ID_ACTIONS_RELEASE, f.m_bCanRelease},
        {ID_ACTIONS_REMOVE_INTERRUPTION, f.m_bCanRemoveInterruption},
        {ID_ACTIONS_UNASSIGN, f.m_bCanUnassign},
        {ID_ACTIVITIES_BY_ORDER, f.m_bCanActivitiesByOrder},
    };
    for (auto [id, allowed] : flagged)
        if (!allowed) Disable(menu, id);
    if (!paste) Disable(menu, ID_ACTIONS_PASTE);
    if (!m_board.IsFlashing(bar)) Disable(menu, ID_STOP_FLASHING);
    // OnCommand has no branch for this id, so the item is gray for every bar.
    Disable(menu, ID_ORDER_ACTIVITY_REFRESH);
    if (!IsEngineerView(v))
        for (int id : {ID_VIEW_PLANNED_PROGRESS, ID_SHOW_GANTT, ID_SHOW_UNASSIGNED_QUEUE, ID_SCHEDULE_NEW_ENGINEER,
                       ID_SCHEDULE_NEW_ORDER})
            Disable(menu, id);
    SetPaneItems(menu);
}

bool CSkedraView::BuildRowMenu(QMenu& menu)
{
    m_nSelectedRow = m_board.RowFromPoint(m_ptMouseDown.x(), m_ptMouseDown.y());
    // A point outside the rows gives no menu at all.
    if (m_nSelectedRow < 0) return false;
    const int v = m_doc.ViewType();
    bool paste = false;
    switch (v) {
    case kOrdersByEngineer:
        Load(menu, kEmployeeMenu);
        paste = PasteAvailable("VRQ 2.1 OBE");
        break;
    case kOrdersByConfiguration:
        Load(menu, kConfigurationMenu);
        paste = PasteAvailable("VRQ 2.1 OBC");
        break;
    case kActivitiesByEngineer:
    case kActivitiesByOrder:
        Load(menu, kEmployeeMenu);
        // Only the text changes. The action keeps its id, so kPendingCommands still finds and
        // grays it.
        if (QAction* a = Find(menu, ID_SCHEDULE_NEW_ORDER)) a->setText(Text(IDS_SCHEDULE_NEW_ACTIVITY));
        paste = PasteAvailable("VRQ 2.1 ABE", "VRQ 2.1 ABOR");
        break;
    case kActivitiesByObjects:
        Load(menu, kObjectMenu);
        paste = PasteAvailable("VRQ 2.1 ABO");
        break;
    case kPlannedActivitiesByConfiguration:
        Load(menu, kConfigurationMenu);
        paste = PasteAvailable("VRQ 2.1 PABC");
        break;
    case kPlannedActivitiesByObjects:
        Load(menu, kObjectMenu);
        paste = PasteAvailable("VRQ 2.1 PABO");
        break;
    default: return false;
    }
    if (!paste) Disable(menu, ID_ACTIONS_PASTE);
    if (IsEngineerView(v)) {
        // Version 6 grays the calendar update, other versions the general hours. The latter is in
        // kPendingCommands too, so with version 6 both end up gray.
        Disable(menu, m_host.ErpVersion() == 6 ? ID_UPDATE_CALENDAR : ID_EMPLOYEE_GENERAL_HOURS_ACCOUNTING);
    } else {
        // The configuration and object lists have none of these items, so this touches only a
        // loaded employee menu.
        for (int id : {ID_VIEW_PLANNED_PROGRESS, ID_SHOW_GANTT, ID_SHOW_UNASSIGNED_QUEUE}) Disable(menu, id);
    }
    SetPaneItems(menu);
    return true;
}

void CSkedraView::OnContextMenu(const QPoint& screenPoint)
{
    // Lives to the end of the function and so spans the command as well as the open menu.
    CViewBusy busy(m_host);
    QMenu menu(this);
    if (!BuildContextMenu(menu, m_ptMouseDown)) return;
    QAction* chosen = menu.exec(screenPoint);
    // A menu closed without a choice returns null. An action without an id has invalid data and is
    // skipped, as toInt would turn it into 0.
    if (chosen && chosen->data().isValid()) OnCommand(chosen->data().toInt());
}

// ---- commands ------------------------------------------------------------------------------------------

void CSkedraView::OnCommand(int id)
{
    // Items of the overlapped popup are recognized by their id range, ahead of the fixed commands.
    if (id >= ID_OVERLAPPED_FIRST && id <= ID_OVERLAPPED_LAST) {
        OnOverlappedItem(id);
        return;
    }
    for (const SForward& f : kForwards)
        if (f.id == id) {
            m_host.DoAction(f.code);
            return;
        }
    switch (id) {
    case ID_STOP_FLASHING: OnStopFlashing(); break;
    case ID_UPDATE_CALENDAR: OnUpdateCalendar(); break;
    case ID_ACTIVITIES_BY_ORDER: m_host.ActivitiesByOrder(); break;
    case ID_VIEW_PLANNED_PROGRESS: OnViewPlannedProgress(); break;
    // The pane items carry the view's own ids and are translated here into the main window's
    // command ids.
    case ID_SHOW_GANTT: m_host.RunFrameCommand(ID_MAIN_SHOW_GANTT); break;
    case ID_SHOW_UNASSIGNED_QUEUE: m_host.RunFrameCommand(ID_MAIN_SHOW_UNASSIGNED_QUEUE); break;
    default: break;  // the commands of kPendingCommands
    }
}
