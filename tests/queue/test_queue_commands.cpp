// Selection and command state, the context menu, the forwarded commands and
// moving a row inside the list.
#include "queue_fixture.h"

#include "commands/action_table.h"
#include "queue/queue_ids.h"

#include <QMenu>

namespace {

// Searches depth first and returns the first item whose data holds the id, or null if there is
// none. An entry that opens a submenu is searched inside but is never matched by its own data.
QAction* FindAction(QMenu& menu, int id)
{
    for (QAction* action : menu.actions()) {
        if (action->menu()) {
            if (QAction* inner = FindAction(*action->menu(), id)) return inner;
        } else if (action->data().toInt() == id) {
            return action;
        }
    }
    return nullptr;
}

// Looks at the top level only and compares the whole title, so nested submenus are not found.
QMenu* FindSubmenu(QMenu& menu, const QString& title)
{
    for (QAction* action : menu.actions())
        if (action->menu() && action->text() == title) return action->menu();
    return nullptr;
}

class QueueCommands : public QueueTest {
protected:
    // With dspr at 0 the rows stay in the order in which the records were added, so the tests can
    // address them by row number.
    void SetUp() override { host.settings.dspr = 0; }
};

// Each row stands for one state: released and interrupted, free, canceled, and planned with an
// appointment. The canceled order allows none of the tabled commands, and only the row that
// already has an appointment offers its removal instead of a new one.
TEST_F(QueueCommands, OrderSelectionFlags)
{
    COrderRecord interrupted = Order("REL", 15);
    interrupted.ityn = 1;
    COrderRecord withAppointment = Order("APP", 10);
    withAppointment.appo = 1;
    for (const COrderRecord& o : {interrupted, Order("FREE", 5), Order("CANC", 35), withAppointment})
        host.orders.Add(o);
    // This clipboard format is what makes paste available for orders; the activity test uses a
    // different one.
    host.clipboard.insert("VRQ 2.1 OBE");
    Load(0);
    struct Case {
        int row;
        int release, cut, removeInterruption, appointment, removeAppointment;
    };
    const Case cases[] = {{0, 0, 1, 1, 1, 0}, {1, 1, 1, 0, 1, 0}, {2, 0, 0, 0, 0, 0}, {3, 1, 1, 0, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        SelectRow(c.row);  // the list's own selection signal updates the flags
        EXPECT_EQ(view->SelectedRow(), c.row);
        EXPECT_EQ(view->AllowedActions().release, c.release != 0);
        EXPECT_EQ(view->AllowedActions().cut, c.cut != 0);
        EXPECT_FALSE(view->AllowedActions().copy);
        EXPECT_EQ(view->AllowedActions().removeInterruption, c.removeInterruption != 0);
        EXPECT_EQ(view->AllowedActions().appointment, c.appointment != 0);
        EXPECT_EQ(view->AllowedActions().removeAppointment, c.removeAppointment != 0);
        EXPECT_TRUE(view->AllowedActions().activitiesByOrder);
        EXPECT_TRUE(view->PasteOffered());
        // Column 2 shows the order number, so this ties the selected record to the row on screen
        // and not just to a row number.
        EXPECT_EQ(view->SelectedOrder().orno, view->GetItemText(c.row, 2));
    }
    // Row 3 is still selected here, so these two commands stay disabled even with a row to act on.
    EXPECT_FALSE(view->IsCommandEnabled(ID_ACTIONS_INTERRUPT));
    EXPECT_FALSE(view->IsCommandEnabled(ID_ACTIONS_UNASSIGN));

    // Planning method 5 on version 5: no appointment commands for orders.
    host.planningMethod = 5;
    // The flags are worked out when the selection changes, so a row has to be selected again after
    // the planning method is changed. Row 1 allowed an appointment in the table above, which
    // leaves the method as the only difference.
    SelectRow(1);
    EXPECT_FALSE(view->AllowedActions().appointment);

    view->List()->clearSelection();
    // Comparing the whole struct catches any flag left over from row 1, such as cut.
    EXPECT_EQ(view->AllowedActions(), SAllowedActions{});
    EXPECT_FALSE(view->PasteOffered());
    EXPECT_EQ(view->SelectedRow(), -1);
    // The busy count must return to zero, so every raise during the selection changes needs a
    // matching drop.
    EXPECT_EQ(host.busy, 0);
}

// Uses planning method 5 throughout, which takes the appointment command away from orders but not
// from activities. The three rows are free, planned with an appointment, and completed; the
// completed one allows neither cut nor appointment.
TEST_F(QueueCommands, ActivitySelectionFlags)
{
    host.planningMethod = 5;
    CActivityRecord booked = Activity("S", 20, 10);
    booked.appo = 1;
    host.activities.Add(Activity("S", 10, 5));
    host.activities.Add(booked);
    host.activities.Add(Activity("S", 30, 20));
    host.clipboard.insert("VRQ 2.1 ABOR");
    for (int viewType : {2, 6}) {
        SCOPED_TRACE(viewType);
        Load(viewType);
        SelectRow(0);
        EXPECT_EQ(view->SelectedActivity().acln, 10);
        EXPECT_TRUE(view->AllowedActions().cut);
        EXPECT_TRUE(view->AllowedActions().appointment);
        EXPECT_FALSE(view->AllowedActions().release);
        // Views 2 and 6 share the same flags except this one, which view 6 never sets.
        EXPECT_EQ(view->AllowedActions().activitiesByOrder, viewType == 2);
        EXPECT_TRUE(view->PasteOffered());
        SelectRow(1);
        EXPECT_TRUE(view->AllowedActions().removeAppointment);
        SelectRow(2);
        EXPECT_FALSE(view->AllowedActions().cut);
        EXPECT_FALSE(view->AllowedActions().appointment);
    }
}

TEST_F(QueueCommands, ContextMenuOfARow)
{
    host.activities.Add(Activity("S", 10, 5));
    host.filters = {"Mine", "Urgent"};
    // The current filter is a zero-based index, so 1 means "Urgent". Its menu id is
    // ID_FILTER_FIRST + 1, while the number in its text counts from one, giving "&2 Urgent".
    host.currentFilter = 1;
    host.queueShown = true;
    host.boardShown = true;
    for (int viewType : {2, 6}) {
        SCOPED_TRACE(viewType);
        Load(viewType);
        SelectRow(0);
        // Building adds entries to the menu it is given, so each pass starts with an empty one.
        QMenu menu;
        view->BuildContextMenu(menu);
        EXPECT_EQ(FindAction(menu, ID_ORDER_ACTIVITY_ACTIVITIES_BY_ORDER)->isEnabled(), viewType == 2);
        EXPECT_FALSE(FindAction(menu, ID_ACTIONS_INTERRUPT)->isEnabled());
        EXPECT_FALSE(FindAction(menu, ID_ACTIONS_REMOVE_INTERRUPTION)->isEnabled());
        EXPECT_FALSE(FindAction(menu, ID_ACTIONS_UNASSIGN)->isEnabled());
        EXPECT_FALSE(FindAction(menu, ID_ORDER_ACTIVITY_STOP_FLASHING)->isEnabled());
        EXPECT_FALSE(FindAction(menu, ID_ACTIONS_COPY)->isEnabled());
        EXPECT_TRUE(FindAction(menu, ID_ACTIONS_CUT)->isEnabled());
        EXPECT_TRUE(FindAction(menu, ID_ORDER_ACTIVITY_SHOW_GANTT)->isChecked());
        EXPECT_TRUE(FindAction(menu, ID_ORDER_ACTIVITY_SHOW_UNASSIGNED_QUEUE)->isEnabled());
        for (int id : {ID_ORDER_ACTIVITY_HOURS_ACCOUNTING, ID_OPTIONS_ORDER_PROGRESS, ID_ORDER_ACTIVITY_REFRESH})
            EXPECT_TRUE(FindAction(menu, id)->isEnabled()) << id;

        QMenu* filters = FindSubmenu(menu, "Filter");
        ASSERT_NE(filters, nullptr);
        // The Filter popup stands right before Refresh.
        const QList<QAction*> items = menu.actions();
        const int at = static_cast<int>(items.indexOf(filters->menuAction()));
        // indexOf gives -1 when the popup is not at the top level, and the lookup of the next item
        // would then silently check the first entry instead.
        ASSERT_GE(at, 0);
        EXPECT_EQ(items[at + 1]->data().toInt(), ID_ORDER_ACTIVITY_REFRESH);
        EXPECT_TRUE(FindAction(*filters, ID_FILTER_FIRST + 1)->isChecked());
        EXPECT_EQ(FindAction(*filters, ID_FILTER_FIRST + 1)->text(), "&2 Urgent");
        EXPECT_TRUE(FindAction(*filters, ID_FILTER_UNDO)->isEnabled());
    }
    // With the board hidden, Show Unassigned Queue cannot hide the last pane.
    host.boardShown = false;
    // The row selected in the last pass is still selected, so this is again the row menu and not
    // the filter menu.
    QMenu menu;
    view->BuildContextMenu(menu);
    EXPECT_FALSE(FindAction(menu, ID_ORDER_ACTIVITY_SHOW_GANTT)->isChecked());
    EXPECT_FALSE(FindAction(menu, ID_ORDER_ACTIVITY_SHOW_UNASSIGNED_QUEUE)->isEnabled());
    EXPECT_EQ(host.busy, 0);
}

TEST_F(QueueCommands, ScheduleNewEngineerHandsTheSelectedRowsKeysToTheMainWindow)
{
    host.orders.Add(Order("Q1", 5));
    host.orders.Add(Order("Q2", 5));
    host.activities.Add(Activity("S", 10, 5));
    host.activities.Add(Activity("S", 20, 5));
    const std::pair<int, std::pair<std::string, int>> cases[] = {{0, {"Q2", 0}}, {2, {"S", 20}}, {6, {"S", 20}}};
    for (const auto& [viewType, keys] : cases) {
        SCOPED_TRACE(viewType);
        Load(viewType);
        host.scheduled.clear();
        // This call must record nothing. The comparison below expects exactly one entry, so it
        // would fail if a call without a selected row had been passed on.
        view->OnCommand(ID_SCHEDULE_NEW_ENGINEER);  // no row: nothing to schedule
        SelectRow(1);
        QMenu menu;
        view->BuildContextMenu(menu);
        EXPECT_TRUE(FindAction(menu, ID_SCHEDULE_NEW_ENGINEER)->isEnabled());
        view->OnCommand(ID_SCHEDULE_NEW_ENGINEER);
        EXPECT_EQ(host.scheduled, (std::vector<std::pair<std::string, int>>{keys}));
    }
    // The activity views' queue in an object view offers no assistant.
    Load(3);
    host.scheduled.clear();
    SelectRow(1);
    QMenu menu;
    view->BuildContextMenu(menu);
    EXPECT_FALSE(FindAction(menu, ID_SCHEDULE_NEW_ENGINEER)->isEnabled());
    // The command is also sent directly, because the handler itself has to refuse it and not rely
    // on the disabled menu entry.
    view->OnCommand(ID_SCHEDULE_NEW_ENGINEER);
    EXPECT_TRUE(host.scheduled.empty());
}

TEST_F(QueueCommands, ContextMenuWithoutARowIsTheFilterMenu)
{
    // Twenty filters are more than the menu ids can hold, so the list stops at ID_FILTER_LAST and
    // "&More..." closes the menu.
    for (int i = 1; i <= 20; ++i) host.filters.push_back("F" + std::to_string(i));
    Load(0);
    QMenu menu;
    view->BuildContextMenu(menu);
    // Without a selected row the entry is absent, not just disabled.
    EXPECT_EQ(FindAction(menu, ID_ACTIONS_CUT), nullptr);
    EXPECT_NE(FindAction(menu, ID_FILTER_LAST), nullptr);
    EXPECT_EQ(FindAction(menu, ID_FILTER_LAST + 1), nullptr);
    EXPECT_EQ(FindAction(menu, ID_FILTER_MORE)->text(), "&More...");
    EXPECT_EQ(menu.actions().back()->data().toInt(), ID_FILTER_MORE);
    EXPECT_FALSE(FindAction(menu, ID_FILTER_UNDO)->isEnabled());

    host.filters.clear();
    // With no filters there is nothing to edit or remove, but creating one must remain possible.
    QMenu empty;
    view->BuildContextMenu(empty);
    EXPECT_FALSE(FindAction(empty, ID_FILTER_EDIT)->isEnabled());
    EXPECT_FALSE(FindAction(empty, ID_FILTER_REMOVE)->isEnabled());
    EXPECT_TRUE(FindAction(empty, ID_FILTER_NEW)->isEnabled());
}

// Walks the action table itself, so a row added there is covered without changing this test. It
// needs no loaded rows, since the details command depends only on the host's view type.
TEST_F(QueueCommands, CommandsReachTheActionDispatcher)
{
    for (const SActionRow& row : ActionTable()) {
        host.actions.clear();
        view->OnCommand(row.id);
        EXPECT_EQ(host.actions, std::vector<int>{row.code}) << row.id;
    }
    // Details and a double click: order details in view 0, activity details
    // in 2 and 6, nothing in the other views.
    const std::pair<int, std::vector<int>> details[] = {{0, {140}}, {2, {120}}, {6, {120}}, {1, {}}};
    for (const auto& [viewType, codes] : details) {
        host.viewType = viewType;
        host.actions.clear();
        view->OnCommand(ID_ORDER_ACTIVITY_DETAILS);
        view->OnDblclkList();
        // The codes are expected twice, once for the menu command and once for the double click.
        // View 0 therefore gives 140, 140, and view 1 gives nothing at all.
        std::vector<int> twice = codes;
        twice.insert(twice.end(), codes.begin(), codes.end());
        EXPECT_EQ(host.actions, twice) << viewType;
    }
    host.actions.clear();
    view->OnCommand(ID_FILTER_FIRST);
    view->OnCommand(ID_ORDER_ACTIVITY_HOURS_ACCOUNTING);
    // Filter and hours accounting commands must not end up among the planning actions; hours
    // accounting goes to the main window's commands instead, as the next test shows.
    EXPECT_TRUE(host.actions.empty());
    EXPECT_EQ(host.busy, 0);
}

TEST_F(QueueCommands, RefreshAndPaneCommandsRunTheMainWindowsCommands)
{
    view->OnCommand(ID_ORDER_ACTIVITY_REFRESH);
    // Refresh sets this flag before the reload; the next fill of the list clears it again.
    EXPECT_EQ(view->m_bRefreshQueueOnly, 1);
    view->OnCommand(ID_ORDER_ACTIVITY_ACTIVITIES_BY_ORDER);
    view->OnCommand(ID_ORDER_ACTIVITY_SHOW_GANTT);
    view->OnCommand(ID_ORDER_ACTIVITY_SHOW_UNASSIGNED_QUEUE);
    view->OnCommand(ID_ORDER_ACTIVITY_HOURS_ACCOUNTING);
    // The queue's own ids are translated into the main window's, so Refresh arrives as
    // ID_RELOAD_ALL_DATA, while hours accounting keeps its id. The order of the calls is checked
    // too.
    EXPECT_EQ(host.commands, (std::vector<int>{ID_RELOAD_ALL_DATA, -ID_VIEW_ACTIVITIES_BY_ORDER, ID_SHOW_GANTT,
                                               ID_SHOW_UNASSIGNED_QUEUE, ID_ORDER_ACTIVITY_HOURS_ACCOUNTING}));
}

// The first argument is the row to move and the second the row it is dropped on, with -1 for the
// space below the last row. The moved row goes before its target and stays selected.
TEST_F(QueueCommands, MovingARowInsideTheList)
{
    for (const char* orno : {"A", "B", "C", "D"}) host.orders.Add(Order(orno, 5));
    Load(0);
    view->MoveDraggedRow(3, 1);  // D dropped on B
    EXPECT_EQ(Column(2), (std::vector<std::string>{"A", "D", "B", "C"}));
    EXPECT_EQ(view->SelectedRow(), 1);
    view->MoveDraggedRow(0, -1);  // A dropped below the last row
    EXPECT_EQ(Column(2), (std::vector<std::string>{"D", "B", "C", "A"}));
    EXPECT_EQ(view->SelectedRow(), 3);
    // Taking B out of D, B, C, A moves A from row 3 to row 2, so B has to go in at 2. Inserting at
    // the original 3 would put it after A.
    view->MoveDraggedRow(1, 3);  // B dropped on A: before it
    EXPECT_EQ(Column(2), (std::vector<std::string>{"D", "C", "B", "A"}));
    // A drop on itself leaves the order alone but still ends with that row selected.
    view->MoveDraggedRow(2, 2);  // onto itself
    EXPECT_EQ(Column(2), (std::vector<std::string>{"D", "C", "B", "A"}));
    EXPECT_EQ(view->SelectedRow(), 2);
    // The moved row keeps its cells: colour, images and texts.
    EXPECT_EQ(view->GetImageColour(view->GetItemImage(2, 0)), host.settings.cfro);
    EXPECT_EQ(view->GetItemText(2, 13), "Free");
}

} // namespace
