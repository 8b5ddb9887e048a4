// The board view on the real board widget: selection by the mouse, the
// context menus read without opening them, the overlapped-bars submenu,
// going to an item, calendar catch-up, Update Calendar, planned progress and
// the small members.
#include "view/view_fixture.h"

#include "commands/action_codes.h"
#include "commands/board_strings.h"
#include "records/string_table.h"
#include "records/view_type.h"
#include "res/command_ids.h"

#include <QAction>
#include <QMenu>
#include <QTest>

namespace {

// Searches depth first. An action that opens a submenu is not compared itself; only the submenu's
// entries are, and when they hold no match the search goes on with the next action. The first
// match in menu order wins, and null means the id is nowhere in the menu.
QAction* Item(const QMenu& menu, int id)
{
    for (QAction* a : menu.actions()) {
        if (a->menu()) {
            if (QAction* inner = Item(*a->menu(), id)) return inner;
        } else if (a->data().toInt() == id) {
            return a;
        }
    }
    return nullptr;
}

// A missing item is recorded as a test failure and also reads as disabled, so
// EXPECT_FALSE(Enabled(...)) cannot pass merely because the item is gone. To check that an item is
// absent, call Item and compare with null.
bool Enabled(const QMenu& menu, int id)
{
    QAction* a = Item(menu, id);
    EXPECT_NE(a, nullptr) << "no item " << id;
    return a && a->isEnabled();
}

// Finds the submenu by its object name, not its title, which changes with the view type. The
// result is null when the menu has no such child.
QMenu* Overlapped(const QMenu& menu) { return menu.findChild<QMenu*>("overlapped"); }

// Lists the top level only: a submenu contributes its title, not its entries.
QStringList Texts(const QMenu& menu)
{
    QStringList texts;
    for (QAction* a : menu.actions()) texts << a->text();
    return texts;
}

} // namespace

// ---- the mouse --------------------------------------------------------------------------

TEST_F(SkedraViewTest, ABarClickSelectsTheBarWithItsHighlightAndARowClickKeepsIt)
{
    const int a = AddOrder(Order("SO1", "08:00", "09:00"), 0);
    const int b = AddOrder(Order("SO2", "10:00", "12:00"), 1);
    // The clock is set outside both bars, so the target time checked below can only be the current
    // time and not the start of the clicked bar.
    doc.now = At("2024-03-04 07:30:00");
    QTest::mouseClick(Port(), Qt::LeftButton, Qt::NoModifier, Centre(a));
    EXPECT_EQ(view->m_nSelectedBar, a);
    EXPECT_EQ(view->m_nSelectedRow, 0);
    EXPECT_EQ(Board().m_nSelectedBar, a);
    // Effect 11 marks the highlighted bar's style and 0 a plain one. The checks on both bars after
    // the second click hold only if each bar has a style of its own.
    EXPECT_EQ(Board().GetStyleEffect(Board().GetBarStyle(a)), 11);
    EXPECT_EQ(view->m_dtTarget, doc.now);

    // Another bar takes the highlight over.
    QTest::mouseClick(Port(), Qt::LeftButton, Qt::NoModifier, Centre(b));
    EXPECT_EQ(view->m_nSelectedBar, b);
    EXPECT_EQ(Board().GetStyleEffect(Board().GetBarStyle(a)), 0);
    EXPECT_EQ(Board().GetStyleEffect(Board().GetBarStyle(b)), 11);

    // A click on the row table: the row changes, the bar stays, the target
    // time is now.
    doc.now = At("2024-03-04 07:45:00");
    // An x of 20 falls in the row table, left of the chart, and five pixels below the row's top is
    // inside row 2. The clock has moved on to 07:45, so a target time left over from the first
    // click would show.
    QTest::mouseClick(Port(), Qt::LeftButton, Qt::NoModifier, QPoint(20, Board().RowTop(2) + 5));
    EXPECT_EQ(view->m_nSelectedRow, 2);
    EXPECT_EQ(view->m_nSelectedBar, b);
    EXPECT_EQ(view->m_dtTarget, doc.now);
    EXPECT_TRUE(view->HasSelectedBar());
}

