// The read-backs of the ERP's details screens over a recording session and a
// recording board: the ERP stand-in answers over a real socket (scripted
// mode) and the data access writes to a private PostgreSQL database. Only an
// answer the ERP really gave reaches the database, the document's list and
// the bar; a refresh the ERP could not answer after that is told to the
// planner once.
#include "actions/read_back.h"

#include "actions/action_strings.h"
#include "commands/board_edit.h"
#include "data/data_access.h"
#include "data/order_hold.h"
#include "data/write_messages.h"
#include "erp/erp_protocol.h"
#include "erp/erp_session.h"
#include "platform/ui/scripted_user_interface.h"
#include "records/convert.h"
#include "records/view_type.h"
#include "support/data_on_test_db.h"
#include "support/other_planner_hold.h"
#include "support/odbc_test_connection.h"
#include "support/pg_test_database.h"
#include "support/recording_board.h"
#include "support/recording_session.h"
#include "support/standin_process.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

using testsupport::CRecordingBoard;
using testsupport::SBoardChange;

// What the read-backs tell the board, in this test's words.
std::string Told(const SBoardChange& c)
{
    switch (c.kind) {
    case SBoardChange::EKind::kUpdateOrderBar:
    case SBoardChange::EKind::kUpdateActivityBar:
    case SBoardChange::EKind::kUpdatePlannedActivityBar: return "update " + std::to_string(c.bar);
    case SBoardChange::EKind::kStopFlashing: return "stop flashing " + std::to_string(c.bar);
    case SBoardChange::EKind::kRemoveBars: {
        std::vector<int> gone = c.bars;
        std::sort(gone.begin(), gone.end());
        std::string text = "remove";
        for (int bar : gone) text += " " + std::to_string(bar);
        return text;
    }
    case SBoardChange::EKind::kSetBarRow: return "bar " + std::to_string(c.bar) + " to row " + std::to_string(c.row);
    case SBoardChange::EKind::kRelayoutBarRows:
        return "relayout " + std::to_string(c.otherRow) + (c.row == c.otherRow ? "" : " " + std::to_string(c.row));
    default: return testsupport::DescribeBoardChange(c);
    }
}

class CQuietHost : public IErpSessionHost {
public:
    void ShowLostConnection(const std::string& text) override { lost.push_back(text); }
    std::vector<std::string> lost;
};

// The ERP's details texts: fields separated as the ERP separates them; the
// ERP pads an empty field with a blank.
std::string Fields(std::initializer_list<const char*> fields)
{
    std::string text;
    for (const char* field : fields) {
        if (!text.empty()) text += '\1';
        text += field;
    }
    return text;
}

class ReadBackTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dataOnDb.Open(db)) << m_dataOnDb.Error();
        data.SetStatementObserver([this](const std::string& statement) { statements.push_back(statement); });
        testsupport::COdbcTestConnection check(db.ConnectionString());
        ASSERT_TRUE(check.Exec("INSERT INTO tssoc200 (orno, osta, cwoc, emno, ityn) VALUES ('XR1',20,'AMS','E1',0)"))
            << check.LastError();
        ASSERT_TRUE(standin.Start()) << standin.Error();
        erp.SetClassRegistryPath(standin.WriteClassRegistry({"Vorn.Application"}));
        erp.SetHost(&host);
        erp.SetVersion(CErpSession::VersionText(6));
        erp.SetCompany(100);
        ui::SetUserInterface(&ui);
        session.erp = &erp;
        session.data = &data;
        session.board = &board;
        board.rows = {"E1", "E2"};
        board.describe = Told;
    }
    void TearDown() override
    {
        ui::SetUserInterface(nullptr);
        standin.Stop();
        EXPECT_EQ(standin.SanitizerReports(), "");
    }

    void ScriptErp(const std::string& function, const std::map<std::string, std::string>& values)
    {
        standin::CScriptStep step;
        step.key = function;
        step.values = values;
        ASSERT_TRUE(standin.Control().Script(step)) << standin.Control().LastError();
    }
    int ErpCalls()
    {
        int n = 0;
        for (const auto& call : standin.Control().Calls())
            if (call.verb == erpwire::kExecute) ++n;
        return n;
    }
    int NotStoredMessages() const
    {
        const std::vector<int> ids = ui.MessageIds();
        return static_cast<int>(std::count(ids.begin(), ids.end(), IDS_ERP_CHANGE_NOT_IN_DATABASE));
    }
    int NotReadMessages() const
    {
        const std::vector<int> ids = ui.MessageIds();
        return static_cast<int>(std::count(ids.begin(), ids.end(), IDS_ERP_RESULT_NOT_READ));
    }
    // An order bar of XR1 in the row of E1, the order on the board's list.
    int OrderBar(const std::string& emno = "E1")
    {
        CRecordingBoard::SBar bar;
        bar.order.orno = "XR1";
        bar.order.ccfg = "OLD";
        bar.order.emno = emno;
        bar.row = board.FindEngineerRow(emno);
        board.bars.push_back(bar);
        // The list holds the order once, however many bars it has.
        if (!session.boardOrders.Replace(bar.order.orno, bar.order)) session.boardOrders.Add(bar.order);
        return static_cast<int>(board.bars.size()) - 1;
    }
    // The activity's assignment line in the row, on the board's list.
    int ActivityBar(int acln, int asln, int row)
    {
        CRecordingBoard::SBar bar;
        bar.activity.orno = "XR1";
        bar.activity.acln = acln;
        bar.activity.asln = asln;
        bar.activity.asta = 1;
        bar.activity.dsca = "line " + std::to_string(asln);
        bar.row = row;
        board.bars.push_back(bar);
        session.boardActivities.Add(bar.activity);
        return static_cast<int>(board.bars.size()) - 1;
    }
    COrderRecord ListedOrder()
    {
        COrderRecord order;
        order.orno = "XR1";
        EXPECT_TRUE(session.boardOrders.Find(order));
        return order;
    }
    std::vector<std::string> Refreshes() const
    {
        std::vector<std::string> refreshes;
        for (const std::string& call : session.calls)
            if (call.rfind("refresh ", 0) == 0) refreshes.push_back(call);
        return refreshes;
    }

    testsupport::CPgTestDatabase db;
    testsupport::CDataOnTestDatabase m_dataOnDb;
    testsupport::CStandinProcess standin{SKEDRA_ERP_STANDIN};
    CQuietHost host;
    CErpSession erp;
    CDataAccess& data = m_dataOnDb.Data();
    std::vector<std::string> statements;
    ui::CScriptedUserInterface ui;
    CRecordingBoard board;
    testsupport::CRecordingSession session;
};

// Whatever the ERP did not really answer leaves the list and the bar alone
// and asks for no refresh.
TEST_F(ReadBackTest, NothingFollowsWithoutAnAnswer)
{
    struct SCase {
        const char* name;
        std::map<std::string, std::string> answer;
    };
    const SCase cases[] = {
        {"an empty details text", {{"out.2", ""}}},
        {"blanks only", {{"out.2", "   "}}},
        {"the call failed", {{"status", "-1"}, {"error", "3"}}},
        {"the screen could not run", {{"return", "-1"}, {"out.2", Fields({"NEW", "20"})}}},
    };
    session.viewType = kOrdersByConfiguration;
    const int bar = OrderBar();
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptErp("show.order.details", c.answer);
        readback::BarDoubleClicked(session, bar);
        EXPECT_EQ(board.bars[bar].order.ccfg, "OLD");
        EXPECT_EQ(ListedOrder().ccfg, "OLD");
        EXPECT_TRUE(board.calls.empty());
        EXPECT_TRUE(Refreshes().empty());
        EXPECT_TRUE(statements.empty()) << statements.front();
        EXPECT_EQ(NotStoredMessages(), 0);
    }
}

