// Two planners step on one order at the same moment. Planner A moves XR2
// from E00001 to E00002 on a board and session of its own, on a worker
// thread, while the ERP stand-in holds its reschedule back; planner B,
// whose board is as current as A's, steps on XR2 in the main window while
// A's call waits in the ERP. A's step goes through; B is told that another
// planner is changing the order, and nothing of B's is sent or written.
// Afterwards the database holds what the ERP holds, the order and all its
// lines on A's engineer.
// And a step the ERP took that the database did not store: the next step on
// the bar says so, not that another planner changed the order, unless
// another planner's change has been stored since; the way back the messages
// name works with the demo's ERP version 6. A move the ERP never answered is
// brought in line by the program once the ERP answers again.
#include "actions_e2e.h"

#include "actions/action_strings.h"
#include "actions/catch_up.h"
#include "actions/move_bar.h"
#include "app/doc.h"
#include "app/erp_link.h"
#include "app/main_frame.h"
#include "commands/board_strings.h"
#include "data/order_hold.h"
#include "data/write_messages.h"
#include "erp/erp_session.h"
#include "erp/order_answers.h"
#include "records/convert.h"
#include "standins/common/standin.h"
#include "support/forwarding_user_interface.h"
#include "support/recording_board.h"
#include "support/planner_session.h"
#include "support/recording_session.h"
#include "support/test_time.h"
#include "support/window_ticks.h"

#include <QTest>
#include <QTimer>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace {

using testsupport::CPlannerSession;

struct SStepOfB {
    const char* name;
    // Before A starts (what B did earlier, such as the cut of a paste).
    std::function<void(class HeldStepsEndToEnd&)> before;
    // B's step, run while A's call waits in the ERP.
    std::function<void(class HeldStepsEndToEnd&)> step;
    // The ERP function B's step would call.
    const char* function;
    // B's board loaded in the Oracle dialect, whose hold statements the
    // server takes in their own form.
    bool oracle = false;
};

class HeldStepsEndToEnd : public ActionsEndToEnd, public ::testing::WithParamInterface<SStepOfB> {
public:
    using ActionsEndToEnd::Board;
    using ActionsEndToEnd::CutFromBoard;
    using ActionsEndToEnd::DragBar;
    using ActionsEndToEnd::FindBar;
    using ActionsEndToEnd::Frame;
    using ActionsEndToEnd::SelectBar;
    using ActionsEndToEnd::View;

protected:
    // The ERP answers the next call of the function this much later.
    void DelayErp(const std::string& function, int ms)
    {
        standin::CScriptStep step;
        step.key = function;
        step.delayMs = ms;
        ASSERT_TRUE(m_erp.Control().Script(step)) << m_erp.Control().LastError();
    }
    // Whether a reschedule call (of the function) is in the ERP stand-in,
    // not yet answered.
    bool ARescheduleWaits(const std::string& function = "rescheduleorder")
    {
        for (const standin::CStandinCall& call : m_erp.Control().Calls())
            if (call.outcome == standin::outcome::kRunning && call.args.size() == 2 &&
                testsupport::ErpFunction(call.args[1]) == function)
                return true;
        return false;
    }
    // While this planner's call of the function waits in the ERP, the
    // server ends every session of the database (a restart); another
    // planner's step then holds XR2 before this one has it again, and
    // changes it in the ERP (moveInErp, true when the ERP took it) while
    // this step asks for the order again on a session of its own. How far
    // that came: "moved" when all of it.
    std::string RestartAndMoveElsewhereWhileTheHoldIsTakenAgain(const std::string& function, SSecondBoard& other,
                                                                const std::function<bool()>& moveInErp)
    {
        const auto until = testsupport::Deadline(std::chrono::seconds(20));
        const auto waitFor = [&](const std::function<bool()>& condition) {
            while (!condition() && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            return condition();
        };
        if (!waitFor([&] { return ARescheduleWaits(function); })) return "";
        EndDatabaseSessions();
        COrderHold hold(other.doc->m_data, "XR2");
        if (hold.State() != EOrderHold::kHeld) return "restarted";
        // This step asks for the order again on a session of its own.
        const std::string holder = "(SELECT pid FROM pg_locks WHERE locktype = 'advisory' AND granted AND "
                                   "database = (SELECT oid FROM pg_database WHERE datname = current_database()))";
        const std::string asking = "SELECT count(*) FROM pg_stat_activity WHERE datname = current_database() AND "
                                   "query LIKE 'SELECT CASE WHEN pg_try_advisory_lock%' AND pid NOT IN " +
                                   holder;
        if (!waitFor([&] { return Column(asking) != "0"; })) return "held";
        return moveInErp() ? "moved" : "asked";
    }
    // Planner A: a board and session of its own on a second document, on
    // which XR2 is dragged from E00001's row to E00002's, 14:00 to 16:00.
    struct SPlannerA {
        std::unique_ptr<SSecondBoard> other;
        std::unique_ptr<CPlannerSession> session;
        testsupport::CRecordingBoard board;
        SBarMove move;
    };
    void OpenPlannerA(SPlannerA& a)
    {
        a.other = OpenSecondBoard(kOrdersByEngineer);
        ASSERT_TRUE(a.other);
        a.session = std::make_unique<CPlannerSession>(*a.other->doc);
        a.session->board = &a.board;
        a.session->viewType = kOrdersByEngineer;
        a.session->boardOrders.Copy(a.other->doc->m_boardOrders);
        COrderRecord xr2;
        for (const COrderRecord& o : a.session->boardOrders)
            if (QString::fromStdString(o.orno).trimmed() == "XR2") xr2 = o;
        ASSERT_FALSE(xr2.orno.empty());
        a.board.rows = {"E00001", "E00002"};
        a.move.bar = 0;
        a.move.savedRow = 0;
        a.move.savedStart = xr2.pstm;
        a.move.savedFinish = xr2.pftm;
        xr2.pstm = CDateTime(2024, 3, 5, 14, 0, 0);
        xr2.pftm = CDateTime(2024, 3, 5, 16, 0, 0);
        a.board.bars.push_back({.row = 1, .order = xr2});
    }
    // The database holds the order as the ERP does, on the engineer: its
    // row, its times and every assignment line.
    void ExpectStoredAsTheErpHolds(const std::string& orno, const std::string& emno)
    {
        const COrderRecord inErp = ErpOrder(orno);
        EXPECT_EQ(QString::fromStdString(inErp.emno).trimmed().toStdString(), emno);
        EXPECT_EQ(Column("SELECT emno FROM tssoc200 WHERE orno = '" + orno + "'"), emno);
        EXPECT_EQ(Column("SELECT string_agg(DISTINCT trim(emno), ',') FROM tssoc206 WHERE orno = '" + orno + "'"),
                  emno);
        EXPECT_EQ(Column("SELECT to_char(pstm, 'YYYY-MM-DD HH24:MI') || ' ' || to_char(pftm, 'YYYY-MM-DD HH24:MI') "
                         "FROM tssoc200 WHERE orno = '" +
                         orno + "'"),
                  QString::asprintf("%04d-%02d-%02d %02d:%02d %04d-%02d-%02d %02d:%02d", inErp.pstm.GetYear(),
                                    inErp.pstm.GetMonth(), inErp.pstm.GetDay(), inErp.pstm.GetHour(),
                                    inErp.pstm.GetMinute(), inErp.pftm.GetYear(), inErp.pftm.GetMonth(),
                                    inErp.pftm.GetDay(), inErp.pftm.GetHour(), inErp.pftm.GetMinute())
                      .toStdString());
    }
    // Whether some session holds an order's lock on this test's database now:
    // the cluster serves the other tests' databases at the same time.
    bool AnOrderIsHeld()
    {
        return Column("SELECT count(*) FROM pg_locks l JOIN pg_database d ON d.oid = l.database"
                      " WHERE l.locktype = 'advisory' AND d.datname = current_database()") != "0";
    }
};

// Each step in either dialect of B's board.
std::vector<SStepOfB> StepsOfB()
{
    const std::vector<SStepOfB> steps = {
        {"Move", nullptr,
         [](HeldStepsEndToEnd& t) {
             t.DragBar(t.FindBar("XR2"), t.Board().FindEngineerRow("E00003"), CDateTime(2024, 3, 5, 15, 0, 0));
         },
         "rescheduleorder"},
        {"Paste", [](HeldStepsEndToEnd& t) { t.CutFromBoard(t.FindBar("XR2")); },
         [](HeldStepsEndToEnd& t) {
             t.View().m_nSelectedRow = t.Board().FindEngineerRow("E00003");
             t.View().m_dtTarget = CDateTime(2024, 3, 6, 9, 0, 0);
             t.Frame().SetActivePane(0);
             t.Frame().DoAction(kActionPaste);
         },
         "rescheduleorder"},
        {"Interrupt", [](HeldStepsEndToEnd& t) { t.SelectBar(t.FindBar("XR2")); },
         [](HeldStepsEndToEnd& t) { t.Frame().DoAction(kActionInterrupt); }, "interruptorder"},
    };
    std::vector<SStepOfB> both = steps;
    for (SStepOfB step : steps) {
        step.oracle = true;
        both.push_back(step);
    }
    return both;
}

} // namespace

