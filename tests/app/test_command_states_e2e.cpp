// The main window's commands follow what they are offered for as soon as it
// changes: a bar or a queue row selected, the focus moving between the panes,
// another program changing the clipboard, a pane hidden, a view switch. Each
// situation is checked after the event loop has run once, on the real main
// window over the demo database; nothing here waits for time to pass.
#include "support/board_e2e.h"

#include "commands/clipboard_formats.h"
#include "records/view_type.h"
#include "res/command_ids.h"

#include <QAction>
#include <QCoreApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

namespace {

class CommandStatesEndToEnd : public testsupport::BoardEndToEnd {
protected:
    void SetUp() override
    {
        BoardEndToEnd::SetUp();
        if (HasFatalFailure()) return;
        OfferOnClipboard(nullptr);
        Show(kOrdersByEngineer);
        // The planner's window has the keyboard: a click moves the focus between the panes.
        Frame().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
    }

    // The clipboard as another program leaves it: bytes under the view
    // type's format, or nothing at all.
    static void OfferOnClipboard(const char* bytes)
    {
        auto* data = new QMimeData;  // the clipboard takes it over
        if (bytes) {
            const std::string mime = ClipboardMimeType(ClipboardFormatOfView(kOrdersByEngineer));
            data->setData(QString::fromStdString(mime), QByteArray(bytes));
        }
        QGuiApplication::clipboard()->setMimeData(data);
    }

    void Trigger(int id)
    {
        QAction* command = Frame().Command(id);
        ASSERT_NE(command, nullptr) << id;
        command->trigger();
    }
};

// A situation the planner brings about, and the commands it offers and
// withholds once the event loop has run once.
struct SSituation {
    const char* what;
    std::function<void()> step;
    std::vector<int> offered;
    std::vector<int> withheld;
};

} // namespace

// The planner's steps follow one another: each situation starts where the
// one before left the window, and each differs from it in what it offers.
TEST_F(CommandStatesEndToEnd, TheCommandsFollowEachChangeWithoutWaiting)
{
    const std::vector<SSituation> situations = {
        {"a planned order's bar clicked on the board",
         [this] { Click(FindBar("XR2")); },
         {ID_ACTIONS_CUT, ID_ACTIONS_UNASSIGN, ID_ACTIONS_RELEASE, ID_ACTIONS_APPOINTMENT, ID_START_ORDER_DETAILS,
          ID_OPTIONS_ORDER_PROGRESS, ID_START_SKILLS, ID_VIEW_ACTIVITIES_BY_ORDER},
         {ID_ACTIONS_INTERRUPT, ID_ACTIONS_REMOVE_INTERRUPTION, ID_ACTIONS_COPY, ID_ACTIONS_PASTE}},
        {"a released order's bar clicked",
         [this] { Click(FindBar("XR1")); },
         {ID_ACTIONS_CUT, ID_ACTIONS_UNASSIGN, ID_ACTIONS_INTERRUPT},
         {ID_ACTIONS_RELEASE, ID_ACTIONS_PASTE}},
        {"a queue row clicked: the queue is the active pane",
         [this] { ClickQueueRow(0); },
         {ID_ACTIONS_CUT, ID_START_ORDER_DETAILS, ID_VIEW_ACTIVITIES_BY_ORDER},
         {ID_ACTIONS_UNASSIGN, ID_ACTIONS_INTERRUPT, ID_ACTIONS_COPY, ID_START_SKILLS}},
        {"the focus back on the board, its bar still selected",
         [this] { View().setFocus(Qt::MouseFocusReason); },
         {ID_ACTIONS_UNASSIGN, ID_ACTIONS_INTERRUPT, ID_START_SKILLS},
         {ID_ACTIONS_RELEASE}},
        {"another program offers an order on the clipboard",
         [] { OfferOnClipboard("not a record"); },
         {ID_ACTIONS_PASTE, ID_ACTIONS_INTERRUPT},
         {}},
        {"another program empties the clipboard",
         [] { OfferOnClipboard(nullptr); },
         {ID_ACTIONS_INTERRUPT},
         {ID_ACTIONS_PASTE}},
        {"the planner cuts the bar", [this] { Trigger(ID_ACTIONS_CUT); }, {ID_ACTIONS_PASTE}, {}},
        {"the queue hidden: the board's pane may not go too",
         [this] { Trigger(ID_SHOW_UNASSIGNED_QUEUE); },
         {ID_SHOW_UNASSIGNED_QUEUE},
         {ID_SHOW_GANTT}},
        {"the queue shown again",
         [this] { Trigger(ID_SHOW_UNASSIGNED_QUEUE); },
         {ID_SHOW_GANTT, ID_SHOW_UNASSIGNED_QUEUE},
         {}},
        {"a switch to Orders by Configuration: no bar selected, no engineers",
         [this] { Trigger(ID_VIEW_ORDERS_BY_CONFIGURATION); },
         {},
         {ID_ACTIONS_CUT, ID_ACTIONS_UNASSIGN, ID_ACTIONS_INTERRUPT, ID_START_ORDER_DETAILS, ID_OPTIONS_ORDER_PROGRESS,
          ID_RELOAD_CALENDAR, ID_SHOW_GANTT, ID_START_SKILLS}},
    };
    for (const SSituation& s : situations) {
        SCOPED_TRACE(s.what);
        s.step();
        QCoreApplication::processEvents();
        for (int id : s.offered) EXPECT_TRUE(Frame().Command(id)->isEnabled()) << id;
        for (int id : s.withheld) EXPECT_FALSE(Frame().Command(id)->isEnabled()) << id;
    }
    EXPECT_EQ(Frame().IsListViewActive(), 0);
}
