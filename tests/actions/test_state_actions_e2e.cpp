// The state actions in the real main window on the demo database with the
// ERP stand-in in model mode: interrupt and remove interruption, appointment
// and remove appointment, release, transfer. Each case reads back what the
// ERP was asked, what the database holds and what the board and the queue
// show.
#include "support/board_e2e.h"
#include "support/forwarding_user_interface.h"

#include "commands/action_codes.h"
#include "actions/action_strings.h"
#include "actions/action_support.h"
#include "queue/queue_list_ctrl.h"
#include "records/convert.h"
#include "records/view_type.h"
#include "res/command_ids.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QStatusBar>
#include <QTest>

#include <cstdlib>

namespace {

// White space goes from both ends, so a code padded to its column's width, such as XR1 with six
// spaces behind it, compares equal to the bare literal a test uses.
std::string Trimmed(const std::string& text) { return QString::fromStdString(text).trimmed().toStdString(); }

// A test here prepares the database, lets Show load it, selects a bar or a queue row and runs the
// action. It then compares the calls the ERP got, the tables, the document's lists and the
// widgets. Changes meant to shape the loaded view have to come before Show.
class StateActions : public testsupport::BoardEndToEnd {
protected:
    // Text that is empty or does not start with a number comes out as 0, so an expected 0 cannot
    // tell a stored 0 from a missing value.
    int Int(const std::string& sql) { return std::atoi(Scalar(sql).c_str()); }
    // The order released in the ERP for its engineer and times, as a set-up
    // that released it in the database has it there too.
    void ReleasedInErp(const std::string& orno)
    {
        // Read from the ERP and not from the board, so the engineer and the times passed back are
        // the ones it holds itself.
        const COrderRecord order = ErpOrder(orno);
        CEngineerRecord engineer;
        engineer.emno = order.emno;
        // The call needs somewhere to put its two answers; the set-up looks at neither.
        std::string details, second;
        OtherErpSession().ReleaseOrder(order, engineer, static_cast<long>(ToCTime(order.pstm)),
                                       static_cast<long>(ToCTime(order.pftm)), &details, &second);
    }
    int OrderField(const std::string& column, const std::string& orno)
    {
        return Int("SELECT " + column + " FROM tssoc200 WHERE orno = '" + orno + "'");
    }
    // Counts the updates audited since the last ClearOrderAudits. A test that expects exactly one
    // has to clear just before the action, or the set-up's own updates may count too.
    int OrderAudits(const std::string& orno)
    {
        return Int("SELECT count(*) FROM tssoc200_audit WHERE orno = '" + orno + "' AND action = 'U'");
    }
    // A code as the ERP is sent it: padded to the column's width, quoted.
    std::string Quoted(const std::string& code)
    {
        // XR1 becomes a quote, XR1, six spaces and a quote. A code longer than nine characters is
        // not cut.
        return "\"" + QString::fromStdString(code).leftJustified(9).toStdString() + "\"";
    }
    // The order's audit rows go, so that the next upsert shows.
    void ClearOrderAudits(const std::string& orno)
    {
        // A failed ASSERT in a helper leaves the helper alone: the test is marked failed but
        // carries on after the call.
        ASSERT_TRUE(Exec("DELETE FROM tssoc200_audit WHERE orno = '" + orno + "'"));
    }
    // A second bar of the order in the engineer's row, as a copy onto that
    // row leaves it.
    int AddCopyBar(const std::string& orno, const std::string& emno)
    {
        // The result is the new bar's index, or -1 when the engineer has no row or the order is
        // not among the board's records. Callers that go on to use the bar should check for that.
        const int row = Board().FindEngineerRow(emno);
        const COrderRecord order = BoardOrder(orno);
        if (row < 0 || order.orno.empty()) return -1;
        Board().AddOrderBarToRow(row, order);
        // Looked up by order and engineer together, since the order number alone would also fit
        // the original bar in the other row.
        return BarOfEngineer(orno, emno);
    }
    std::string Company() { return std::to_string(Doc().m_nCompany); }
    COrderRecord BoardOrder(const std::string& orno) { return Find(Doc().m_boardOrders, orno); }
    COrderRecord QueueOrder(const std::string& orno) { return Find(Doc().m_queueOrders, orno); }
    // Hands back a copy of the first match, so the record shows the state at the time of the call
    // and has to be fetched again after an action. An order that is not in the list gives a
    // default record, whose empty orno tells the caller so.
    static COrderRecord Find(const COrderList& list, const std::string& orno)
    {
        for (const COrderRecord& o : list)
            if (Trimmed(o.orno) == orno) return o;
        return {};
    }
    CActivityRecord BoardLine(const std::string& orno, int acln, int asln)
    {
        for (const CActivityRecord& a : Doc().m_boardActivities)
            if (Trimmed(a.orno) == orno && a.acln == acln && a.asln == asln) return a;
        return {};
    }
    // The count runs on through the whole test, so a loop compares it with the value it took
    // before its own action.
    size_t Messages() { return m_script.MessageIds().size(); }
    int LastMessage() { return m_script.MessageIds().empty() ? 0 : m_script.MessageIds().back(); }
};

// ---- interrupt and remove interruption ------------------------------------------------

TEST_F(StateActions, InterruptAndRemoveInterruptionFollowOnlyTheErpsAnswer)
{
    enum Pane { kBoard, kQueue };
    // A case pairs an action and a pane with the ERP's answer. The changes flag says whether the
    // database, the board and the queue follow, and told says whether a message box appears.
    struct SCase {
        unsigned code;
        Pane pane;
        const char* answer;  // nullptr: the model's own (1 to interrupt, 2 to resume)
        bool changes;
        bool told;
    };
    // Interrupting goes through on 1 and resuming on 2. The opposite answer changes nothing, but
    // the two actions differ in what the planner hears: 2 to an interrupt stays silent, while 1 to
    // a resume shows a message. Answers 0 and -1 are silent for both.
    const SCase cases[] = {
        {kActionInterrupt, kBoard, nullptr, true, false},
        {kActionInterrupt, kBoard, "2", false, false},
        {kActionInterrupt, kBoard, "0", false, false},
        {kActionInterrupt, kBoard, "-1", false, false},
        {kActionRemoveInterruption, kQueue, nullptr, true, false},
        {kActionRemoveInterruption, kQueue, "1", false, true},
        {kActionRemoveInterruption, kQueue, "0", false, false},
        {kActionRemoveInterruption, kQueue, "-1", false, false},
        {kActionRemoveInterruption, kBoard, nullptr, true, false},
        {kActionRemoveInterruption, kBoard, "1", false, true},
        {kActionRemoveInterruption, kBoard, "-1", false, false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "action " << c.code << " pane " << c.pane << " answer "
                                          << (c.answer ? c.answer : "model"));
        const bool interrupt = c.code == kActionInterrupt;
        // Interrupted in the database, a load puts the order in the queue.
        ASSERT_TRUE(Exec(std::string("UPDATE tssoc200 SET ityn = ") + (c.pane == kQueue ? "1" : "0") +
                         " WHERE orno = 'XR1'"));
        Show(kOrdersByEngineer);
        if (c.pane == kBoard) {
            // An order already interrupted when the view loads lands in the queue, so it could not
            // be resumed from the board. It is therefore loaded uninterrupted, and the board's
            // record and the database are marked afterwards.
            if (!interrupt) {
                MarkInterrupted("XR1");
                ASSERT_TRUE(Exec("UPDATE tssoc200 SET ityn = 1 WHERE orno = 'XR1'"));
            }
            SelectBar(FindBar("XR1"));
        } else {
            SelectQueueRow(QueueRow("XR1"));
        }
        if (c.answer) ScriptErp("interruptorder", {{"return", c.answer}});
        // Loading and set-up may have asked the ERP too; from here the call list holds just what
        // the action causes.
        ClearErpCalls();
        ClearOrderAudits("XR1");
        // Taken after the set-up's own statements, so that a refused action can be shown to have
        // written nothing.
        const SWriteMark writes = MarkWrites();
        const int queueRows = Queue().GetItemCount();
        const size_t bars = Bars("XR1").size(), messages = Messages();
        const int ityn = OrderField("ityn", "XR1");

        Frame().DoAction(c.code);

        // The busy mark has to be down again on refused answers as well as accepted ones, which is
        // why this stands before the cases part.
        EXPECT_EQ(Frame().m_bBusy, 0);
        // The whole list is compared, so a repeated call fails as surely as a wrong argument. The
        // last argument is 1 to interrupt and 0 to resume.
        EXPECT_EQ(ErpCalls("interruptorder"),
                  std::vector<std::string>{"tsintdlltssoc.interruptorder(" + Company() + "," + Quoted("XR1") + ",15," +
                                           (interrupt ? "1" : "0") + ")"});
        EXPECT_EQ(Messages(), messages + (c.told ? 1 : 0));
        if (c.told) {
            EXPECT_EQ(LastMessage(), IDS_ORDER_NOT_SAVED);
        }
        // A refusal has to leave database, queue and board as they were. The checks further down
        // describe an accepted action, so the loop moves on from here.
        if (!c.changes) {
            EXPECT_TRUE(NothingWrittenSince(writes));
            EXPECT_EQ(OrderField("ityn", "XR1"), ityn);
            EXPECT_EQ(Queue().GetItemCount(), queueRows);
            EXPECT_EQ(Bars("XR1").size(), bars);
            continue;
        }
        EXPECT_EQ(OrderField("ityn", "XR1"), interrupt ? 1 : 0);
        // Exactly one: the flag is saved in a single update of the order's row.
        EXPECT_EQ(OrderAudits("XR1"), 1);
        if (interrupt) {
            // Off the board, the last row of the queue.
            EXPECT_TRUE(Bars("XR1").empty());
            // The selected bar is gone, so its index must not stay behind as the selection, where
            // it could come to mean another bar. With nothing selected, release is not offered
            // either.
            EXPECT_EQ(View().m_nSelectedBar, -1);
            EXPECT_FALSE(View().AllowedActions().release);
            EXPECT_EQ(Queue().GetItemCount(), queueRows + 1);
            // Rows count from zero, so the old row count is the index of an appended row: with 4
            // rows before, the order has to be at row 4.
            EXPECT_EQ(QueueRow("XR1"), queueRows);
            EXPECT_EQ(QueueOrder("XR1").ityn, 1);
            EXPECT_TRUE(BoardOrder("XR1").orno.empty());
        } else if (c.pane == kQueue) {
            // Back on its engineer's row, out of the queue.
            EXPECT_EQ(QueueRow("XR1"), -1);
            EXPECT_EQ(Queue().GetItemCount(), queueRows - 1);
            const std::vector<int> now = Bars("XR1");
            // An ASSERT, because the next check reads the first element.
            ASSERT_EQ(now.size(), 1u);
            EXPECT_EQ(Board().GetBarRow(now[0]), Board().FindEngineerRow("E00001"));
            EXPECT_EQ(BoardOrder("XR1").ityn, 0);
        } else {
            // Stays on the board, no longer interrupted.
            EXPECT_EQ(Bars("XR1").size(), bars);
            EXPECT_EQ(BoardOrder("XR1").ityn, 0);
            // The allowed actions follow the changed record: the same bar can be interrupted
            // again.
            EXPECT_TRUE(View().AllowedActions().interrupt);
        }
    }
}

// The resume itself succeeds although the board has no place to draw the order. The flag has to be
// cleared and the queue row removed all the same, without a bar turning up in someone else's row.
TEST_F(StateActions, ResumedForAnEngineerWithoutARowTheOrderLeavesTheQueueWithoutABar)
{
    // The ERP holds it there too.
    {
        const COrderRecord order = ErpOrder("XR1");
        CEngineerRecord from, to;
        from.emno = order.emno;
        to.emno = "E09999";
        std::string details, second;
        OtherErpSession().RescheduleOrder(order, from, to, static_cast<long>(ToCTime(order.pstm)),
                                          static_cast<long>(ToCTime(order.pftm)), 0, &details, &second);
    }
    // The assignment line and the order header both name the engineer, so both are changed, and
    // before Show reads them.
    ASSERT_TRUE(Exec("UPDATE tssoc206 SET emno = 'E09999' WHERE orno = 'XR1'"));
    ASSERT_TRUE(Exec("UPDATE tssoc200 SET ityn = 1, emno = 'E09999' WHERE orno = 'XR1'"));
    Show(kOrdersByEngineer);
    ASSERT_EQ(Board().FindEngineerRow("E09999"), -1);
    SelectQueueRow(QueueRow("XR1"));
    // The bars of the whole board are counted, so a stray bar would show in whichever row it was
    // drawn.
    const int bars = Board().GetBarCount();
    Frame().DoAction(kActionRemoveInterruption);
    EXPECT_EQ(OrderField("ityn", "XR1"), 0);
    EXPECT_EQ(QueueRow("XR1"), -1);
    EXPECT_EQ(Board().GetBarCount(), bars);
    EXPECT_TRUE(Bars("XR1").empty());
}

TEST_F(StateActions, InterruptTakesEveryBarOfTheOrderOffTheBoard)
{
    // An order with a bar in two engineers' rows, as a copy leaves it.
    ASSERT_TRUE(Exec("UPDATE tssoc200 SET osta = 15 WHERE orno = 'XT1'"));
    // The row set to 15 by hand is matched by a release in the ERP, so the two agree before the
    // interrupt is asked for.
    ReleasedInErp("XT1");
    Show(kOrdersByEngineer);
    ASSERT_GE(BarOfEngineer("XT1", "E00001"), 0);
    const int copy = AddCopyBar("XT1", "E00002");
    ASSERT_GE(copy, 0);
    ASSERT_EQ(Bars("XT1").size(), 2u);
    // The copy is selected and not the original: the bars have to go by order number, not just the
    // one that was picked.
    SelectBar(copy);
    Frame().DoAction(kActionInterrupt);
    EXPECT_TRUE(Bars("XT1").empty());
    EXPECT_EQ(OrderField("ityn", "XT1"), 1);
    // The bars left read back their own records.
    EXPECT_FALSE(Bars("XR2").empty());
    // Taking out two bars must not upset the link between the remaining bars and their records. A
    // link that slipped would give another order's number or status for XR2's bar.
    for (int bar : Bars("XR2")) {
        COrderRecord shown;
        View().GetOrderBar(bar, shown);
        EXPECT_EQ(Trimmed(shown.orno), "XR2");
        EXPECT_EQ(shown.osta, 10);
    }
}

TEST_F(StateActions, InOrdersByConfigurationTheBarStaysAndTheRecordSaysInterrupted)
{
    // Unlike the engineer view, this one keeps an interrupted order on the board: the bar has the
    // same index, the queue does not grow, and the record's flag alone makes the opposite action
    // available.
    Show(kOrdersByConfiguration);
    const int bar = FindBar("XR1");
    SelectBar(bar);
    const int queueRows = Queue().GetItemCount();
    Frame().DoAction(kActionInterrupt);
    EXPECT_EQ(FindBar("XR1"), bar);
    EXPECT_EQ(BoardOrder("XR1").ityn, 1);
    EXPECT_EQ(OrderField("ityn", "XR1"), 1);
    EXPECT_EQ(Queue().GetItemCount(), queueRows);
    EXPECT_TRUE(View().AllowedActions().removeInterruption);
}

// The planner's way: the keys, with the menu state the selection gives.
TEST_F(StateActions, CtrlIOnTheBoardThenCtrlRInTheQueue)
{
    Show(kOrdersByEngineer);
    const int bar = FindBar("XR1");
    ASSERT_GE(bar, 0);
    // Remembered so that, after the trip through the queue, the order can be shown to be back in
    // the row it left.
    const int engineerRow = Board().GetBarRow(bar);
    Frame().activateWindow();
    // Qt hands a shortcut to its action only in an active window, so the test has to wait for
    // activation before it presses keys.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
    ClearOrderAudits("XR1");
    // A real click, not SelectBar, so the selection and the active pane both come about through
    // the events a planner would cause.
    Click(bar);
    ASSERT_EQ(View().m_nSelectedBar, bar);
    ASSERT_EQ(Frame().IsListViewActive(), 0);
    ClearErpCalls();
    // A disabled QAction does not react to its shortcut. The command states are brought up to date
    // with the new selection first, and the state is asserted before the key goes out.
    Frame().UpdateCommandUI();
    ASSERT_TRUE(Frame().Command(ID_ACTIONS_INTERRUPT)->isEnabled());
    QTest::keyClick(Board().viewport(), Qt::Key_I, Qt::ControlModifier);
    QCoreApplication::processEvents();

    EXPECT_EQ(ErpCalls("interruptorder").size(), 1u);
    EXPECT_EQ(OrderField("ityn", "XR1"), 1);
    EXPECT_EQ(OrderAudits("XR1"), 1);
    EXPECT_TRUE(Bars("XR1").empty());
    const int row = QueueRow("XR1");
    EXPECT_EQ(row, Queue().GetItemCount() - 1);

    ClickQueueRow(row);
    EXPECT_EQ(Frame().IsListViewActive(), 1);
    Frame().UpdateCommandUI();
    EXPECT_FALSE(Frame().Command(ID_ACTIONS_INTERRUPT)->isEnabled());
    ASSERT_TRUE(Frame().Command(ID_ACTIONS_REMOVE_INTERRUPTION)->isEnabled());
    // The audit rows are cleared between the two keys but the ERP's call list is not. That is why
    // the second half expects 1 audit again but 2 calls in all.
    ClearOrderAudits("XR1");
    QTest::keyClick(Queue().List(), Qt::Key_R, Qt::ControlModifier);
    QCoreApplication::processEvents();

    EXPECT_EQ(ErpCalls("interruptorder").size(), 2u);
    EXPECT_EQ(OrderField("ityn", "XR1"), 0);
    EXPECT_EQ(OrderAudits("XR1"), 1);
    EXPECT_EQ(QueueRow("XR1"), -1);
    ASSERT_EQ(Bars("XR1").size(), 1u);
    EXPECT_EQ(Board().GetBarRow(Bars("XR1")[0]), engineerRow);
}

// ---- appointment ----------------------------------------------------------------------------

TEST_F(StateActions, AppointmentOfAnOrderBarAsksTheErpAndWritesWhatItHolds)
{
    Show(kOrdersByEngineer);
    const int bar = FindBar("XR2");
    // Set first, then taken back, so the second pass starts from an order that does have an
    // appointment.
    for (const int flag : {1, 0}) {
        SCOPED_TRACE(flag);
        SelectBar(bar);
        ClearErpCalls();
        ClearOrderAudits("XR2");
        Frame().DoAction(flag ? kActionAppointment : kActionRemoveAppointment);
        // The 0 after the order number stands where an activity's appointment sends its acln, so
        // it marks the call as one for the whole order.
        EXPECT_EQ(ErpCalls("setappointment"),
                  std::vector<std::string>{"tsintdlltssoc.setappointment(" + Company() + "," + Quoted("XR2") +
                                           ",0,10," + std::to_string(flag) + ")"});
        EXPECT_EQ(OrderField("appo", "XR2"), flag);
        EXPECT_EQ(OrderAudits("XR2"), 1);
        EXPECT_EQ(BoardOrder("XR2").appo, flag);
        // The bar is updated in place: its index has to survive, as the next pass selects by it
        // again.
        EXPECT_EQ(FindBar("XR2"), bar);
    }
}

TEST_F(StateActions, AppointmentOfASharedActivityRepaintsEachEngineersBarFromItsOwnLine)
{
    // The second engineer's line of XT2 runs later than the first one's.
    Show(kActivitiesByEngineer);
    const int mine = BarOfEngineer("XT2", "E00001"), other = BarOfEngineer("XT2", "E00002");
    ASSERT_GE(mine, 0);
    ASSERT_GE(other, 0);
    SelectBar(mine);
    ClearErpCalls();
    Frame().DoAction(kActionAppointment);
    EXPECT_EQ(ErpCalls("setappointment"), std::vector<std::string>{"tsintdlltssoc.setappointment(" + Company() + "," +
                                                                   Quoted("XT2") + ",10,10,1)"});
    EXPECT_EQ(Int("SELECT appo FROM tssoc210 WHERE orno = 'XT2' AND acln = 10"), 1);
    // The flag belongs to the activity, which both engineers share, so both lines on the board
    // take it although one bar was selected. Each line still has to name its own engineer.
    for (int asln : {1, 2}) {
        const CActivityRecord line = BoardLine("XT2", 10, asln);
        EXPECT_EQ(line.appo, 1) << asln;
        EXPECT_EQ(Trimmed(line.emno), asln == 1 ? "E00001" : "E00002");
    }
    EXPECT_EQ(BoardLine("XT2", 10, 2).asgPstm, CDateTime(2024, 3, 7, 15, 0, 0));
    // Here a mix-up would show: repainted from the selected line, the second engineer's bar would
    // jump from 15:00 to 13:00 or into E00001's row.
    EXPECT_EQ(Board().GetBarStart(other), QStringLiteral("2024-03-07 15:00:00"));
    EXPECT_EQ(Board().GetBarStart(mine), QStringLiteral("2024-03-07 13:00:00"));
    EXPECT_EQ(Board().GetBarRow(other), Board().FindEngineerRow("E00002"));
}

TEST_F(StateActions, AppointmentOfAQueueOrderRewritesItsRowInPlace)
{
    Show(kOrdersByEngineer);
    // More than two rows give row 1 a neighbour on both sides, so an order taken out and added
    // again at either end would be found at another index.
    ASSERT_GT(Queue().GetItemCount(), 2);
    const int row = 1;
    const std::string orno = Trimmed(Queue().GetItemText(row, 2));
    SelectQueueRow(row);
    ClearErpCalls();
    Frame().DoAction(kActionAppointment);
    ASSERT_EQ(ErpCalls("setappointment").size(), 1u);
    EXPECT_NE(ErpCalls("setappointment")[0].find(Quoted(orno) + ",0,"), std::string::npos);
    EXPECT_EQ(OrderField("appo", orno), 1);
    EXPECT_EQ(QueueOrder(orno).appo, 1);
    EXPECT_EQ(QueueRow(orno), row);
}

TEST_F(StateActions, AppointmentOfAQueueActivityRebuildsAndReselectsItsRow)
{
    Show(kActivitiesByEngineer);
    ASSERT_GT(Queue().GetItemCount(), 2);
    const int row = 1;
    const std::string orno = Trimmed(Queue().GetItemText(row, 2));
    // An order can have several activities in the queue, so the row is identified by order number
    // and acln together.
    const int acln = std::atoi(Queue().GetItemText(row, 3).c_str());
    Doc().m_settings.crla = 1;
    for (const int flag : {1, 0}) {
        SCOPED_TRACE(flag);
        SelectQueueRow(row);
        ClearErpCalls();
        Frame().DoAction(flag ? kActionAppointment : kActionRemoveAppointment);
        ASSERT_EQ(ErpCalls("setappointment").size(), 1u);
        EXPECT_NE(ErpCalls("setappointment")[0].find(Quoted(orno) + "," + std::to_string(acln) + ","),
                  std::string::npos);
        EXPECT_EQ(Int("SELECT appo FROM tssoc210 WHERE orno = '" + orno + "' AND acln = " + std::to_string(acln)), flag);
        EXPECT_EQ(QueueRow(orno, acln), row);
        // The row is selected again after it is rebuilt, so the planner's next command still has
        // the same activity to act on.
        EXPECT_EQ(Queue().GetFirstSelectedRow(), row);
        CActivityRecord listed;
        for (const CActivityRecord& a : Doc().m_queueActivities)
            if (Trimmed(a.orno) == orno && a.acln == acln) listed = a;
        EXPECT_EQ(listed.appo, flag);
        // The row's colour is the one the colour procedure gives it.
        EXPECT_EQ(Queue().GetImageColour(Queue().GetItemImage(row, 0)), Queue().GetRowColor(listed.orno, acln));
    }
}

// ---- release ---------------------------------------------------------------------------------

TEST_F(StateActions, ReleaseOfAnOrderSendsTheEngineerOfItsSource)
{
    // Which engineer goes to the ERP depends on where the order was picked: the row's engineer on
    // the engineer board, the order's own in the configuration view, and none from the queue.
    struct SCase {
        int viewType;
        bool queue;
        const char* orno;
        const char* engineer;  // the row's, the order's own, none
    };
    // The headers of XT1 and XR2 name E00001; on the engineer board a copy
    // of XT1 sits in E00002's row.
    const SCase cases[] = {
        {kOrdersByEngineer, false, "XT1", "E00002"},
        {kOrdersByConfiguration, false, "XR2", "E00001"},
        {kOrdersByEngineer, true, nullptr, nullptr},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.viewType);
        Show(c.viewType);
        std::string orno;
        if (c.queue) {
            SelectQueueRow(0);
            orno = Trimmed(Queue().GetItemText(0, 2));
        } else {
            orno = c.orno;
            // The copy sits in E00002's row while the order's header names E00001. Sending the
            // header's engineer here would therefore be caught.
            SelectBar(c.viewType == kOrdersByEngineer ? AddCopyBar(orno, "E00002") : FindBar(orno));
        }
        // No engineer is sent as an empty pair of quotes, not as nine padded blanks.
        const std::string engineer = c.engineer ? Quoted(c.engineer) : "\"\"";
        ClearErpCalls();
        Frame().DoAction(kActionRelease);
        const std::vector<std::string> calls = ErpCalls("releaseorder");
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_NE(calls[0].find(Quoted(orno) + ","), std::string::npos) << calls[0];
        EXPECT_NE(calls[0].find(", " + engineer + ","), std::string::npos) << calls[0];
        EXPECT_EQ(OrderField("osta", orno), 15);
        EXPECT_TRUE(m_script.MessageIds().empty());
        if (c.queue) {
            EXPECT_EQ(QueueRow(orno), 0);
            EXPECT_EQ(Queue().GetFirstSelectedRow(), 0);
            EXPECT_EQ(QueueOrder(orno).osta, 15);
        } else {
            EXPECT_EQ(BoardOrder(orno).osta, 15);
        }
    }
}