TEST_F(SkedraViewTest, AClickOnEmptyBoardDropsTheBarAndTakesItsTimeAsTarget)
{
    const int a = AddOrder(Order("SO1", "08:00", "09:00"), 0);
    QTest::mouseClick(Port(), Qt::LeftButton, Qt::NoModifier, Centre(a));
    // Set by hand so that the click on the empty board has a flag to clear.
    view->m_flags.cut = true;
    const int x = static_cast<int>(Board().XOfTime(MakeBoardTime(2024, 3, 4, 14, 0, 0)));
    QTest::mouseClick(Port(), Qt::LeftButton, Qt::NoModifier, QPoint(x, Board().RowTop(1) + 5));
    EXPECT_EQ(view->m_nSelectedBar, -1);
    EXPECT_EQ(view->m_nSelectedRow, 1);
    // Time values count in days, so 2.0 / 1440 is two minutes. The slack is needed because the
    // click position was cut down to a whole pixel.
    EXPECT_NEAR(view->m_dtTarget.Value(), At("14:00").Value(), 2.0 / 1440);
    EXPECT_FALSE(view->m_flags.cut);  // a left time click
    // The highlight stays where it was.
    EXPECT_EQ(Board().GetStyleEffect(Board().GetBarStyle(a)), 11);
}

// SO2 starts and finishes at 10:00. The click handler is called directly, so the test does not
// depend on hitting a bar without width. Selection and highlight part here: the selection goes to
// SO2 while SO1 keeps effect 11.
TEST_F(SkedraViewTest, ABarOfNoLengthIsSelectedWithoutMovingTheHighlight)
{
    const int a = AddOrder(Order("SO1", "08:00", "09:00"), 0);
    const int b = AddOrder(Order("SO2", "10:00", "10:00"), 0);
    view->OnBarClick(a);
    view->OnBarClick(b);
    EXPECT_EQ(view->m_nSelectedBar, b);
    EXPECT_EQ(Board().GetStyleEffect(Board().GetBarStyle(a)), 11);
    EXPECT_EQ(Board().GetStyleEffect(Board().GetBarStyle(b)), 0);
}

TEST_F(SkedraViewTest, ACrowdedScaleGetsWiderSpacing)
{
    // Each pair is a scale count and the spacing expected for it, with -1 for a spacing left
    // alone. Up to 20 nothing changes; above that the expected values equal 1800 / count in whole
    // numbers: 1800 / 21 gives 85, 1800 / 30 gives 60 and 1800 / 1800 gives 1.
    const std::pair<int, int> cases[] = {{20, -1}, {21, 85}, {30, 60}, {1800, 1}};
    for (auto [count, spacing] : cases) {
        // Put back to 7 before each case, so the result of the previous case cannot pass for an
        // untouched spacing.
        Board().SetScaleSpacing(1, 7);
        view->OnScaleCountChange(1, count);
        EXPECT_EQ(Board().Timescale().spacing[1], spacing < 0 ? 7 : spacing) << count;
    }
}

TEST_F(SkedraViewTest, AMovedBarGoesBackUntilTheErpStoresMoves)
{
    const int a = AddOrder(Order("SO1", "08:00", "09:00"), 0);
    // Read before the move begins, as the board's own strings, so the comparison at the end is
    // with exactly what the bar had.
    const QString start = Board().GetBarStart(a), finish = Board().GetBarFinish(a);
    // The test plays the control's part in a drag: announce the move, change row, start and finish
    // on the board, then report the bar as moved. The begin call has to come first, while the bar
    // still has its old place.
    view->OnBarMoveBegin(a);
    Board().SetBarRow(a, 2);
    Board().SetBarStart(a, QStringLiteral("2024-03-04 13:00:00"));
    Board().SetBarFinish(a, QStringLiteral("2024-03-04 14:00:00"));
    view->OnBarMoved(a);
    EXPECT_EQ(Board().GetBarRow(a), 0);
    EXPECT_EQ(Board().GetBarStart(a), start);
    EXPECT_EQ(Board().GetBarFinish(a), finish);
}

// However bars leave the board, the indices the view keeps follow them:
// dropped with their bar, one lower for each bar gone below them.
TEST_F(SkedraViewTest, RemovedBarsTakeTheViewsIndicesWithThem)
{
    doc.settings.tobe = "00";
    const int a = AddOrder(Order("SO1", "08:00", "09:00"), 0);
    const int b = AddOrder(Order("SO2", "10:00", "11:00"), 1);
    const int c = AddOrder(Order("SO3", "12:00", "13:00"), 2);
    const CBoardToolTip& box = view->m_toolTip;
    // The last bar is selected and the middle one hovered, so the two kept indices differ and can
    // be followed separately. With the bars at 0, 1 and 2, the selected index goes 2, 1, 0, -1
    // through the removals below, and the hovered one 1, 0, -1.
    QTest::mouseClick(Port(), Qt::LeftButton, Qt::NoModifier, Centre(c));
    QTest::mouseMove(Port(), Centre(b));
    ASSERT_TRUE(box.isVisible());

    Board().RemoveBar(a);
    EXPECT_EQ(view->m_nSelectedBar, c - 1);
    // The view and the board widget each keep a selected index, and the two must agree after every
    // removal.
    EXPECT_EQ(Board().m_nSelectedBar, c - 1);
    EXPECT_EQ(view->m_nToolTipBar, b - 1);
    EXPECT_TRUE(box.isVisible());

    // The hovered bar: its box goes with it.
    Board().RemoveBars({b - 1});
    // This goes through the call that takes a list, so both ways of removing bars are covered. The
    // index is b - 1 because the first removal has already moved the hovered bar down by one.
    EXPECT_EQ(view->m_nToolTipBar, -1);
    EXPECT_FALSE(box.isVisible());
    EXPECT_EQ(view->m_nSelectedBar, c - 2);

    // The selected bar: nothing is selected, and no action is offered for it.
    view->m_flags.cut = true;
    Board().RemoveBar(c - 2);
    EXPECT_EQ(view->m_nSelectedBar, -1);
    EXPECT_EQ(Board().m_nSelectedBar, -1);
    EXPECT_FALSE(view->m_flags.cut);
}

