// Work put on an engineer's row, in the real main window on the demo
// database with the ERP stand-in in model mode: a queue row dragged onto the
// board, a queue record pasted there, a board record pasted onto another
// engineer. The ERP decides first; the database, the lists, the board and the
// queue follow only when it accepted.
#include "support/board_e2e.h"

#include "actions/action_strings.h"
#include "actions/paste_on_board.h"
#include "actions/paste_record.h"
#include "actions/system_clipboard.h"
#include "app/availability_bar.h"
#include "app/frame_session.h"
#include "app/status_bar.h"
#include "board/board_values.h"
#include "commands/action_codes.h"
#include "commands/board_strings.h"
#include "commands/clipboard_record.h"
#include "commands/placing_strings.h"
#include "commands/queue_drag_row.h"
#include "queue/list_ctrl_view.h"
#include "records/convert.h"
#include "records/engineer.h"
#include "records/status.h"
#include "records/view_type.h"
#include "res/command_ids.h"
#include "standins/common/standin.h"

#include <QApplication>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>

namespace {

// Both sides of a comparison go through this, so a key that carries padding blanks, as a record or
// a database column may, still equals the bare form such as "XR2".
std::string Trimmed(const std::string& s) { return TrimRight(TrimLeft(s)); }

// Times are compared as text: a failed expectation then prints a readable time, and two values
// computed along different ways need not agree to the last bit of their day fraction.
std::string Iso(const CDateTime& d) { return d.Iso(); }

// A drop or paste has effects in several places that can disagree, so the helpers look at each on
// its own: the document's queue list, the rows of the queue window, the bars on the board, the ERP
// calls, the message boxes and the write mark. The tests call DropAt or a paste function and then
// check these one by one.
class PlaceEndToEnd : public testsupport::BoardEndToEnd {
protected:
    // Runs the base set-up first and takes its marks last. Loading the view may itself call the
    // ERP, so the calls are cleared and the write mark is taken after Show; otherwise a test would
    // count the load as its own doing.
    void SetUp() override
    {
        BoardEndToEnd::SetUp();
        // A fatal assertion in the base set-up only returns from that function, so without this
        // check the lines below would run on a window that was not brought up.
        if (HasFatalFailure()) return;
        Show(kOrdersByEngineer);
        ClearErpCalls();
        m_shown = MarkWrites();
    }

    // Looks in the document's list and not in the queue window. QueueRow answers for the window,
    // and the tests ask both, because an item has to leave or stay in the two together.
    bool QueueListHolds(const std::string& orno)
    {
        for (const COrderRecord& o : Doc().m_queueOrders)
            if (Trimmed(o.orno) == Trimmed(orno)) return true;
        return false;
    }
    // The first queued order that a drop may plan: neither finished nor
    // interrupted, and listed in a queue row.
    std::string PlannableQueueOrder()
    {
        for (const COrderRecord& o : Doc().m_queueOrders)
            if (!IsDoneWork(o.osta) && o.ityn == 0 && QueueRow(o.orno) >= 0) return Trimmed(o.orno);
        // The empty key is the sign that nothing fits; each caller asserts that it is not empty
        // before it uses the order.
        return {};
    }
    // The first queued activity line that a drop or paste may plan, listed
    // in a queue row (activity views).
    CActivityRecord PlannableQueueActivity()
    {
        // Unlike the search for an order, this looks at no interruption flag, only at the line's
        // own status. An order may have several lines, so the row is looked up by order and line
        // together.
        for (const CActivityRecord& a : Doc().m_queueActivities)
            if (!IsDoneWork(a.asta) && QueueRow(a.orno, a.acln) >= 0) return a;
        // A default record, whose order number is empty; the callers check that before they drag
        // or cut.
        return {};
    }
    // Order and line must both match, since another line of the same order may rightly stay in the
    // queue after this one has been planned.
    bool QueueListHolds(const CActivityRecord& activity)
    {
        for (const CActivityRecord& a : Doc().m_queueActivities)
            if (Trimmed(a.orno) == Trimmed(activity.orno) && a.acln == activity.acln) return true;
        return false;
    }
    // Changes the queue list's record of the order.
    template <class Edit>
    void EditQueueOrder(const std::string& orno, Edit edit)
    {
        // Walks by value, so the edit is made on a copy and reaches the list through Replace. This
        // helper itself touches neither the database nor the queue window; a test that needs those
        // changed does it separately.
        for (COrderRecord o : Doc().m_queueOrders)
            if (Trimmed(o.orno) == orno) {
                edit(o);
                // The loop is left straight after this, because the list being walked has just
                // been changed.
                Doc().m_queueOrders.Replace(o.orno, o);
                return;
            }
        // Not a fatal failure: the test is marked failed but runs on with the record unedited, so
        // later failures in the same test may only follow from this one.
        ADD_FAILURE() << "no queued order " << orno;
    }

    // The board point of the row at the time, the row scrolled in.
    QPoint PointAt(int row, const CDateTime& at)
    {
        CSchedBoardCtrl& b = Board();
        // The point is in viewport pixels and holds until the board scrolls or is loaded again; a
        // test that does either has to ask for a new point.
        b.SetTopRow(row);
        // Lets the scrolling settle before the coordinates below are read.
        QCoreApplication::processEvents();
        // The cast cuts off the fraction, which could put the point just before the wanted time.
        // One pixel more makes up for it: an x of 120.7 becomes 120 and then 121.
        const int x = static_cast<int>(b.XOfTime(board::ToBoardTime(at))) + 1;
        // Half way between the top of this row and the top of the next, so that a pixel of
        // rounding cannot hit a neighbouring row.
        const int y = (b.RowTop(row) + b.RowTop(row + 1)) / 2;
        return QPoint(x, y);
    }

    // What the drag of the queue row carries, taken as the drag begins.
    std::unique_ptr<QMimeData> QueueDrag(int queueRow)
    {
        // The caller owns the data and must keep it until the last drag event has been handled,
        // since the events hold a bare pointer to it.
        auto mime = std::make_unique<QMimeData>();
        Queue().AddDragRow(*mime, queueRow);
        EXPECT_TRUE(mime->hasFormat(kQueueRowMimeType));
        return mime;
    }
    // The drag let go over the board point, as the drag delivers it to the
    // board (the offscreen platform ends a QDrag at once, so its events are
    // sent here); the status pane's text during the move. ours: the board
    // takes the drag as its own queue's.
    std::string DropAt(const QMimeData& mime, const QPoint& at, bool ours = true)
    {
        // The viewport is the widget that takes the events, and the point from PointAt is in its
        // coordinates.
        QWidget* target = Board().viewport();
        // Enter, move and drop are sent in the order a real drag has them. Both copy and move are
        // offered, so the action the board ends up with is its own choice.
        QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        // With ours false the enter must be turned down. The move and the drop are still sent
        // after it, so the caller can check that they have no effect either.
        EXPECT_EQ(enter.isAccepted(), ours);
        QDragMoveEvent move(at, Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &move);
        // Read between the move and the drop, because the time leaves the pane when the drag ends
        // and would be gone after the drop.
        const std::string prompt = Frame().m_wndStatusBar->GetPaneText(0).toStdString();
        QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
        if (ours) {
            // A move action would tell the drag's source that its item has gone elsewhere. With a
            // copy the queue row is left to the planning code, which takes it out only when the
            // ERP has accepted the plan.
            EXPECT_EQ(drop.dropAction(), Qt::CopyAction);
        }
        QCoreApplication::processEvents();
        return prompt;
    }
    // The temporary drag data lives until the end of this whole expression, so it outlasts the
    // events DropAt sends.
    std::string DragQueueRowTo(int queueRow, const QPoint& at) { return DropAt(*QueueDrag(queueRow), at); }

    // Sets up the case in which dropped times are rounded. The tests use grid 1, where a drop at
    // 10:07 is planned at 10:05.
    void Today(int grid)
    {
        Frame().OnTimescale(0);
        Doc().m_settings.grid = grid;
    }

    bool Called(const std::string& function) { return !ErpCalls(function).empty(); }
    // The first call of the function; "" when none.
    std::string CallOf(const std::string& function)
    {
        const std::vector<std::string> calls = ErpCalls(function);
        // The empty text makes a later find() return npos, so a missing call shows up as a failed
        // expectation, while front() on an empty vector would be undefined behaviour.
        return calls.empty() ? std::string() : calls.front();
    }
    // The ids of the messages since the test began, oldest first. The list keeps growing, so a
    // test with several cases notes its size before each action and compares only what came after.
    // The question asked on a queue item appears as 0.
    std::vector<int> Shown() { return m_script.MessageIds(); }

    // The state of writing right after the first view was shown. A test that changes the database
    // itself must take a fresh mark afterwards.
    SWriteMark m_shown;
};

} // namespace

// Calls PlannedTime directly with no drag. The rows show grid 3 rounding down to a quarter of an
// hour (9:44:30 gives 9:30), grid 1 to five minutes (10:07 gives 10:05) and grid 0 leaving even
// the seconds alone; at timescales 1 and 2 the grid has no effect.
TEST_F(PlaceEndToEnd, ThePlannedTimeIsRoundedDownToTheGridOnTodayOnly)
{
    struct Case {
        int timescale;
        int grid;
        CDateTime at;
        CDateTime planned;
    } const cases[] = {
        {0, 3, CDateTime(2024, 3, 5, 9, 44, 30), CDateTime(2024, 3, 5, 9, 30, 0)},
        {0, 3, CDateTime(2024, 3, 5, 9, 15, 10), CDateTime(2024, 3, 5, 9, 15, 0)},
        {0, 1, CDateTime(2024, 3, 5, 10, 7, 0), CDateTime(2024, 3, 5, 10, 5, 0)},
        {0, 0, CDateTime(2024, 3, 5, 10, 7, 20), CDateTime(2024, 3, 5, 10, 7, 20)},
        {1, 3, CDateTime(2024, 3, 5, 9, 44, 30), CDateTime(2024, 3, 5, 9, 44, 30)},
        {2, 1, CDateTime(2024, 3, 5, 10, 7, 20), CDateTime(2024, 3, 5, 10, 7, 20)},
    };
    for (const Case& c : cases) {
        // The two values are set directly, so nothing else about the window changes between the
        // cases.
        Frame().m_nTimescale = c.timescale;
        Doc().m_settings.grid = c.grid;
        EXPECT_EQ(Iso(View().PlannedTime(c.at)), Iso(c.planned))
            << "timescale " << c.timescale << " grid " << c.grid << " at " << Iso(c.at);
    }
}

