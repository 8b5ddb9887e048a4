// The roads of the scheduling assistant's proposals for a board bar and an
// engineer row over a recording session and board, with a real data access
// on the test database: what is written, which refreshes are asked in which
// step, what the board and the lists are told, for each way the proposal
// can come back.
#include "actions/schedule_jobs.h"

#include "actions/action_strings.h"
#include "actions/schedule_from_queue.h"
#include "commands/board_edit.h"
#include "commands/board_strings.h"
#include "commands/session.h"
#include "data/data_access.h"
#include "data/order_hold.h"
#include "data/write_messages.h"
#include "platform/ui/scripted_user_interface.h"
#include "records/convert.h"
#include "records/status.h"
#include "records/view_type.h"
#include "support/data_on_test_db.h"
#include "support/other_planner_hold.h"
#include "support/odbc_test_connection.h"
#include "support/pg_test_database.h"
#include "support/recording_board.h"
#include "support/recording_session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

std::string Hm(const CDateTime& t)
{
    if (!t.IsValid()) return "-";
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", t.GetHour(), t.GetMinute());
    return text;
}

std::string Line(const CActivityRecord& a)
{
    return Trim(a.orno) + "/" + std::to_string(a.acln) + "/" + std::to_string(a.asln) + " " + Trim(a.emno);
}

using testsupport::CRecordingBoard;
using testsupport::SBoardChange;

// What the road tells the board, in this test's words.
std::string Told(const SBoardChange& c)
{
    switch (c.kind) {
    case SBoardChange::EKind::kUpdateOrderBar:
        return "update " + std::to_string(c.bar) + " " + Trim(c.order.emno) + " " + Hm(c.order.pstm);
    case SBoardChange::EKind::kUpdateActivityBar:
        return "update " + std::to_string(c.bar) + " " + Line(c.activity) + " " + Hm(c.activity.asgPstm);
    case SBoardChange::EKind::kAddOrderBarToRow:
        return "add " + Trim(c.order.orno) + " " + Hm(c.order.pstm) + " row " + std::to_string(c.row);
    case SBoardChange::EKind::kAddActivityBarToRow:
        return "add " + Line(c.activity) + " " + Hm(c.activity.asgPstm) + " row " + std::to_string(c.row);
    case SBoardChange::EKind::kRemoveBars: {
        std::string text = "remove";
        for (int bar : c.bars) text += " " + std::to_string(bar);
        return text;
    }
    default: return testsupport::DescribeBoardChange(c);
    }
}

// A bar of the order in row 0 of E1 and E2's board, found by its keys: the
// order's (no activity line) or an activity assignment line's.
CRecordingBoard::SBar Bar(const std::string& orno, int acln, int asln)
{
    CRecordingBoard::SBar bar;
    bar.order.orno = orno;
    bar.activity.orno = orno;
    bar.activity.acln = acln;
    bar.activity.asln = asln;
    return bar;
}