// ---- context menus ------------------------------------------------------------------------

TEST_F(SkedraViewTest, TheBarMenuOfAReleasedInterruptedOrderListsItsOverlappingOrders)
{
    // The order carries status 15 and an ityn of 1. For that combination the menu must offer
    // Remove Interruption, while Interrupt and Release are there but disabled.
    COrderRecord released = Order("SO1", "10:00", "11:00", 15);
    released.ityn = 1;
    const int early = AddOrder(Order("SO0", "08:00", "10:00"), 0);  // ends where SO1 starts
    const int clicked = AddOrder(released, 0);
    const int inside = AddOrder(Order("SO2", "10:30", "12:00"), 0);
    AddOrder(Order("SO3", "10:30", "12:00"), 1);  // another row
    (void)early;
    view->RelayoutRows();
    // No press is sent in this test, so the point of the press is filled in by hand before the
    // menu is built.
    view->m_ptMouseDown = Centre(clicked);
    QMenu menu;
    ASSERT_TRUE(view->BuildContextMenu(menu, Centre(clicked)));
    EXPECT_EQ(view->m_nSelectedBar, clicked);
    EXPECT_EQ(view->m_nMenuBarRow, 0);
    EXPECT_TRUE(Enabled(menu, ID_ACTIONS_REMOVE_INTERRUPTION));
    EXPECT_FALSE(Enabled(menu, ID_ACTIONS_INTERRUPT));
    EXPECT_FALSE(Enabled(menu, ID_ACTIONS_RELEASE));
    EXPECT_TRUE(Enabled(menu, ID_ACTIONS_CUT));
    EXPECT_FALSE(Enabled(menu, ID_ACTIONS_COPY));
    EXPECT_FALSE(Enabled(menu, ID_ACTIONS_PASTE));
    EXPECT_FALSE(Enabled(menu, ID_ORDER_ACTIVITY_REFRESH));
    EXPECT_FALSE(Enabled(menu, ID_ORDER_ACTIVITY_STOP_FLASHING));
    EXPECT_TRUE(Enabled(menu, ID_ORDER_ACTIVITY_ACTIVITIES_BY_ORDER));
    EXPECT_TRUE(Enabled(menu, ID_OPTIONS_ORDER_PROGRESS));
    EXPECT_TRUE(Enabled(menu, ID_ORDER_ACTIVITY_DETAILS));

    QMenu* overlapped = Overlapped(menu);
    ASSERT_NE(overlapped, nullptr);
    EXPECT_EQ(overlapped->title(), "Overlapped Orders");
    // In front of Engineers, the row's bars in the reverse of the control's order.
    const QList<QAction*> items = menu.actions();
    // The submenu is looked up through its own action in the parent menu. indexOf gives -1 when it
    // is not there, hence the assertion before the position is used to reach the next item.
    const int at = static_cast<int>(items.indexOf(overlapped->menuAction()));
    ASSERT_GE(at, 0);
    EXPECT_EQ(items[at + 1]->data().toInt(), ID_ORDER_ACTIVITY_ENGINEERS);
    // SO2 (10:30 to 12:00) overlaps the clicked SO1 (10:00 to 11:00). SO0 only touches it at 10:00
    // and SO3 is on another row, so both are left out. The clicked bar is listed as well, and it
    // is the checked entry.
    EXPECT_EQ(Texts(*overlapped), (QStringList{"SO2", "SO1"}));
    EXPECT_TRUE(overlapped->actions()[1]->isChecked());
    EXPECT_EQ(overlapped->actions()[0]->data().toInt(), 63001);
    // The board keeps the link from a menu id to a bar index; picking an entry later depends on
    // it. 63001 belongs to the first entry, SO2.
    EXPECT_EQ(Board().GetMenuBar(63001), inside);
    EXPECT_EQ(session.busy, 0);
}

