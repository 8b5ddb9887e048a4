// The database lags behind the ERP: the ERP holds XR2 on E00002 (moved in
// the ERP's own screen, or by a planner whose write failed after the ERP's
// yes), the database still on E00001. A board that shows the database's
// order passes the check of another planner's change; were its move sent,
// it would name E00001, which the ERP no longer holds, and the ERP would
// hand the order to the new engineer while its lines stayed on E00002.
// Under the hold, right before the call, the step finds the ERP ahead of the
// database: nothing is sent, the database takes what the ERP holds (the
// row and every line), the board shows it, and the planner is told as for
// another planner's change. The next move goes through from there.
#include "actions_e2e.h"

#include "actions/action_strings.h"
#include "app/frame_timers.h"
#include "app/main_frame.h"
#include "data/write_messages.h"
#include "erp/erp_session.h"
#include "erp/order_answers.h"
#include "records/convert.h"
#include "support/pg_test_database.h"
#include "support/test_time.h"

#include <QString>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

struct SLaggingCase {
    const char* name;
    // Leaves the ERP holding XR2 on E00002 and the database on E00001.
    std::function<void(class LaggingDatabaseEndToEnd&)> lag;
    // The move comes from another planner's board, loaded after the lag.
    bool otherPlanner;
};

// The shared fixture, with the order moved behind the database's back.
class ErpAheadEndToEnd : public ActionsEndToEnd {
public:
    // XR2 moved to E00002, Tuesday 14:00, in the ERP's own screen.
    void MoveInErpScreen() { RescheduleInErp("XR2", "E00002", CDateTime(2024, 3, 5, 14, 0, 0), 7200); }
};

class LaggingDatabaseEndToEnd : public ErpAheadEndToEnd, public ::testing::WithParamInterface<SLaggingCase> {
public:
    using ActionsEndToEnd::Board;
    using ActionsEndToEnd::DragBar;
    using ActionsEndToEnd::Exec;
    using ActionsEndToEnd::FindBar;

    // This planner's move of XR2 to E00002 that the ERP takes and the
    // database does not store.
    void MoveNotStored()
    {
        ASSERT_TRUE(Exec("CREATE FUNCTION lag_audit() RETURNS trigger LANGUAGE plpgsql AS $$ "
                         "BEGIN RAISE EXCEPTION 'refused by test'; END $$"));
        ASSERT_TRUE(Exec("CREATE TRIGGER lag_audit BEFORE INSERT OR UPDATE ON tssoc200_audit FOR EACH ROW "
                         "EXECUTE FUNCTION lag_audit()"));
        DragBar(FindBar("XR2"), Board().FindEngineerRow("E00002"), CDateTime(2024, 3, 5, 14, 0, 0));
        ASSERT_EQ(Told(IDS_ERP_CHANGE_NOT_IN_DATABASE), 1) << ::testing::PrintToString(m_script.MessageIds());
        ASSERT_TRUE(Exec("DROP TRIGGER lag_audit ON tssoc200_audit"));
    }

protected:
    static std::string When(const CDateTime& d)
    {
        return d.IsValid() && d.Value() != 0
                   ? QString::asprintf("%02d %02d:%02d", d.GetDay(), d.GetHour(), d.GetMinute()).toStdString()
                   : "-";
    }
    // The order's row and its assignment lines, the same way for the
    // database and the ERP: "emno osta start-finish | asln acln emno start-finish, ...".
    std::string DatabaseHolds(const std::string& orno)
    {
        const std::string where = " WHERE orno = '" + orno + "'";
        const std::string span = "coalesce(to_char(pstm, 'DD HH24:MI'), '-') || '-' || "
                                 "coalesce(to_char(pftm, 'DD HH24:MI'), '-')";
        return Scalar("SELECT trim(emno) || ' ' || osta || ' ' || " + span + " FROM tssoc200" + where) + " | " +
               Scalar("SELECT coalesce(string_agg(asln || ' ' || acln || ' ' || trim(emno) || ' ' || " + span +
                      ", ', ' ORDER BY asln), '') FROM tssoc206" + where);
    }
    std::string ErpHolds(const std::string& orno)
    {
        const COrderRecord order = ErpOrder(orno);
        std::string output;
        const std::string returnValue = OtherErpSession().GetAllAssignmentsDetails(order, &output);
        auto lines = erpanswer::AssignmentLines(orno, returnValue, output);
        if (!lines) return "the ERP did not answer";
        std::sort(lines->begin(), lines->end(), [](const auto& a, const auto& b) { return a.asln < b.asln; });
        std::string text = Trim(order.emno) + " " + std::to_string(order.osta) + " " + When(order.pstm) + "-" +
                           When(order.pftm) + " |";
        for (std::size_t i = 0; i < lines->size(); ++i) {
            const CActivityRecord& l = (*lines)[i];
            text += (i ? ", " : " ") + std::to_string(l.asln) + " " + std::to_string(l.acln) + " " + Trim(l.emno) +
                    " " + When(l.asgPstm) + "-" + When(l.asgPftm);
        }
        return lines->empty() ? text + " " : text;
    }
};

} // namespace