class ScheduleJobsRoad : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dataOnDb.Open(db)) << m_dataOnDb.Error();
        data.SetStatementObserver([this](const std::string& statement) { statements.push_back(statement); });
        // XR1 planned for E1; its activity line 10 assigned to E1 (line 1) and
        // E2 (line 2), its line 20 to E1 alone (line 3).
        ASSERT_TRUE(Exec("INSERT INTO tssoc200 (orno, osta, cwoc, emno, ityn, pstm, pftm) VALUES "
                         "('XR1', 20, 'AMS', 'E1', 0, '2024-03-05 10:00', '2024-03-05 11:00')"));
        ASSERT_TRUE(Exec("INSERT INTO tssoc210 (orno, acln, asta, dsca) VALUES ('XR1', 10, 1, 'line'), "
                         "('XR1', 20, 1, 'other line')"));
        ASSERT_TRUE(Exec("INSERT INTO tssoc206 (orno, asln, acln, emno) VALUES ('XR1', 1, 10, 'E1'), "
                         "('XR1', 2, 10, 'E2'), ('XR1', 3, 20, 'E1')"));
        ui::SetUserInterface(&ui);
        session.board = &board;
        board.rows = {"E1", "E2"};
        board.describe = Told;
        board.orderList = &session.boardOrders;
        board.activityList = &session.boardActivities;
        for (const char* emno : {"E1", "E2"}) {
            CEngineerRecord engineer;
            engineer.emno = emno;
            session.engineers.AddTail(engineer);
        }
    }
    void TearDown() override { ui::SetUserInterface(nullptr); }
    bool Exec(const std::string& sql)
    {
        testsupport::COdbcTestConnection check(db.ConnectionString());
        const bool done = check.Exec(sql);
        EXPECT_TRUE(done) << check.LastError();
        return done;
    }
    std::string Scalar(const std::string& sql)
    {
        testsupport::COdbcTestConnection check(db.ConnectionString());
        return Trim(check.Scalar(sql));
    }
    // A pane's lists as the job leaves them.
    static std::vector<std::string> Listed(COrderList& orders, CActivityList& activities)
    {
        std::vector<std::string> listed;
        COrderRecord order;
        for (bool more = orders.GetFirst(order); more; more = orders.GetNext(order))
            listed.push_back(Trim(order.orno) + " " + Trim(order.emno) + " " + Hm(order.pstm));
        for (CActivityRecord* a = activities.GetFirst(); a; a = activities.GetNext()) listed.push_back(Line(*a));
        return listed;
    }
    std::vector<std::string> Listed() { return Listed(session.boardOrders, session.boardActivities); }
    std::vector<std::string> Queued() { return Listed(session.queueOrders, session.queueActivities); }

    testsupport::CPgTestDatabase db;
    testsupport::CDataOnTestDatabase m_dataOnDb;
    CDataAccess& data = m_dataOnDb.Data();
    std::vector<std::string> statements;
    ui::CScriptedUserInterface ui;
    CRecordingBoard board;
    testsupport::CRecordingSession session;
};

} // namespace