TEST_F(StateActions, AnOrderReleaseTheErpRefusesWritesNothingAndKeepsFlashing)
{
    Show(kOrdersByEngineer);
    const int bar = FindBar("XR2");
    SelectBar(bar);
    Board().StartFlashing(bar);
    // One mark serves both refusals, so a write after either of them is noticed.
    const SWriteMark writes = MarkWrites();
    // A refusal, and an answer that is no number at all.
    for (const char* answer : {"3", ""}) {
        SCOPED_TRACE(answer);
        ScriptErp("releaseorder", {{"return", answer}});
        Frame().DoAction(kActionRelease);
        EXPECT_EQ(LastMessage(), IDS_ORDER_NOT_SAVED);
        EXPECT_TRUE(NothingWrittenSince(writes));
        // The flashing has to go on after a refusal, because the order is still not released; it
        // may stop only once the ERP has accepted.
        EXPECT_TRUE(Board().IsFlashing(bar));
        EXPECT_EQ(BoardOrder("XR2").osta, 10);
        // A refused release has no result to fetch, so the ERP must not be asked for the order's
        // activities.
        EXPECT_TRUE(ErpCalls("Get.All.Activities.Details").empty());
    }
    EXPECT_EQ(m_script.MessageIds().size(), 2u);

    // Accepted: the order, its activities and lines follow; the bar stops.
    Frame().DoAction(kActionRelease);
    EXPECT_EQ(m_script.MessageIds().size(), 2u);
    EXPECT_EQ(OrderField("osta", "XR2"), 15);
    EXPECT_EQ(BoardOrder("XR2").osta, 15);
    EXPECT_FALSE(Board().IsFlashing(bar));
    // Once accepted, the details are read back after the release and once each; reading them
    // earlier would bring the old status.
    EXPECT_EQ(ErpCallsAfter("releaseorder", "Get.All.Activities.Details").size(), 1u);
    EXPECT_EQ(ErpCallsAfter("releaseorder", "Get.All.Assignments.Details").size(), 1u);
}