// Follows one accepted drop through every place it has to reach: the prompt, the ERP call, the
// order's row, its assignment line, both audit tables, the bar, the queue window and the queue
// list.
TEST_F(PlaceEndToEnd, AQueueOrderDroppedOnAnEngineerIsPlannedWhereTheErpPutsIt)
{
    Today(1);
    const std::string orno = PlannableQueueOrder();
    ASSERT_FALSE(orno.empty());
    // Taken before the drop, as the order has no queue row afterwards.
    const int queueRow = QueueRow(orno);
    const int row = Board().FindEngineerRow("E00002");
    ASSERT_GE(row, 0);
    const CDateTime planned(2024, 3, 5, 10, 5, 0);

    const std::string prompt = DragQueueRowTo(queueRow, PointAt(row, CDateTime(2024, 3, 5, 10, 7, 0)));

    // The planner sees the rounded 10:05 while still dragging over 10:07, the same time that is
    // then sent to the ERP.
    EXPECT_EQ(prompt, board::DateText(planned).toStdString());
    const std::string call = CallOf("rescheduleorder");
    ASSERT_FALSE(call.empty()) << ::testing::PrintToString(ErpCalls());
    // The call carries times as whole seconds, so the expected start is turned into the same
    // number and looked for in the call's text.
    EXPECT_NE(call.find(std::to_string(ToCTime(planned))), std::string::npos) << call;
    EXPECT_EQ(Trimmed(Scalar("SELECT emno FROM tssoc200 WHERE orno = '" + orno + "'")), "E00002");
    // One update of the order is audited; the two counts below expect exactly one assignment line
    // for the new engineer and one audit row for it.
    EXPECT_EQ(Scalar("SELECT action FROM tssoc200_audit WHERE orno = '" + orno + "'"), "U");
    EXPECT_EQ(Scalar("SELECT count(*) FROM tssoc206 WHERE orno = '" + orno + "' AND emno = 'E00002'"), "1");
    EXPECT_EQ(Scalar("SELECT count(*) FROM tssoc206_audit WHERE orno = '" + orno + "'"), "1");
    const int bar = FindBar(orno);
    ASSERT_GE(bar, 0);
    EXPECT_EQ(Board().GetBarRow(bar), row);
    // Compares the bar with what the database holds. The query turns pstm into days since
    // 1899-12-30, the number a CDateTime is built from: 2024-03-05 10:05 is day 45356 plus 605 of
    // 1440 minutes, about 45356.4201.
    EXPECT_EQ(Iso(board::ParseDateText(Board().GetBarStart(bar))),
              Iso(CDateTime(StrToDouble(Scalar("SELECT EXTRACT(EPOCH FROM pstm - '1899-12-30') / 86400 FROM "
                                               "tssoc200 WHERE orno = '" + orno + "'")),
                            EDateStatus::Valid)));
    // The check above would also pass if bar and database agreed on a wrong time, so the bar is
    // held against the expected 10:05 as well.
    EXPECT_EQ(Iso(board::ParseDateText(Board().GetBarStart(bar))), Iso(planned));
    EXPECT_EQ(QueueRow(orno), -1);
    EXPECT_FALSE(QueueListHolds(orno));
    // Only the "not saved" message is ruled out here, since other messages may come with a drop
    // that succeeds.
    const std::vector<int> shown = Shown();
    EXPECT_EQ(std::count(shown.begin(), shown.end(), IDS_ORDER_NOT_SAVED), 0);
}

// Five ways in which a drop must leave everything alone. The last three end without a question, so
// an order that cannot be planned is turned away before the planner or the ERP is asked.
TEST_F(PlaceEndToEnd, ADropThatIsDeclinedRefusedOrNotPlannableWritesNothingAndKeepsTheQueueRow)
{
    Today(1);
    const std::string orno = PlannableQueueOrder();
    ASSERT_FALSE(orno.empty());
    const int row = Board().FindEngineerRow("E00002");
    const QPoint at = PointAt(row, CDateTime(2024, 3, 5, 10, 7, 0));
    struct Case {
        const char* what;
        std::function<void()> prepare;
        std::vector<int> messages;  // 0: the question
        // Whether the ERP was asked to reschedule at all: true only where the planner said Yes and
        // the ERP then refused.
        bool rescheduled;
    };
    // The cases share one order and their order matters. The first two need it still plannable,
    // the next two change its status in the list, and the last removes it from the list, after
    // which EditQueueOrder would no longer find it.
    const Case cases[] = {
        {"No", [&] { m_script.AnswerNextMessage(ui::kIdNo); }, {0}, false},
        {"refused", [&] { ScriptErp("rescheduleorder", {{"return", "-1"}}); }, {0, IDS_ORDER_NOT_SAVED}, true},
        {"completed", [&] { EditQueueOrder(orno, [](COrderRecord& o) { o.osta = 20; }); }, {}, false},
        {"costed", [&] { EditQueueOrder(orno, [](COrderRecord& o) { o.osta = 23; }); }, {}, false},
        // The queue shows a row whose order its list no longer holds.
        {"not in the list",
         [&] {
             COrderRecord key;
             key.orno = orno;
             for (const COrderRecord& o : Doc().m_queueOrders)
                 if (Trimmed(o.orno) == orno) key = o;
             // Removed after the loop and not inside it, so the list does not change while it is
             // being walked.
             Doc().m_queueOrders.Remove(key);
         },
         {},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The message list covers the whole test, so each case compares only the part added after
        // this size.
        const std::size_t before = Shown().size();
        ClearErpCalls();
        c.prepare();
        DragQueueRowTo(QueueRow(orno), at);
        const std::vector<int> shown = Shown();
        EXPECT_EQ(std::vector<int>(shown.begin() + static_cast<long>(before), shown.end()), c.messages);
        EXPECT_EQ(Called("rescheduleorder"), c.rescheduled);
        // Measured against the mark from SetUp, so a write in any earlier case would fail here
        // too.
        EXPECT_TRUE(NothingWrittenSince(m_shown));
        EXPECT_GE(QueueRow(orno), 0);
        EXPECT_EQ(FindBar(orno), -1);
    }
}

// The warning is a message of its own and must come first. With no answer scripted the boxes are
// taken as agreed to, and the order must then be planned in spite of its time window.
TEST_F(PlaceEndToEnd, TheTimeWindowWarningComesBeforeTheQuestionAndYesStillPlans)
{
    Today(1);
    const int row = Board().FindEngineerRow("E00003");
    const QPoint at = PointAt(row, CDateTime(2024, 3, 5, 10, 7, 0));
    struct Case {
        const char* what;
        CDateTime earliest, latest;
        const char* warning;
    } const cases[] = {
        {"too early", CDateTime(2024, 3, 5, 12, 0, 0), CDateTime(2024, 3, 5, 18, 0, 0),
         "The Planned Start Time occurs earlier than the Earliest Start Time.\nSave Order?"},
        {"too late", CDateTime(2024, 3, 5, 7, 0, 0), CDateTime(2024, 3, 5, 9, 0, 0),
         "The Planned Finish Time occurs later than the Latest Finish Time.\nSave Order?"},
    };
    // Both drops are planned at 10:05. An earliest start of 12:00 makes that too early; with a
    // window of 7:00 to 9:00 the start is late enough, but a finish after 10:05 must lie past the
    // latest finish.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Looked up anew for each case, since the order of the case before has left the queue.
        const std::string orno = PlannableQueueOrder();
        ASSERT_FALSE(orno.empty());
        EditQueueOrder(orno, [&](COrderRecord& o) {
            o.estm = c.earliest;
            o.lftm = c.latest;
        });
        const std::size_t before = m_script.Messages().size();
        DragQueueRowTo(QueueRow(orno), at);
        const auto messages = m_script.Messages();
        // A fatal check, because the next line indexes the first message of this drop.
        ASSERT_GT(messages.size(), before);
        EXPECT_EQ(messages[before].request.text, c.warning);
        EXPECT_EQ(Trimmed(Scalar("SELECT emno FROM tssoc200 WHERE orno = '" + orno + "'")), "E00003");
        EXPECT_EQ(QueueRow(orno), -1);
    }
}

// Drops the same interrupted order three times: twice the ERP does not lift the interruption and
// nothing may follow, the third time it does and the plan goes through. Only the third may call
// rescheduleorder.
TEST_F(PlaceEndToEnd, AnInterruptedOrderIsReleasedFromItsInterruptionBeforeItIsPlanned)
{
    Today(1);
    const int row = Board().FindEngineerRow("E00002");
    const QPoint at = PointAt(row, CDateTime(2024, 3, 5, 10, 7, 0));
    // Has to be fetched before the flag is set, because PlannableQueueOrder passes over
    // interrupted orders.
    const std::string orno = PlannableQueueOrder();
    ASSERT_FALSE(orno.empty());
    ASSERT_TRUE(Exec("UPDATE tssoc200 SET ityn = 1 WHERE orno = '" + orno + "'"));
    // The list's record is brought in line with the update just made in the database, so both hold
    // the order as interrupted.
    EditQueueOrder(orno, [](COrderRecord& o) { o.ityn = 1; });
    // The mark from SetUp no longer serves, since the test has just written to the database
    // itself.
    const SWriteMark writes = MarkWrites();

    // The call fails, or the order stays interrupted: nothing goes on.
    for (const char* answer : {"-1", "1"}) {
        SCOPED_TRACE(answer);
        ClearErpCalls();
        ScriptErp("interruptorder", {{"return", answer}});
        DragQueueRowTo(QueueRow(orno), at);
        EXPECT_TRUE(Called("interruptorder"));
        EXPECT_FALSE(Called("rescheduleorder"));
        EXPECT_EQ(Shown().back(), IDS_ORDER_NOT_SAVED);
        EXPECT_TRUE(NothingWrittenSince(writes));
        EXPECT_GE(QueueRow(orno), 0);
    }

    // The ERP removed the interruption (2): the flag is stored, then the
    // order is rescheduled.
    ClearErpCalls();
    DragQueueRowTo(QueueRow(orno), at);
    // One copy is kept for the whole comparison: the iterators found below may be compared only
    // when they come from the same vector.
    const std::vector<std::string> calls = ErpCalls();
    const auto callOf = [&](const char* function) {
        return std::find_if(calls.begin(), calls.end(),
                            [&](const std::string& c) { return testsupport::ErpFunction(c) == function; });
    };
    const auto interrupt = callOf("interruptorder");
    const auto reschedule = callOf("rescheduleorder");
    // Both calls must exist before their order is compared; a missing one would be end() and could
    // make the comparison below pass by accident.
    ASSERT_NE(interrupt, calls.end());
    ASSERT_NE(reschedule, calls.end());
    // Calls are listed in the order they were made, so the smaller iterator is the earlier call.
    EXPECT_LT(interrupt, reschedule);
    EXPECT_EQ(Trimmed(Scalar("SELECT ityn FROM tssoc200 WHERE orno = '" + orno + "'")), "0");
    EXPECT_EQ(Trimmed(Scalar("SELECT emno FROM tssoc200 WHERE orno = '" + orno + "'")), "E00002");
    EXPECT_EQ(QueueRow(orno), -1);
}

