// The main window's Start menu as the planner meets it: its commands in
// order, with their submenu, and the prompt the status bar shows while an
// item is highlighted, in the main menu and in a context menu; and the
// planning commands' texts and prompts, on the Actions menu and the
// toolbar alike.
#include "frame_fixture.h"

#include "commands/action_table.h"
#include "commands/planning_menu.h"
#include "res/command_ids.h"
#include "res/context_menus.h"
#include "res/menu_table.h"

#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct SItem {
    std::string path;  // "Planning/Global SRP" for an item of a submenu
    int id;
    std::string prompt;
    bool operator==(const SItem&) const = default;
};

void PrintTo(const SItem& item, std::ostream* out)
{
    *out << item.path << " " << item.id << " \"" << item.prompt << "\"";
}

// The commands of the menu and its submenus, in the order shown.
void Collect(const QMenu& menu, const std::string& prefix, std::vector<SItem>& items)
{
    for (QAction* action : menu.actions()) {
        if (action->isSeparator()) continue;
        const std::string text = action->text().remove('&').toStdString();
        if (action->menu())
            Collect(*action->menu(), prefix + text + "/", items);
        else
            items.push_back({prefix + text, action->data().toInt(), action->statusTip().toStdString()});
    }
}

QMenu* TopMenu(CMainFrame& frame, const char* title)
{
    for (QAction* action : frame.menuBar()->actions())
        if (action->text().remove('&') == QLatin1String(title)) return action->menu();
    return nullptr;
}

// The menu that is open now, the innermost one.
QMenu* OpenMenu() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }

} // namespace

TEST(MainFrameMenus, TheStartMenuHoldsItsCommandsInOrderWithTheirPrompts)
{
    CFrameFixture f;
    QMenu* start = TopMenu(*f.frame, "Start");
    ASSERT_NE(start, nullptr);
    std::vector<SItem> items;
    Collect(*start, "", items);
    const std::vector<SItem> expected = {
        {"Create/Check/Modify Call", ID_START_CALL, "Start Call Session"},
        {"Service Orders", ID_START_SERVICE_ORDERS, "Starts Service Orders Session"},
        {"Planned Activities", ID_START_PLANNED_ACTIVITIES, ""},
        {"Planning/Global SRP", ID_START_GLOBAL_SRP, "Runs Global SRP"},
        {"Planning/Detail SRP", ID_START_DETAIL_SRP, "Runs Detail SRP"},
        {"Calendars", ID_START_CALENDARS, "Shows Calendars"},
        {"Service Order Activities", ID_START_SERVICE_ORDER_ACTIVITIES, "Starts Service Order Activities Session"},
        {"Order Details", ID_START_ORDER_DETAILS, "Open Order Details"},
        {"Activity Details", ID_START_ACTIVITY_DETAILS, "Open Activity Details"},
        {"Material Requirement Lines", ID_START_MATERIAL_REQUIREMENT_LINES, "Open Material Lines"},
        {"Labor Requirement Lines", ID_START_LABOR_REQUIREMENT_LINES, "Open Labor Lines"},
        {"Other Requirement Lines", ID_START_OTHER_REQUIREMENT_LINES, "Open Other Lines"},
        {"RVM Browser", ID_START_RVM_BROWSER, "Trelvane Browser"},
        {"Skills", ID_START_SKILLS, ""},
        {"Service Skedra Assistant/Global Schedule - Service Orders", ID_GLOBAL_SCHEDULE_SERVICE_ORDERS, ""},
        {"Service Skedra Assistant/Global Schedule - Activities", ID_GLOBAL_SCHEDULE_ACTIVITIES, ""},
    };
    EXPECT_EQ(items, expected);
    // Skills belongs to an engineer row on the board; the recorder board has none selected.
    f.frame->UpdateCommandUI();
    EXPECT_FALSE(f.frame->Command(ID_START_SKILLS)->isEnabled());
}