TEST_F(SkedraViewTest, PasteFollowsTheMainWindowsFlagsAndTheClipboard)
{
    const int bar = AddOrder(Order("SO1", "10:00", "11:00"), 0);
    // Each call builds a new menu, because the state of Paste is settled while the menu is built
    // and an older menu would not show a changed flag or clipboard.
    auto pasteOffered = [&] {
        QMenu menu;
        view->BuildContextMenu(menu, Centre(bar));
        return Enabled(menu, ID_ACTIONS_PASTE);
    };
    EXPECT_FALSE(pasteOffered());
    host.clipboard = "VRQ 2.1 OBC";  // another view's format
    EXPECT_FALSE(pasteOffered());
    host.clipboard = "VRQ 2.1 OBE";
    EXPECT_TRUE(pasteOffered());
    // Emptied first, so that the last check rests on the main window's copied flag alone.
    host.clipboard.clear();
    host.copied = true;
    EXPECT_TRUE(pasteOffered());
}

TEST_F(SkedraViewTest, AnAcceptedAssignmentsMenuClearsTheMainWindowsCut)
{
    Reset(2);
    CActivityRecord accepted = Activity("SO1", 10, 1, "10:00", "11:00");
    // Both times are filled in to make this an accepted assignment.
    accepted.dltm = accepted.actm = At("09:00");
    const int bar = AddActivity(accepted, 0);
    host.cut = true;
    QMenu menu;
    ASSERT_TRUE(view->BuildContextMenu(menu, Centre(bar)));
    EXPECT_FALSE(Enabled(menu, ID_ACTIONS_CUT));
    EXPECT_FALSE(Enabled(menu, ID_ACTIONS_COPY));
    // Building the menu has a side effect: for an accepted assignment it also resets the cut flag
    // set on the main window above.
    EXPECT_FALSE(host.cut);
    EXPECT_EQ(Overlapped(menu)->title(), "Overlapped Activities");
    EXPECT_EQ(Texts(*Overlapped(menu)), QStringList{"SO1/10"});
    // The Actions menu still offers Copy: its state is the selection's.
    view->UpdateActionStates();
    EXPECT_TRUE(view->AllowedActions().copy);
}

TEST_F(SkedraViewTest, TheBarMenuOfAPlannedActivityViewAndOfOrdersByConfiguration)
{
    Reset(4);
    const int bar = AddPlanned(Planned("CFG", "INSP", 1, "10:00", "11:00", 15), 0);
    QMenu menu;
    ASSERT_TRUE(view->BuildContextMenu(menu, Centre(bar)));
    EXPECT_EQ(Overlapped(menu)->title(), "Overlapped Planned Activities");
    // The entry's text joins the three keys given to Planned with slashes; the activity entry in
    // the test above joins two, as SO1/10.
    EXPECT_EQ(Texts(*Overlapped(menu)), QStringList{"CFG/INSP/1"});
    const QList<QAction*> items = menu.actions();
    const int at = static_cast<int>(items.indexOf(Overlapped(menu)->menuAction()));
    // This view type has no Engineers item, so the submenu stands in front of Cut instead.
    EXPECT_EQ(items[at + 1]->data().toInt(), ID_ACTIONS_CUT);
    EXPECT_FALSE(Enabled(menu, ID_ACTIONS_CUT));  // released
    // Item is used here and not Enabled, which would report the expected absence as a failure.
    EXPECT_EQ(Item(menu, ID_ORDER_ACTIVITY_ENGINEERS), nullptr);

    Reset(1);
    const int order = AddOrder(Order("SO1", "10:00", "11:00"), 0);
    // A second menu object is needed: in the first one, Item could find entries left from the
    // planned activity menu.
    QMenu orders;
    ASSERT_TRUE(view->BuildContextMenu(orders, Centre(order)));
    for (int id : {ID_ORDER_ACTIVITY_SHOW_GANTT, ID_ORDER_ACTIVITY_SHOW_UNASSIGNED_QUEUE, ID_SCHEDULE_NEW_ENGINEER, ID_ACTIONS_UNASSIGN})
        EXPECT_FALSE(Enabled(orders, id)) << id;
}

