// Unassign (Actions/Unassign, and the drag of a bar onto the queue) on the
// demo database with the ERP stand-in in model mode: the ERP decides, then
// the database, the board and the queue follow it.
#include "actions_e2e.h"

#include "app/erp_link.h"
#include "commands/action_codes.h"
#include "actions/unassign.h"
#include "data/data_access.h"
#include "erp/erp_session.h"
#include "records/view_type.h"

#include <QApplication>
#include <QMainWindow>
#include <QStatusBar>
#include <QTest>

namespace {

using Strings = std::vector<std::string>;

class UnassignEndToEnd : public ActionsEndToEnd {};
class UnassignEndToEnd5 : public ActionsEndToEndVersion5 {};

} // namespace

TEST_F(UnassignEndToEnd5, APlannedOrderLeavesEveryEngineerBarAndListAndJoinsTheQueueOnce)
{
    ShowAndClear(kOrdersByEngineer);
    ASSERT_GE(BarCount("XR2"), 1);
    ASSERT_EQ(Lines("XR2"), 1);
    Select(FindBar("XR2"));
    Frame().DoAction(kActionUnassign);

    EXPECT_EQ(ErpCalls("Remove.allengineers").size(), 1u) << ::testing::PrintToString(ErpCalls());
    EXPECT_EQ(Lines("XR2"), 0);
    EXPECT_EQ(Audits("tssoc206_audit", "XR2", "D"), 1);
    EXPECT_GE(Audits("tssoc200_audit", "XR2", "U"), 1);
    // The ERP put the activity back to free: the database follows.
    EXPECT_EQ(Scalar("SELECT asta FROM tssoc210 WHERE orno = 'XR2' AND acln = 10"), "5");
    EXPECT_EQ(Scalar("SELECT trim(emno) FROM tssoc200 WHERE orno = 'XR2'"), "");
    EXPECT_EQ(BarCount("XR2"), 0);
    EXPECT_EQ(QueueRows("XR2"), 1);
    EXPECT_FALSE(Holds(Doc().m_boardOrders, "XR2"));
    EXPECT_TRUE(Holds(Doc().m_queueOrders, "XR2"));
    EXPECT_TRUE(m_script.MessageIds().empty()) << ::testing::PrintToString(m_script.MessageIds());

    // Nothing of a second unassign of the same order (its bar is gone).
    Frame().DoAction(kActionUnassign);
    EXPECT_EQ(QueueRows("XR2"), 1);
}

TEST_F(UnassignEndToEnd5, UnassignOrderAsksTheErpOnlyForFreePlannedAndReleasedOrders)
{
    ShowAndClear(kOrdersByEngineer);
    for (const int status : {25, 5}) {
        SCOPED_TRACE(status);
        ClearErpCalls();
        COrderRecord order;
        order.orno = "XT1";
        ASSERT_TRUE(Doc().m_data.GetOrder(&order));
        order.osta = status;
        EXPECT_TRUE(UnassignOrder(*m_host, order));
        EXPECT_EQ(ErpCalls("Remove.allengineers").size(), status == 25 ? 0u : 1u);
        EXPECT_EQ(Lines("XT1") == 0, status != 25);
    }
}

TEST_F(UnassignEndToEnd, OnVersionSixAPlannedOrderKeepsTheLinesTheErpStillHolds)
{
    ShowAndClear(kOrdersByEngineer);
    Select(FindBar("XR2"));
    Frame().DoAction(kActionUnassign);
    EXPECT_EQ(ErpCalls("Remove.only.header.engineer").size(), 1u);
    EXPECT_TRUE(ErpCalls("Remove.allengineers").empty());
    // Deleted, and written again from what the ERP answered.
    EXPECT_EQ(Lines("XR2"), 1);
    EXPECT_EQ(Scalar("SELECT trim(emno) FROM tssoc200 WHERE orno = 'XR2'"), "");
    EXPECT_EQ(BarCount("XR2"), 0);
    EXPECT_EQ(QueueRows("XR2"), 1);
}

