// The roads that write an order after an ERP screen or the scheduling
// assistant changed it, while another planner moves the order. Planner A's
// road runs on a board and session of its own, on a worker thread, and the
// ERP stand-in (model mode) holds back A's read of the order's assignment
// lines; planner B drags the order to another engineer in the main window
// meanwhile. Afterwards the order's row and every line of it sit with the
// engineer the ERP holds, and the step that could not go through was told.
// And the program's own catch-up with the ERP, which waits for another
// planner's hold without a word, and which a planner's step waits for with
// the window live.
#include "actions_e2e.h"

#include "actions/action_strings.h"
#include "actions/catch_up.h"
#include "actions/details_commands.h"
#include "actions/global_srp.h"
#include "actions/read_back.h"
#include "actions/schedule_from_queue.h"
#include "actions/schedule_jobs.h"
#include "app/doc.h"
#include "app/erp_link.h"
#include "app/main_frame.h"
#include "data/order_hold.h"
#include "erp/erp_session.h"
#include "records/view_type.h"
#include "standins/common/standin.h"
#include "support/other_planner_hold.h"
#include "support/recording_board.h"
#include "support/planner_session.h"
#include "support/recording_session.h"
#include "support/test_time.h"
#include "support/window_ticks.h"

#include <chrono>
#include <functional>
#include <thread>

namespace {

using testsupport::CPlannerSession;

// A queue of one selected row: XR2 (activity line 10 in the activity views).
class COneRowQueue : public testsupport::CEmptyQueueRows {
public:
    int GetItemCount() const override { return 1; }
    std::string GetItemText(int row, int column) const override
    {
        if (row != 0) return {};
        return column == 2 ? "XR2" : column == 3 ? "10" : "";
    }
    int GetFirstSelectedRow() const override { return 0; }
};

SAssistantProposal Proposal()
{
    SAssistantProposal proposal;
    proposal.taken = true;
    proposal.order = "XR2";
    proposal.activity = 10;
    proposal.engineer = "E00001";
    proposal.start = CDateTime(2024, 3, 5, 11, 0, 0);
    proposal.finish = CDateTime(2024, 3, 5, 13, 0, 0);
    return proposal;
}

SJobSubject BarSubject(int viewType)
{
    SJobSubject subject;
    subject.viewType = viewType;
    subject.order = "XR2";
    subject.activity = viewType == kOrdersByEngineer ? 0 : 10;
    subject.assignment = viewType == kOrdersByEngineer ? 0 : 1;
    subject.engineer = "E00001";
    return subject;
}

struct SRoadOfA {
    const char* name;
    int viewType;
    // A's road, on the worker thread; XR2's bar (bar 0) is selected on A's board.
    std::function<void(CPlannerSession&)> road;
    // The read of A's road under its hold that the ERP holds back.
    const char* heldRead = "Get.All.Assignments.Details";
};

void PrintTo(const SRoadOfA& road, std::ostream* os) { *os << road.name; }

class HeldFollowEndToEnd : public ActionsEndToEnd, public ::testing::WithParamInterface<SRoadOfA> {
protected:
    // The ERP answers the next call of the function this much later.
    void DelayErp(const std::string& function, int ms)
    {
        standin::CScriptStep step;
        step.key = function;
        step.delayMs = ms;
        ASSERT_TRUE(m_erp.Control().Script(step)) << m_erp.Control().LastError();
    }
    // Whether a call of the function is in the ERP stand-in, not yet answered.
    bool ACallWaits(const std::string& function)
    {
        for (const standin::CStandinCall& call : m_erp.Control().Calls())
            if (call.outcome == standin::outcome::kRunning && call.args.size() == 2 &&
                testsupport::ErpFunction(call.args[1]) == function)
                return true;
        return false;
    }
    bool AnOrderIsHeld()
    {
        return Column("SELECT count(*) FROM pg_locks l JOIN pg_database d ON d.oid = l.database"
                      " WHERE l.locktype = 'advisory' AND d.datname = current_database()") != "0";
    }
};

} // namespace