TEST_F(SkedraViewTest, TheRowMenusByViewTypeAndErpVersion)
{
    // One row menu to check. firstItem is the id expected at the top, disabled and enabled are ids
    // that must be present in that state, and -1 skips the check.
    struct SRowCase {
        int viewType;
        int erpVersion;
        int firstItem;
        int disabled;
        int enabled;
    };
    // View type 0 appears twice because the ERP version changes its menu: with 5 General Hours
    // Accounting is disabled and Update Calendar enabled, with 6 Update Calendar is disabled. The
    // top item is an employee's for types 0 and 2, a configuration's for 1 and 4, and an object's
    // for 3 and 5.
    const SRowCase cases[] = {
        {0, 5, ID_EMPLOYEE_DETAILS, ID_EMPLOYEE_GENERAL_HOURS_ACCOUNTING, ID_EMPLOYEE_UPDATE_CALENDAR},
        {0, 6, ID_EMPLOYEE_DETAILS, ID_EMPLOYEE_UPDATE_CALENDAR, ID_EMPLOYEE_VIEW_PLANNED_PROGRESS},
        {2, 5, ID_EMPLOYEE_DETAILS, ID_EMPLOYEE_GENERAL_HOURS_ACCOUNTING, ID_ORDER_ACTIVITY_SHOW_GANTT},
        {1, 5, ID_CONFIGURATION_DETAILS, -1, ID_CONFIGURATION_VIEW_ACTIVITIES_BY_OBJECTS},
        {3, 5, ID_OBJECT_DETAILS, -1, ID_OBJECT_CONFIGURATION},
        {4, 5, ID_CONFIGURATION_DETAILS, -1, ID_CONFIGURATION_OBJECTS},
        {5, 5, ID_OBJECT_DETAILS, -1, ID_OBJECT_DETAILS},
    };
    for (const SRowCase& c : cases) {
        Reset(c.viewType);
        session.erpVersion = c.erpVersion;
        view->m_ptMouseDown = QPoint(20, Board().RowTop(1) + 5);
        QMenu menu;
        ASSERT_TRUE(view->BuildContextMenu(menu, view->m_ptMouseDown)) << c.viewType;
        EXPECT_EQ(view->m_nSelectedRow, 1);
        EXPECT_EQ(view->m_nSelectedBar, -1);
        EXPECT_EQ(menu.actions()[0]->data().toInt(), c.firstItem) << c.viewType;
        if (c.disabled > 0) {
            EXPECT_FALSE(Enabled(menu, c.disabled)) << c.viewType;
        }
        if (c.enabled > 0) {
            EXPECT_TRUE(Enabled(menu, c.enabled)) << c.viewType;
        }
        EXPECT_FALSE(Enabled(menu, ID_ACTIONS_PASTE));
        const bool activity = c.viewType == 2;
        // Menus without this item are passed over. Where it exists, its text must follow the view
        // type: an activity for type 2, an order otherwise.
        if (QAction* schedule = Item(menu, ID_SCHEDULE_NEW_ORDER)) {
            EXPECT_EQ(schedule->text(), activity ? "Schedule New Activity" : "Schedule New Order");
        }
    }
    // Below the last row: no menu.
    Reset(0);
    view->m_ptMouseDown = QPoint(20, Board().RowTop(3) + 5);
    QMenu none;
    EXPECT_FALSE(view->BuildContextMenu(none, view->m_ptMouseDown));
    EXPECT_TRUE(none.actions().isEmpty());
}

TEST_F(SkedraViewTest, OnePaneAlwaysStays)
{
    view->m_ptMouseDown = QPoint(20, Board().RowTop(0) + 5);
    // With the queue hidden the chart is the only pane left, so its item must be checked but
    // disabled; otherwise the user could hide both.
    host.queueShown = false;
    doc.plannedProgress = true;
    QMenu menu;
    ASSERT_TRUE(view->BuildContextMenu(menu, view->m_ptMouseDown));
    EXPECT_TRUE(Item(menu, ID_ORDER_ACTIVITY_SHOW_GANTT)->isChecked());
    EXPECT_FALSE(Enabled(menu, ID_ORDER_ACTIVITY_SHOW_GANTT));
    EXPECT_FALSE(Item(menu, ID_ORDER_ACTIVITY_SHOW_UNASSIGNED_QUEUE)->isChecked());
    EXPECT_TRUE(Item(menu, ID_EMPLOYEE_VIEW_PLANNED_PROGRESS)->isChecked());
}

TEST_F(SkedraViewTest, CommandsOfTheMenusReachTheMainWindow)
{
    const int bar = AddOrder(Order("SO1", "10:00", "11:00"), 0);
    view->OnBarClick(bar);
    // Nine commands go in and eight calls are expected, in the same order. The last one,
    // ID_EMPLOYEE_DETAILS, leaves no call on the main window.
    for (int id : {ID_ACTIONS_APPOINTMENT, ID_ACTIONS_CUT, ID_OPTIONS_ORDER_PROGRESS, ID_START_MATERIAL_REQUIREMENT_LINES,
                   ID_PLANNED_ACTIVITY_LABOR_LINES, ID_ORDER_ACTIVITY_ACTIVITIES_BY_ORDER, ID_ORDER_ACTIVITY_SHOW_GANTT, ID_EMPLOYEE_VIEW_PLANNED_PROGRESS,
                   ID_EMPLOYEE_DETAILS})
        view->OnCommand(id);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"action 60", "action 10", "action 190", "action 160",
                                                    "action 170", "activities by order", "command 32912",
                                                    "command 32932"}));
}