TEST_F(UnassignEndToEnd, APlannedOrderTheErpKeepsIsToldAndStaysOnTheBoard)
{
    ShowAndClear(kOrdersByEngineer);
    const int lines = Lines("XR2");
    ScriptErp("Remove.only.header.engineer", {{"return", "7"}});
    Select(FindBar("XR2"));
    Frame().DoAction(kActionUnassign);
    EXPECT_EQ(m_script.MessageIds(), std::vector<int>{59605});
    EXPECT_TRUE(NothingWrittenSince(m_shown));
    EXPECT_EQ(Lines("XR2"), lines);
    EXPECT_GE(BarCount("XR2"), 1);
    EXPECT_EQ(QueueRows("XR2"), 0);
}

TEST_F(UnassignEndToEnd, AReleasedOrderLosesItsHeaderEngineerOnlyFromThatEngineersOwnBar)
{
    // A second engineer on the released order.
    ASSERT_TRUE(Exec("INSERT INTO tssoc206 (orno, asln, acln, emno, pstm, pftm) VALUES "
                     "('XR1',3,0,'E00002','2024-03-05 10:00','2024-03-05 12:00')"));
    ShowAndClear(kOrdersByEngineer);
    // The bar in E00001's row while the header engineer is E00002 (as after
    // another planner's change): the row is not the header engineer's.
    auto setHeaderEngineer = [this](const std::string& emno) {
        for (COrderRecord o : Doc().m_boardOrders) {
            if (QString::fromStdString(o.orno).trimmed() != "XR1") continue;
            o.emno = emno;
            Doc().m_boardOrders.Replace(o.orno, o);
            return;
        }
    };
    setHeaderEngineer("E00002");
    Select(BarOfEngineer("XR1", "E00001"));
    Frame().DoAction(kActionUnassign);
    EXPECT_EQ(m_script.MessageIds(), std::vector<int>{59566});
    EXPECT_TRUE(ErpCalls().empty());
    EXPECT_TRUE(NothingWrittenSince(m_shown));
    setHeaderEngineer("E00001");

    // The ERP refuses: 59605, nothing else.
    ScriptErp("Remove.only.header.engineer", {{"return", "7"}});
    Select(BarOfEngineer("XR1", "E00001"));
    Frame().DoAction(kActionUnassign);
    EXPECT_EQ(m_script.MessageIds().back(), 59605);
    EXPECT_TRUE(NothingWrittenSince(m_shown));
    EXPECT_GE(BarCount("XR1"), 1);

    // From the header engineer's own bar it goes.
    ClearErpCalls();
    Select(BarOfEngineer("XR1", "E00001"));
    Frame().DoAction(kActionUnassign);
    EXPECT_EQ(ErpCalls("Remove.only.header.engineer").size(), 1u);
    EXPECT_EQ(Count("SELECT count(*) FROM tssoc206 WHERE orno = 'XR1' AND emno = 'E00001'"), 0);
    EXPECT_EQ(Count("SELECT count(*) FROM tssoc206 WHERE orno = 'XR1' AND emno = 'E00002'"), 1);
    EXPECT_EQ(Scalar("SELECT trim(emno) FROM tssoc200 WHERE orno = 'XR1'"), "");
    EXPECT_EQ(BarCount("XR1"), 0);
    EXPECT_EQ(QueueRows("XR1"), 1);
}

TEST_F(UnassignEndToEnd, DoneWorkAndOtherViewTypesStayAsTheyAre)
{
    ShowAndClear(kOrdersByEngineer);
    Select(FindBar("XC1"));
    Frame().DoAction(kActionUnassign);
    ShowAndClear(kOrdersByConfiguration);
    if (Board().GetBarCount() > 0) {
        Select(0);
        Frame().DoAction(kActionUnassign);
    }
    EXPECT_TRUE(ErpCalls().empty());
    EXPECT_TRUE(NothingWrittenSince(m_shown));
    EXPECT_TRUE(m_script.MessageIds().empty());
}