// Shows when an order's staffing message appears: 3 recommended with 1 assigned brings it, 2 with
// 2 does not, and neither does 1 with 0. An activity differs in that last case, as the test of the
// pasted queue activity shows.
TEST_F(PlaceEndToEnd, TheStaffingMessageFollowsTheErpsFiguresForOrders)
{
    Today(1);
    const int row = Board().FindEngineerRow("E00002");
    const QPoint at = PointAt(row, CDateTime(2024, 3, 5, 10, 7, 0));
    struct Case {
        const char* recommended;
        const char* current;
        bool shown;
    } const cases[] = {{"3", "1", true}, {"1", "0", false}, {"2", "2", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.recommended) + "/" + c.current);
        const std::string orno = PlannableQueueOrder();
        ASSERT_FALSE(orno.empty());
        // For orders the recommended number comes back as the second output and the current one as
        // the third; for activities both sit one place further on.
        ScriptErp("get.efficiency.factor.for.service.order", {{"out.2", c.recommended}, {"out.3", c.current}});
        const std::size_t before = m_script.Messages().size();
        DragQueueRowTo(QueueRow(orno), at);
        const auto messages = m_script.Messages();
        // The full sentence is compared, so a change to its wording has to be made here too.
        const std::string expected = "For service order " + orno + " it is recommended that " + c.recommended +
                                     " people are assigned. Currently, the order is assigned to " + c.current +
                                     " engineers.";
        // Searches all messages of this drop, because the question comes among them and the place
        // of the staffing message is not fixed by this test.
        const bool found = std::any_of(messages.begin() + static_cast<long>(before), messages.end(),
                                       [&](const auto& m) { return m.request.text == expected; });
        EXPECT_EQ(found, c.shown);
        // The message only informs: the order is planned and leaves the queue in all three cases.
        EXPECT_EQ(QueueRow(orno), -1);
        // Drops this case's figures, so they cannot answer for the next order.
        ClearErpScript();
    }
}

// A Get Latest Data may run while the button is held (the refresh timer
// does not wait for a drag): it takes the rows of changed orders out of the
// queue and appends them again, so the index the drag began with may show
// another order by the time of the drop.
TEST_F(PlaceEndToEnd, ADropAfterARefreshMovedTheQueueRowsTakesOutTheDroppedOrdersRowOnly)
{
    std::string orno;
    int dragRow = -1;
    // Looks for an order in row 1 or lower, because the test needs another order directly above it
    // to move away.
    for (const COrderRecord& o : Doc().m_queueOrders) {
        const int row = QueueRow(o.orno);
        if (!IsDoneWork(o.osta) && o.ityn == 0 && row >= 1) {
            orno = Trimmed(o.orno);
            dragRow = row;
            break;
        }
    }
    ASSERT_FALSE(orno.empty());
    const std::string above = Trimmed(Queue().GetItemText(dragRow - 1, 2));
    // The data is taken before the refresh and so keeps the old row number together with the
    // order's number.
    const std::unique_ptr<QMimeData> drag = QueueDrag(dragRow);

    // Another planner changed the order above it.
    ASSERT_TRUE(Exec("INSERT INTO tssoc200_audit VALUES ('" + above + "', now() AT TIME ZONE 'UTC', 'U')"));
    Frame().m_wndAvailabilityBar->SetPeriod(Doc().m_settings.pbst, Doc().m_settings.pbet);
    Frame().OnGetLatestData();
    // Makes sure the refresh really moved the rows, or the test would prove nothing. With the drag
    // begun on row 3, the order is now in row 2 and the one that stood above it is last.
    ASSERT_EQ(QueueRow(orno), dragRow - 1);
    ASSERT_EQ(QueueRow(above), Queue().GetItemCount() - 1);

    // The refresh may have scrolled the board; the planner drops on Tuesday.
    Board().SetScaleStart(0, board::DateText(CDateTime(2024, 3, 5, 8, 0, 0)));
    const int row = Board().FindEngineerRow("E00002");
    DropAt(*drag, PointAt(row, CDateTime(2024, 3, 5, 10, 7, 0)));

    const int bar = FindBar(orno);
    ASSERT_GE(bar, 0) << ::testing::PrintToString(Shown()) << ::testing::PrintToString(ErpCalls());
    EXPECT_EQ(Board().GetBarRow(bar), row);
    // Had the drop trusted the old row number, this order would still be in the window and the row
    // of another order would be gone.
    EXPECT_EQ(QueueRow(orno), -1);
    EXPECT_FALSE(QueueListHolds(orno));
    // Every order still queued keeps its row, and no row is left over.
    EXPECT_EQ(Queue().GetItemCount(), static_cast<int>(Doc().m_queueOrders.GetCount()));
    // Together with the equal counts above, this shows that window and list still match one to
    // one.
    for (const COrderRecord& o : Doc().m_queueOrders) EXPECT_GE(QueueRow(o.orno), 0) << o.orno;
}