// ---- the overlapped-bars submenu and going to an item ----------------------------------------

TEST_F(SkedraViewTest, PickingAnOverlappedOrderSelectsItAndScrollsItsRowToTheTop)
{
    const int clicked = AddOrder(Order("SO1", "10:00", "11:00"), 2);
    const int other = AddOrder(Order("SO2", "10:30", "12:00"), 2);
    view->RelayoutRows();
    QMenu menu;
    ASSERT_TRUE(view->BuildContextMenu(menu, Centre(clicked)));
    // Only one row is left in sight, so TopRow shows whether picking the entry really scrolled to
    // row 2.
    ShowOneRow();
    QAction* pick = Overlapped(menu)->actions()[0];
    ASSERT_EQ(pick->text(), "SO2");
    view->OnCommand(pick->data().toInt());
    EXPECT_EQ(view->m_nSelectedBar, other);
    EXPECT_EQ(view->m_nSelectedRow, 2);
    EXPECT_EQ(Board().TopRow(), 2);
    EXPECT_EQ(Board().GetStyleEffect(Board().GetBarStyle(other)), 11);
    // The chart starts at the picked order's 10:30, not at the 10:00 of the order whose menu was
    // opened.
    EXPECT_EQ(view->GetScaleStart(), At("10:30"));

    // Ids the menu did not hand out go nowhere.
    for (int id : {ID_OVERLAPPED_BASE, 63003, ID_OVERLAPPED_LAST}) {
        // The ids tried are both ends of the reserved range and 63003, which lies past the entries
        // of this two-bar submenu. Each must leave the selection alone.
        view->OnCommand(id);
        EXPECT_EQ(view->m_nSelectedBar, other) << id;
    }
}

TEST_F(SkedraViewTest, GoingToAnItem)
{
    doc.timescale = 0;
    ShowOneRow();
    // SO9 comes first on the board, so a search that simply took the first bar would be noticed.
    AddOrder(Order("SO9", "07:00", "08:00"), 0);
    const int first = AddOrder(Order("SO1", "13:00", "14:00"), 2);
    AddOrder(Order("SO1", "13:00", "14:00"), 1);
    // Two bars of one order: the lower index.
    EXPECT_TRUE(view->GoToItem("SO1", "", ""));
    EXPECT_EQ(view->m_nSelectedBar, first);
    EXPECT_EQ(Board().TopRow(), 2);
    EXPECT_EQ(view->GetScaleStart(), At("13:00"));

    // In the list without a bar: scrolled all the same, nothing selected.
    COrderRecord listed = Order("SO5", "2024-03-05 09:00:00", "2024-03-05 10:00:00");
    // Added to the document's list only, so no bar exists for it. GoToItem then returns false
    // although the chart has moved; false means that no bar was selected, not that nothing
    // happened.
    doc.boardOrders.Add(listed);
    EXPECT_FALSE(view->GoToItem("SO5", "", ""));
    EXPECT_EQ(view->GetScaleStart(), At("2024-03-05 09:00:00"));
    EXPECT_EQ(view->m_nSelectedBar, first);
    EXPECT_FALSE(view->GoToItem("SO404", "", ""));
    EXPECT_FALSE(view->GoToItem("", "", ""));
    // The database pads the number to its column's width; the planner types it bare.
    const int padded = AddOrder(Order("SO8      ", "15:00", "16:00"), 0);
    EXPECT_TRUE(view->GoToItem("SO8", "", ""));
    EXPECT_EQ(view->m_nSelectedBar, padded);

    // Actual times unless planned progress is on.
    Reset(0);
    COrderRecord started = Order("SO7", "10:00", "11:00");
    // The actual start differs from the planned 10:00 by twenty minutes, so the chart's start
    // tells which pair of times was used.
    started.astm = At("10:20");
    started.aftm = At("11:20");
    AddOrder(started, 0);
    EXPECT_TRUE(view->GoToItem("SO7", "", ""));
    EXPECT_EQ(view->GetScaleStart(), At("10:20"));
    doc.plannedProgress = true;
    EXPECT_TRUE(view->GoToItem("SO7", "", ""));
    EXPECT_EQ(view->GetScaleStart(), At("10:00"));
    doc.plannedProgress = false;

    // Activities need their line; planned activities match the code in upper case.
    Reset(2);
    const int line = AddActivity(Activity("SO1", 20, 1, "09:00", "10:00"), 1);
    // Kept to show that a missing line number also leaves the chart where it is, unlike the listed
    // order without a bar above.
    const QString before = Board().GetScaleStart(0);
    EXPECT_FALSE(view->GoToItem("SO1", "", ""));
    EXPECT_EQ(Board().GetScaleStart(0), before);
    EXPECT_TRUE(view->GoToItem("SO1", "20", ""));
    EXPECT_EQ(view->m_nSelectedBar, line);
    Reset(4);
    const int planned = AddPlanned(Planned("CFG", "INSP", 3, "12:00", "13:00"), 1);
    EXPECT_TRUE(view->GoToItem("CFG", "insp", "3"));
    EXPECT_EQ(view->m_nSelectedBar, planned);
    EXPECT_FALSE(view->GoToItem("CFG", "insp", ""));
}