// Without a data access or an ERP session the screen does not even open.
TEST_F(ReadBackTest, NoSessionNoScreen)
{
    session.viewType = kOrdersByConfiguration;
    const int bar = OrderBar();
    session.data = nullptr;
    readback::BarDoubleClicked(session, bar);
    ScriptErp("show.order.details", {{"out.2", Fields({"NEW", "20", " ", " ", "E2", "0", "0"})}});
    readback::OrderActivityDetails(session, bar);
    session.data = &data;
    session.erp = nullptr;
    readback::BarDoubleClicked(session, bar);
    readback::PlannedActivityOrderDetails(session, bar);
    session.erp = &erp;
    readback::OrderActivityDetails(session, -1);
    EXPECT_EQ(ErpCalls(), 0);
    EXPECT_TRUE(board.calls.empty());
    EXPECT_EQ(board.bars[bar].order.ccfg, "OLD");
}

// An answer reaches the list and the bar; a double-click brings the order's
// lines along, the menu's Details only the order, whose row the ERP is
// asked for again once the screen answered: that read is the younger.
TEST_F(ReadBackTest, AnAnswerReachesTheListAndTheBar)
{
    session.viewType = kOrdersByConfiguration;
    const int bar = OrderBar();
    ScriptErp("show.order.details", {{"out.2", Fields({"NEW", "20", " ", " ", "E1"})}});
    readback::BarDoubleClicked(session, bar);
    EXPECT_EQ(board.bars[bar].order.ccfg, "NEW");
    EXPECT_EQ(board.bars[bar].order.osta, 20);
    EXPECT_EQ(ListedOrder().ccfg, "NEW");
    testsupport::COdbcTestConnection check(db.ConnectionString());
    EXPECT_EQ(Trim(check.Scalar("SELECT ccfg FROM tssoc200 WHERE orno = 'XR1'")), "NEW");
    EXPECT_EQ(NotStoredMessages(), 0);
    EXPECT_EQ(board.calls, std::vector<std::string>{"update 0"});
    // The order's row comes from the same reads of the ERP as its lines.
    EXPECT_EQ(Refreshes(), (std::vector<std::string>{"refresh order XR1", "refresh activities XR1",
                                                     "refresh assignments XR1", "refresh engineer assignments XR1"}));

    session.calls.clear();
    board.calls.clear();
    ScriptErp("show.order.details", {{"out.2", Fields({"NEWER", "20", " ", " ", "E1"})}});
    readback::OrderActivityDetails(session, bar);
    EXPECT_EQ(ListedOrder().ccfg, "NEWER");
    EXPECT_EQ(board.calls, std::vector<std::string>{"update 0"});
    EXPECT_EQ(Refreshes(), std::vector<std::string>{"refresh order XR1"});

    board.calls.clear();
    COrderRecord younger = ListedOrder();
    younger.ccfg = "YOUNGER";
    session.erpAnswers.order = younger;
    ScriptErp("show.order.details", {{"out.2", Fields({"OLDER", "20", " ", " ", "E1"})}});
    readback::OrderActivityDetails(session, bar);
    EXPECT_EQ(board.bars[bar].order.ccfg, "YOUNGER");
    EXPECT_EQ(ListedOrder().ccfg, "YOUNGER");
    EXPECT_EQ(Trim(check.Scalar("SELECT ccfg FROM tssoc200 WHERE orno = 'XR1'")), "YOUNGER");
}

// After the ERP answered, refreshes it could not answer are told, once for
// the step, and the bar still follows the answer.
TEST_F(ReadBackTest, ARefreshTheErpCouldNotAnswerIsToldOnce)
{
    session.viewType = kOrdersByConfiguration;
    session.refreshesSucceed = false;
    const int bar = OrderBar();
    ScriptErp("show.order.details", {{"out.2", Fields({"NEW", "20"})}});
    readback::BarDoubleClicked(session, bar);
    EXPECT_EQ(Refreshes().size(), 4u);
    EXPECT_EQ(NotReadMessages(), 1);
    EXPECT_EQ(NotStoredMessages(), 0);
    EXPECT_EQ(board.bars[bar].order.ccfg, "NEW");
}