// The time the drag showed in the status bar goes with the drag, however
// it ends, and neither a reload nor a view switch brings it back.
TEST_F(PlaceEndToEnd, TheDragsTimeLeavesTheStatusBarWhenTheDragEnds)
{
    Today(1);
    const std::string orno = PlannableQueueOrder();
    ASSERT_FALSE(orno.empty());
    // Captured by reference in the cases below and filled in before each one, because the reload
    // and the view switches at the end of a case may move the board.
    QPoint at;
    // The drops are made at 10:07 and grid 1 brings them to 10:05, so this is the exact text the
    // pane must show during a drag and must not show later.
    const std::string prompt = board::DateText(CDateTime(2024, 3, 5, 10, 5, 0)).toStdString();
    const auto pane = [&] { return Frame().m_wndStatusBar->GetPaneText(0).toStdString(); };
    struct Case {
        const char* what;
        std::function<void()> drag;
    };
    // The saved case has to come last, since it takes the order off the queue and the other two
    // need it there.
    const Case cases[] = {
        {"refused by the ERP",
         [&] {
             ScriptErp("rescheduleorder", {{"return", "-1"}});
             EXPECT_EQ(DragQueueRowTo(QueueRow(orno), at), prompt);
             EXPECT_GE(QueueRow(orno), 0);
         }},
        {"left the board",
         [&] {
             // Held in a local variable because the enter and move events below both point to it.
             const std::unique_ptr<QMimeData> mime = QueueDrag(QueueRow(orno));
             QWidget* target = Board().viewport();
             QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(target, &enter);
             QDragMoveEvent move(at, Qt::CopyAction | Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(target, &move);
             // Shows that the time really was in the pane, so that its absence after the leave
             // means something.
             EXPECT_EQ(pane(), prompt);
             QDragLeaveEvent leave;
             QApplication::sendEvent(target, &leave);
         }},
        {"saved",
         [&] {
             EXPECT_EQ(DragQueueRowTo(QueueRow(orno), at), prompt);
             EXPECT_GE(FindBar(orno), 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        at = PointAt(Board().FindEngineerRow("E00002"), CDateTime(2024, 3, 5, 10, 7, 0));
        c.drag();
        // Checked after the drag, after a reload and after each of two view switches, so a text
        // that had merely been stored away and shown again would be caught.
        EXPECT_NE(pane(), prompt);
        Frame().OnReloadAllData();
        EXPECT_NE(pane(), prompt);
        Show(kActivitiesByEngineer);
        EXPECT_NE(pane(), prompt);
        Show(kOrdersByEngineer);
        // Puts the scale and the grid back for the next case, whose prompt is expected at 10:05
        // again.
        Today(1);
        EXPECT_NE(pane(), prompt);
    }
}

// Both entries name a real row and a real order under the queue's own format, so only the origin
// they give, or fail to give, can be the reason the board turns them down.
TEST_F(PlaceEndToEnd, ADragThatNamesNoRowOfThisBoardsQueueIsNotTaken)
{
    const std::string orno = PlannableQueueOrder();
    ASSERT_FALSE(orno.empty());
    const int queueRow = QueueRow(orno);
    SQueueDragRow other;
    // The same queue pointer with another process number: a pointer means something only inside
    // its own process, so it cannot identify a queue without the process.
    other.origin = QueueDragOrigin(QCoreApplication::applicationPid() + 1, &Queue());
    other.row = queueRow;
    other.orno = orno;
    struct Case {
        const char* what;
        std::string entry;
    } const cases[] = {
        {"another instance's queue", EncodeQueueDragRow(other)},
        {"an entry that names no queue", std::to_string(queueRow) + "\n" + orno + "\n0"},
    };
    const QPoint at = PointAt(Board().FindEngineerRow("E00002"), CDateTime(2024, 3, 5, 10, 7, 0));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QMimeData mime;
        mime.setData(kQueueRowMimeType, QByteArray::fromStdString(c.entry));
        // Passing false expects the enter to be refused; the drop is sent all the same, and the
        // checks below show that it asked, called and wrote nothing.
        DropAt(mime, at, false);
        EXPECT_TRUE(Shown().empty());
        EXPECT_TRUE(ErpCalls().empty());
        EXPECT_TRUE(NothingWrittenSince(m_shown));
        // The very same row number, so the row was not taken out and added again either.
        EXPECT_EQ(QueueRow(orno), queueRow);
        EXPECT_EQ(FindBar(orno), -1);
    }
}

// The activity counterpart of the dropped order: the plan must reach the activity's row (tssoc210)
// and its assignment line (tssoc206), each with one audit entry, and only this line of the order
// may leave the queue.
TEST_F(PlaceEndToEnd, AQueueActivityDroppedOnAnEngineerIsPlannedAndLeavesTheQueue)
{
    Show(kActivitiesByEngineer);
    // The switch to the activity view may have called the ERP, so the calls are cleared once more
    // after it.
    ClearErpCalls();
    Today(1);
    const CActivityRecord activity = PlannableQueueActivity();
    ASSERT_FALSE(activity.orno.empty());
    const std::string orno = Trimmed(activity.orno), line = std::to_string(activity.acln);
    const int row = Board().FindEngineerRow("E00004");
    const CDateTime planned(2024, 3, 5, 10, 5, 0);

    DragQueueRowTo(QueueRow(orno, activity.acln), PointAt(row, CDateTime(2024, 3, 5, 10, 7, 0)));

    const std::string call = CallOf("rescheduleactivity");
    ASSERT_FALSE(call.empty()) << ::testing::PrintToString(ErpCalls());
    EXPECT_NE(call.find(std::to_string(ToCTime(planned))), std::string::npos) << call;
    // The target engineer has to be in the call itself; the checks on the database below could not
    // tell what the ERP was asked.
    EXPECT_NE(call.find("E00004"), std::string::npos) << call;
    EXPECT_EQ(Scalar("SELECT count(*) FROM tssoc206 WHERE orno = '" + orno + "' AND acln = " + line +
                     " AND emno = 'E00004'"),
              "1");
    EXPECT_EQ(Scalar("SELECT count(*) FROM tssoc206_audit WHERE orno = '" + orno + "' AND acln = " + line), "1");
    EXPECT_EQ(Scalar("SELECT action FROM tssoc210_audit WHERE orno = '" + orno + "' AND acln = " + line), "U");
    const int bar = FindBar(orno, activity.acln);
    ASSERT_GE(bar, 0);
    EXPECT_EQ(Board().GetBarRow(bar), row);
    EXPECT_EQ(Iso(board::ParseDateText(Board().GetBarStart(bar))), Iso(planned));
    EXPECT_EQ(QueueRow(orno, activity.acln), -1);
    EXPECT_FALSE(QueueListHolds(activity));
}

namespace {

// Stands for an item cut on the board. An order leaves both line numbers at 0, while an activity
// names its line and the assignment line that moves. No start or finish is filled in, so the
// length a moved order keeps cannot come from this record.
CClipboardRecord BoardRecord(int viewType, const std::string& orno, const std::string& engineer, int acln = 0,
                             int asln = 0)
{
    CClipboardRecord r;
    r.m_nViewType = viewType;
    r.m_strOrder = orno;
    r.m_strEngineer = engineer;
    r.m_nActivityLine = acln;
    r.m_nAssignmentLine = asln;
    r.m_nSourcePane = CClipboardRecord::kFromBoard;
    r.m_nCut = 1;
    return r;
}

} // namespace

// Sets the state a click and a context menu leave in the view and then calls the paste functions
// directly, without the clipboard. Every test must set a target first, as the functions read the
// row and the time from the view.
class PasteToEngineerEndToEnd : public PlaceEndToEnd {
protected:
    // The planner clicked the target row at the time; the record's bar was
    // picked through the context menu on its own row.
    void Target(const std::string& engineer, const CDateTime& at, const std::string& from = "E00001")
    {
        View().m_nSelectedRow = Board().FindEngineerRow(engineer);
        // The row the item comes from, separate from the selected row it goes to. The two are
        // equal when an item moves in time only.
        View().m_nMenuBarRow = Board().FindEngineerRow(from);
        View().m_dtTarget = at;
    }
    // The paste roads over the main window's session, as Paste reaches them.
    void PasteToEngineer(const CClipboardRecord& record)
    {
        // The session is a short-lived link to the document and the frame, built for this one
        // paste; the results are read from those two afterwards.
        CFrameSession session(Doc(), Frame());
        PasteRecordToEngineer(session, record);
    }
    // Enters through the general paste, which also serves the views whose rows are configurations
    // or objects, while PasteToEngineer goes straight to the part for engineer rows.
    void PasteOnRow(const CClipboardRecord& record)
    {
        CFrameSession session(Doc(), Frame());
        PasteRecord(session, record);
    }
    // Gives one entry per bar, not per row. Comparing the result with a vector of one row thus
    // also proves that the item has a single bar.
    std::vector<int> BarRowsOf(const std::string& orno)
    {
        std::vector<int> rows;
        for (int bar : Board().BarsWithKey1(QString::fromStdString(orno)))
            rows.push_back(Board().GetBarRow(bar));
        return rows;
    }
};

TEST_F(PasteToEngineerEndToEnd, AnOrderRefusedByTheErpGoesBackToItsRowAndNothingIsWritten)
{
    const int oldRow = Board().FindEngineerRow("E00001");
    // The starting point is checked first, or finding the bar there after the refusal would prove
    // little.
    ASSERT_EQ(BarRowsOf("XR2"), std::vector<int>{oldRow});
    ScriptErp("rescheduleorder", {{"return", "-1"}});
    Target("E00002", CDateTime(2024, 3, 5, 9, 0, 0));
    PasteToEngineer(BoardRecord(kOrdersByEngineer, "XR2", "E00001"));
    // The planner agreed and the ERP then said no, in that order. For a board item the question
    // has an id of its own, where a queue item's question shows as 0.
    EXPECT_EQ(Shown(), (std::vector<int>{IDS_SAVE_ORDER, IDS_ORDER_NOT_SAVED}));
    EXPECT_EQ(BarRowsOf("XR2"), std::vector<int>{oldRow});
    EXPECT_TRUE(NothingWrittenSince(m_shown));
}

// Two pastes of the same order in a row: first within its engineer's row, then to another
// engineer. The second record can still name E00001 as the old engineer because the first paste
// did not change him.
TEST_F(PasteToEngineerEndToEnd, AnOrderMovesToTheTargetEngineerOrInTimeOnItsOwnRow)
{
    // The same engineer: moved in time only, old and new engineer alike,
    // keeping its two hours.
    const int ownRow = Board().FindEngineerRow("E00001");
    const CDateTime two(2024, 3, 5, 14, 0, 0);
    Target("E00001", two);
    PasteToEngineer(BoardRecord(kOrdersByEngineer, "XR2", "E00001"));
    const std::string call = CallOf("rescheduleorder");
    // The second engineer is matched without his closing quote, so blanks after his number in the
    // call would not upset the search.
    EXPECT_NE(call.find("\"E00001\",\"E00001"), std::string::npos) << call;
    // Start and finish are matched together with the commas around them, so neither can be part of
    // a longer number. A start of 14:00 with the order's two hours gives 16:00.
    EXPECT_NE(call.find("," + std::to_string(ToCTime(two)) + "," +
                        std::to_string(ToCTime(CDateTime(2024, 3, 5, 16, 0, 0))) + ","),
              std::string::npos)
        << call;
    EXPECT_EQ(BarRowsOf("XR2"), std::vector<int>{ownRow});
    EXPECT_EQ(Iso(board::ParseDateText(Board().GetBarStart(FindBar("XR2")))), Iso(two));

    // Another engineer: the list's entry follows the ERP (one entry, the new
    // engineer and times), the bar moves row.
    const int newRow = Board().FindEngineerRow("E00003");
    Target("E00003", CDateTime(2024, 3, 6, 8, 0, 0));
    PasteToEngineer(BoardRecord(kOrdersByEngineer, "XR2", "E00001"));
    EXPECT_EQ(BarRowsOf("XR2"), std::vector<int>{newRow});
    // Counts the entries as well as reading them, since an update that added a new entry and left
    // the old one would otherwise go unseen.
    int entries = 0;
    for (const COrderRecord& o : Doc().m_boardOrders)
        if (Trimmed(o.orno) == "XR2") {
            ++entries;
            EXPECT_EQ(Trimmed(o.emno), "E00003");
            EXPECT_EQ(Iso(o.pstm), Iso(CDateTime(2024, 3, 6, 8, 0, 0)));
        }
    EXPECT_EQ(entries, 1);
    EXPECT_EQ(Trimmed(Scalar("SELECT emno FROM tssoc200 WHERE orno = 'XR2'")), "E00003");
}

// A bar of the order is added to the target row by hand, while the document's list is left alone.
// The paste must notice the bar, and does so after the question but before any call to the ERP.
TEST_F(PasteToEngineerEndToEnd, ARowThatAlreadyShowsTheOrderRefusesIt)
{
    const int otherRow = Board().FindEngineerRow("E00002");
    COrderRecord xr2;
    for (const COrderRecord& o : Doc().m_boardOrders)
        if (Trimmed(o.orno) == "XR2") xr2 = o;
    ASSERT_FALSE(xr2.orno.empty());
    Board().AddOrderBarToRow(xr2, otherRow);
    Target("E00002", CDateTime(2024, 3, 5, 9, 0, 0));
    PasteToEngineer(BoardRecord(kOrdersByEngineer, "XR2", "E00001"));
    EXPECT_EQ(Shown(), (std::vector<int>{IDS_SAVE_ORDER, IDS_ORDER_ALREADY_ASSIGNED}));
    // Sorted because the order in which the bars are returned is not part of the test; the
    // expected list below relies on E00001's row standing above E00002's.
    std::vector<int> rows = BarRowsOf("XR2");
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(rows, (std::vector<int>{Board().FindEngineerRow("E00001"), otherRow}));
    EXPECT_TRUE(ErpCalls().empty());
    EXPECT_TRUE(NothingWrittenSince(m_shown));
}

// With no target row there is nothing to ask about, so the paste ends before the question and
// before the ERP.
TEST_F(PasteToEngineerEndToEnd, WithoutASelectedRowNothingHappens)
{
    View().m_nSelectedRow = -1;
    PasteToEngineer(BoardRecord(kOrdersByEngineer, "XR2", "E00001"));
    EXPECT_TRUE(Shown().empty());
    EXPECT_TRUE(ErpCalls().empty());
}

// The first paste is refused and must restore the bar; the second gets the answer 10, which counts
// as acceptance, and must move it and write.
TEST_F(PasteToEngineerEndToEnd, AnActivityTheErpAnswersWithTenIsPlacedAndARefusalPutsItsBarsBack)
{
    Show(kActivitiesByEngineer);
    ClearErpCalls();
    const int oldRow = Board().FindEngineerRow("E00001");
    ASSERT_EQ(BarRowsOf("XR2"), std::vector<int>{oldRow});

    ScriptErp("rescheduleactivity", {{"return", "-1"}});
    Target("E00003", CDateTime(2024, 3, 6, 10, 0, 0));
    PasteToEngineer(BoardRecord(kActivitiesByEngineer, "XR2", "E00001", 10, 1));
    EXPECT_EQ(Shown(), (std::vector<int>{IDS_SAVE_ACTIVITY, IDS_ACTIVITY_NOT_SAVED_ON_ROW}));
    EXPECT_EQ(BarRowsOf("XR2"), std::vector<int>{oldRow});
    // Taken between the two pastes, so the writes counted below belong to the accepted one alone.
    const SWriteMark writes = MarkWrites();

    ScriptErp("rescheduleactivity", {{"return", "10"}});
    // Target is not called again: the row and the time set for the refused paste are still in the
    // view.
    PasteToEngineer(BoardRecord(kActivitiesByEngineer, "XR2", "E00001", 10, 1));
    EXPECT_EQ(BarRowsOf("XR2"), std::vector<int>{Board().FindEngineerRow("E00003")});
    EXPECT_GT(WrittenSince(writes), 0);
    EXPECT_EQ(Scalar("SELECT count(*) FROM tssoc206 WHERE orno = 'XR2' AND emno = 'E00003'"), "1");
}

// A refusal puts back exactly the bars that came off, each in its row at its
// own times: an assignment line that covers part of its activity, and an old
// row that shows the assignment twice.
TEST_F(PasteToEngineerEndToEnd, ARefusedActivityPutsBackExactlyTheBarsTakenOff)
{
    Show(kActivitiesByEngineer);
    // Describes each bar of the activity as row, start and finish in one text, sorted. Comparing
    // such lists before and after finds a bar that is missing, doubled, in another row or at other
    // times.
    const auto shown = [&](const std::string& orno) {
        std::vector<std::string> bars;
        for (int bar : Bars(orno, 10))
            bars.push_back(std::to_string(Board().GetBarRow(bar)) + " " + Board().GetBarStart(bar).toStdString() +
                           "-" + Board().GetBarFinish(bar).toStdString());
        std::sort(bars.begin(), bars.end());
        return bars;
    };
    struct Case {
        const char* what;
        const char* orno;
        const char* engineer;
        int asln;
        std::function<void()> prepare;
        std::size_t bars;
    } const cases[] = {
        // XT2's line for E00002 runs 15:00-16:00 of its 13:00-16:00.
        {"part of the activity", "XT2", "E00002", 2, [] {}, 2},
        {"shown twice", "XR2", "E00001", 1,
         [&] {
             // Builds the second bar from the listed activity, so that it differs in its times
             // alone; its 15:00-16:00 keeps the two bars apart in the comparison.
             CActivityRecord later;
             for (const CActivityRecord& a : Doc().m_boardActivities)
                 if (Trimmed(a.orno) == "XR2" && a.acln == 10) later = a;
             ASSERT_FALSE(later.orno.empty());
             // The activity's own times and those of the assignment line are both set, so the
             // added bar starts at 15:00 whichever of the two is drawn.
             later.pstm = later.asgPstm = CDateTime(2024, 3, 5, 15, 0, 0);
             later.pftm = later.asgPftm = CDateTime(2024, 3, 5, 16, 0, 0);
             Board().AddActivityBarToRow(later, Board().FindEngineerRow("E00001"));
         },
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.prepare();
        const std::vector<std::string> before = shown(c.orno);
        // Two bars in either case: for XT2 one in each engineer's row, for XR2 both in the row of
        // E00001. A different number would mean that the preparation did not work.
        ASSERT_EQ(before.size(), c.bars);
        ClearErpCalls();
        const SWriteMark writes = MarkWrites();
        const std::size_t messages = Shown().size();

        ScriptErp("rescheduleactivity", {{"return", "-1"}});
        // The source row is the engineer whose assignment is pasted, E00002 in the first case and
        // not the default E00001.
        Target("E00003", CDateTime(2024, 3, 6, 10, 0, 0), c.engineer);
        PasteToEngineer(BoardRecord(kActivitiesByEngineer, c.orno, c.engineer, 10, c.asln));

        const std::vector<int> all = Shown();
        EXPECT_EQ(std::vector<int>(all.begin() + static_cast<long>(messages), all.end()),
                  (std::vector<int>{IDS_SAVE_ACTIVITY, IDS_ACTIVITY_NOT_SAVED_ON_ROW}));
        EXPECT_EQ(shown(c.orno), before);
        EXPECT_TRUE(NothingWrittenSince(writes));
    }
}

// The activity was released in the ERP's screen meanwhile (the first try
// finds the database behind the ERP under its hold and brings it in line),
// and the database gave every line of it the placed line's times: XT2's
// other bar (E00002) shows what is stored, so a later action from it is
// this planner's own and reaches the ERP.
class PlacedActivityEndToEnd : public PasteToEngineerEndToEnd {
protected:
    // Releases the activity through a second ERP session, lets the caller place E00001's line on
    // E00003, and then unassigns E00002 from his own bar. How the line is placed is passed in, so
    // the paste and the drag are held to the same checks.
    void PlaceReleasedActivityThenUnassignItsOtherBar(const std::function<void()>& place)
    {
        Show(kActivitiesByEngineer);
        const int first = BarOfEngineer("XT2", "E00001", 10);
        ASSERT_GE(first, 0);
        ASSERT_GE(BarOfEngineer("XT2", "E00002", 10), 0);
        CActivityRecord line;
        Board().GetActivityBar(first, &line);
        // The board must still show the activity as planned, because the test is about a release
        // that it does not know of yet.
        ASSERT_EQ(line.asta, kWorkPlanned);
        CEngineerRecord engineer;
        engineer.emno = line.emno;
        std::string details, second;
        // Released at the times the line already has, so the status is what the database and the
        // board are behind in. Nothing is written to the database here.
        OtherErpSession().ReleaseActivity(line, engineer, static_cast<long>(ToCTime(line.pstm)),
                                          static_cast<long>(ToCTime(line.pftm)), &details, &second);

        place();
        ASSERT_GE(BarOfEngineer("XT2", "E00003", 10), 0);
        const int other = BarOfEngineer("XT2", "E00002", 10);
        ASSERT_GE(other, 0);
        CActivityRecord shown;
        Board().GetActivityBar(other, &shown);
        EXPECT_EQ(shown.asta, kWorkReleased);
        // The other bar's assignment times are held against the stored line, so a bar that kept
        // its old times fails even when its status was updated.
        EXPECT_EQ(Iso(shown.asgPstm), Trimmed(Scalar("SELECT to_char(pstm, 'YYYY-MM-DD HH24:MI:SS') FROM tssoc206 "
                                                     "WHERE orno = 'XT2' AND emno = 'E00002'")));

        // Messages from the placing are left out, since the first try may rightly say that the
        // activity was changed elsewhere; the same message after this point would be wrong.
        const std::size_t messages = Shown().size();
        ClearErpCalls();
        SelectBar(other);
        Frame().DoAction(kActionUnassign);
        const std::vector<int> all = Shown();
        const std::vector<int> later(all.begin() + static_cast<long>(messages), all.end());
        EXPECT_EQ(std::count(later.begin(), later.end(), IDS_ACTIVITY_CHANGED_ELSEWHERE), 0);
        // The absence of a message is not enough: the call shows that the action really reached
        // the ERP.
        EXPECT_FALSE(ErpCalls("Remove.engineerforactivity").empty());
    }
};

TEST_F(PlacedActivityEndToEnd, AfterAPasteTheOtherBarsShowWhatIsStoredAndTheirActionsAreNotRefused)
{
    PlaceReleasedActivityThenUnassignItsOtherBar([&] {
        // As the drag below: the first paste brings the database in line
        // with the ERP's release and sends nothing.
        for (int paste = 0; paste < 2 && BarOfEngineer("XT2", "E00003", 10) < 0; ++paste) {
            // At most two tries, and the loop ends as soon as the line has a bar in E00003's row.
            // If both place nothing, the shared checks fail on the missing bar.
            Target("E00003", CDateTime(2024, 3, 7, 9, 0, 0));
            PasteToEngineer(BoardRecord(kActivitiesByEngineer, "XT2", "E00001", 10, 1));
        }
    });
}

TEST_F(PlacedActivityEndToEnd, AfterADragTheOtherBarsShowWhatIsStoredAndTheirActionsAreNotRefused)
{
    PlaceReleasedActivityThenUnassignItsOtherBar([&] {
        // The release in the ERP's screen is not stored: the first drag
        // finds the database behind the ERP under its hold, sends nothing,
        // and the database and the board take the ERP's; the drag from
        // there goes through.
        for (int drag = 0; drag < 2 && BarOfEngineer("XT2", "E00003", 10) < 0; ++drag)
            DragBar(BarOfEngineer("XT2", "E00001", 10), Board().FindEngineerRow("E00003"),
                    CDateTime(2024, 3, 7, 9, 0, 0));
    });
}

// The order is first added to the board's list while it is still queued. The paste must then
// update that entry and not add a second one, and must clear both the queue window and the queue
// list.
TEST_F(PlaceEndToEnd, AQueueOrderPastedOnTheBoardIsListedOnceAndShownInTheRowAlsoWhenTheListKnewIt)
{
    const std::string orno = PlannableQueueOrder();
    ASSERT_FALSE(orno.empty());
    // The board's list knows the order already (a stale entry).
    for (const COrderRecord& o : Doc().m_queueOrders)
        if (Trimmed(o.orno) == orno) Doc().m_boardOrders.Add(o);
    const int row = Board().FindEngineerRow("E00004");
    // Row and time are set directly in the view, as a click on the row would leave them.
    View().m_nSelectedRow = row;
    View().m_dtTarget = CDateTime(2024, 3, 5, 9, 0, 0);
    CClipboardRecord record;
    record.m_strOrder = orno;
    record.m_nSourcePane = CClipboardRecord::kFromQueue;
    CFrameSession host(Doc(), Frame());
    PasteOnBoard(host, record);

    EXPECT_NE(CallOf("rescheduleorder").find(std::to_string(ToCTime(CDateTime(2024, 3, 5, 9, 0, 0)))),
              std::string::npos);
    // One entry that already names the new engineer; two entries would mean that the stale one had
    // stayed.
    int entries = 0;
    for (const COrderRecord& o : Doc().m_boardOrders)
        if (Trimmed(o.orno) == orno) {
            ++entries;
            EXPECT_EQ(Trimmed(o.emno), "E00004");
        }
    EXPECT_EQ(entries, 1);
    const int bar = FindBar(orno);
    ASSERT_GE(bar, 0);
    EXPECT_EQ(Board().GetBarRow(bar), row);
    EXPECT_EQ(QueueRow(orno), -1);
    EXPECT_FALSE(QueueListHolds(orno));
    EXPECT_EQ(Trimmed(Scalar("SELECT emno FROM tssoc200 WHERE orno = '" + orno + "'")), "E00004");
}

TEST_F(PlaceEndToEnd, AQueueActivityPastedOnTheBoardIsPlacedAndTheStaffingMessageShown)
{
    Show(kActivitiesByEngineer);
    ClearErpCalls();
    CActivityRecord activity;
    for (const CActivityRecord& a : Doc().m_queueActivities)
        if (QueueRow(a.orno, a.acln) >= 0 && !IsDoneWork(a.asta)) {
            activity = a;
            break;
        }
    ASSERT_FALSE(activity.orno.empty());
    const std::string orno = Trimmed(activity.orno);
    // Recommended 1 and current 0: for an activity this is enough to bring the message, whereas
    // the same figures say nothing for an order.
    ScriptErp("get.efficiency.factor.for.service.activity", {{"out.3", "1"}, {"out.4", "0"}});
    const int row = Board().FindEngineerRow("E00004");
    View().m_nSelectedRow = row;
    View().m_dtTarget = CDateTime(2024, 3, 5, 9, 0, 0);
    CClipboardRecord record;
    record.m_strOrder = activity.orno;
    record.m_nActivityLine = activity.acln;
    record.m_nSourcePane = CClipboardRecord::kFromQueue;
    CFrameSession host(Doc(), Frame());
    PasteOnBoard(host, record);

    ASSERT_TRUE(Called("rescheduleactivity")) << ::testing::PrintToString(ErpCalls());
    const int bar = FindBar(orno, activity.acln);
    ASSERT_GE(bar, 0);
    EXPECT_EQ(Board().GetBarRow(bar), row);
    EXPECT_EQ(QueueRow(orno, activity.acln), -1);
    const auto messages = m_script.Messages();
    ASSERT_FALSE(messages.empty());
    // Compared letter by letter and expected as the last message, that is, after the activity has
    // been placed.
    EXPECT_EQ(messages.back().request.text, "For service activity " + orno + " - " + std::to_string(activity.acln) +
                                                " it is recommended that 1 people are assigned. Currently, the "
                                                "activity is assigned to 0 of engineers.");
}

// An item cut in the queue and pasted on an engineer's row, which the
// planner declines or the ERP refuses: nothing is written, the queue keeps
// its row and its list entry, and the board shows no bar of it.
TEST_F(PlaceEndToEnd, AQueuePasteThatIsDeclinedOrRefusedChangesNothing)
{
    struct Case {
        const char* what;
        int viewType;
        bool refused;  // else the planner answers No
        const char* function;
        std::vector<int> messages;  // 0: the question
    } const cases[] = {
        {"order, No", kOrdersByEngineer, false, "rescheduleorder", {0}},
        {"order, refused", kOrdersByEngineer, true, "rescheduleorder", {0, IDS_ORDER_NOT_SAVED}},
        {"activity, No", kActivitiesByEngineer, false, "rescheduleactivity", {0}},
        {"activity, refused", kActivitiesByEngineer, true, "rescheduleactivity", {0, IDS_ACTIVITY_NOT_SAVED}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Show(c.viewType);
        // Without this an item cut in the case before could still be on the clipboard, and the
        // paste might take it for the new one.
        EmptyClipboard();
        std::string orno;
        // Stays -1 for an order, which QueueRow and Bars take as having no activity line.
        int acln = -1;
        if (c.viewType == kOrdersByEngineer) {
            orno = PlannableQueueOrder();
        } else {
            const CActivityRecord a = PlannableQueueActivity();
            orno = Trimmed(a.orno);
            acln = a.acln;
        }
        ASSERT_FALSE(orno.empty());
        ClickQueueRow(QueueRow(orno, acln));
        // Pane 1 is the queue and pane 0 the board. The action runs on the active pane, so it is
        // set before the cut and again before the paste.
        Frame().SetActivePane(1);
        Frame().DoAction(kActionCut);
        // Counted after the cut and before the paste, so the comparison at the end shows what the
        // paste alone did.
        const std::size_t queued = c.viewType == kOrdersByEngineer ? Doc().m_queueOrders.GetCount()
                                                                   : Doc().m_queueActivities.GetCount();
        const int rows = Queue().GetItemCount();
        const SWriteMark writes = MarkWrites();

        // Gives the paste its target row and time, in the way the planner's click does.
        RightClickRow(Board().FindEngineerRow("E00004"), CDateTime(2024, 3, 5, 9, 0, 0));
        Frame().SetActivePane(0);
        ClearErpCalls();
        const std::size_t before = Shown().size();
        if (c.refused)
            ScriptErp(c.function, {{"return", "-1"}});
        else
            m_script.AnswerNextMessage(ui::kIdNo);
        Frame().DoAction(kActionPaste);

        const std::vector<int> shown = Shown();
        EXPECT_EQ(std::vector<int>(shown.begin() + static_cast<long>(before), shown.end()), c.messages);
        // A No must stop the paste before the ERP is called; in the refused cases the call is made
        // and fails.
        EXPECT_EQ(Called(c.function), c.refused);
        EXPECT_TRUE(NothingWrittenSince(writes));
        EXPECT_GE(QueueRow(orno, acln), 0);
        EXPECT_EQ(Queue().GetItemCount(), rows);
        EXPECT_EQ(c.viewType == kOrdersByEngineer ? Doc().m_queueOrders.GetCount()
                                                  : Doc().m_queueActivities.GetCount(),
                  queued);
        EXPECT_TRUE(Bars(orno, acln).empty());
    }
}

namespace {

// Carries the item's own times, as the numbers behind a CDateTime. The difference is the length a
// cut item keeps, and a copy (cut 0) uses the times as they are. The caller fills in the keys the
// view needs.
CClipboardRecord TimedRecord(int viewType, const CDateTime& start, const CDateTime& finish, int cut)
{
    CClipboardRecord r;
    r.m_nViewType = viewType;
    r.m_dtStart = start.Value();
    r.m_dtFinish = finish.Value();
    r.m_nCut = cut;
    r.m_nSourcePane = CClipboardRecord::kFromBoard;
    return r;
}

} // namespace

// Goes through the general paste to check its rules for target rows. The answer No makes it
// possible to see whether a row was accepted without changing anything.
class PasteRecordEndToEnd : public PasteToEngineerEndToEnd {
protected:
    // The paste answered No: true when the row was accepted (the question
    // came), false when the row's refusal came instead.
    bool Accepted(const CClipboardRecord& record, int target, int source, int refusal)
    {
        View().m_nSelectedRow = target;
        View().m_nMenuBarRow = source;
        const std::size_t before = Shown().size();
        m_script.AnswerNextMessage(ui::kIdNo);
        PasteOnRow(record);
        const std::vector<int> shown = Shown();
        // Exactly one message is expected either way, the question or the refusal. Any other
        // number fails the test, and the check below then keeps the last message from being
        // misread.
        EXPECT_EQ(shown.size(), before + 1);
        if (shown.size() != before + 1) return false;
        // The refusal's OK box took the scripted answer.
        return shown.back() != refusal;
    }
    std::string RowKey(int row) { return Board().GetRowKey(row).toStdString(); }
    int ConfigurationRow(const std::string& code)
    {
        CConfigurationRecord key;
        key.ccfg = code;
        return Board().FindConfigurationRow(key);
    }
};

// Checks the rule in three kinds of view. In the first two the item's configuration, carried by
// the record, is compared with the target row; in the third the record names no object, so the row
// it came from decides.
TEST_F(PasteRecordEndToEnd, TheTargetRowMustHoldTheItemsConfigurationOrObject)
{
    const CDateTime a(2024, 3, 5, 11, 0, 0), b(2024, 3, 5, 13, 0, 0);
    Show(kOrdersByConfiguration);
    // Row 0 collects the orders without a configuration, so an empty or blank one belongs there
    // and CF00001 does not.
    const int empty = 0;
    ASSERT_EQ(RowKey(empty), "Empty Configuration");
    const int cf1 = ConfigurationRow("CF00001");
    ASSERT_GT(cf1, 0);
    const std::string key = RowKey(cf1);
    struct Case {
        std::string configuration;
        int row;
        bool accepted;
    } const orders[] = {
        {"", empty, true}, {"   ", empty, true}, {"CF00001", empty, false}, {key, cf1, true}, {key + "x", cf1, false},
    };
    for (const Case& c : orders) {
        SCOPED_TRACE(std::string("order of '") + c.configuration + "' on row " + RowKey(c.row));
        CClipboardRecord r = TimedRecord(kOrdersByConfiguration, a, b, 1);
        r.m_strOrder = "XR2";
        r.m_strConfiguration = c.configuration;
        // Target and source are the same row, so a refusal can come only from the configuration in
        // the record.
        EXPECT_EQ(Accepted(r, c.row, c.row, IDS_ORDER_BETWEEN_CONFIGURATIONS), c.accepted);
    }
    // Planned activities by configuration: the row's trailing blanks do not count.
    Show(kPlannedActivitiesByConfiguration);
    const int row4 = ConfigurationRow("CF00001");
    ASSERT_GE(row4, 0);
    for (const auto& [configuration, accepted] :
         {std::pair<std::string, bool>{TrimRight(RowKey(row4)), true}, {"CF00002", false}}) {
        // The row's key without its trailing blanks must still be accepted, while another
        // configuration is refused.
        SCOPED_TRACE("planned activity of " + configuration);
        CClipboardRecord r = TimedRecord(kPlannedActivitiesByConfiguration, a, b, 1);
        r.m_strConfiguration = configuration;
        EXPECT_EQ(Accepted(r, row4, row4, IDS_PLANNED_BETWEEN_CONFIGURATIONS), accepted);
    }
    // Activities by objects: the three keys of the target and source rows.
    Show(kActivitiesByObjects);
    ASSERT_GE(Board().GetRowCount(), 2);
    CObjectRecord first, other;
    Board().GetObjectRow(0, &first);
    int differs = -1;
    // Looks for a row of the same configuration with another object or sequence. A check on the
    // configuration alone would let the paste through there, so this is the row that tells the
    // difference.
    for (int row = 1; row < Board().GetRowCount() && differs < 0; ++row) {
        Board().GetObjectRow(row, &other);
        if (other.ccfg == first.ccfg && (other.crob != first.crob || other.oseq != first.oseq)) differs = row;
    }
    CClipboardRecord r = TimedRecord(kActivitiesByObjects, a, b, 1);
    r.m_strOrder = "XR2";
    r.m_nActivityLine = 10;
    EXPECT_TRUE(Accepted(r, 0, 0, IDS_ACTIVITY_BETWEEN_OBJECTS));
    // Skipped when the data has no such row; the accepted paste on the item's own row is tested in
    // any case.
    if (differs > 0) {
        EXPECT_FALSE(Accepted(r, differs, 0, IDS_ACTIVITY_BETWEEN_OBJECTS));
    }
    // Covers all the pastes above: the accepted ones ended at the question with No and the others
    // at the refusal.
    EXPECT_TRUE(NothingWrittenSince(m_shown));
}

TEST_F(PasteRecordEndToEnd, ACutOrderMovesInTimeInItsConfigurationKeepingItsLength)
{
    Show(kOrdersByConfiguration);
    ClearErpCalls();
    const int bar = FindBar("XR2");
    ASSERT_GE(bar, 0);
    const int row = Board().GetBarRow(bar);
    // From 11:00 to 13:00 is two hours. Pasted at 14:00 the order must therefore be sent and
    // stored as 14:00 to 16:00.
    CClipboardRecord r =
        TimedRecord(kOrdersByConfiguration, CDateTime(2024, 3, 5, 11, 0, 0), CDateTime(2024, 3, 5, 13, 0, 0), 1);
    r.m_strOrder = "XR2";
    // Taken from the order's own row, so the configuration check lets it pass and the test reaches
    // the move in time.
    r.m_strConfiguration = RowKey(row);
    r.m_strEngineer = r.m_strOrderEngineer = "E00001";
    r.m_nOrderStatus = 10;
    // Source and target are one row, since in this view a cut order can change its time but not
    // its configuration.
    View().m_nSelectedRow = View().m_nMenuBarRow = row;
    View().m_dtTarget = CDateTime(2024, 3, 5, 14, 0, 0);
    PasteOnRow(r);
    const std::string call = CallOf("rescheduleorder");
    EXPECT_NE(call.find("\"E00001\",\"E00001\"," + std::to_string(ToCTime(CDateTime(2024, 3, 5, 14, 0, 0))) + "," +
                        std::to_string(ToCTime(CDateTime(2024, 3, 5, 16, 0, 0))) + ","),
              std::string::npos)
        << call;
    ASSERT_EQ(BarRowsOf("XR2"), std::vector<int>{row});
    EXPECT_EQ(Iso(board::ParseDateText(Board().GetBarStart(FindBar("XR2")))), Iso(CDateTime(2024, 3, 5, 14, 0, 0)));
    EXPECT_EQ(Scalar("SELECT to_char(pstm, 'HH24:MI') FROM tssoc200 WHERE orno = 'XR2'"), "14:00");
}

// A copy adds an engineer and moves nothing: it goes out through a call of its own, keeps the
// source bar and ignores the clicked time. The activity is also put in the queue, to show that it
// leaves from there.
TEST_F(PasteRecordEndToEnd, ACopiedActivityGetsANewEngineerAtItsOwnTimesAndLeavesTheQueue)
{
    Show(kActivitiesByEngineer);
    ClearErpCalls();
    const CDateTime a(2024, 3, 5, 11, 0, 0), b(2024, 3, 5, 13, 0, 0);
    // The queue lists the activity too.
    CActivityRecord queued;
    for (const CActivityRecord& x : Doc().m_boardActivities)
        if (Trimmed(x.orno) == "XR2" && x.acln == 10) queued = x;
    ASSERT_FALSE(queued.orno.empty());
    // The queued entry stands for the activity without an assignment, so it must not carry the
    // line number of E00001's.
    queued.asln = 0;
    Doc().m_queueActivities.Add(queued);
    // List and window are filled separately, since adding to the list alone gives no row to look
    // for.
    Queue().InsertActivityRow(-1, queued);
    ASSERT_GE(QueueRow("XR2", 10), 0);
    const std::string auditsBefore = Scalar("SELECT count(*) FROM tssoc206_audit WHERE orno = 'XR2'");

    CClipboardRecord r = TimedRecord(kActivitiesByEngineer, a, b, 0);
    r.m_strOrder = "XR2";
    r.m_nActivityLine = 10;
    r.m_nAssignmentLine = 1;
    r.m_strEngineer = "E00001";
    r.m_nActivityStatus = 10;
    const int target = Board().FindEngineerRow("E00003");
    View().m_nSelectedRow = target;
    View().m_nMenuBarRow = Board().FindEngineerRow("E00001");
    View().m_dtTarget = CDateTime(2024, 3, 6, 8, 0, 0);  // not used by a copy
    PasteOnRow(r);

    const std::string call = CallOf("rescheduleactivitywithcopy");
    // The item's own 11:00 and 13:00 are sent, and not the next day's 8:00 that was set as the
    // target.
    EXPECT_NE(call.find("," + std::to_string(ToCTime(a)) + "," + std::to_string(ToCTime(b)) + ","), std::string::npos)
        << call;
    EXPECT_EQ(Scalar("SELECT count(*) FROM tssoc206 WHERE orno = 'XR2' AND emno = 'E00003'"), "1");
    EXPECT_GT(StrToInt(Scalar("SELECT count(*) FROM tssoc206_audit WHERE orno = 'XR2'")), StrToInt(auditsBefore));
    std::vector<int> rows = BarRowsOf("XR2");
    std::sort(rows.begin(), rows.end());
    // Two bars now, the original with E00001 and the copy in the target row.
    EXPECT_EQ(rows, (std::vector<int>{Board().FindEngineerRow("E00001"), target}));
    EXPECT_EQ(QueueRow("XR2", 10), -1);

    // Once more onto the same engineer: he has it already.
    ClearErpCalls();
    // The same record onto the same row. The engineer already has the activity, so the paste is
    // refused before the ERP is called.
    PasteOnRow(r);
    EXPECT_EQ(Shown().back(), IDS_ACTIVITY_ALREADY_ASSIGNED);
    EXPECT_FALSE(Called("rescheduleactivitywithcopy"));
}

// A copy of an assignment line that runs at other times than its activity
// (XT2's line for E00002, 15:00-16:00 of 13:00-16:00), pasted by Copy and
// Paste onto another engineer: the new bar shows its own line, as a reload
// shows it, in both views whose rows are engineers.
TEST_F(PasteRecordEndToEnd, APastedCopyShowsItsAssignmentLineAsAReloadDoes)
{
    // The same copy is made in both views. The delete at the start takes out the line that the
    // first round stored, which would make the second paste a repeat and have it refused.
    for (const int view : {kActivitiesByEngineer, kActivitiesByOrder}) {
        SCOPED_TRACE(view);
        ASSERT_TRUE(Exec("DELETE FROM tssoc206 WHERE orno = 'XT2' AND emno = 'E00003'"));
        Show(kOrdersByEngineer);
        if (view == kActivitiesByOrder) {
            // Its rows are the engineers of the order's centres: E00003 joins E00001's.
            ASSERT_TRUE(Exec("UPDATE tsmdm140 SET cwoc = (SELECT cwoc FROM tsmdm140 WHERE emno = 'E00001') "
                             "WHERE emno = 'E00003'"));
            // The view by order shows one order's activities, so XT2 is selected on the board
            // before the switch.
            View().OnBarClick(FindBar("XT2"));
            Frame().m_bOrderFromFind = 0;
            Frame().OnViewActivitiesByOrder();
            QCoreApplication::processEvents();
        } else {
            Show(view);
        }
        ASSERT_EQ(Frame().m_nViewType, view);
        const int copied = BarOfEngineer("XT2", "E00002", 10);
        ASSERT_GE(copied, 0);
        // Makes sure that the bar copied is the line starting at 15:00 and not the whole activity
        // from 13:00; with equal times the test could not tell the two apart.
        ASSERT_EQ(Board().GetBarStart(copied).toStdString(), "2024-03-07 15:00:00");
        Frame().SetActivePane(0);
        View().OnBarClick(copied);
        Frame().DoAction(kActionCopy);
        const int target = Board().FindEngineerRow("E00003");
        ASSERT_GE(target, 0);
        // The click at 6:00 only chooses the row: the copy must still appear at 15:00-16:00.
        RightClickRow(target, CDateTime(2024, 3, 7, 6, 0, 0));
        Frame().SetActivePane(0);
        Frame().DoAction(kActionPaste);
        ASSERT_EQ(Scalar("SELECT count(*) FROM tssoc206 WHERE orno = 'XT2' AND emno = 'E00003'"), "1");

        const auto shown = [&] {
            const int bar = BarOfEngineer("XT2", "E00003", 10);
            if (bar < 0) return std::string("no bar");
            return Board().GetBarStart(bar).toStdString() + "-" + Board().GetBarFinish(bar).toStdString();
        };
        // Kept from before the reload, so that the bar drawn by the paste can be compared with the
        // one drawn from the database.
        const std::string placed = shown();
        EXPECT_EQ(placed, "2024-03-07 15:00:00-2024-03-07 16:00:00");
        Frame().OnReloadAllData();
        QCoreApplication::processEvents();
        ASSERT_EQ(Frame().m_nViewType, view);
        EXPECT_EQ(placed, shown());
    }
}

// Cut by the keyboard or the Actions menu after the context menu was opened
// on a bar of another object: the paste checks the cut item's own object,
// which the record carries, not the row of that menu's bar.
TEST_F(PasteRecordEndToEnd, AnItemCutAfterAMenuOnAnotherObjectCannotBePastedThere)
{
    struct Case {
        int viewType;
        int refusal;
        int question;
        std::function<void()> prepare;
    } const cases[] = {
        {kActivitiesByObjects, IDS_ACTIVITY_BETWEEN_OBJECTS, IDS_SAVE_ACTIVITY, [] {}},
        // The demo plans on one object only: one plan line moves to the other
        // object of its configuration, which the view then shows.
        {kPlannedActivitiesByObjects, IDS_PLANNED_BETWEEN_OBJECTS, IDS_SAVE_PLANNED_ACTIVITY,
         [&] {
             ASSERT_TRUE(Exec("UPDATE tsspc200 SET crob = 'OBJ-2', oseq = '2' WHERE ccfg = 'CF00001' AND aseq = "
                              "(SELECT max(aseq) FROM tsspc200 WHERE ccfg = 'CF00001')"));
             Doc().m_settings.cfse = "CF00001";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.viewType);
        // Has to come before Show, because the changes to the plan and the settings take effect
        // when the view is loaded.
        c.prepare();
        Show(c.viewType);
        EmptyClipboard();
        // A bar on one object's row, and one that may be cut on another's.
        int menuBar = -1, cutBar = -1;
        // Finds two bars on different object rows: the first usable one gets the context menu, and
        // a later one that may be cut is the item. Row 0 and bars without a row are passed over.
        for (int bar = 0; bar < Board().GetBarCount() && cutBar < 0; ++bar) {
            const int row = Board().GetBarRow(bar);
            if (row <= 0) continue;
            if (menuBar < 0) {
                menuBar = bar;
                continue;
            }
            // AllowedActions speaks of the selected bar, so each candidate has to be clicked
            // before it is asked.
            View().OnBarClick(bar);
            if (row != Board().GetBarRow(menuBar) && View().AllowedActions().cut) cutBar = bar;
        }
        ASSERT_GE(cutBar, 0) << "no work on two object rows";
        const int menuRow = Board().GetBarRow(menuBar), cutRow = Board().GetBarRow(cutBar);
        // Cuts through the command and not through a context menu, so the row remembered from the
        // last menu stays that of the other bar.
        const auto cut = [&] {
            Click(cutBar);
            Frame().SetActivePane(0);
            Frame().DoAction(kActionCut);
        };
        // Returns just the messages this paste brought. The answer is No, so even the paste that
        // is accepted changes nothing, and the same item can be cut and pasted again.
        const auto pasteOn = [&](int row) {
            QMenu menu;
            RightClickRowMenu(row, CDateTime(2024, 3, 4, 7, 0, 0), menu);
            Frame().SetActivePane(0);
            const std::size_t before = Shown().size();
            m_script.AnswerNextMessage(ui::kIdNo);
            View().OnCommand(ID_ACTIONS_PASTE);
            const std::vector<int> shown = Shown();
            return std::vector<int>(shown.begin() + static_cast<long>(before), shown.end());
        };

        QMenu menu;
        // Opened before the cut on purpose: it leaves the other bar's row behind as the menu row.
        // A paste that took this row as the item's origin would find it equal to the target and
        // let it through.
        RightClickMenu(menuBar, menu);
        cut();
        ClearErpCalls();
        const SWriteMark writes = MarkWrites();
        const int bars = Board().GetBarCount();
        // The refusal alone, with no question before it.
        EXPECT_EQ(pasteOn(menuRow), std::vector<int>{c.refusal});
        EXPECT_TRUE(ErpCalls().empty());
        EXPECT_TRUE(NothingWrittenSince(writes));
        EXPECT_EQ(Board().GetBarCount(), bars);
        // The number of bars is unchanged, so the index still stands for the same bar, and it must
        // be in its old row.
        EXPECT_EQ(Board().GetBarRow(cutBar), cutRow);

        // On its own object's row the paste goes on to the question.
        cut();
        EXPECT_EQ(pasteOn(cutRow), std::vector<int>{c.question});
    }

    // Another view: no row or overlap item of the last menu is remembered.
    Show(kOrdersByEngineer);
    QMenu menu;
    RightClickMenu(FindBar("XR2"), menu);
    // Shows that the menu did leave both values behind, so that the -1 after the switch proves
    // they were cleared. Bar and row numbers belong to the view they came from and would point to
    // other items in the next.
    ASSERT_GE(View().m_nMenuBarRow, 0);
    ASSERT_GE(Board().GetMenuBar(ID_OVERLAPPED_FIRST), 0);
    Show(kActivitiesByEngineer);
    EXPECT_EQ(View().m_nMenuBarRow, -1);
    EXPECT_EQ(Board().GetMenuBar(ID_OVERLAPPED_FIRST), -1);
}

namespace {

// The board loaded in either dialect (true: Oracle).
class PasteInDialect : public PasteRecordEndToEnd, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        PasteRecordEndToEnd::SetUp();
        // Switched after the base set-up, which has already shown a view. The test calls Show for
        // each case, so its data is loaded in the chosen dialect.
        if (!HasFatalFailure() && GetParam()) SpeakOracle();
    }
};

} // namespace

// An item cut and pasted a day later on its own row, in the views whose
// rows are configurations or objects: the ERP reschedules it, and the
// database, the document's list and the bar follow its answer.
TEST_P(PasteInDialect, ACutItemPastedLaterOnItsOwnRowFollowsTheErp)
{
    // Shared by the three functions of the planned activity case. The first call of bar() fills it
    // in, and from then on the functions look for that same item, so bar() has to be called before
    // stored() and listed().
    CPlannedActivityRecord planned;  // the planned activity cut
    // These three fields identify a planned activity; its times are left out because they are what
    // the paste changes.
    const auto same = [](const CPlannedActivityRecord& a, const CPlannedActivityRecord& b) {
        return a.ccfg == b.ccfg && a.crac == b.crac && a.aseq == b.aseq;
    };
    struct SCase {
        int viewType;
        const char* call;
        // The bar of the item; -1 when none.
        std::function<int()> bar;
        // Its planned start as the database holds it, to the minute, and as the document lists it.
        std::function<std::string()> stored;
        std::function<CDateTime()> listed;
    };
    const SCase cases[] = {
        // The order stays where it is: the document's lists do not change.
        {kOrdersByConfiguration, "rescheduleorder", [&] { return FindBar("XR2"); },
         [] { return std::string("SELECT to_char(pstm, 'YYYY-MM-DD HH24:MI') FROM tssoc200 WHERE orno = 'XR2'"); },
         nullptr},
        {kActivitiesByObjects, "rescheduleactivity", [&] { return FindBar("XR2", 10); },
         [] {
             return std::string(
                 "SELECT to_char(pstm, 'YYYY-MM-DD HH24:MI') FROM tssoc210 WHERE orno = 'XR2' AND acln = 10");
         },
         [&] {
             // The key is read from the bar, so that it has the form the board's records use when
             // the list is searched for it.
             CActivityRecord a;
             a.orno = Board().GetBarKey(FindBar("XR2", 10)).toStdString();
             a.acln = 10;
             // Find fills the record with the listed values. If the activity is missing, the empty
             // time does not match the expected minute and the test fails.
             return Doc().m_boardActivities.Find(a) ? a.pstm : CDateTime();
         }},
        {kPlannedActivitiesByConfiguration, "rescheduleplannedactivity",
         [&] {
             for (int bar = 0; bar < Board().GetBarCount(); ++bar) {
                 CPlannedActivityRecord p;
                 Board().GetPlannedActivityBar(bar, &p);
                 // The record stays empty for a bar that holds no planned activity, and such bars
                 // are passed over.
                 if (p.ccfg.empty()) continue;
                 if (planned.ccfg.empty()) planned = p;
                 if (same(p, planned)) return bar;
             }
             return -1;
         },
         [&] {
             return "SELECT to_char(psct, 'YYYY-MM-DD HH24:MI') FROM tsspc200 WHERE ccfg = '" + planned.ccfg +
                    "' AND crac = '" + planned.crac + "' AND aseq = " + std::to_string(planned.aseq);
         },
         [&] {
             for (const CPlannedActivityRecord& p : Doc().m_plannedActivities)
                 if (same(p, planned)) return p.psct;
             return CDateTime();
         }},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.viewType);
        Show(c.viewType);
        EmptyClipboard();
        const int bar = c.bar();
        ASSERT_GE(bar, 0);
        const int row = Board().GetBarRow(bar);
        Click(bar);
        ASSERT_TRUE(View().AllowedActions().cut);
        Frame().SetActivePane(0);
        Frame().DoAction(kActionCut);
        // A CDateTime counts in days, so adding 1 gives the same time on the next day.
        const CDateTime dayLater(board::ParseDateText(Board().GetBarStart(bar)).Value() + 1, EDateStatus::Valid);
        RightClickRow(row, dayLater);
        // The click turns a pixel into a time and may not hit the wanted one exactly, so the test
        // expects the time the view really took from it.
        const CDateTime target = View().m_dtTarget;
        // The first 16 characters, as in "2024-03-06 11:00", leave out the seconds, which is also
        // how the database query writes the time.
        const std::string minute = board::DateText(target).toStdString().substr(0, 16);
        ClearErpCalls();
        Frame().SetActivePane(0);
        Frame().DoAction(kActionPaste);

        EXPECT_TRUE(Called(c.call)) << ::testing::PrintToString(ErpCalls()) << " " << ::testing::PrintToString(Shown());
        EXPECT_EQ(Scalar(c.stored()), minute);
        // The order case has no function here, as its lists stay unchanged.
        if (c.listed) {
            EXPECT_EQ(board::DateText(c.listed()).toStdString().substr(0, 16), minute);
        }
        // Searched for again, because the bar may have been drawn anew under another number.
        const int moved = c.bar();
        ASSERT_GE(moved, 0);
        EXPECT_EQ(Board().GetBarRow(moved), row);
        EXPECT_EQ(board::DateText(board::ParseDateText(Board().GetBarStart(moved))).toStdString().substr(0, 16),
                  minute);
        // The busy state must have ended with the paste, in each view.
        EXPECT_EQ(Frame().m_bBusy, 0);
    }
}

// The parameter is turned into a name, so the test report shows the dialect and not a number.
INSTANTIATE_TEST_SUITE_P(Dialects, PasteInDialect, ::testing::Bool(), [](const ::testing::TestParamInfo<bool>& info) {
    return std::string(info.param ? "Oracle" : "SqlServer");
});