TEST_F(SkedraViewTest, GoingToAnItemAfterAFillSelectsWithoutHighlight)
{
    const int bar = AddOrder(Order("SO1", "13:00", "14:00"), 1);
    // The result is 1 when the bar was found and selected. In view type 6 below it is 0 and
    // nothing is selected, even though a matching activity is on the board.
    EXPECT_EQ(view->GoToItemAfterFill("SO1", ""), 1);
    EXPECT_EQ(view->m_nSelectedBar, bar);
    EXPECT_EQ(Board().GetStyleEffect(Board().GetBarStyle(bar)), 0);
    EXPECT_EQ(view->m_nSelectedStyle, 1);
    Reset(6);
    AddActivity(Activity("SO1", 10, 1, "09:00", "10:00"), 1);
    EXPECT_EQ(view->GoToItemAfterFill("SO1", "10"), 0);
    EXPECT_EQ(view->m_nSelectedBar, -1);
}

// ---- calendars ------------------------------------------------------------------------------------

TEST_F(SkedraViewTest, CalendarCatchUpReadsOnlyTheMissingPartOnce)
{
    doc.timescale = 1;  // a week: windows of 13 days
    SCalendarWindow& w = doc.calendar;
    // Loaded up to 10 March 00:00. The view at 9 March 20:00 needs 13 days, up to 22 March 20:00,
    // so the query must start at 10 March 00:00 and end at 22 March 20:00. The new stretch touches
    // the old one, which is why a single period remains.
    w.m_loadedPeriods.Insert({At("2024-03-01 00:00:00"), At("2024-03-10 00:00:00")});
    // The visible hours straddle the end of the loaded period: only what lies
    // beyond is read, and the periods become one.
    Board().SetScaleStart(0, QStringLiteral("2024-03-09 20:00:00"));
    view->OnTimescaleMoved(QStringLiteral("2024-03-09 20:00:00"), 1);
    ASSERT_EQ(doc.calendarQueries.size(), 1u);
    EXPECT_EQ(doc.calendarQueries[0], "CAL 2024-03-10 00:00:00..2024-03-22 20:00:00");
    ASSERT_EQ(w.m_loadedPeriods.GetCount(), 1);
    EXPECT_EQ(w.m_loadedPeriods.begin()->end, At("2024-03-22 20:00:00"));
    // The same scroll again reads nothing.
    view->OnTimescaleMoved(QStringLiteral("2024-03-09 20:00:00"), 1);
    EXPECT_EQ(doc.calendarQueries.size(), 1u);
    // Back before the planning start and forward past its end: nothing.
    view->OnTimescaleMoved(QStringLiteral("2023-12-30 00:00:00"), 0);
    view->OnTimescaleMoved(QStringLiteral("2025-01-02 00:00:00"), 3);
    EXPECT_EQ(doc.calendarQueries.size(), 1u);

    // A jump: the window around the date.
    view->OnTimescaleMoved(QStringLiteral("2024-06-01 00:00:00"), 4);
    ASSERT_EQ(doc.calendarQueries.size(), 2u);
    // A jump reads 13 days on both sides of the date: 1 June less 13 days is 19 May, and plus 13
    // days is 14 June.
    EXPECT_EQ(doc.calendarQueries[1], "CAL 2024-05-19 00:00:00..2024-06-14 00:00:00");

    // Views without calendars read nothing.
    doc.viewType = 1;
    view->OnTimescaleMoved(QStringLiteral("2024-09-01 00:00:00"), 4);
    EXPECT_EQ(doc.calendarQueries.size(), 2u);
}