// The ERP's answers to the removal of one engineer from an activity.
struct ActivityAnswer {
    const char* answer;
    int message;      // 0 none
    bool lineGone;    // the engineer's assignment line
    bool queued;      // a queue row for the activity
};

class UnassignActivityEndToEnd : public ActionsEndToEnd,
                                 public ::testing::WithParamInterface<ActivityAnswer> {};

TEST_P(UnassignActivityEndToEnd, TheAnswerDecidesWhereTheActivityGoes)
{
    const ActivityAnswer& a = GetParam();
    ShowAndClear(kActivitiesByEngineer);
    const int bar = BarOfEngineer("XR2", "E00001", 10);
    ASSERT_GE(bar, 0);
    ScriptErp("Remove.engineerforactivity", {{"return", a.answer}});
    Select(bar);
    Frame().DoAction(kActionUnassign);

    EXPECT_EQ(ErpCalls("Remove.engineerforactivity").size(), 1u);
    if (a.message) {
        EXPECT_EQ(m_script.MessageIds(), std::vector<int>{a.message});
    } else {
        EXPECT_TRUE(m_script.MessageIds().empty()) << ::testing::PrintToString(m_script.MessageIds());
    }
    EXPECT_EQ(Lines("XR2", 10) == 0, a.lineGone);
    EXPECT_EQ(Audits("tssoc206_audit", "XR2", "D") == 1, a.lineGone);
    EXPECT_EQ(BarCount("XR2", 10) == 0, a.lineGone);
    EXPECT_EQ(QueueRows("XR2", 10), a.queued ? 1 : 0);
    EXPECT_EQ(Holds(Doc().m_queueActivities, "XR2", 10), a.queued);
    EXPECT_EQ(Holds(Doc().m_boardActivities, "XR2", 10), !a.lineGone);
    if (!a.lineGone) {
        EXPECT_TRUE(NothingWrittenSince(m_shown));
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, UnassignActivityEndToEnd,
                         ::testing::Values(ActivityAnswer{"0", 0, true, true}, ActivityAnswer{"10", 0, true, true},
                                           ActivityAnswer{"20", 0, true, false},
                                           ActivityAnswer{"-1", 59559, false, false},
                                           ActivityAnswer{"7", 59559, false, false},
                                           // No number is no yes: the ERP's blank or garbled
                                           // answer never writes the removal.
                                           ActivityAnswer{"", 59559, false, false},
                                           ActivityAnswer{" ", 59559, false, false},
                                           ActivityAnswer{"0x", 59559, false, false}));

TEST_F(UnassignEndToEnd, AnswerTenTakesEveryOtherBarOfTheOrderToTheQueue)
{
    // XT1's one activity is planned for two engineers: two bars.
    ShowAndClear(kActivitiesByEngineer);
    ASSERT_EQ(BarCount("XT1"), 2);
    ScriptErp("Remove.engineerforactivity", {{"return", "10"}});
    Select(BarOfEngineer("XT1", "E00001", 10));
    Frame().DoAction(kActionUnassign);
    EXPECT_EQ(BarCount("XT1"), 0);
    EXPECT_EQ(Lines("XT1"), 0);
    EXPECT_EQ(Audits("tssoc206_audit", "XT1", "D"), 2);
    EXPECT_EQ(QueueRows("XT1", 10), 1);
    EXPECT_FALSE(Holds(Doc().m_boardActivities, "XT1", 10));
    EXPECT_TRUE(Holds(Doc().m_queueActivities, "XT1", 10));
}

TEST_F(UnassignEndToEnd5, DraggingABarOntoTheQueueUnassignsIt)
{
    ShowAndClear(kOrdersByEngineer);
    CQueueListCtrl& queue = QueueList();
    const QPoint overQueue =
        Board().viewport()->mapFromGlobal(queue.viewport()->mapToGlobal(queue.viewport()->rect().center()));

    // Done work does not leave its engineer: 59225 and no drag.
    Press(FindBar("XC1"), Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(m_script.MessageIds(), std::vector<int>{59225});
    EXPECT_EQ(View().m_bDragging, 0);
    Release(overQueue);

    // A release over the board ends the drag and unassigns nothing.
    const int bar = FindBar("XR2");
    Press(bar, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(View().m_bDragging, 1);
    Release(BarPoint(FindBar("XR1")));
    EXPECT_EQ(View().m_bDragging, 0);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(ErpCalls().empty());
    EXPECT_TRUE(NothingWrittenSince(m_shown));

    // Over the queue it goes there.
    Press(FindBar("XR2"), Qt::LeftButton, Qt::ControlModifier);
    MoveTo(overQueue);
    Release(overQueue);
    EXPECT_EQ(ErpCalls("Remove.allengineers").size(), 1u);
    EXPECT_EQ(Lines("XR2"), 0);
    EXPECT_EQ(BarCount("XR2"), 0);
    EXPECT_EQ(QueueRows("XR2"), 1);
}

TEST_F(UnassignEndToEnd, ARefreshTheErpDoesNotAnswerAfterItAcceptedIsToldOnce)
{
    ShowAndClear(kActivitiesByEngineer);
    const int bar = BarOfEngineer("XR2", "E00001", 10);
    ASSERT_GE(bar, 0);
    ScriptErp("get.all.engineer.details", {{"return", "-1"}}, 0);
    Select(bar);
    Frame().DoAction(kActionUnassign);

    // The ERP took the engineer off, and the bar goes; but without the
    // engineer lines it would not hand back the step is not written at all
    // (the line without its order's row would be half of it), and the
    // planner is told that the ERP's result could not be read.
    EXPECT_EQ(m_script.MessageIds(), std::vector<int>{IDS_ERP_RESULT_NOT_READ});
    EXPECT_EQ(Lines("XR2", 10), 1);
    EXPECT_EQ(BarCount("XR2", 10), 0);
}

namespace {

// What the window shows at the moment each ERP call goes out.
class CErpCallWatch : public IErpSessionHost {
public:
    explicit CErpCallWatch(CMainFrame& window) : m_window(window) {}
    void BeginWaitCursor() override
    {
        const QCursor* cursor = QApplication::overrideCursor();
        calls.push_back({cursor && cursor->shape() == Qt::WaitCursor, testsupport::StatusMessage(m_window)});
    }
    void ShowLostConnection(const std::string&) override {}

    struct SAtCall {
        bool waitCursor;
        std::string status;
    };
    std::vector<SAtCall> calls;

private:
    CMainFrame& m_window;
};

} // namespace

// The ERP answers on the window's thread: while it has not, the window says
// it waits, for the commands of the Actions menu as for a moved bar.
TEST_F(UnassignEndToEnd, WhileTheErpIsAskedTheWindowSaysItWaits)
{
    ShowAndClear(kOrdersByEngineer);
    CErpSession& erp = *Doc().m_erp->Session();
    CErpCallWatch watch(Frame());
    struct SWatching {
        CErpSession& erp;
        ~SWatching() { erp.SetHost(nullptr); }
    } watching{erp};
    erp.SetHost(&watch);
    for (const unsigned action : {kActionInterrupt, kActionUnassign}) {
        SCOPED_TRACE(action);
        watch.calls.clear();
        Select(FindBar(action == kActionUnassign ? "XR2" : "XT1"));
        const std::string statusBefore = testsupport::StatusMessage(Frame());
        Frame().DoAction(action);
        ASSERT_FALSE(watch.calls.empty());
        for (const CErpCallWatch::SAtCall& call : watch.calls) {
            EXPECT_TRUE(call.waitCursor);
            EXPECT_EQ(call.status, "Waiting for the ERP system...");
        }
        // Both go with the answer: the status bar says again what it said before.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(testsupport::StatusMessage(Frame()), statusBefore);
    }
}