TEST_P(LaggingDatabaseEndToEnd, AMoveOfAnOrderTheErpHoldsElsewhereSendsNothingAndTheDatabaseFollowsTheErp)
{
    Show(kOrdersByEngineer);
    GetParam().lag(*this);
    if (HasFatalFailure()) return;
    ASSERT_EQ(Column("SELECT emno FROM tssoc200 WHERE orno = 'XR2'"), "E00001");
    ASSERT_EQ(Trim(ErpOrder("XR2").emno), "E00002");
    const std::string inErp = ErpHolds("XR2");
    ASSERT_NE(DatabaseHolds("XR2"), inErp);

    std::unique_ptr<SSecondBoard> other;
    if (GetParam().otherPlanner) {
        other = OpenSecondBoard(kOrdersByEngineer);
        ASSERT_TRUE(other);
        other->frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(other->frame.get()));
    } else {
        // The board shows what the database holds, as after F5.
        Frame().OnReloadAllData();
    }
    CSchedBoardCtrl& board = other ? other->Board() : Board();
    const auto barOf = [&] {
        const std::vector<int> bars = board.BarsWithKey1("XR2");
        return bars.empty() ? -1 : bars.front();
    };
    ASSERT_EQ(board.GetBarRow(barOf()), board.FindEngineerRow("E00001"));
    const auto drag = [&](const CDateTime& start) {
        if (other)
            other->DragBar(barOf(), board.FindEngineerRow("E00003"), start);
        else
            DragBar(barOf(), board.FindEngineerRow("E00003"), start);
    };

    ClearErpCalls();
    drag(CDateTime(2024, 3, 5, 15, 0, 0));
    EXPECT_TRUE(ErpCalls("rescheduleorder").empty()) << ::testing::PrintToString(ErpCalls("*"));
    EXPECT_EQ(ErpHolds("XR2"), inErp);
    EXPECT_EQ(DatabaseHolds("XR2"), inErp);
    EXPECT_EQ(Told(IDS_CHANGED_ELSEWHERE), 1) << ::testing::PrintToString(m_script.MessageIds());
    EXPECT_EQ(board.GetBarRow(barOf()), board.FindEngineerRow("E00002"));

    // From what the board now shows, the move goes through: the ERP is told
    // the engineer it holds, and the order and every line end on E00003.
    // The ERP's reads under the hold take no connection of their own.
    const std::string sessions = Column(std::string("SELECT count(*)") + testsupport::kClientSessions);
    drag(CDateTime(2024, 3, 5, 15, 0, 0));
    EXPECT_EQ(Column(std::string("SELECT count(*)") + testsupport::kClientSessions), sessions);
    EXPECT_EQ(ErpCalls("rescheduleorder").size(), 1u);
    EXPECT_EQ(Trim(ErpOrder("XR2").emno), "E00003");
    EXPECT_EQ(DatabaseHolds("XR2"), ErpHolds("XR2"));
    EXPECT_EQ(Column("SELECT count(*) FROM tssoc206 WHERE orno = 'XR2' AND trim(emno) <> 'E00003'"), "0");
    EXPECT_EQ(Told(IDS_CHANGED_ELSEWHERE), 1);
    EXPECT_EQ(Frame().m_bBusy, 0);
}