// The activity's status reaches the other bars of its line, in the list and
// on the board; another activity line of the order keeps its own.
TEST_F(ReadBackTest, AnActivityStatusReachesEveryBarOfTheLine)
{
    session.viewType = kActivitiesByEngineer;
    const int first = ActivityBar(10, 1, 0);
    const int second = ActivityBar(10, 2, 1);
    const int otherLine = ActivityBar(20, 1, 1);
    ScriptErp("show.activity.details", {{"out.4", Fields({"XR1", "10", "7", "line 1"})}});
    readback::OrderActivityDetails(session, first);
    EXPECT_EQ(board.bars[first].activity.asta, 7);
    EXPECT_EQ(board.bars[second].activity.asta, 7);
    EXPECT_EQ(board.bars[second].activity.dsca, "line 2");  // its own record, only the status changes
    EXPECT_EQ(board.bars[otherLine].activity.asta, 1);
    CActivityRecord listed = board.GetActivityBarKey(second);
    ASSERT_TRUE(session.boardActivities.FindExact(listed));
    EXPECT_EQ(listed.asta, 7);
    EXPECT_EQ(board.calls, (std::vector<std::string>{"update 0", "update 1", "stop flashing 1"}));
    // The menu's Details reads the order's activities again; the
    // double-click the order's row and all its lines.
    EXPECT_EQ(Refreshes(), std::vector<std::string>{"refresh activities XR1"});
    session.calls.clear();
    ScriptErp("show.activity.details", {{"out.4", Fields({"XR1", "10", "8", "line 1"})}});
    readback::BarDoubleClicked(session, first);
    EXPECT_EQ(Refreshes(), (std::vector<std::string>{"refresh order XR1", "refresh activities XR1",
                                                     "refresh assignments XR1", "refresh engineer assignments XR1"}));
    EXPECT_EQ(board.bars[second].activity.asta, 8);

    // The ERP's read of the activities under the hold is younger than the
    // screen's answer: its status wins, on every bar of the line.
    CActivityRecord younger;
    younger.orno = "XR1";
    younger.acln = 10;
    younger.asta = 9;
    session.erpAnswers.activities = {younger};
    ScriptErp("show.activity.details", {{"out.4", Fields({"XR1", "10", "8", "line 1"})}});
    readback::OrderActivityDetails(session, first);
    EXPECT_EQ(board.bars[first].activity.asta, 9);
    EXPECT_EQ(board.bars[second].activity.asta, 9);
    EXPECT_EQ(board.bars[otherLine].activity.asta, 1);
}

// Orders by Engineer: the order follows the engineer the screen gave it, or
// leaves the board for the queue once interrupted after its release.
TEST_F(ReadBackTest, AnOrderFollowsItsEngineerOrLeavesForTheQueue)
{
    session.viewType = kOrdersByEngineer;
    const int bar = OrderBar("E1");
    ScriptErp("show.order.details", {{"out.2", Fields({"CFG", "20", " ", " ", "E2", "0", "0"})}});
    readback::BarDoubleClicked(session, bar);
    EXPECT_EQ(ListedOrder().emno, "E2");
    EXPECT_EQ(board.calls, (std::vector<std::string>{"update 0", "show order keys XR1 as XR1"}));

    board.calls.clear();
    ScriptErp("show.order.details", {{"out.2", Fields({"CFG", "20", " ", " ", "E9", "0", "0"})}});
    readback::BarDoubleClicked(session, bar);
    EXPECT_EQ(board.calls, (std::vector<std::string>{"update 0", "show order keys XR1 as nothing"}));

    board.calls.clear();
    const int second = OrderBar("E1");
    ScriptErp("show.order.details", {{"out.2", Fields({"CFG", "20", " ", " ", "E1", "0", "1"})}});
    readback::BarDoubleClicked(session, second);
    EXPECT_EQ(board.calls, std::vector<std::string>{"show order keys XR1 as nothing"});
    COrderRecord order;
    order.orno = "XR1";
    EXPECT_FALSE(session.boardOrders.Find(order));
    EXPECT_TRUE(session.queueOrders.Find(order));
}