// The proposal reaches the database before anything else, and the bar,
// found again by its keys, follows it: in its row, in the row of the
// proposed engineer, or not at all when it has gone or that engineer has
// no row.
TEST_F(ScheduleJobsRoad, TheDatabaseFollowsTheProposalAndTheBarFollowsTheDatabase)
{
    struct SCase {
        const char* name;
        int viewType;
        const char* engineer;  // proposed
        bool taken = true;
        bool withData = true;
        bool barShown = true;
        bool refreshesSucceed = true;
        bool written = true;
        // Whether the database took the step (a refresh the ERP did not
        // answer keeps all of it out).
        bool stored = true;
        // Whether the job goes on to the screen.
        bool screen = true;
        std::vector<std::string> board{};
        std::vector<std::string> listed{};
        std::vector<int> messages{};
    };
    const int orders = kOrdersByEngineer, activities = kActivitiesByEngineer;
    const std::vector<std::string> untouched{"XR1 E1 10:00"};
    // The wizard planned the proposal into the ERP: it holds E2's line at its times.
    CActivityRecord proposedLine;
    proposedLine.orno = "XR1";
    proposedLine.acln = 10;
    proposedLine.asln = 2;
    proposedLine.emno = "E2";
    proposedLine.asgPstm = CDateTime(2024, 3, 5, 12, 0, 0);
    proposedLine.asgPftm = CDateTime(2024, 3, 5, 14, 0, 0);
    session.erpAnswers.assignmentLines = {proposedLine};
    // Planning it made the activity itself planned, at the proposal's times.
    CActivityRecord proposedActivity;
    proposedActivity.orno = "XR1";
    proposedActivity.acln = 10;
    proposedActivity.asta = kWorkPlanned;
    proposedActivity.pstm = proposedLine.asgPstm;
    proposedActivity.pftm = proposedLine.asgPftm;
    session.erpAnswers.activities = {proposedActivity};
    const SCase cases[] = {
        {.name = "proposal not taken",
         .viewType = orders,
         .engineer = "E2",
         .taken = false,
         .written = false,
         .listed = untouched},
        {.name = "no data access",
         .viewType = orders,
         .engineer = "E2",
         .withData = false,
         .written = false,
         .listed = untouched},
        {.name = "bar gone meanwhile", .viewType = orders, .engineer = "E2", .barShown = false, .listed = untouched},
        {.name = "same engineer",
         .viewType = orders,
         .engineer = "E1",
         .board = {"update 0 E1 12:00"},
         .listed = {"XR1 E1 12:00"}},
        {.name = "other engineer",
         .viewType = orders,
         .engineer = "E2",
         .board = {"show order keys XR1 as XR1"},
         .listed = {"XR1 E2 12:00"}},
        {.name = "engineer has no row",
         .viewType = orders,
         .engineer = "E9",
         .listed = {"XR1 E9 12:00"},
         .messages = {IDS_ENGINEER_NOT_SELECTED}},
        {.name = "refresh unanswered",
         .viewType = orders,
         .engineer = "E2",
         .refreshesSucceed = false,
         .stored = false,
         .board = {"show order keys XR1 as XR1"},
         .listed = {"XR1 E2 12:00"},
         .messages = {IDS_ERP_RESULT_NOT_READ}},
        {.name = "activity, bar gone meanwhile",
         .viewType = activities,
         .engineer = "E2",
         .barShown = false,
         .listed = {"XR1/10/1 E1"}},
        {.name = "activity, same engineer",
         .viewType = activities,
         .engineer = "E1",
         .board = {"update 0 XR1/10/1 E1 12:00"},
         .listed = {"XR1/10/1 E1"}},
        // Every line of the activity as stored: the ERP answered E2's line,
        // and E1's is still the database's.
        {.name = "activity, other engineer",
         .viewType = activities,
         .engineer = "E2",
         .board = {"show activity keys XR1/10 as XR1/10/1 XR1/10/2"},
         .listed = {"XR1/10/1 E1", "XR1/10/2 E2"}},
        {.name = "activity, engineer has no row",
         .viewType = activities,
         .engineer = "E9",
         .listed = {"XR1/10/1 E1"},
         .messages = {IDS_ENGINEER_NOT_SELECTED}},
        // Nothing of the step is stored, so the bar keeps what the database holds.
        {.name = "activity, refresh unanswered",
         .viewType = activities,
         .engineer = "E2",
         .refreshesSucceed = false,
         .stored = false,
         .screen = false,
         .listed = {"XR1/10/1 E1"},
         .messages = {IDS_ERP_RESULT_NOT_READ}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        const bool onOrders = c.viewType == kOrdersByEngineer;
        ASSERT_TRUE(Exec("UPDATE tssoc200 SET emno = 'E1', pstm = '2024-03-05 10:00' WHERE orno = 'XR1'"));
        ASSERT_TRUE(Exec("UPDATE tssoc210 SET asta = 1, pstm = NULL, pftm = NULL WHERE orno = 'XR1'"));
        ASSERT_TRUE(Exec("DELETE FROM tssoc200_audit"));
        ASSERT_TRUE(Exec("DELETE FROM tssoc210_audit"));
        statements.clear();
        session.calls.clear();
        session.viewType = c.viewType;
        session.data = c.withData ? &data : nullptr;
        session.refreshesSucceed = c.refreshesSucceed;
        session.boardOrders.RemoveAll();
        session.boardActivities.RemoveAll();
        board.calls.clear();
        board.bars.clear();
        SJobSubject subject;
        subject.viewType = c.viewType;
        subject.order = "XR1";
        subject.engineer = "E1";
        if (onOrders) {
            COrderRecord listed;
            listed.orno = "XR1";
            listed.emno = "E1";
            listed.pstm = CDateTime(2024, 3, 5, 10, 0, 0);
            session.boardOrders.Add(listed);
        } else {
            subject.activity = 10;
            subject.assignment = 1;
            CActivityRecord listed;
            listed.orno = "XR1";
            listed.acln = 10;
            listed.asln = 1;
            listed.emno = "E1";
            session.boardActivities.Add(listed);
        }
        if (c.barShown) board.bars.push_back(Bar("XR1", subject.activity, subject.assignment));
        SAssistantProposal proposal;
        proposal.taken = c.taken;
        proposal.order = "XR1";
        proposal.engineer = c.engineer;
        proposal.start = CDateTime(2024, 3, 5, 12, 0, 0);
        proposal.finish = CDateTime(2024, 3, 5, 14, 0, 0);
        data.BeginPlannerStep();
        const size_t shown = ui.MessageIds().size();

        boardjobs::ScheduleNewEngineerJob(session, subject, proposal);

        // The data first, under the progress window's first step; the
        // screen after it.
        std::vector<std::string> steps;
        if (c.written) {
            steps = {"progress 2 Updating...", "step Updating Data..."};
            const std::vector<std::string> refreshes =
                std::vector<std::string>{"refresh order XR1", "refresh activities XR1", "refresh assignments XR1",
                                         "refresh engineer assignments XR1"};
            steps.insert(steps.end(), refreshes.begin(), refreshes.end());
            if (c.screen) steps.push_back("step Updating Screen...");
            steps.push_back("progress end");
        } else {
            EXPECT_TRUE(statements.empty()) << statements.front();
        }
        EXPECT_EQ(session.calls, steps);
        const char* audit = onOrders ? "SELECT count(*) FROM tssoc200_audit WHERE orno = 'XR1'"
                                     : "SELECT count(*) FROM tssoc210_audit WHERE orno = 'XR1' AND acln = 10";
        const bool stored = c.written && c.stored;
        EXPECT_EQ(Scalar(audit), stored ? "1" : "0");
        if (onOrders) {
            EXPECT_EQ(Scalar("SELECT emno FROM tssoc200 WHERE orno = 'XR1'"), stored ? c.engineer : "E1");
        } else {
            // The activity's row is the ERP's, its other columns its own.
            EXPECT_EQ(Scalar("SELECT asta || ' ' || coalesce(to_char(pstm, 'HH24:MI'), '-') || ' ' || "
                             "coalesce(to_char(pftm, 'HH24:MI'), '-') || ' ' || dsca FROM tssoc210 "
                             "WHERE orno = 'XR1' AND acln = 10"),
                      stored ? "10 12:00 14:00 line" : "1 - - line");
        }
        EXPECT_EQ(board.calls, c.board);
        EXPECT_EQ(Listed(), c.listed);
        const std::vector<int> ids = ui.MessageIds();
        EXPECT_EQ(std::vector<int>(ids.begin() + static_cast<std::ptrdiff_t>(shown), ids.end()), c.messages);
    }
}

// Schedule New Order: the proposed work is read from the ERP into the
// database; only work the ERP holds for the row's engineer leaves the queue,
// and it reaches the board when the board still shows the job's view.
TEST_F(ScheduleJobsRoad, ProposedWorkTheErpHoldsForTheRowLeavesTheQueue)
{
    struct SCase {
        const char* name;
        int viewType;
        int boardViewType;           // what the board shows when the proposal comes back
        const char* storedEngineer;  // the order's engineer in the database
        const char* rowEngineer;
        std::vector<std::string> calls;
        std::vector<std::string> board{};
        std::vector<std::string> listed{};
        std::vector<std::string> queued{};
        int activity = 20;  // the proposed activity line
        bool refreshesSucceed = true;
        std::vector<int> messages{};
    };
    const int orders = kOrdersByEngineer, activities = kActivitiesByEngineer;
    // The queue lists the number as the database pads it.
    const std::string stored = "XR1      ";
    // The order's row and its lines are asked for once, before the job
    // knows whether the ERP bears the proposal out.
    const std::vector<std::string> orderRefresh{"refresh order XR1", "refresh activities XR1",
                                                "refresh assignments XR1", "refresh engineer assignments XR1"};
    std::vector<std::string> orderSteps = orderRefresh;
    orderSteps.insert(orderSteps.end(),
                      {"progress 2 Updating...", "step Updating Data...", "step Updating Screen...", "progress end"});
    const std::vector<std::string> activitySteps{"refresh order XR1",       "refresh assignments XR1",
                                                 "progress 2 Updating...",  "step Updating Data...",
                                                 "step Updating Screen...", "progress end"};
    const SCase cases[] = {
        {.name = "order held for the row",
         .viewType = orders,
         .boardViewType = orders,
         .storedEngineer = "E1",
         .rowEngineer = "E1",
         .calls = orderSteps,
         .board = {"add XR1 10:00 row 0"},
         .listed = {"XR1 E1 10:00"}},
        {.name = "order held for another engineer",
         .viewType = orders,
         .boardViewType = orders,
         .storedEngineer = "E2",
         .rowEngineer = "E1",
         .calls = orderRefresh,
         .queued = {"XR1  -"}},
        // What the ERP could not answer is told once, and the job ends there.
        {.name = "order, the ERP could not answer",
         .viewType = orders,
         .boardViewType = orders,
         .storedEngineer = "E1",
         .rowEngineer = "E1",
         .calls = orderRefresh,
         .queued = {"XR1  -"},
         .refreshesSucceed = false,
         .messages = {IDS_ERP_RESULT_NOT_READ}},
        {.name = "order, the board shows another view",
         .viewType = orders,
         .boardViewType = activities,
         .storedEngineer = "E1",
         .rowEngineer = "E1",
         .calls = orderSteps},
        {.name = "activity line of the row's engineer",
         .viewType = activities,
         .boardViewType = activities,
         .storedEngineer = "E1",
         .rowEngineer = "E1",
         .calls = activitySteps,
         .board = {"add XR1/20/3 E1 - row 0"},
         .listed = {"XR1/20/3 E1"}},
        // The bar carries the row engineer's own line, not the activity's first.
        {.name = "activity of two engineers, the second one's row",
         .viewType = activities,
         .boardViewType = activities,
         .storedEngineer = "E1",
         .rowEngineer = "E2",
         .calls = activitySteps,
         .board = {"add XR1/10/2 E2 - row 1"},
         .listed = {"XR1/10/2 E2"},
         .activity = 10},
        {.name = "activity line without the row's engineer",
         .viewType = activities,
         .boardViewType = activities,
         .storedEngineer = "E1",
         .rowEngineer = "E2",
         .calls = {"refresh order XR1", "refresh assignments XR1"},
         .queued = {"XR1/20/0 "}},
        {.name = "activity, the ERP could not answer",
         .viewType = activities,
         .boardViewType = activities,
         .storedEngineer = "E1",
         .rowEngineer = "E1",
         .calls = {"refresh order XR1", "refresh assignments XR1"},
         .queued = {"XR1/20/0 "},
         .refreshesSucceed = false,
         .messages = {IDS_ERP_RESULT_NOT_READ}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Exec(std::string("UPDATE tssoc200 SET emno = '") + c.storedEngineer + "' WHERE orno = 'XR1'"));
        session.calls.clear();
        session.viewType = c.boardViewType;
        session.data = &data;
        session.refreshesSucceed = c.refreshesSucceed;
        session.boardOrders.RemoveAll();
        session.boardActivities.RemoveAll();
        session.queueOrders.RemoveAll();
        session.queueActivities.RemoveAll();
        board.calls.clear();
        board.bars.clear();
        SJobSubject subject;
        subject.viewType = c.viewType;
        subject.engineer = c.rowEngineer;
        SAssistantProposal proposal;
        proposal.taken = true;
        proposal.order = "XR1";
        if (c.viewType == kOrdersByEngineer) {
            COrderRecord queued;
            queued.orno = stored;
            queued.pstm.SetStatus(EDateStatus::Null);
            session.queueOrders.Add(queued);
        } else {
            proposal.activity = c.activity;
            CActivityRecord queued;
            queued.orno = "XR1";
            queued.acln = c.activity;
            session.queueActivities.Add(queued);
        }

        data.BeginPlannerStep();
        const size_t shown = ui.MessageIds().size();

        boardjobs::ScheduleNewOrderJob(session, subject, proposal);

        EXPECT_EQ(session.calls, c.calls);
        EXPECT_EQ(board.calls, c.board);
        EXPECT_EQ(Listed(), c.listed);
        EXPECT_EQ(Queued(), c.queued);
        const std::vector<int> ids = ui.MessageIds();
        EXPECT_EQ(std::vector<int>(ids.begin() + static_cast<std::ptrdiff_t>(shown), ids.end()), c.messages);
    }
}

// Another planner's step holds the order when the proposal comes back: the
// job asks the ERP nothing, writes nothing, leaves the board and the lists
// alone and says why; from the board and from the queue alike.
TEST_F(ScheduleJobsRoad, AProposalForAnOrderAnotherPlannerHoldsChangesNothing)
{
    testsupport::CDataOnTestDatabase other;
    ASSERT_TRUE(other.Open(db)) << other.Error();
    const testsupport::COtherPlannerHold held(other.Data(), "XR1");
    ASSERT_EQ(held.State(), EOrderHold::kHeld);
    session.data = &data;

    SAssistantProposal proposal;
    proposal.taken = true;
    proposal.order = "XR1";
    proposal.activity = 10;
    proposal.engineer = "E2";
    proposal.start = CDateTime(2024, 3, 5, 14, 0, 0);
    proposal.finish = CDateTime(2024, 3, 5, 15, 0, 0);
    const auto onBar = [](int viewType) {
        SJobSubject subject;
        subject.viewType = viewType;
        subject.order = "XR1";
        subject.activity = viewType == kOrdersByEngineer ? 0 : 10;
        subject.assignment = viewType == kOrdersByEngineer ? 0 : 1;
        subject.engineer = "E1";
        return subject;
    };
    struct SCase {
        const char* name;
        int viewType;
        std::function<void()> job;
    };
    const SCase cases[] = {
        {"new engineer of an order bar", kOrdersByEngineer,
         [&] { boardjobs::ScheduleNewEngineerJob(session, onBar(kOrdersByEngineer), proposal); }},
        {"new engineer of an activity bar", kActivitiesByEngineer,
         [&] { boardjobs::ScheduleNewEngineerJob(session, onBar(kActivitiesByEngineer), proposal); }},
        {"new order on a row", kOrdersByEngineer,
         [&] { boardjobs::ScheduleNewOrderJob(session, onBar(kOrdersByEngineer), proposal); }},
        {"new activity on a row", kActivitiesByEngineer,
         [&] { boardjobs::ScheduleNewOrderJob(session, onBar(kActivitiesByEngineer), proposal); }},
        {"new engineer of a queued order", kOrdersByEngineer,
         [&] {
             ScheduleNewEngineerJob(session, SQueueJobSubject{kOrdersByEngineer, "XR1", 0}, proposal);
         }},
        {"new engineer of a queued activity", kActivitiesByEngineer,
         [&] {
             ScheduleNewEngineerJob(session, SQueueJobSubject{kActivitiesByEngineer, "XR1", 10}, proposal);
         }},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        session.viewType = c.viewType;
        session.calls.clear();
        board.calls.clear();
        board.bars = {Bar("XR1", c.viewType == kOrdersByEngineer ? 0 : 10, c.viewType == kOrdersByEngineer ? 0 : 1)};
        const size_t shown = ui.MessageIds().size();

        c.job();

        const std::vector<int> ids = ui.MessageIds();
        EXPECT_EQ(std::vector<int>(ids.begin() + static_cast<std::ptrdiff_t>(shown), ids.end()),
                  std::vector<int>{IDS_HELD_BY_ANOTHER_PLANNER});
        EXPECT_TRUE(std::none_of(session.calls.begin(), session.calls.end(), [](const std::string& call) {
            return call.rfind("refresh ", 0) == 0;
        })) << ::testing::PrintToString(session.calls);
        EXPECT_TRUE(board.calls.empty()) << ::testing::PrintToString(board.calls);
        EXPECT_TRUE(Listed().empty());
        EXPECT_TRUE(Queued().empty());
        EXPECT_EQ(Scalar("SELECT emno FROM tssoc200 WHERE orno = 'XR1'"), "E1");
        EXPECT_EQ(Scalar("SELECT string_agg(trim(emno), ',' ORDER BY asln) FROM tssoc206 WHERE orno = 'XR1'"),
                  "E1,E2,E1");
    }
}