INSTANTIATE_TEST_SUITE_P(
    DatabaseBehindTheErp, LaggingDatabaseEndToEnd,
    ::testing::Values(
        SLaggingCase{"ErpScreenThisPlanner", [](LaggingDatabaseEndToEnd& t) { t.MoveInErpScreen(); }, false},
        SLaggingCase{"ErpScreenAnotherPlanner", [](LaggingDatabaseEndToEnd& t) { t.MoveInErpScreen(); }, true},
        SLaggingCase{"UnstoredStepAnotherPlanner", [](LaggingDatabaseEndToEnd& t) { t.MoveNotStored(); }, true}),
    [](const ::testing::TestParamInfo<SLaggingCase>& info) { return std::string(info.param.name); });

namespace {

class HeldStepAgainstErpEndToEnd : public ErpAheadEndToEnd {
protected:
};

} // namespace

// An activity's move names its line's engineer: with the ERP's order
// elsewhere, nothing is sent, and the database takes the ERP's order.
TEST_F(HeldStepAgainstErpEndToEnd, AnActivityMoveOnAnOrderTheErpHoldsElsewhereSendsNothing)
{
    MoveInErpScreen();
    Show(kActivitiesByEngineer);
    const int bar = BarOfEngineer("XR2", "E00001");
    ASSERT_GE(bar, 0);

    ClearErpCalls();
    DragBar(bar, Board().FindEngineerRow("E00003"), CDateTime(2024, 3, 5, 15, 0, 0));
    EXPECT_TRUE(ErpCalls("rescheduleactivity").empty()) << ::testing::PrintToString(ErpCalls("*"));
    EXPECT_EQ(Told(IDS_ACTIVITY_CHANGED_ELSEWHERE), 1) << ::testing::PrintToString(m_script.MessageIds());
    EXPECT_EQ(Column("SELECT emno FROM tssoc200 WHERE orno = 'XR2'"), "E00002");
    EXPECT_EQ(Column("SELECT count(*) FROM tssoc206 WHERE orno = 'XR2' AND trim(emno) <> 'E00002'"), "0");
    EXPECT_EQ(Trim(ErpOrder("XR2").emno), "E00002");
    EXPECT_EQ(BarOfEngineer("XR2", "E00001"), -1);
    EXPECT_GE(BarOfEngineer("XR2", "E00002"), 0);
}

// When the ERP does not say what it holds of the order, whether the
// database lags behind it cannot be told: nothing is sent or written, the
// bar goes back, and the planner is told so.
TEST_F(HeldStepAgainstErpEndToEnd, AMoveTheErpCannotBeAskedAboutSendsNothing)
{
    Show(kOrdersByEngineer);
    const int bar = FindBar("XR2");
    const int row = Board().GetBarRow(bar);
    ScriptErp("Get.Full.Order.Details", {{"return", "-1"}}, 0);
    ClearErpCalls();
    const SWriteMark writes = MarkWrites();
    DragBar(bar, Board().FindEngineerRow("E00003"), CDateTime(2024, 3, 5, 15, 0, 0));
    EXPECT_TRUE(ErpCalls("rescheduleorder").empty()) << ::testing::PrintToString(ErpCalls("*"));
    EXPECT_FALSE(ErpCalls("Get.Full.Order.Details").empty());
    EXPECT_TRUE(NothingWrittenSince(writes));
    EXPECT_EQ(Told(IDS_ERP_HOLDING_NOT_READ), 1) << ::testing::PrintToString(m_script.MessageIds());
    EXPECT_EQ(Board().GetBarRow(FindBar("XR2")), row);
    EXPECT_EQ(Column("SELECT emno FROM tssoc200 WHERE orno = 'XR2'"), "E00001");
    EXPECT_EQ(Frame().m_bBusy, 0);
}