TEST_P(HeldFollowEndToEnd, TheRowAndEveryLineSitWithTheEngineerTheErpHolds)
{
    const SRoadOfA& road = GetParam();
    Show(kOrdersByEngineer);
    std::unique_ptr<SSecondBoard> other = OpenSecondBoard(kOrdersByEngineer);
    ASSERT_TRUE(other);

    // A's board: XR2 (its order or its activity line 10) in E00001's row, selected.
    CPlannerSession a(*other->doc);
    testsupport::CRecordingBoard aBoard;
    COneRowQueue aQueue;
    a.board = &aBoard;
    a.queue = &aQueue;
    a.viewType = road.viewType;
    aBoard.rows = {"E00001", "E00002", "E00003"};
    testsupport::CRecordingBoard::SBar bar;
    bar.row = 0;
    if (road.viewType == kOrdersByEngineer) {
        a.boardOrders.Copy(other->doc->m_boardOrders);
        for (const COrderRecord& o : a.boardOrders)
            if (QString::fromStdString(o.orno).trimmed() == "XR2") bar.order = o;
        ASSERT_FALSE(bar.order.orno.empty());
    } else {
        bar.activity.orno = "XR2";
        bar.activity.acln = 10;
        bar.activity.asln = 1;
        bar.activity.emno = "E00001";
        a.boardActivities.Add(bar.activity);
    }
    aBoard.bars.push_back(bar);
    aBoard.selectedBar = 0;

    const std::string heldRead = road.heldRead;
    DelayErp(heldRead, 1500);
    ClearErpCalls();
    std::thread planner([&] { road.road(a); });
    const auto until = testsupport::Deadline(std::chrono::seconds(20));
    while (!ACallWaits(heldRead) && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const bool aReads = ACallWaits(heldRead);
    // B moves the order while A's read waits in the ERP.
    if (aReads) DragBar(FindBar("XR2"), Board().FindEngineerRow("E00003"), CDateTime(2024, 3, 5, 15, 0, 0));
    const bool aStillReads = ACallWaits(heldRead);
    planner.join();
    ASSERT_TRUE(aReads);
    EXPECT_TRUE(aStillReads) << "B's step ended after A's read was answered";

    // One of the two steps was refused, and its planner told.
    EXPECT_EQ(Told(IDS_HELD_BY_ANOTHER_PLANNER), 1) << ::testing::PrintToString(m_script.MessageIds());
    EXPECT_EQ(Frame().m_bBusy, 0);
    EXPECT_FALSE(AnOrderIsHeld());

    // The database equals the ERP's model: the order and every line of it on one engineer.
    const std::string inErp = QString::fromStdString(ErpOrder("XR2").emno).trimmed().toStdString();
    EXPECT_EQ(Column("SELECT emno FROM tssoc200 WHERE orno = 'XR2'"), inErp);
    EXPECT_EQ(Column("SELECT string_agg(DISTINCT trim(emno), ',') FROM tssoc206 WHERE orno = 'XR2'"), inErp);
    // B's board shows the order where the ERP holds it.
    EXPECT_EQ(Board().GetBarRow(FindBar("XR2")), Board().FindEngineerRow(inErp));
}

// The catch-up with the ERP after a call it left unanswered holds the order
// as these roads do. While another planner's step holds it at the tick,
// nothing is asked, written or told, and the order stays due; the first tick
// after that hold has ended brings the database in line with the ERP.
TEST_F(HeldFollowEndToEnd, TheCatchUpWaitsForAnotherPlannersHoldAndThenFollowsTheErp)
{
    Show(kOrdersByEngineer);
    std::unique_ptr<SSecondBoard> other = OpenSecondBoard(kOrdersByEngineer);
    ASSERT_TRUE(other);
    // The database lags behind the ERP on XR2 after a step the ERP left
    // unanswered and can no longer carry out.
    ASSERT_TRUE(Exec("UPDATE tssoc200 SET emno = 'E00003' WHERE orno = 'XR2'"));
    ASSERT_TRUE(Exec("UPDATE tssoc206 SET emno = 'E00003' WHERE orno = 'XR2'"));
    Doc().m_data.Holds().NoteBehindErp("XR2", {});
    COrderRecord xr1;
    xr1.orno = "XR1";
    SOrderFromErp answers;
    ASSERT_TRUE(Doc().AskErpForOrder(xr1, kErpOrderRow, answers));
    {
        const testsupport::COtherPlannerHold held(other->doc->m_data, "XR2");
        ASSERT_EQ(held.State(), EOrderHold::kHeld);
        const std::size_t told = m_script.Messages().size();
        ClearErpCalls();
        const SWriteMark writes = MarkWrites();
        Frame().OnTimer(kCatchUpTimer);
        EXPECT_EQ(m_script.Messages().size(), told) << ::testing::PrintToString(m_script.MessageIds());
        EXPECT_TRUE(ErpCalls("Get.Full.Order.Details").empty());
        EXPECT_TRUE(NothingWrittenSince(writes));
        EXPECT_EQ(Doc().m_data.Holds().OrdersBehindErp().count("XR2"), 1u);
        EXPECT_EQ(Frame().m_bBusy, 0);
    }

    Frame().OnTimer(kCatchUpTimer);
    const std::string inErp = QString::fromStdString(ErpOrder("XR2").emno).trimmed().toStdString();
    EXPECT_EQ(inErp, "E00001");
    EXPECT_EQ(Column("SELECT emno FROM tssoc200 WHERE orno = 'XR2'"), inErp);
    EXPECT_EQ(Column("SELECT string_agg(DISTINCT trim(emno), ',') FROM tssoc206 WHERE orno = 'XR2'"), inErp);
    EXPECT_EQ(ToldText("Order XR2 has been read"), 1);
    EXPECT_TRUE(Doc().m_data.Holds().OrdersBehindErp().empty());
    EXPECT_FALSE(AnOrderIsHeld());
    EXPECT_EQ(Board().GetBarRow(FindBar("XR2")), Board().FindEngineerRow(inErp));
}

// Another board's program brings XR2 in line with the ERP on its timer, its
// last read of the ERP held back in the stand-in, while this planner moves
// XR2: the move waits for that hold, the window painting and answering
// meanwhile and the status bar saying the step waits for the database, and
// is carried out once the catch-up has ended. Nobody is told another
// planner is changing the order.
TEST_F(HeldFollowEndToEnd, AStepWaitsForAnotherBoardsCatchUpWithTheWindowLiveAndIsCarriedOut)
{
    Show(kOrdersByEngineer);
    std::unique_ptr<SSecondBoard> other = OpenSecondBoard(kOrdersByEngineer);
    ASSERT_TRUE(other);
    other->doc->m_data.Holds().NoteBehindErp("XR2", {});
    CPlannerSession catchUp(*other->doc);
    testsupport::CRecordingBoard catchUpBoard;
    catchUp.board = &catchUpBoard;
    catchUp.viewType = kOrdersByEngineer;
    const std::string heldRead = "Get.All.Assignments.Details";
    DelayErp(heldRead, 1500);
    ClearErpCalls();
    catchup::CCatchUp catchUpRun(catchUp);
    std::thread tick([&] { catchUpRun.BringInLine(); });
    const auto until = testsupport::Deadline(std::chrono::seconds(20));
    while (!ACallWaits(heldRead) && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const bool caughtUpReads = ACallWaits(heldRead);
    testsupport::CWindowTicks ticks(Frame());
    if (caughtUpReads) DragBar(FindBar("XR2"), Board().FindEngineerRow("E00002"), CDateTime(2024, 3, 5, 14, 0, 0));
    const bool stillReads = ACallWaits(heldRead);
    tick.join();
    ASSERT_TRUE(caughtUpReads);
    EXPECT_FALSE(stillReads) << "the move ended before the catch-up";

    EXPECT_EQ(Told(IDS_HELD_BY_ANOTHER_PLANNER), 0) << ::testing::PrintToString(m_script.MessageIds());
    EXPECT_EQ(Told(IDS_HELD_BY_CATCH_UP), 0) << ::testing::PrintToString(m_script.MessageIds());
    EXPECT_EQ(QString::fromStdString(ErpOrder("XR2").emno).trimmed().toStdString(), "E00002");
    EXPECT_EQ(Column("SELECT emno FROM tssoc200 WHERE orno = 'XR2'"), "E00002");
    EXPECT_EQ(Column("SELECT string_agg(DISTINCT trim(emno), ',') FROM tssoc206 WHERE orno = 'XR2'"), "E00002");
    EXPECT_GT(ticks.Waiting(), 2) << "the step did not wait with the window live";
    EXPECT_LE(ticks.LongestGapWhileWaiting(), testsupport::CWindowTicks::LiveGapBound(COrderHold::kFollowPace));
    EXPECT_EQ(Frame().m_bBusy, 0);
    EXPECT_FALSE(AnOrderIsHeld());
}

// A catch-up of another program that holds XR2 longer than a step waits for
// it: the move is refused with nothing sent or written, the bar goes back,
// and the planner is told the program is bringing the order in line, not
// that another planner is changing it. The wait window named the database.
TEST_F(HeldFollowEndToEnd, AStepTheCatchUpOutlastsIsRefusedWithoutBlamingAnotherPlanner)
{
    Show(kOrdersByEngineer);
    std::unique_ptr<SSecondBoard> other = OpenSecondBoard(kOrdersByEngineer);
    ASSERT_TRUE(other);
    const SWriteMark writes = MarkWrites();
    {
        const testsupport::COtherPlannerHold catchUp(other->doc->m_data, "XR2", EHoldKind::kBackground);
        ASSERT_EQ(catchUp.State(), EOrderHold::kHeld);
        ClearErpCalls();
        testsupport::CWindowTicks ticks(Frame());
        DragBar(FindBar("XR2"), Board().FindEngineerRow("E00002"), CDateTime(2024, 3, 5, 14, 0, 0));
        EXPECT_TRUE(ticks.WindowSaidDatabase());
        EXPECT_LE(ticks.LongestGapWhileWaiting(), testsupport::CWindowTicks::LiveGapBound(COrderHold::kFollowPace));
        EXPECT_TRUE(ErpCalls("*").empty()) << ::testing::PrintToString(ErpCalls("*"));
    }
    EXPECT_EQ(Told(IDS_HELD_BY_CATCH_UP), 1) << ::testing::PrintToString(m_script.MessageIds());
    EXPECT_EQ(Told(IDS_HELD_BY_ANOTHER_PLANNER), 0) << ::testing::PrintToString(m_script.MessageIds());
    EXPECT_TRUE(NothingWrittenSince(writes));
    EXPECT_EQ(Column("SELECT emno FROM tssoc200 WHERE orno = 'XR2'"), "E00001");
    EXPECT_EQ(Board().GetBarRow(FindBar("XR2")), Board().FindEngineerRow("E00001"));
    EXPECT_EQ(Frame().m_bBusy, 0);
    EXPECT_FALSE(AnOrderIsHeld());
}

INSTANTIATE_TEST_SUITE_P(
    RoadsOfTheFirstPlanner, HeldFollowEndToEnd,
    ::testing::Values(
        SRoadOfA{"DoubleClick", kOrdersByEngineer, [](CPlannerSession& a) { readback::BarDoubleClicked(a, 0); }},
        SRoadOfA{"OrderDetailsOnTheBoard", kOrdersByEngineer, [](CPlannerSession& a) { StartOrderDetails(a); }},
        SRoadOfA{"OrderDetailsInTheQueue", kOrdersByEngineer,
                 [](CPlannerSession& a) {
                     a.listViewActive = true;
                     StartOrderDetails(a);
                 }},
        SRoadOfA{"OrderDetailsOnTheBarMenu", kOrdersByEngineer,
                 [](CPlannerSession& a) { readback::OrderActivityDetails(a, 0); }, "Get.Full.Order.Details"},
        SRoadOfA{"DoubleClickOnAnActivity", kActivitiesByEngineer,
                 [](CPlannerSession& a) { readback::BarDoubleClicked(a, 0); }},
        SRoadOfA{"ActivityDetailsOnTheBarMenu", kActivitiesByEngineer,
                 [](CPlannerSession& a) { readback::OrderActivityDetails(a, 0); }, "Get.All.Activities.Details"},
        SRoadOfA{"ActivityDetailsOnTheBoard", kActivitiesByEngineer,
                 [](CPlannerSession& a) { StartActivityDetails(a); }},
        SRoadOfA{"ActivityDetailsInTheQueue", kActivitiesByEngineer,
                 [](CPlannerSession& a) {
                     a.listViewActive = true;
                     StartActivityDetails(a);
                 }},
        SRoadOfA{"GlobalSrp", kOrdersByEngineer, [](CPlannerSession& a) { StartGlobalSrp(a); }},
        SRoadOfA{"NewEngineerOfAnOrderBar", kOrdersByEngineer,
                 [](CPlannerSession& a) {
                     boardjobs::ScheduleNewEngineerJob(a, BarSubject(kOrdersByEngineer), Proposal());
                 }},
        SRoadOfA{"NewEngineerOfAnActivityBar", kActivitiesByEngineer,
                 [](CPlannerSession& a) {
                     boardjobs::ScheduleNewEngineerJob(a, BarSubject(kActivitiesByEngineer), Proposal());
                 }},
        SRoadOfA{
            "NewOrderOnARow", kOrdersByEngineer,
            [](CPlannerSession& a) { boardjobs::ScheduleNewOrderJob(a, BarSubject(kOrdersByEngineer), Proposal()); }},
        SRoadOfA{"NewActivityOnARow", kActivitiesByEngineer,
                 [](CPlannerSession& a) {
                     boardjobs::ScheduleNewOrderJob(a, BarSubject(kActivitiesByEngineer), Proposal());
                 }},
        SRoadOfA{"NewEngineerOfAQueuedOrder", kOrdersByEngineer,
                 [](CPlannerSession& a) {
                     ScheduleNewEngineerJob(a, SQueueJobSubject{kOrdersByEngineer, "XR2", 0}, Proposal());
                 }},
        SRoadOfA{"NewEngineerOfAQueuedActivity", kActivitiesByEngineer,
                 [](CPlannerSession& a) {
                     ScheduleNewEngineerJob(a, SQueueJobSubject{kActivitiesByEngineer, "XR2", 10}, Proposal());
                 }}),
    [](const ::testing::TestParamInfo<SRoadOfA>& info) { return std::string(info.param.name); });