TEST_P(HeldStepsEndToEnd, OneOfTwoPlannersOnOneOrderGoesThroughAndTheOtherIsTold)
{
    const SStepOfB& b = GetParam();
    if (b.oracle) SpeakOracle();
    Show(kOrdersByEngineer);
    SPlannerA a;
    ASSERT_NO_FATAL_FAILURE(OpenPlannerA(a));
    if (b.before) b.before(*this);

    DelayErp("rescheduleorder", 1500);
    ClearErpCalls();
    bool aPlaced = false;
    std::thread planner([&] { aPlaced = barmove::MoveBar(*a.session, a.move); });
    // B steps in while A's call waits in the ERP.
    const auto until = testsupport::Deadline(std::chrono::seconds(20));
    while (!ARescheduleWaits() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const bool aInErp = ARescheduleWaits();
    if (aInErp) b.step(*this);
    const bool aStillInErp = ARescheduleWaits();
    planner.join();
    ASSERT_TRUE(aInErp);
    EXPECT_TRUE(aStillInErp) << "B's step ended after A's call was answered";

    EXPECT_TRUE(aPlaced);
    EXPECT_EQ(Told(IDS_HELD_BY_ANOTHER_PLANNER), 1) << ::testing::PrintToString(m_script.MessageIds());
    const std::vector<std::string> calls = ErpCalls(b.function);
    EXPECT_EQ(calls.size(), std::string(b.function) == "rescheduleorder" ? 1u : 0u) << ::testing::PrintToString(calls);
    EXPECT_EQ(Frame().m_bBusy, 0);
    // B's board keeps the order where B's step found it.
    EXPECT_EQ(Board().GetBarRow(FindBar("XR2")), Board().FindEngineerRow("E00001"));

    // The database equals the ERP's model: the order and every line of it on E00002.
    const COrderRecord inErp = ErpOrder("XR2");
    EXPECT_EQ(QString::fromStdString(inErp.emno).trimmed().toStdString(), "E00002");
    EXPECT_EQ(Column("SELECT emno FROM tssoc200 WHERE orno = 'XR2'"), "E00002");
    EXPECT_EQ(Column("SELECT string_agg(DISTINCT trim(emno), ',') FROM tssoc206 WHERE orno = 'XR2'"), "E00002");
    EXPECT_EQ(Column("SELECT to_char(pstm, 'HH24:MI') FROM tssoc200 WHERE orno = 'XR2'"),
              QString::asprintf("%02d:%02d", inErp.pstm.GetHour(), inErp.pstm.GetMinute()).toStdString());
    EXPECT_EQ(AnOrderIsHeld(), false);
}

namespace {

// A box that waits for the planner: a message (OK only) shown on another
// thread than the test's stays open until Close; questions and the test's
// own boxes answer at once.
class CBoxLeftOpen : public testsupport::CForwardingUserInterface {
public:
    using CForwardingUserInterface::CForwardingUserInterface;
    int MessageBox(const ui::CMessageBoxRequest& request) override
    {
        if (std::this_thread::get_id() != m_testThread && request.flags == ui::kMbOk) {
            std::unique_lock lock(m_mutex);
            m_opened.push_back(request.id);
            m_changed.notify_all();
            m_changed.wait(lock, [this] { return m_closed; });
        }
        return m_answers.MessageBox(request);
    }
    // The id of the first box left open, 0 when none opened before the deadline.
    int WaitForOpenBox()
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait_for(lock, testsupport::ScaledTimeout(std::chrono::seconds(30)),
                           [this] { return !m_opened.empty(); });
        return m_opened.empty() ? 0 : m_opened.front();
    }
    void Close()
    {
        std::lock_guard lock(m_mutex);
        m_closed = true;
        m_changed.notify_all();
    }

private:
    const std::thread::id m_testThread = std::this_thread::get_id();
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<int> m_opened;
    bool m_closed = false;
};

} // namespace