namespace {

// What the window showed at each message box: the wait cursor and the
// status bar's text, the answers left to the script.
class CWindowAtMessage : public testsupport::CForwardingUserInterface {
public:
    // Puts itself in place as the application's user interface, and the destructor puts the
    // wrapped one back. The wrapped object and the window have to outlive it, and it belongs in a
    // scope that ends before the next one is made.
    CWindowAtMessage(CMainFrame& window, ui::CUserInterface& answers)
        : CForwardingUserInterface(answers), m_window(window)
    {
        ui::SetUserInterface(this);
    }
    ~CWindowAtMessage() override { ui::SetUserInterface(&m_answers); }

    int MessageBox(const ui::CMessageBoxRequest& request) override
    {
        // Noted before the request is passed on, since the state at the moment the box appears is
        // what counts. A null pointer here means that no override cursor is set.
        const QCursor* cursor = QApplication::overrideCursor();
        shown.push_back({request.id, cursor != nullptr, testsupport::StatusMessage(m_window)});
        return m_answers.MessageBox(request);
    }

    struct SShown {
        int id;
        bool waitCursor;
        std::string status;
    };
    std::vector<SShown> shown;

private:
    CMainFrame& m_window;
};

} // namespace

// The ERP's refusal of a release is told after the wait for it is over, from
// the board and from the queue.
TEST_F(StateActions, AReleaseRefusalIsToldWithNoWaitShowing)
{
    for (const bool queue : {false, true}) {
        SCOPED_TRACE(queue ? "queue" : "board");
        Show(kOrdersByEngineer);
        if (queue)
            SelectQueueRow(0);
        else
            SelectBar(FindBar("XR2"));
        ScriptErp("releaseorder", {{"return", "3"}});
        // Made anew in each pass, so the list starts empty and exactly one message is expected for
        // each pane.
        CWindowAtMessage watch(Frame(), m_script);
        // The expected text is whatever the bar said before the action, so the check does not
        // depend on any particular wording.
        const std::string statusBefore = testsupport::StatusMessage(Frame());
        Frame().DoAction(kActionRelease);
        ASSERT_EQ(watch.shown.size(), 1u);
        EXPECT_EQ(watch.shown[0].id, IDS_ORDER_NOT_SAVED);
        EXPECT_FALSE(watch.shown[0].waitCursor);
        EXPECT_EQ(watch.shown[0].status, statusBefore);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
}

// An unassign the ERP refuses is told after the wait for it is over too,
// for an order as for an activity.
TEST_F(StateActions, AnUnassignRefusalIsToldWithNoWaitShowing)
{
    for (const bool order : {true, false}) {
        SCOPED_TRACE(order ? "order" : "activity");
        Show(order ? kOrdersByEngineer : kActivitiesByEngineer);
        const int bar = BarOfEngineer(order ? "XR2" : "XT2", "E00001");
        ASSERT_GE(bar, 0);
        SelectBar(bar);
        // The order view and the activity view ask the ERP through different calls, so the refusal
        // has to be scripted for the one this pass will use.
        ScriptErp(order ? "Remove.only.header.engineer" : "Remove.engineerforactivity", {{"return", "3"}});
        CWindowAtMessage watch(Frame(), m_script);
        const std::string statusBefore = testsupport::StatusMessage(Frame());
        Frame().DoAction(kActionUnassign);
        ASSERT_EQ(watch.shown.size(), 1u);
        // For an activity the test asks just that one message appears, with no wait showing; which
        // message it is stays open here.
        if (order) {
            EXPECT_EQ(watch.shown[0].id, IDS_ORDER_NOT_UNASSIGNED);
        }
        EXPECT_FALSE(watch.shown[0].waitCursor);
        EXPECT_EQ(watch.shown[0].status, statusBefore);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
}

TEST_F(StateActions, ReleaseOfAnActivityActsOnTheErpsAnswer)
{
    struct SCase {
        const char* answer;  // nullptr: the model's own 0
        bool repainted;
        std::vector<const char*> reads;  // what is read from the ERP after it
    };
    // Answers 0, 10 and 20 count as accepted, but what is read back differs: 0 fetches the order
    // and the engineer lines, 10 and 20 the order with its assignments and activities. With 5
    // nothing is read, written or repainted.
    const SCase cases[] = {
        {nullptr, true, {"Get.Full.Order.Details", "get.all.engineer.details"}},
        {"10", true, {"Get.Full.Order.Details", "Get.All.Assignments.Details", "Get.All.Activities.Details"}},
        {"20", true, {"Get.Full.Order.Details", "Get.All.Assignments.Details", "Get.All.Activities.Details"}},
        {"5", false, {}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.answer ? c.answer : "0");
        Show(kActivitiesByEngineer);
        const int mine = BarOfEngineer("XT2", "E00001"), other = BarOfEngineer("XT2", "E00002");
        ASSERT_GE(mine, 0);
        ASSERT_GE(other, 0);
        SelectBar(mine);
        // Both engineers' bars flash beforehand, so it can be seen whether the answer reaches the
        // other bar of the shared activity as well as the selected one.
        Board().StartFlashing(mine);
        Board().StartFlashing(other);
        if (c.answer) ScriptErp("releaseactivity", {{"return", c.answer}});
        ClearErpCalls();
        const SWriteMark writes = MarkWrites();
        Frame().DoAction(kActionRelease);

        const std::vector<std::string> calls = ErpCalls("releaseactivity");
        ASSERT_EQ(calls.size(), 1u);
        // The line of the selected bar, for the engineer of its row.
        EXPECT_NE(calls[0].find(Quoted("XT2") + ",10,1,"), std::string::npos) << calls[0];
        EXPECT_NE(calls[0].find("," + Quoted("E00001") + ","), std::string::npos) << calls[0];
        for (const char* read : c.reads) EXPECT_EQ(ErpCallsAfter("releaseactivity", read).size(), 1u) << read;
        EXPECT_EQ(Board().IsFlashing(mine), !c.repainted);
        EXPECT_EQ(Board().IsFlashing(other), !c.repainted);
        // Each engineer's bar keeps its own line's times.
        EXPECT_EQ(Board().GetBarStart(other), QStringLiteral("2024-03-07 15:00:00"));
        if (!c.repainted) {
            EXPECT_TRUE(NothingWrittenSince(writes));
            // The star stands for any call: after a refusal the ERP is not asked anything more.
            EXPECT_EQ(ErpCallsAfter("releaseactivity", "*").size(), 0u);
            continue;
        }
        // The status is compared only where the model answered for itself. With a scripted answer
        // the test settles for the calls, the bars and the fact that something was written.
        if (!c.answer) {
            EXPECT_EQ(BoardLine("XT2", 10, 1).asta, 15);
            EXPECT_EQ(BoardLine("XT2", 10, 2).asta, 15);
            EXPECT_EQ(Trimmed(BoardLine("XT2", 10, 2).emno), "E00002");
            EXPECT_EQ(Int("SELECT asta FROM tssoc210 WHERE orno = 'XT2' AND acln = 10"), 15);
        }
        EXPECT_GT(WrittenSince(writes), 0);
    }
}

// ---- transfer, and the views where nothing applies ----------------------------------------

TEST_F(StateActions, TransferAsksTheErpAndShowsAFailure)
{
    Show(kOrdersByEngineer);
    ClearErpCalls();
    Frame().DoAction(kActionTransfer);
    // Nothing has been selected since the view was shown: the transfer concerns the whole company,
    // whose number is its one argument. The star also proves that no other call goes with it.
    EXPECT_EQ(ErpCalls("*"),
              std::vector<std::string>{"tsintdlltsspc.start.transfer.plans.to.service.order(" + Company() + ")"});
    EXPECT_TRUE(m_script.MessageIds().empty());
    ScriptErp("start.transfer.plans.to.service.order", {{"return", "-1"}});
    Frame().DoAction(kActionTransfer);
    // The list covers both transfers, so a single entry also shows that the successful one told
    // the planner nothing.
    EXPECT_EQ(m_script.MessageIds(), std::vector<int>{IDS_PLANS_NOT_TRANSFERRED});
}

TEST_F(StateActions, NothingHappensInThePlannedActivityViews)
{
    for (int viewType : {kPlannedActivitiesByConfiguration, kPlannedActivitiesByObjects}) {
        SCOPED_TRACE(viewType);
        Show(viewType);
        // With a bar there and selected, the lack of any effect comes from the view type and not
        // from an empty selection.
        ASSERT_GT(Board().GetBarCount(), 0);
        SelectBar(0);
        ClearErpCalls();
        const SWriteMark writes = MarkWrites();
        for (unsigned code : {kActionInterrupt, kActionRemoveInterruption, kActionAppointment,
                              kActionRemoveAppointment, kActionRelease}) {
            Frame().DoAction(code);
            // An action that turns back early must still leave the window ready for the next one,
            // so this is checked after each code.
            EXPECT_EQ(Frame().m_bBusy, 0) << code;
        }
        EXPECT_TRUE(ErpCalls("*").empty()) << ::testing::PrintToString(ErpCalls("*"));
        EXPECT_TRUE(NothingWrittenSince(writes));
    }
}

} // namespace