// The ERP holds the order elsewhere and the database refuses to take it: the
// step sent nothing, so it is not told as a change the ERP accepted (59892)
// but as what it is, and the catch-up brings the order in line once the
// database can be written.
TEST_F(HeldStepAgainstErpEndToEnd, AMoveWhoseDatabaseCannotTakeTheErpsOrderIsToldSoAndCaughtUpLater)
{
    MoveInErpScreen();
    Show(kOrdersByEngineer);
    ASSERT_TRUE(Exec("CREATE FUNCTION refuse_audit() RETURNS trigger LANGUAGE plpgsql AS $$ "
                     "BEGIN RAISE EXCEPTION 'refused by test'; END $$"));
    ASSERT_TRUE(Exec("CREATE TRIGGER refuse_audit BEFORE INSERT OR UPDATE ON tssoc200_audit FOR EACH ROW "
                     "EXECUTE FUNCTION refuse_audit()"));

    ClearErpCalls();
    DragBar(FindBar("XR2"), Board().FindEngineerRow("E00003"), CDateTime(2024, 3, 5, 15, 0, 0));
    EXPECT_TRUE(ErpCalls("rescheduleorder").empty()) << ::testing::PrintToString(ErpCalls("*"));
    EXPECT_EQ(Told(IDS_ERP_HOLDING_NOT_STORED), 1) << ::testing::PrintToString(m_script.MessageIds());
    EXPECT_EQ(Told(IDS_ERP_CHANGE_NOT_IN_DATABASE), 0);
    EXPECT_EQ(Column("SELECT emno FROM tssoc200 WHERE orno = 'XR2'"), "E00001");
    EXPECT_EQ(Trim(ErpOrder("XR2").emno), "E00002");

    ASSERT_TRUE(Exec("DROP TRIGGER refuse_audit ON tssoc200_audit"));
    const auto deadline = testsupport::Deadline(std::chrono::seconds(30));
    while (Column("SELECT emno FROM tssoc200 WHERE orno = 'XR2'") != "E00002" &&
           std::chrono::steady_clock::now() < deadline) {
        Frame().OnTimer(kCatchUpTimer);
        QTest::qWait(100);
    }
    EXPECT_EQ(Column("SELECT emno FROM tssoc200 WHERE orno = 'XR2'"), "E00002");
    EXPECT_EQ(Column("SELECT count(*) FROM tssoc206 WHERE orno = 'XR2' AND trim(emno) <> 'E00002'"), "0");
    EXPECT_TRUE(ErpCalls("rescheduleorder").empty());
    EXPECT_EQ(Told(IDS_ERP_CHANGE_NOT_IN_DATABASE), 0);
}

namespace {

struct SActivityLineCase {
    const char* name;
    int viewType;
    bool oracle;
};

class ActivityLineBehindErpEndToEnd : public ErpAheadEndToEnd, public ::testing::WithParamInterface<SActivityLineCase> {
protected:
    // The engineer of the order's assignment line as the ERP holds it.
    std::string ErpLineEngineer(const std::string& orno, int asln)
    {
        std::string output;
        const std::string returnValue = OtherErpSession().GetAllAssignmentsDetails(ErpOrder(orno), &output);
        const auto lines = erpanswer::AssignmentLines(orno, returnValue, output);
        if (lines)
            for (const CActivityRecord& line : *lines)
                if (line.asln == asln) return Trim(line.emno);
        return "none";
    }
    bool EngineerRows() const { return GetParam().viewType != kActivitiesByObjects; }
    // The bar of XR2's activity: on the engineer's row in the engineer views.
    int ActivityBar(const std::string& emno)
    {
        return EngineerRows() ? BarOfEngineer("XR2", emno, 10) : FindBar("XR2", 10);
    }
    // Dragged to 15:00, in the engineer views onto E00003's row.
    void DragTo3pm(int bar)
    {
        const int row = EngineerRows() ? Board().FindEngineerRow("E00003") : Board().GetBarRow(bar);
        DragBar(bar, row, CDateTime(2024, 3, 5, 15, 0, 0));
    }
};

} // namespace