// The ERP refuses planner A's move, and A leaves the box that says so open.
// The box waits after A's hold: B's move of the same order meanwhile is not
// refused as held by another planner; it goes through, and the database
// follows the ERP.
TEST_F(HeldStepsEndToEnd, APlannersOpenBoxDoesNotHoldTheOrder)
{
    Show(kOrdersByEngineer);
    SPlannerA a;
    ASSERT_NO_FATAL_FAILURE(OpenPlannerA(a));
    ScriptErp("rescheduleorder", {{"return", "1"}});
    ClearErpCalls();
    CBoxLeftOpen boxes(m_script);
    ui::SetUserInterface(&boxes);
    bool aPlaced = true;
    std::thread planner([&] { aPlaced = barmove::MoveBar(*a.session, a.move); });
    const auto closeAndJoin = [&] {
        boxes.Close();
        if (planner.joinable()) planner.join();
        ui::SetUserInterface(&m_script);
    };
    const int openBox = boxes.WaitForOpenBox();
    if (openBox == IDS_ORDER_NOT_SAVED && !AnOrderIsHeld())
        DragBar(FindBar("XR2"), Board().FindEngineerRow("E00003"), CDateTime(2024, 3, 5, 15, 0, 0));
    closeAndJoin();
    ASSERT_EQ(openBox, IDS_ORDER_NOT_SAVED);

    EXPECT_FALSE(aPlaced);
    EXPECT_EQ(Told(IDS_HELD_BY_ANOTHER_PLANNER), 0) << ::testing::PrintToString(m_script.MessageIds());
    EXPECT_EQ(ErpCalls("rescheduleorder").size(), 2u);
    EXPECT_EQ(Board().GetBarRow(FindBar("XR2")), Board().FindEngineerRow("E00003"));
    EXPECT_EQ(QString::fromStdString(ErpOrder("XR2").emno).trimmed().toStdString(), "E00003");
    EXPECT_EQ(Column("SELECT emno FROM tssoc200 WHERE orno = 'XR2'"), "E00003");
    EXPECT_EQ(Column("SELECT string_agg(DISTINCT trim(emno), ',') FROM tssoc206 WHERE orno = 'XR2'"), "E00003");
    EXPECT_FALSE(AnOrderIsHeld());
}