TEST_F(SkedraViewTest, GoingToAnItemLoadsTheCalendarsOfTheNewWindow)
{
    doc.timescale = 1;
    AddOrder(Order("SO1", "2024-04-10 09:00:00", "2024-04-10 10:00:00"), 0);
    ASSERT_TRUE(view->GoToItem("SO1", "", ""));
    ASSERT_EQ(doc.calendarQueries.size(), 1u);
    // The same window as for a jump, around the order's start: 10 April 09:00 less and plus 13
    // days. Going there again finds it loaded and adds no query.
    EXPECT_EQ(doc.calendarQueries[0], "CAL 2024-03-28 09:00:00..2024-04-23 09:00:00");
    ASSERT_TRUE(view->GoToItem("SO1", "", ""));
    EXPECT_EQ(doc.calendarQueries.size(), 1u);
}

TEST_F(SkedraViewTest, UpdateCalendarWantsASelectedRow)
{
    // No row is selected yet, so the main window must not be called. Building the row menu
    // afterwards selects row 1, and the command then names that row's employee, E2.
    view->OnUpdateCalendar();
    EXPECT_TRUE(host.calls.empty());
    view->m_ptMouseDown = QPoint(20, Board().RowTop(1) + 5);
    QMenu menu;
    ASSERT_TRUE(view->BuildContextMenu(menu, view->m_ptMouseDown));
    view->OnCommand(ID_EMPLOYEE_UPDATE_CALENDAR);
    EXPECT_EQ(host.calls, std::vector<std::string>{"calendar E2"});
}

// ---- planned progress and the small members -----------------------------------------------------------

TEST_F(SkedraViewTest, PlannedProgressToggledTwiceRestoresTheBars)
{
    // By its actual times SO1 ends at 11:30, before SO2 starts at 11:45. By its planned times it
    // runs until 12:00 and overlaps SO2 by a quarter of an hour, so the toggle changes the row's
    // layout as well as the times.
    COrderRecord started = Order("SO1", "10:00", "12:00");
    started.astm = At("10:30");
    started.aftm = At("11:30");
    AddOrder(started, 0);
    AddOrder(Order("SO2", "11:45", "13:00"), 0);
    // Records start, finish, and the height and offset of the style's first layer for each bar,
    // since the layout of overlapping bars shows in the style and not in the times.
    auto snapshot = [&] {
        QStringList bars;
        for (int b = 0; b < Board().GetBarCount(); ++b) {
            const SGanttStyle& style = Board().Model().Style(Board().GetBarStyle(b));
            bars << Board().GetBarStart(b) + " " + Board().GetBarFinish(b) + " " +
                        QString::number(style.layer[0].height) + "/" + QString::number(style.layer[0].offset);
        }
        return bars;
    };
    // The rows are laid out before the first snapshot because each toggle ends with a layout;
    // without it the last comparison would set bars that were never laid out against laid-out
    // ones.
    view->RelayoutRows();
    const QStringList before = snapshot();
    // The order matters: the flag decides which times ShowOrderProgress puts on the bars, and the
    // layout afterwards has to work from those new times.
    auto toggle = [&] {
        doc.plannedProgress = !doc.plannedProgress;
        Board().ShowOrderProgress();
        view->RelayoutRows();
    };
    toggle();
    const QStringList planned = snapshot();
    EXPECT_NE(planned, before);  // planned times, and now the bars overlap
    EXPECT_TRUE(planned[0].startsWith("2024-03-04 10:00:00 2024-03-04 12:00:00"));
    toggle();
    EXPECT_EQ(snapshot(), before);
    view->OnViewPlannedProgress();
    EXPECT_EQ(host.calls, std::vector<std::string>{"command 32932"});
}

TEST_F(SkedraViewTest, GridMinutesAndTheSelectedItemsSpan)
{
    // The values 0 to 5 choose the step; anything outside, tried here with 6 and -1, falls back to
    // one minute.
    const std::pair<int, int> grids[] = {{0, 1}, {1, 5}, {2, 10}, {3, 15}, {4, 20}, {5, 30}, {6, 1}, {-1, 1}};
    for (auto [grid, minutes] : grids) {
        doc.settings.grid = grid;
        EXPECT_EQ(view->GetGridMinutes(), minutes) << grid;
    }
    COrderRecord half = Order("SO1", "10:00", "12:00");
    half.astm = At("10:30");  // no actual finish: the planned span
    const int bar = AddOrder(half, 0);
    view->m_nSelectedBar = bar;
    // The span is a fraction of a day: 10:00 to 12:00 is 2 / 24. Counting from the actual start at
    // 10:30 would give 1.5 / 24, far outside the tolerance.
    EXPECT_NEAR(view->GetSelectedItemSpan(), 2.0 / 24.0, 1e-9);
    // The bar is still selected, so the zero comes from the view type alone.
    doc.viewType = 9;
    EXPECT_EQ(view->GetSelectedItemSpan(), 0.0);
}