TEST(MainFrameMenus, TheStatusBarShowsThePromptOfTheHighlightedItem)
{
    CFrameFixture f;
    f.frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.frame.get()));
    QStatusBar* bar = f.frame->statusBar();
    QMenuBar* menuBar = f.frame->menuBar();
    QMenu* start = TopMenu(*f.frame, "Start");
    ASSERT_NE(start, nullptr);

    // The planner opens Start and walks down it with the keys.
    QTest::mouseClick(menuBar, Qt::LeftButton, Qt::NoModifier, menuBar->actionGeometry(start->menuAction()).center());
    ASSERT_EQ(OpenMenu(), start);
    QTest::keyClick(start, Qt::Key_Down);
    EXPECT_EQ(bar->currentMessage(), "Start Call Session");
    QTest::keyClick(start, Qt::Key_Down);
    EXPECT_EQ(bar->currentMessage(), "Starts Service Orders Session");
    QTest::keyClick(start, Qt::Key_Down);
    EXPECT_EQ(bar->currentMessage(), "") << "an item without a prompt leaves none behind";
    // Into the Planning submenu.
    QTest::keyClick(start, Qt::Key_Down);
    QTest::keyClick(start, Qt::Key_Right);
    QMenu* planning = OpenMenu();
    ASSERT_NE(planning, nullptr);
    ASSERT_NE(planning, start);
    EXPECT_EQ(bar->currentMessage(), "Runs Global SRP");
    QTest::keyClick(planning, Qt::Key_Down);
    EXPECT_EQ(bar->currentMessage(), "Runs Detail SRP");
    QTest::keyClick(planning, Qt::Key_Escape);
    QTest::keyClick(start, Qt::Key_Escape);
    EXPECT_EQ(OpenMenu(), nullptr);
    EXPECT_EQ(bar->currentMessage(), "") << "the prompt goes with the menu";

    // A context menu of a pane: a window of its own, its prompts on the same bar.
    QMenu context(f.frame->centralWidget());
    AppendPlanningMenuItems(context, kOrderActivityMenu);
    context.popup(f.frame->mapToGlobal(f.frame->rect().center()));
    ASSERT_EQ(OpenMenu(), &context);
    QTest::keyClick(&context, Qt::Key_Down);  // Details
    QTest::keyClick(&context, Qt::Key_Down);  // Start
    QTest::keyClick(&context, Qt::Key_Right);
    QMenu* inner = OpenMenu();
    ASSERT_NE(inner, &context);
    EXPECT_EQ(bar->currentMessage(), "Open Order Details");
    for (int i = 0; i < 5; ++i) QTest::keyClick(inner, Qt::Key_Down);
    EXPECT_EQ(bar->currentMessage(), "Shows Hours Accounting by Order");
    QTest::keyClick(inner, Qt::Key_Escape);
    QTest::keyClick(&context, Qt::Key_Escape);
    EXPECT_EQ(bar->currentMessage(), "");
}

TEST(MainFrameMenus, ThePlanningCommandsShowTheirTableRowsTextAndPromptOnTheMenuAndTheToolbar)
{
    CFrameFixture f;
    QMenu* actions = TopMenu(*f.frame, "Actions");
    ASSERT_NE(actions, nullptr);
    std::vector<SItem> items;
    Collect(*actions, "", items);
    // As the planner has always seen them: the toolbar's commands prompt
    // with their names, Unassign and Transfer (not on the toolbar) with nothing.
    const std::vector<SItem> expected = {
        {"Cut", ID_ACTIONS_CUT, "Cut"},
        {"Copy", ID_ACTIONS_COPY, "Copy"},
        {"Paste", ID_ACTIONS_PASTE, "Paste"},
        {"Interrupt", ID_ACTIONS_INTERRUPT, "Interrupt"},
        {"Remove Interruption", ID_ACTIONS_REMOVE_INTERRUPTION, "Remove Interruption"},
        {"Appointment", ID_ACTIONS_APPOINTMENT, "Appointment"},
        {"Remove Appointment", ID_ACTIONS_REMOVE_APPOINTMENT, "Remove Appointment"},
        {"Unassign", ID_ACTIONS_UNASSIGN, ""},
        {"Release", ID_ACTIONS_RELEASE, "Release"},
        {"Transfer", ID_ACTIONS_TRANSFER, ""},
        {"Find", ID_ACTIONS_FIND, "Find"},
    };
    EXPECT_EQ(items, expected);

    auto* toolBar = f.frame->findChild<QToolBar*>("toolBar");
    ASSERT_NE(toolBar, nullptr);
    std::vector<int> planning;
    for (QAction* action : toolBar->actions()) {
        const SActionRow* row = ActionRowById(action->data().toInt());
        if (action->isSeparator() || !row) continue;
        SCOPED_TRACE(row->text);
        planning.push_back(row->id);
        EXPECT_EQ(action, f.frame->PlanningAction(row->id)) << "the menu's command, not a copy";
        EXPECT_EQ(action->text().toStdString(), row->text);
        EXPECT_EQ(action->toolTip().toStdString(), row->text);
        EXPECT_EQ(action->statusTip().toStdString(), PlanningPrompt(row->id));
        EXPECT_EQ(action->statusTip().toStdString(), row->prompt);
    }
    // A context menu's item of the command says the same.
    QMenu context;
    AppendPlanningMenuItems(context, kOrderActivityMenu);
    std::vector<SItem> offered;
    Collect(context, "", offered);
    for (const SItem& item : offered) {
        if (const SActionRow* row = ActionRowById(item.id)) {
            EXPECT_EQ(item.prompt, row->prompt) << item.path;
        }
    }
    EXPECT_EQ(planning, (std::vector<int>{ID_ACTIONS_CUT, ID_ACTIONS_COPY, ID_ACTIONS_PASTE, ID_ACTIONS_APPOINTMENT,
                                          ID_ACTIONS_REMOVE_APPOINTMENT, ID_ACTIONS_INTERRUPT,
                                          ID_ACTIONS_REMOVE_INTERRUPTION, ID_ACTIONS_RELEASE}));
}