// The ERP holds line 1 of XR2's activity on E00002 (a planner whose program
// ended after the ERP carried out its move of the activity), the database on
// E00001; the order's row is the same in both. A move of the activity from
// the board that shows the database sends nothing: under the hold the
// activity's line is found behind the ERP, the database takes what the ERP
// holds, the board shows it, and the planner is told of another planner's
// change. The move from there goes through.
TEST_P(ActivityLineBehindErpEndToEnd, AMoveOfAnActivityWhoseLineTheErpHoldsElsewhereSendsNothing)
{
    if (GetParam().oracle) SpeakOracle();
    ASSERT_EQ(RescheduleActivityInErp("XR2", 10, 1, "E00001", "E00002", CDateTime(2024, 3, 5, 11, 0, 0), 7200), "0");
    Show(GetParam().viewType);
    ASSERT_EQ(Column("SELECT emno FROM tssoc206 WHERE orno = 'XR2' AND asln = 1"), "E00001");
    ASSERT_EQ(ErpLineEngineer("XR2", 1), "E00002");
    ASSERT_EQ(Trim(ErpOrder("XR2").emno), Column("SELECT emno FROM tssoc200 WHERE orno = 'XR2'"));
    const int bar = ActivityBar("E00001");
    ASSERT_GE(bar, 0);

    ClearErpCalls();
    DragTo3pm(bar);
    EXPECT_TRUE(ErpCalls("rescheduleactivity").empty()) << ::testing::PrintToString(ErpCalls("*"));
    EXPECT_EQ(Told(IDS_ACTIVITY_CHANGED_ELSEWHERE), 1) << ::testing::PrintToString(m_script.MessageIds());
    EXPECT_EQ(ErpLineEngineer("XR2", 1), "E00002");
    EXPECT_EQ(Column("SELECT emno FROM tssoc206 WHERE orno = 'XR2' AND asln = 1"), "E00002");
    EXPECT_EQ(Column("SELECT to_char(pstm, 'HH24:MI') FROM tssoc210 WHERE orno = 'XR2' AND acln = 10"), "11:00");
    if (EngineerRows()) {
        EXPECT_EQ(BarOfEngineer("XR2", "E00001", 10), -1);
        EXPECT_GE(BarOfEngineer("XR2", "E00002", 10), 0);
    }
    EXPECT_EQ(Frame().m_bBusy, 0);

    DragTo3pm(ActivityBar("E00002"));
    EXPECT_EQ(ErpCalls("rescheduleactivity").size(), 1u) << ::testing::PrintToString(ErpCalls("*"));
    // Where the drag landed (the move grid may round it), no longer 11:00.
    EXPECT_NE(Column("SELECT to_char(pstm, 'HH24:MI') FROM tssoc210 WHERE orno = 'XR2' AND acln = 10"), "11:00");
    EXPECT_EQ(Column("SELECT emno FROM tssoc206 WHERE orno = 'XR2' AND asln = 1"), ErpLineEngineer("XR2", 1));
    EXPECT_EQ(Told(IDS_ACTIVITY_CHANGED_ELSEWHERE), 1);
    EXPECT_EQ(Frame().m_bBusy, 0);
}

INSTANTIATE_TEST_SUITE_P(LineBehindTheErp, ActivityLineBehindErpEndToEnd,
                         ::testing::Values(SActivityLineCase{"ByEngineer", kActivitiesByEngineer, false},
                                           SActivityLineCase{"ByObjects", kActivitiesByObjects, false},
                                           SActivityLineCase{"OracleByEngineer", kActivitiesByEngineer, true},
                                           SActivityLineCase{"OracleByObjects", kActivitiesByObjects, true}),
                         [](const ::testing::TestParamInfo<SActivityLineCase>& info) {
                             return std::string(info.param.name);
                         });