// Another planner's step holds the order when the screen answers: the
// read-back asks the ERP nothing more and writes nothing, the planner is
// told, and the bar and the list keep what they showed.
TEST_F(ReadBackTest, AnOrderAnotherPlannerHoldsIsNotWritten)
{
    testsupport::CDataOnTestDatabase other;
    ASSERT_TRUE(other.Open(db)) << other.Error();
    const testsupport::COtherPlannerHold held(other.Data(), "XR1");
    ASSERT_EQ(held.State(), EOrderHold::kHeld);
    session.viewType = kOrdersByEngineer;
    const int bar = OrderBar("E1");
    ScriptErp("show.order.details", {{"out.2", Fields({"NEW", "20", " ", " ", "E2", "0", "0"})}});
    readback::BarDoubleClicked(session, bar);
    ScriptErp("show.order.details", {{"out.2", Fields({"NEW", "20", " ", " ", "E2", "0", "0"})}});
    readback::OrderActivityDetails(session, bar);
    const std::vector<int> ids = ui.MessageIds();
    EXPECT_EQ(std::count(ids.begin(), ids.end(), IDS_HELD_BY_ANOTHER_PLANNER), 2);
    EXPECT_TRUE(Refreshes().empty());
    EXPECT_TRUE(board.calls.empty());
    EXPECT_EQ(board.bars[bar].order.ccfg, "OLD");
    EXPECT_EQ(ListedOrder().emno, "E1");
    testsupport::COdbcTestConnection check(db.ConnectionString());
    EXPECT_EQ(Trim(check.Scalar("SELECT emno FROM tssoc200 WHERE orno = 'XR1'")), "E1");
    EXPECT_EQ(Trim(check.Scalar("SELECT count(*) FROM tssoc200_audit WHERE orno = 'XR1'")), "0");
}

// The same for an activity's screens: the double-click and the menu's
// Details write neither the activity nor its order, and its bars keep what
// they showed.
TEST_F(ReadBackTest, AnActivityWhoseOrderAnotherPlannerHoldsIsNotWritten)
{
    testsupport::CDataOnTestDatabase other;
    ASSERT_TRUE(other.Open(db)) << other.Error();
    const testsupport::COtherPlannerHold held(other.Data(), "XR1");
    ASSERT_EQ(held.State(), EOrderHold::kHeld);
    testsupport::COdbcTestConnection check(db.ConnectionString());
    ASSERT_TRUE(check.Exec("INSERT INTO tssoc210 (orno, acln, asta) VALUES ('XR1', 10, 1)")) << check.LastError();
    session.viewType = kActivitiesByEngineer;
    const int first = ActivityBar(10, 1, 0);
    const int second = ActivityBar(10, 2, 1);
    ScriptErp("show.activity.details", {{"out.4", Fields({"XR1", "10", "7", "line 1"})}});
    readback::BarDoubleClicked(session, first);
    ScriptErp("show.activity.details", {{"out.4", Fields({"XR1", "10", "7", "line 1"})}});
    readback::OrderActivityDetails(session, first);
    const std::vector<int> ids = ui.MessageIds();
    EXPECT_EQ(std::count(ids.begin(), ids.end(), IDS_HELD_BY_ANOTHER_PLANNER), 2);
    EXPECT_TRUE(Refreshes().empty());
    EXPECT_TRUE(board.calls.empty());
    EXPECT_EQ(board.bars[first].activity.asta, 1);
    EXPECT_EQ(board.bars[second].activity.asta, 1);
    CActivityRecord listed = board.GetActivityBarKey(first);
    ASSERT_TRUE(session.boardActivities.FindExact(listed));
    EXPECT_EQ(listed.asta, 1);
    EXPECT_EQ(Trim(check.Scalar("SELECT asta FROM tssoc210 WHERE orno = 'XR1' AND acln = 10")), "1");
    EXPECT_EQ(Trim(check.Scalar("SELECT count(*) FROM tssoc210_audit WHERE orno = 'XR1'")), "0");
}

} // namespace