// The session the holds are asked on is kept from one step to the next; one
// the server ended between two steps is opened again by the next, which goes
// through.
TEST_F(HeldStepsEndToEnd, AHoldsSessionLostBetweenTwoStepsIsOpenedAgain)
{
    Show(kOrdersByEngineer);
    CDataAccess& data = Doc().m_data;
    DragBar(FindBar("XR2"), Board().FindEngineerRow("E00002"), CDateTime(2024, 3, 5, 14, 0, 0));
    ASSERT_EQ(Column("SELECT emno FROM tssoc200 WHERE orno = 'XR2'"), "E00002");
    DragBar(FindBar("XR2"), Board().FindEngineerRow("E00003"), CDateTime(2024, 3, 5, 15, 0, 0));
    ASSERT_EQ(Column("SELECT emno FROM tssoc200 WHERE orno = 'XR2'"), "E00003");
    EXPECT_EQ(data.Holds().Locks().SessionsOpened(), 1u);

    // The held steps' session, whose last statement let go of the order; not
    // this query's own, whose text holds the same words.
    const std::string lockSession = "SELECT pid FROM pg_stat_activity WHERE datname = current_database() AND "
                                    "pid <> pg_backend_pid() AND query LIKE '%pg_advisory_unlock%'";
    const std::string pid = Column(lockSession);
    ASSERT_FALSE(pid.empty());
    ASSERT_TRUE(Exec("SELECT pg_terminate_backend(" + pid + ")"));
    const auto until = testsupport::Deadline(std::chrono::seconds(20));
    while (Column(lockSession) == pid && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_NE(Column(lockSession), pid);

    DragBar(FindBar("XR2"), Board().FindEngineerRow("E00001"), CDateTime(2024, 3, 5, 9, 0, 0));
    EXPECT_EQ(Column("SELECT emno FROM tssoc200 WHERE orno = 'XR2'"), "E00001");
    EXPECT_EQ(data.Holds().Locks().SessionsOpened(), 2u);
    EXPECT_EQ(Told(IDS_DATABASE_NOT_REACHED), 0) << ::testing::PrintToString(m_script.MessageIds());
    EXPECT_FALSE(AnOrderIsHeld());
}

// The server ends every session of the database (a restart) while the
// move's call waits in the ERP, and the hold goes with its session. The
// ERP took the move: the step holds the order again on a new session, reads
// the ERP again under it and is stored whole, the order's row and every
// line where the ERP has them.
TEST_F(HeldStepsEndToEnd, AMoveWhoseHoldWasLostDuringItsCallIsStoredWhole)
{
    Show(kOrdersByEngineer);
    CDataAccess& data = Doc().m_data;
    DelayErp("rescheduleorder", 1500);
    bool restarted = false;
    std::thread server([&] {
        const auto until = testsupport::Deadline(std::chrono::seconds(20));
        while (!ARescheduleWaits() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (!ARescheduleWaits()) return;
        EndDatabaseSessions();
        restarted = true;
    });
    DragBar(FindBar("XR2"), Board().FindEngineerRow("E00002"), CDateTime(2024, 3, 5, 14, 0, 0));
    server.join();
    ASSERT_TRUE(restarted);

    EXPECT_EQ(Told(IDS_ERP_CHANGE_NOT_IN_DATABASE), 0) << ::testing::PrintToString(m_script.MessageIds());
    ExpectStoredAsTheErpHolds("XR2", "E00002");
    EXPECT_FALSE(data.Holds().LastStepNotStored("XR2"));
    EXPECT_EQ(data.Holds().Locks().SessionsOpened(), 2u);
    EXPECT_FALSE(AnOrderIsHeld());
}

// The same restart, and another planner's step takes the order before this
// one has it again: this step waits for it, and then writes what the ERP
// holds after both, not what it read before its hold was lost.
TEST_F(HeldStepsEndToEnd, AMoveWhoseHoldWasLostWaitsForAnotherPlannersStepAndWritesWhatTheErpHoldsThen)
{
    Show(kOrdersByEngineer);
    std::unique_ptr<SSecondBoard> other = OpenSecondBoard(kOrdersByEngineer);
    ASSERT_TRUE(other);
    OtherErpSession();
    DelayErp("rescheduleorder", 1500);
    std::string reached;
    std::thread planner([&] {
        reached = RestartAndMoveElsewhereWhileTheHoldIsTakenAgain("rescheduleorder", *other, [&] {
            return RescheduleInErp("XR2", "E00003", CDateTime(2024, 3, 6, 9, 0, 0), 7200) == "0";
        });
    });
    DragBar(FindBar("XR2"), Board().FindEngineerRow("E00002"), CDateTime(2024, 3, 5, 14, 0, 0));
    planner.join();
    ASSERT_EQ(reached, "moved");

    EXPECT_EQ(Told(IDS_ERP_CHANGE_NOT_IN_DATABASE), 0) << ::testing::PrintToString(m_script.MessageIds());
    ExpectStoredAsTheErpHolds("XR2", "E00003");
    EXPECT_FALSE(Doc().m_data.Holds().LastStepNotStored("XR2"));
    EXPECT_FALSE(AnOrderIsHeld());
}

// The same for an activity's move: another planner moves its line in the
// ERP before this step has the order again. The step writes the activity
// and its line as the ERP holds them then, not as its call answered.
TEST_F(HeldStepsEndToEnd, AnActivityMoveWhoseHoldWasLostWritesWhatTheErpHoldsThen)
{
    Show(kActivitiesByEngineer);
    std::unique_ptr<SSecondBoard> other = OpenSecondBoard(kActivitiesByEngineer);
    ASSERT_TRUE(other);
    OtherErpSession();
    const int bar = BarOfEngineer("XR2", "E00001", 10);
    ASSERT_GE(bar, 0);
    DelayErp("rescheduleactivity", 1500);
    std::string reached;
    std::thread planner([&] {
        reached = RestartAndMoveElsewhereWhileTheHoldIsTakenAgain("rescheduleactivity", *other, [&] {
            return RescheduleActivityInErp("XR2", 10, 1, "E00002", "E00003", CDateTime(2024, 3, 6, 9, 0, 0), 7200) ==
                   "0";
        });
    });
    DragBar(bar, Board().FindEngineerRow("E00002"), CDateTime(2024, 3, 5, 14, 0, 0));
    planner.join();
    ASSERT_EQ(reached, "moved");

    EXPECT_EQ(Told(IDS_ERP_CHANGE_NOT_IN_DATABASE), 0) << ::testing::PrintToString(m_script.MessageIds());
    EXPECT_EQ(Column("SELECT emno FROM tssoc206 WHERE orno = 'XR2' AND asln = 1"), "E00003");
    EXPECT_EQ(Column("SELECT to_char(pstm, 'DD HH24:MI') FROM tssoc206 WHERE orno = 'XR2' AND asln = 1"), "06 09:00");
    EXPECT_EQ(Column("SELECT to_char(pstm, 'DD HH24:MI') || ' ' || to_char(pftm, 'DD HH24:MI') FROM tssoc210 "
                     "WHERE orno = 'XR2' AND acln = 10"),
              "06 09:00 06 11:00");
    EXPECT_FALSE(Doc().m_data.Holds().LastStepNotStored("XR2"));
    EXPECT_FALSE(AnOrderIsHeld());
}

// The same restart and another planner's step, which lets go of the order
// only once this window has run its events several times while this step
// waits to hold it again: the window paints and answers all through that
// wait, its status bar saying the step waits for the database, not the ERP,
// and the step then holds the order and is stored.
TEST_F(HeldStepsEndToEnd, AMoveWaitingToHoldItsOrderAgainKeepsTheWindowLive)
{
    Show(kOrdersByEngineer);
    std::unique_ptr<SSecondBoard> other = OpenSecondBoard(kOrdersByEngineer);
    ASSERT_TRUE(other);
    DelayErp("rescheduleorder", 1500);
    testsupport::CWindowTicks ticks(Frame());
    std::string reached;
    std::thread planner([&] {
        const auto until = testsupport::Deadline(std::chrono::seconds(20));
        const auto waitFor = [&](const std::function<bool()>& condition) {
            while (!condition() && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            return condition();
        };
        if (!waitFor([&] { return ARescheduleWaits(); })) return;
        EndDatabaseSessions();
        COrderHold hold(other->doc->m_data, "XR2");
        if (hold.State() != EOrderHold::kHeld) return;
        reached = "held";
        if (!waitFor([&] { return ticks.Waiting() >= 5; })) return;
        reached = "waited";
    });
    DragBar(FindBar("XR2"), Board().FindEngineerRow("E00002"), CDateTime(2024, 3, 5, 14, 0, 0));
    planner.join();
    ASSERT_EQ(reached, "waited");

    EXPECT_LE(ticks.LongestGapWhileWaiting(), testsupport::CWindowTicks::LiveGapBound(COrderLocks::kTakeAgainPace));
    EXPECT_EQ(Told(IDS_ERP_CHANGE_NOT_IN_DATABASE), 0) << ::testing::PrintToString(m_script.MessageIds());
    ExpectStoredAsTheErpHolds("XR2", "E00002");
    EXPECT_FALSE(AnOrderIsHeld());
    EXPECT_EQ(Frame().m_bBusy, 0);
}

// A column added to the assignment lines' table while the board runs (an
// ERP upgrade): the statements the session keeps prepared no longer fit it,
// and the next move's write group runs again on new ones. Both moves stored.
TEST_F(HeldStepsEndToEnd, AMoveAfterATableWasAlteredIsStored)
{
    Show(kOrdersByEngineer);
    DragBar(FindBar("XR2"), Board().FindEngineerRow("E00002"), CDateTime(2024, 3, 5, 14, 0, 0));
    ExpectStoredAsTheErpHolds("XR2", "E00002");
    ASSERT_TRUE(Exec("ALTER TABLE tssoc206 ADD COLUMN upgraded integer"));
    DragBar(FindBar("XR2"), Board().FindEngineerRow("E00003"), CDateTime(2024, 3, 5, 15, 0, 0));
    EXPECT_EQ(Told(IDS_ERP_CHANGE_NOT_IN_DATABASE), 0) << ::testing::PrintToString(m_script.MessageIds());
    ExpectStoredAsTheErpHolds("XR2", "E00003");
}

INSTANTIATE_TEST_SUITE_P(StepsOfTheSecondPlanner, HeldStepsEndToEnd, ::testing::ValuesIn(StepsOfB()),
                         [](const ::testing::TestParamInfo<SStepOfB>& info) {
                             return std::string(info.param.oracle ? "Oracle" : "") + info.param.name;
                         });

namespace {

struct SUnstoredStep {
    const char* name;
    // Makes the first move's step reach the ERP and not the database.
    std::function<void(class UnstoredStepEndToEnd&)> fault;
    int told;
};

class UnstoredStepEndToEnd : public ActionsEndToEnd, public ::testing::WithParamInterface<SUnstoredStep> {
public:
    using ActionsEndToEnd::Exec;
    using ActionsEndToEnd::ScriptErp;

protected:
    std::string LastText() { return m_script.Messages().empty() ? "" : m_script.Messages().back().request.text; }
    // The planner's move of XR2 to E00002 that the ERP takes and the
    // database does not.
    void UnstoredMove()
    {
        GetParam().fault(*this);
        DragBar(FindBar("XR2"), Board().FindEngineerRow("E00002"), CDateTime(2024, 3, 5, 14, 0, 0));
        ASSERT_EQ(Told(GetParam().told), 1) << ::testing::PrintToString(m_script.MessageIds());
        ASSERT_EQ(Column("SELECT emno FROM tssoc200 WHERE orno = 'XR2'"), "E00001");
        ASSERT_EQ(Board().GetBarRow(FindBar("XR2")), Board().FindEngineerRow("E00002"));
        ASSERT_TRUE(Exec("DROP TRIGGER IF EXISTS fail_audit ON tssoc200_audit"));
        ClearErpScript();
    }
    // Another planner moves XR2 from where their board shows it to the
    // engineer, 14:00 to 16:00, through the road on a session of their own:
    // the ERP and the database then hold their move. While the database
    // lags behind the ERP their first move sends nothing and brings the
    // database in line; the move from their board read again goes through.
    // What they are told is theirs, not this planner's.
    void AnotherPlannerMoves(const std::string& emno)
    {
        ui::CScriptedUserInterface theirs;
        theirs.SetDefaultQuestionAnswer(ui::kIdYes);
        for (int attempt = 0; attempt < 2; ++attempt) {
            bool moved = false;
            AnotherPlannerTries(emno, theirs, moved);
            if (HasFatalFailure() || moved) return;
        }
        FAIL() << "another planner's move did not go through";
    }
    void AnotherPlannerTries(const std::string& emno, ui::CScriptedUserInterface& theirs, bool& moved)
    {
        std::unique_ptr<SSecondBoard> other = OpenSecondBoard(kOrdersByEngineer);
        ASSERT_TRUE(other);
        CPlannerSession b(*other->doc);
        testsupport::CRecordingBoard board;
        b.board = &board;
        b.viewType = kOrdersByEngineer;
        b.boardOrders.Copy(other->doc->m_boardOrders);
        COrderRecord xr2;
        for (const COrderRecord& o : b.boardOrders)
            if (QString::fromStdString(o.orno).trimmed() == "XR2") xr2 = o;
        ASSERT_FALSE(xr2.orno.empty());
        board.rows = {QString::fromStdString(xr2.emno).trimmed().toStdString(), emno};
        SBarMove move;
        move.bar = 0;
        move.savedRow = 0;
        move.savedStart = xr2.pstm;
        move.savedFinish = xr2.pftm;
        xr2.pstm = CDateTime(2024, 3, 5, 14, 0, 0);
        xr2.pftm = CDateTime(2024, 3, 5, 16, 0, 0);
        board.bars.push_back({.row = 1, .order = xr2});
        ui::SetUserInterface(&theirs);
        moved = barmove::MoveBar(b, move);
        ui::SetUserInterface(&m_script);
    }
};

} // namespace

// The ERP took the planner's move and the database did not: the board shows
// the ERP's answer. The planner's next step on that bar is told the truth
// (the database does not hold the last change) with nothing sent, not
// that another planner changed the order; once the database holds the ERP's
// order again, the step goes through.
TEST_P(UnstoredStepEndToEnd, TheNextStepOnTheBarSaysTheDatabaseLacksTheLastChange)
{
    Show(kOrdersByEngineer);
    GetParam().fault(*this);
    DragBar(FindBar("XR2"), Board().FindEngineerRow("E00002"), CDateTime(2024, 3, 5, 14, 0, 0));
    ASSERT_EQ(Told(GetParam().told), 1) << ::testing::PrintToString(m_script.MessageIds());
    ASSERT_EQ(Column("SELECT emno FROM tssoc200 WHERE orno = 'XR2'"), "E00001");
    ASSERT_EQ(Board().GetBarRow(FindBar("XR2")), Board().FindEngineerRow("E00002"));
    ASSERT_TRUE(Exec("DROP TRIGGER IF EXISTS fail_audit ON tssoc200_audit"));
    ClearErpScript();

    ClearErpCalls();
    const SWriteMark writes = MarkWrites();
    DragBar(FindBar("XR2"), Board().FindEngineerRow("E00003"), CDateTime(2024, 3, 5, 15, 0, 0));
    EXPECT_EQ(Told(IDS_LAST_STEP_NOT_STORED), 1) << ::testing::PrintToString(m_script.MessageIds());
    EXPECT_EQ(Told(IDS_CHANGED_ELSEWHERE), 0);
    EXPECT_TRUE(ErpCalls("rescheduleorder").empty());
    EXPECT_TRUE(NothingWrittenSince(writes));
    // The bar stays where the ERP put it.
    EXPECT_EQ(Board().GetBarRow(FindBar("XR2")), Board().FindEngineerRow("E00002"));
    EXPECT_EQ(Frame().m_bBusy, 0);

    // What Synchronize Planning Data does for it: the database takes the ERP's order.
    const COrderRecord inErp = ErpOrder("XR2");
    const auto text = [](const CDateTime& d) {
        return QString::asprintf("'%04d-%02d-%02d %02d:%02d:%02d'", d.GetYear(), d.GetMonth(), d.GetDay(), d.GetHour(),
                                 d.GetMinute(), d.GetSecond())
            .toStdString();
    };
    ASSERT_TRUE(Exec("UPDATE tssoc200 SET emno = '" + inErp.emno + "', osta = " + std::to_string(inErp.osta) +
                     ", pstm = " + text(inErp.pstm) + ", pftm = " + text(inErp.pftm) + " WHERE orno = 'XR2'"));
    std::string output;
    const std::string returnValue = OtherErpSession().GetAllAssignmentsDetails(inErp, &output);
    const auto lines = erpanswer::AssignmentLines("XR2", returnValue, output);
    ASSERT_TRUE(lines);
    for (const CActivityRecord& line : *lines)
        ASSERT_TRUE(Exec("UPDATE tssoc206 SET emno = '" + line.emno + "', pstm = " + text(line.asgPstm) + ", pftm = " +
                         text(line.asgPftm) + " WHERE orno = 'XR2' AND asln = " + std::to_string(line.asln)));
    DragBar(FindBar("XR2"), Board().FindEngineerRow("E00003"), CDateTime(2024, 3, 5, 15, 0, 0));
    EXPECT_FALSE(ErpCalls("rescheduleorder").empty());
    EXPECT_EQ(Column("SELECT emno FROM tssoc200 WHERE orno = 'XR2'"), "E00003");
    EXPECT_EQ(Told(IDS_LAST_STEP_NOT_STORED), 1);
}

// After the step the database did not store, another planner moves the
// order in the ERP and the database stores it. The planner's next drag is
// told that another planner changed the order, with nothing sent, and sees
// it as stored; the drag after that goes through from there.
TEST_P(UnstoredStepEndToEnd, AnotherPlannersChangeStoredSinceIsToldAsTheirs)
{
    Show(kOrdersByEngineer);
    UnstoredMove();
    if (HasFatalFailure()) return;
    AnotherPlannerMoves("E00003");
    if (HasFatalFailure()) return;
    ASSERT_EQ(Column("SELECT emno FROM tssoc200 WHERE orno = 'XR2'"), "E00003");
    ASSERT_EQ(QString::fromStdString(ErpOrder("XR2").emno).trimmed().toStdString(), "E00003");

    ClearErpCalls();
    const SWriteMark writes = MarkWrites();
    DragBar(FindBar("XR2"), Board().FindEngineerRow("E00001"), CDateTime(2024, 3, 5, 15, 0, 0));
    EXPECT_EQ(Told(IDS_CHANGED_ELSEWHERE), 1) << ::testing::PrintToString(m_script.MessageIds());
    EXPECT_EQ(Told(IDS_LAST_STEP_NOT_STORED), 0);
    EXPECT_TRUE(ErpCalls("rescheduleorder").empty());
    EXPECT_TRUE(NothingWrittenSince(writes));
    EXPECT_EQ(Board().GetBarRow(FindBar("XR2")), Board().FindEngineerRow("E00003"));

    DragBar(FindBar("XR2"), Board().FindEngineerRow("E00001"), CDateTime(2024, 3, 5, 15, 0, 0));
    EXPECT_FALSE(ErpCalls("rescheduleorder").empty());
    EXPECT_EQ(Column("SELECT emno FROM tssoc200 WHERE orno = 'XR2'"), "E00001");
    EXPECT_EQ(QString::fromStdString(ErpOrder("XR2").emno).trimmed().toStdString(), "E00001");
    EXPECT_EQ(Told(IDS_LAST_STEP_NOT_STORED), 0);
}

// The demo's ERP back-end is version 6, which has no Synchronize Planning
// Data: the messages name Reload All Data, and that way back works: after it
// the planner's next step goes through and the database holds what the ERP
// holds.
TEST_P(UnstoredStepEndToEnd, TheWayBackTheMessagesNameWorksWithVersion6)
{
    Show(kOrdersByEngineer);
    ASSERT_EQ(Doc().m_nErpVersion, 6);
    UnstoredMove();
    if (HasFatalFailure()) return;
    EXPECT_EQ(LastText().find("F7"), std::string::npos) << LastText();

    ClearErpCalls();
    DragBar(FindBar("XR2"), Board().FindEngineerRow("E00003"), CDateTime(2024, 3, 5, 15, 0, 0));
    EXPECT_EQ(Told(IDS_LAST_STEP_NOT_STORED), 1) << ::testing::PrintToString(m_script.MessageIds());
    EXPECT_EQ(LastText().find("F7"), std::string::npos) << LastText();
    EXPECT_NE(LastText().find("F5"), std::string::npos) << LastText();
    EXPECT_TRUE(ErpCalls("rescheduleorder").empty());

    Frame().OnReloadAllData();
    EXPECT_EQ(Board().GetBarRow(FindBar("XR2")), Board().FindEngineerRow("E00001"));
    // The database still lags behind the ERP (no tick of the catch-up came
    // meanwhile): the try after F5 sends nothing, the database and the board
    // take what the ERP holds, and the planner is told that the program is
    // bringing the order in line, not that another planner changed it.
    DragBar(FindBar("XR2"), Board().FindEngineerRow("E00003"), CDateTime(2024, 3, 5, 15, 0, 0));
    EXPECT_TRUE(ErpCalls("rescheduleorder").empty());
    EXPECT_EQ(Told(IDS_ORDER_BEING_BROUGHT_IN_LINE), 1) << ::testing::PrintToString(m_script.MessageIds());
    EXPECT_EQ(Column("SELECT emno FROM tssoc200 WHERE orno = 'XR2'"), "E00002");
    EXPECT_EQ(Board().GetBarRow(FindBar("XR2")), Board().FindEngineerRow("E00002"));
    DragBar(FindBar("XR2"), Board().FindEngineerRow("E00003"), CDateTime(2024, 3, 5, 15, 0, 0));
    EXPECT_FALSE(ErpCalls("rescheduleorder").empty());
    EXPECT_EQ(Told(IDS_LAST_STEP_NOT_STORED), 1);
    const COrderRecord inErp = ErpOrder("XR2");
    EXPECT_EQ(Column("SELECT emno FROM tssoc200 WHERE orno = 'XR2'"),
              QString::fromStdString(inErp.emno).trimmed().toStdString());
    EXPECT_EQ(Column("SELECT emno FROM tssoc200 WHERE orno = 'XR2'"), "E00003");
}

// Whichever way the database missed the step the ERP accepted, the program
// brings the order in line by itself, as the message promised: its next
// tick writes what the ERP holds, the board shows it, and the planner is
// told once.
TEST_P(UnstoredStepEndToEnd, TheProgramBringsTheOrderInLineByItselfAndSaysSo)
{
    Show(kOrdersByEngineer);
    UnstoredMove();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(Doc().m_data.Holds().IsBehindErp("XR2"));
    catchup::CCatchUp catchUp(*m_host);
    ASSERT_TRUE(catchUp.Due());
    EXPECT_EQ(catchUp.BringInLine(), 1);
    EXPECT_EQ(ToldText("Order XR2 has been read"), 1) << ::testing::PrintToString(m_script.MessageIds());
    EXPECT_EQ(Column("SELECT emno FROM tssoc200 WHERE orno = 'XR2'"), "E00002");
    EXPECT_EQ(Board().GetBarRow(FindBar("XR2")), Board().FindEngineerRow("E00002"));
    EXPECT_FALSE(Doc().m_data.Holds().IsBehindErp("XR2"));
}

INSTANTIATE_TEST_SUITE_P(
    FaultsAfterTheErpAccepted, UnstoredStepEndToEnd,
    ::testing::Values(SUnstoredStep{"WriteFails",
                                    [](UnstoredStepEndToEnd& t) {
                                        ASSERT_TRUE(t.Exec(
                                            "CREATE FUNCTION fail_audit() RETURNS trigger LANGUAGE plpgsql AS $$ "
                                            "BEGIN RAISE EXCEPTION 'refused by test'; END $$"));
                                        ASSERT_TRUE(
                                            t.Exec("CREATE TRIGGER fail_audit BEFORE INSERT OR UPDATE ON "
                                                   "tssoc200_audit FOR EACH ROW EXECUTE FUNCTION fail_audit()"));
                                    },
                                    IDS_ERP_CHANGE_NOT_IN_DATABASE},
                      SUnstoredStep{"ResultNotRead",
                                    [](UnstoredStepEndToEnd& t) {
                                        // The held step's own read before its call answers.
                                        t.ScriptErp("Get.All.Assignments.Details", {}, 1);
                                        t.ScriptErp("Get.All.Assignments.Details", {{"return", "-1"}}, 0);
                                    },
                                    IDS_ERP_RESULT_NOT_READ}),
    [](const ::testing::TestParamInfo<SUnstoredStep>& info) { return std::string(info.param.name); });

namespace {

class UnansweredStepEndToEnd : public ActionsEndToEnd {
protected:
    static std::string Trimmed(const std::string& text) { return QString::fromStdString(text).trimmed().toStdString(); }
    // Moves XR2 to the engineer (E00002 at 14:00 unless said) while the ERP
    // holds the reschedule back for delayMs and the session waits for no
    // answer longer than 2.5 s: the call goes unanswered, and the ERP
    // carries the move out late.
    void MoveWithLateAnswer(int delayMs, const std::string& engineer = "E00002",
                            const CDateTime& start = CDateTime(2024, 3, 5, 14, 0, 0))
    {
        const int told = Told(IDS_ERP_OUTCOME_UNKNOWN);
        CErpSession& erp = *Doc().m_erp->Session();
        erp.SetWaitLimit(2500);
        standin::CScriptStep late;
        late.key = "rescheduleorder";
        late.delayMs = delayMs;
        ASSERT_TRUE(m_erp.Control().Script(late));
        DragBar(FindBar("XR2"), Board().FindEngineerRow(engineer), start);
        erp.SetWaitLimit(0);
        ASSERT_EQ(Told(IDS_ERP_OUTCOME_UNKNOWN), told + 1) << ::testing::PrintToString(m_script.MessageIds());
    }
    // The catch-up's timer ticks until the database's order row has the
    // engineer, or the deadline passes; no step of the planner's meanwhile.
    bool TickUntilStored(const std::string& engineer)
    {
        const auto deadline = testsupport::Deadline(std::chrono::seconds(30));
        while (Column("SELECT emno FROM tssoc200 WHERE orno = 'XR2'") != engineer) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            // The planner's pointer moves over the board meanwhile.
            Doc().m_data.BeginPlannerStep();
            Frame().OnTimer(kCatchUpTimer);
            QTest::qWait(200);
        }
        return true;
    }
    // Waits until the ERP holds XR2 on the engineer.
    bool ErpHoldsOn(const std::string& engineer)
    {
        const auto until = testsupport::Deadline(std::chrono::seconds(60));
        while (Trimmed(ErpOrder("XR2").emno) != engineer && std::chrono::steady_clock::now() < until) QTest::qWait(100);
        return Trimmed(ErpOrder("XR2").emno) == engineer;
    }
    // The order's row and every line of it in the database as the ERP holds them.
    void ExpectStoredAsInErp(const std::string& engineer)
    {
        const COrderRecord inErp = ErpOrder("XR2");
        EXPECT_EQ(Trimmed(inErp.emno), engineer);
        EXPECT_EQ(Column("SELECT emno FROM tssoc200 WHERE orno = 'XR2'"), engineer);
        EXPECT_EQ(Column("SELECT string_agg(DISTINCT trim(emno), ',') FROM tssoc206 WHERE orno = 'XR2'"), engineer);
        EXPECT_EQ(Column("SELECT to_char(pstm, 'HH24:MI') || ' ' || to_char(pftm, 'HH24:MI') FROM tssoc200 "
                         "WHERE orno = 'XR2'"),
                  QString::asprintf("%02d:%02d %02d:%02d", inErp.pstm.GetHour(), inErp.pstm.GetMinute(),
                                    inErp.pftm.GetHour(), inErp.pftm.GetMinute())
                      .toStdString());
        EXPECT_EQ(Board().GetBarRow(FindBar("XR2")), Board().FindEngineerRow(engineer));
    }
};

} // namespace

// With the demo's ERP back-end version 6 the planner has no command that
// brings the database in line with the ERP after a move the ERP never
// answered (a short wait stands for its ten minutes) and carries out late.
// The program does it on its timer, with no further call of the planner's:
// the order and its lines are read from the ERP and written, the board
// shows them, and the planner is told once.
TEST_F(UnansweredStepEndToEnd, TheOrderIsBroughtInLineOnceTheErpAnswersAgain)
{
    Show(kOrdersByEngineer);
    ASSERT_EQ(Doc().m_nErpVersion, 6);
    const SWriteMark writes = MarkWrites();
    MoveWithLateAnswer(6500);
    EXPECT_EQ(m_script.Messages().back().request.text.find("F7"), std::string::npos);
    EXPECT_TRUE(NothingWrittenSince(writes));

    // The ERP carries the move out late.
    const auto until = testsupport::Deadline(std::chrono::seconds(60));
    while (Trimmed(ErpOrder("XR2").emno) != "E00002" && std::chrono::steady_clock::now() < until) QTest::qWait(100);
    ASSERT_EQ(Trimmed(ErpOrder("XR2").emno), "E00002");
    Frame().OnTimer(kCatchUpTimer);
    Frame().OnTimer(kCatchUpTimer);  // once only
    ExpectStoredAsInErp("E00002");
    EXPECT_EQ(ToldText("Order XR2 has been read"), 1);
    EXPECT_TRUE(Doc().m_data.Holds().OrdersBehindErp().empty());
    EXPECT_EQ(Frame().m_bBusy, 0);
}

// The ERP serves each connection on its own thread: it answers the catch-up
// and another call of the planner's while the unanswered move still runs.
// What it holds then is written, but the order stays remembered, and nothing
// is told, until the ERP holds what the move asked for; then the database
// follows it again.
TEST_F(UnansweredStepEndToEnd, AnAnswerWhileTheLateStepStillRunsDoesNotEndTheCatchUp)
{
    Show(kOrdersByEngineer);
    MoveWithLateAnswer(12000);
    ASSERT_EQ(Trimmed(ErpOrder("XR2").emno), "E00001") << "the move ran too soon for this test";
    COrderRecord other;
    other.orno = "XR1";
    SOrderFromErp answers;
    ASSERT_TRUE(Doc().AskErpForOrder(other, kErpOrderRow, answers));
    Frame().OnTimer(kCatchUpTimer);
    ASSERT_EQ(Trimmed(ErpOrder("XR2").emno), "E00001") << "the move ran too soon for this test";
    EXPECT_EQ(Column("SELECT emno FROM tssoc200 WHERE orno = 'XR2'"), "E00001");
    EXPECT_EQ(ToldText("Order XR2 has been read"), 0);
    EXPECT_EQ(Doc().m_data.Holds().OrdersBehindErp().count("XR2"), 1u);

    ASSERT_TRUE(TickUntilStored("E00002")) << ErpOrder("XR2").emno;
    Frame().OnTimer(kCatchUpTimer);
    ExpectStoredAsInErp("E00002");
    EXPECT_EQ(ToldText("Order XR2 has been read"), 1);
    EXPECT_TRUE(Doc().m_data.Holds().OrdersBehindErp().empty());
}

// The ERP accepted a move whose write the database refused (a row trigger,
// dropped a few seconds later): the program keeps trying on its timer, with
// no step of the planner's, until the database holds the order and all its
// lines as the ERP does, and then tells the planner. The message of the
// failure says so rather than name a command version 6 lacks.
TEST_F(UnansweredStepEndToEnd, AnOrderWhoseWriteFailedAfterTheErpAcceptedIsBroughtInLine)
{
    Show(kOrdersByEngineer);
    ASSERT_TRUE(Exec("CREATE OR REPLACE FUNCTION e2e_refuse() RETURNS trigger LANGUAGE plpgsql AS $$ "
                     "BEGIN RAISE EXCEPTION 'refused'; END $$; "
                     "CREATE TRIGGER e2e_refuse BEFORE UPDATE ON tssoc200 FOR EACH ROW "
                     "EXECUTE FUNCTION e2e_refuse()"));
    DragBar(FindBar("XR2"), Board().FindEngineerRow("E00002"), CDateTime(2024, 3, 5, 14, 0, 0));
    ASSERT_EQ(Told(IDS_ERP_CHANGE_NOT_IN_DATABASE), 1) << ::testing::PrintToString(m_script.MessageIds());
    EXPECT_EQ(m_script.Messages().back().request.text.find("synchronised"), std::string::npos);
    EXPECT_NE(m_script.Messages().back().request.text.find("you will be told"), std::string::npos);
    ASSERT_EQ(Trimmed(ErpOrder("XR2").emno), "E00002");
    EXPECT_EQ(Column("SELECT emno FROM tssoc200 WHERE orno = 'XR2'"), "E00001");

    // The database still refuses: the tick writes nothing and tells nothing,
    // also after the pointer's move over the board opened a step of the
    // planner's.
    Doc().m_data.BeginPlannerStep();
    Frame().OnTimer(kCatchUpTimer);
    EXPECT_EQ(Told(IDS_ERP_CHANGE_NOT_IN_DATABASE), 1) << ::testing::PrintToString(m_script.MessageIds());
    EXPECT_EQ(Column("SELECT emno FROM tssoc200 WHERE orno = 'XR2'"), "E00001");
    EXPECT_EQ(ToldText("Order XR2 has been read"), 0);

    QTimer::singleShot(2000, [this] { EXPECT_TRUE(Exec("DROP TRIGGER e2e_refuse ON tssoc200")); });
    ASSERT_TRUE(TickUntilStored("E00002"));
    Frame().OnTimer(kCatchUpTimer);
    ExpectStoredAsInErp("E00002");
    EXPECT_EQ(ToldText("Order XR2 has been read"), 1);
    EXPECT_EQ(Told(IDS_ERP_CHANGE_NOT_IN_DATABASE), 1);
    EXPECT_TRUE(Doc().m_data.Holds().OrdersBehindErp().empty());
    EXPECT_FALSE(Doc().m_data.Holds().LastStepNotStored("XR2"));
    EXPECT_EQ(Frame().m_bBusy, 0);
}

// Two moves of one order left unanswered, which the ERP carries out in the
// reverse order: the second (to E00003) lands first, and the ERP holding
// what it asked does not end the catch-up while the first (to E00002) may
// still come. When it comes, the database follows it, and only then is the
// planner told, once.
TEST_F(UnansweredStepEndToEnd, EveryUnansweredCallOfAnOrderIsWaitedForInWhateverOrderTheErpCarriesThemOut)
{
    Show(kOrdersByEngineer);
    MoveWithLateAnswer(16000, "E00002", CDateTime(2024, 3, 5, 14, 0, 0));
    ASSERT_EQ(Trimmed(ErpOrder("XR2").emno), "E00001") << "the first move ran too soon for this test";
    MoveWithLateAnswer(6000, "E00003", CDateTime(2024, 3, 5, 15, 0, 0));

    ASSERT_TRUE(ErpHoldsOn("E00003"));
    ASSERT_TRUE(TickUntilStored("E00003"));
    Frame().OnTimer(kCatchUpTimer);
    ASSERT_EQ(Trimmed(ErpOrder("XR2").emno), "E00003") << "the first move ran too soon for this test";
    EXPECT_EQ(ToldText("Order XR2 has been read"), 0);
    EXPECT_TRUE(Doc().m_data.Holds().IsBehindErp("XR2"));

    ASSERT_TRUE(ErpHoldsOn("E00002"));
    ASSERT_TRUE(TickUntilStored("E00002"));
    Frame().OnTimer(kCatchUpTimer);
    // The move from E00001 to E00002 finds the ERP's lines on E00003: the
    // ERP keeps a line of each, and so does the database.
    COrderRecord xr2;
    xr2.orno = "XR2";
    SOrderFromErp inErp;
    ASSERT_TRUE(Doc().AskErpForOrder(xr2, kErpOrderRow | kErpOrderLines, inErp));
    std::set<std::string> lineEngineers;
    for (const CActivityRecord& line : inErp.assignmentLines) lineEngineers.insert(Trimmed(line.emno));
    std::string engineers;
    for (const std::string& emno : lineEngineers) engineers += (engineers.empty() ? "" : ",") + emno;
    EXPECT_EQ(Column("SELECT emno FROM tssoc200 WHERE orno = 'XR2'"), "E00002");
    EXPECT_EQ(
        Column("SELECT string_agg(DISTINCT trim(emno), ',' ORDER BY trim(emno)) FROM tssoc206 WHERE orno = 'XR2'"),
        engineers);
    EXPECT_EQ(Board().GetBarRow(FindBar("XR2")), Board().FindEngineerRow("E00002"));
    EXPECT_EQ(ToldText("Order XR2 has been read"), 1);
    EXPECT_FALSE(Doc().m_data.Holds().IsBehindErp("XR2"));
    EXPECT_EQ(Frame().m_bBusy, 0);
}
