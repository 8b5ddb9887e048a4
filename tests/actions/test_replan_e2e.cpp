// The database following the ERP after a moved bar, and after the other
// roads that write an order's row with its lines (the read-backs of the ERP's
// details screens, Global SRP, Unassign, a Release that released the whole
// order, the scheduling assistant's jobs), on the demo database with the ERP
// stand-in in model mode and the assistant's engine stand-in, while
// the server ends the board's session in the middle of the write: the
// order's row, its lines and their audit rows are stored together or not at
// all, and the ERP is asked once. And while a read of what the ERP then
// holds fails: it is asked once more, and a step the ERP still does not
// hand back whole is not written at all.
#include "support/assistant_e2e.h"

#include "commands/action_codes.h"
#include "data/write_messages.h"
#include "erp/erp_session.h"
#include "erp/order_answers.h"
#include "records/convert.h"
#include "records/order_from_erp.h"
#include "records/view_type.h"
#include "res/command_ids.h"
#include "res/menu_table.h"

#include <QAction>
#include <QMenu>
#include <QString>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

class ReplanEndToEnd : public testsupport::AssistantEndToEnd {
protected:
    using testsupport::AssistantEndToEnd::PlanInErp;

    // The server ends the session that writes a row of table (and, with a
    // condition on the trigger's NEW and TG_OP, only such a row), the first
    // `times` times (a sequence counts them outside the transaction the end
    // rolls back).
    void EndSessionOnWrite(const std::string& table, int times, const std::string& when = "true")
    {
        ASSERT_TRUE(Exec("CREATE SEQUENCE e2e_ends"));
        const std::string ends = "IF " + when + " THEN IF nextval('e2e_ends') <= " + std::to_string(times);
        ASSERT_TRUE(Exec("CREATE FUNCTION e2e_end() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN " + ends +
                         " THEN PERFORM pg_terminate_backend(pg_backend_pid()); PERFORM pg_sleep(5); END IF; "
                         "END IF; RETURN NEW; END $$"));
        ASSERT_TRUE(Exec("CREATE TRIGGER e2e_end BEFORE INSERT OR UPDATE ON " + table +
                         " FOR EACH ROW EXECUTE FUNCTION e2e_end()"));
    }
    int Ends() { return std::stoi(Scalar("SELECT last_value FROM e2e_ends")); }

    // The order's row, its activities and assignment lines, and their audit
    // rows, as one text to compare before and after.
    std::string Stored(const std::string& orno)
    {
        const std::string where = " WHERE orno = '" + orno + "'";
        const std::string order = "SELECT trim(emno) || ' ' || to_char(pstm, 'YYYY-MM-DD HH24:MI') FROM tssoc200";
        const std::string activities = "SELECT string_agg(acln || ' ' || asta || ' ' || "
                                       "coalesce(to_char(pstm, 'HH24:MI'), '-'), ', ' ORDER BY acln) FROM tssoc210";
        const std::string lines = "SELECT string_agg(asln || ' ' || acln || ' ' || trim(emno) || ' ' || "
                                  "coalesce(to_char(pstm, 'HH24:MI'), '-'), ', ' ORDER BY asln) FROM tssoc206";
        std::string text = Scalar(order + where) + " | " + Scalar(activities + where) + " | " + Scalar(lines + where);
        text += " | audit";
        for (const char* audit : {"tssoc200_audit", "tssoc210_audit", "tssoc206_audit"})
            text += " " + Scalar(std::string("SELECT count(*) FROM ") + audit + where);
        return text;
    }
    // What the database holds of the order's row and, with lines, of its
    // activities and assignment lines; and what the ERP holds of them, in
    // the same form.
    std::string DatabaseHolds(const std::string& orno, bool lines)
    {
        const std::string where = " WHERE orno = '" + orno + "'";
        std::string text = Scalar("SELECT trim(emno) || ' ' || osta FROM tssoc200" + where);
        if (!lines) return text;
        text +=
            " | " +
            Scalar("SELECT coalesce(string_agg(acln || ' ' || asta, ', ' ORDER BY acln), '') FROM tssoc210" + where);
        return text + " | " +
               Scalar("SELECT coalesce(string_agg(asln || ' ' || acln || ' ' || trim(emno), ', ' ORDER BY asln), '') "
                      "FROM tssoc206" +
                      where);
    }
    std::string ErpHolds(const std::string& orno, bool lines)
    {
        const COrderRecord order = ErpOrder(orno);
        const std::string row = Trim(order.emno) + " " + std::to_string(order.osta);
        if (!lines) return row;
        std::string output;
        std::string returnValue = OtherErpSession().GetAllActivitiesDetails(order, &output);
        const auto activities = erpanswer::Activities(orno, returnValue, output);
        returnValue = OtherErpSession().GetAllAssignmentsDetails(order, &output);
        const auto assigned = erpanswer::AssignmentLines(orno, returnValue, output);
        if (!activities || !assigned) return "the ERP did not answer";
        return row + " | " +
               Joined(
                   *activities, [](const CActivityRecord& a) { return std::pair(a.acln, 0); },
                   [](const CActivityRecord& a) { return std::to_string(a.acln) + " " + std::to_string(a.asta); }) +
               " | " +
               Joined(
                   *assigned, [](const CActivityRecord& l) { return std::pair(l.asln, l.acln); },
                   [](const CActivityRecord& l) {
                       return std::to_string(l.asln) + " " + std::to_string(l.acln) + " " + Trim(l.emno);
                   });
    }
    // The records' texts in the order of their keys, as string_agg joins them.
    template <class Key, class Text>
    static std::string Joined(std::vector<CActivityRecord> records, Key key, Text text)
    {
        std::sort(records.begin(), records.end(), [&](const auto& a, const auto& b) { return key(a) < key(b); });
        std::string joined;
        for (const CActivityRecord& r : records) joined += (joined.empty() ? "" : ", ") + text(r);
        return joined;
    }
    // The planner plans the order in the ERP's own screen for the engineer,
    // Wednesday 09:00.
    void PlanInErp(const std::string& orno, const std::string& engineer)
    {
        RescheduleInErp(orno, engineer, CDateTime(2024, 3, 6, 9, 0, 0), 3600);
    }

    // The wizard's proposal for the order (and activity line): the engineer
    // on Tuesday 13:00-14:00, planned into the ERP as the wizard does.
    void ProposeInErp(const std::string& orno, int acln, const std::string& engineer)
    {
        const CDateTime start(2024, 3, 5, 13, 0, 0), finish(2024, 3, 5, 14, 0, 0);
        if (acln > 0)
            PlanActivityInErp(orno, acln, engineer, start, finish);
        else
            PlanInErp(orno, "", engineer, start, finish);
        ASSERT_TRUE(m_engine.Control().Script(testsupport::WizardStep(
            0, orno + ";" + std::to_string(acln) + ";2024/03/05 13:00:00;2024/03/05 14:00:00;" + engineer + "\n")));
    }
    // Schedule New Order from the engineer's row in Orders by Engineer, the
    // wizard proposing the queued order; until the job has ended.
    void ScheduleNewOrderOnRow(const std::string& orno, const std::string& engineer)
    {
        Show(kOrdersByEngineer);
        const int row = Board().FindEngineerRow(engineer);
        ASSERT_GE(row, 0);
        ProposeInErp(orno, 0, engineer);
        QMenu menu;
        RightClickRowMenu(row, CDateTime(2024, 3, 5, 6, 0, 0), menu);
        QAction* item = FindMenuCommand(menu, ID_SCHEDULE_NEW_ORDER);
        ASSERT_TRUE(item && item->isEnabled());
        Arm();
        View().OnCommand(ID_SCHEDULE_NEW_ORDER);
        ASSERT_TRUE(WaitForJob());
    }
    // Schedule New Engineer from the queue row of the order (and activity
    // line), the wizard proposing the engineer; until the job has ended.
    void ScheduleNewEngineerOnQueueRow(int viewType, const std::string& orno, int acln, const std::string& engineer)
    {
        Show(viewType);
        const int row = QueueRow(orno, acln > 0 ? acln : -1);
        ASSERT_GE(row, 0);
        ProposeInErp(orno, acln, engineer);
        ClickQueueRow(row);
        QMenu menu;
        Queue().BuildContextMenu(menu);
        QAction* item = FindMenuCommand(menu, ID_SCHEDULE_NEW_ENGINEER);
        ASSERT_TRUE(item && item->isEnabled());
        Arm();
        Queue().OnCommand(ID_SCHEDULE_NEW_ENGINEER);
        ASSERT_TRUE(WaitForJob());
    }

    // A read of what the ERP holds after its yes fails (answers -1), `times`
    // times (0: every time), from just before the planner's gesture: the
    // roads' own set-up reads the ERP too. No read named: nothing fails.
    const char* m_failRead = nullptr;
    int m_failTimes = 0;
    bool m_passFirst = false;
    void Arm()
    {
        if (!m_failRead) return;
        if (m_passFirst) ScriptErp(m_failRead, {}, 1);
        ScriptErp(m_failRead, {{"return", "-1"}}, m_failTimes);
        ClearErpCalls();
    }

    // XR2 dragged from E00001 onto E00003 at 14:00, answered Yes.
    void MoveXr2()
    {
        Show(kOrdersByEngineer);
        const int bar = FindBar("XR2");
        ASSERT_GE(bar, 0);
        const int target = Board().FindEngineerRow("E00003");
        ASSERT_GE(target, 0);
        ASSERT_TRUE(Board().SetGridIntervalText(QStringLiteral("30 Min")));  // lands on the half hour
        ClearErpCalls();
        DragBar(bar, target, CDateTime(2024, 3, 5, 14, 0, 0));
        ASSERT_EQ(ErpCalls("rescheduleorder").size(), 1u);
    }
};

} // namespace

// The server ends the session at every write of the order's audit row: the
// ERP has the move, the database keeps none of it (not the order's lines
// either, which are written after the order's row), and the planner is told
// once.
TEST_F(ReplanEndToEnd, AMoveWhoseOrderRowCannotBeStoredLeavesItsLinesAsTheyWere)
{
    const std::string before = Stored("XR2");
    ASSERT_NE(before.find("E00001"), std::string::npos) << before;
    EndSessionOnWrite("tssoc200_audit", 1000);
    const SWriteMark mark = MarkWrites();

    MoveXr2();

    EXPECT_EQ(Ends(), 2) << "the group runs again once on a new session";
    EXPECT_EQ(Stored("XR2"), before);
    EXPECT_TRUE(NothingWrittenSince(mark));
    EXPECT_EQ(Told(IDS_ERP_CHANGE_NOT_IN_DATABASE), 1);
}

// The session ends once, at the last part of the step (an assignment line's
// audit row): the group runs again from the order's row on a new session
// and stores all of it, without asking the ERP again, and nothing is told.
TEST_F(ReplanEndToEnd, AMoveWhoseSessionEndsOnceIsStoredWholeWithoutAskingTheErpAgain)
{
    EndSessionOnWrite("tssoc206_audit", 1);

    MoveXr2();

    EXPECT_GE(Ends(), 2) << "the session ended once, and the lines' audit rows were then written";
    // Counted after the ERP's yes: the held step read the lines before its call.
    for (const char* refresh : {"Get.All.Activities.Details", "Get.All.Assignments.Details"})
        EXPECT_EQ(ErpCallsAfter("rescheduleorder", refresh).size(), 1u) << refresh;
    const std::string stored = Stored("XR2");
    EXPECT_EQ(stored.substr(0, stored.find(" | ")), "E00003 2024-03-05 14:00");
    EXPECT_EQ(Scalar("SELECT count(*) FROM tssoc206 WHERE orno = 'XR2' AND emno = 'E00003' AND "
                     "to_char(pstm, 'HH24:MI') = '14:00'"),
              "1")
        << stored;
    EXPECT_EQ(Scalar("SELECT count(*) FROM tssoc200_audit WHERE orno = 'XR2'"), "1");
    EXPECT_NE(Scalar("SELECT count(*) FROM tssoc210_audit WHERE orno = 'XR2'"), "0") << stored;
    EXPECT_NE(Scalar("SELECT count(*) FROM tssoc206_audit WHERE orno = 'XR2'"), "0") << stored;
    EXPECT_EQ(Told(IDS_ERP_CHANGE_NOT_IN_DATABASE), 0);
}

// ---- the other roads that write an order's row with its lines ----------------------------------

namespace {

class ReplanGestures;

struct SRoad {
    const char* name;
    const char* orno;
    // The table (mostly an audit table) of the part these roads wrote last
    // when each part was a write group of its own: ended there, the parts
    // before it were kept.
    const char* endAt;
    // Whether the road writes the order's activities and assignment lines
    // as the ERP holds them (else the order's row and the road's own line).
    bool lines;
    void (*run)(ReplanGestures&);
    // Which rows of that table the part writes, where the parts before it
    // write rows of the same table (a condition on the trigger's NEW and
    // TG_OP).
    const char* endWhen = "true";
    // The reads of what the ERP then holds (EOrderParts) whose failure the
    // rows of ReplanReads try, each in a row of its own.
    unsigned reads = 0;
    // The reads the road's held step makes of what the ERP holds before its
    // call (EOrderParts): they answer, so that the fault falls after the
    // ERP's yes.
    unsigned heldReads = 0;
};

// The fixture's gestures, for the roads' tables.
class ReplanGestures : public ReplanEndToEnd {
public:
    using ReplanEndToEnd::Arm;
    using ReplanEndToEnd::BarOfEngineer;
    using ReplanEndToEnd::DoubleClick;
    using ReplanEndToEnd::FindBar;
    using ReplanEndToEnd::Frame;
    using ReplanEndToEnd::PlanInErp;
    using ReplanEndToEnd::ScheduleNewEngineerOnQueueRow;
    using ReplanEndToEnd::ScheduleNewOrderOnRow;
    using ReplanEndToEnd::ScriptErp;
    using ReplanEndToEnd::SelectBar;
    using ReplanEndToEnd::Show;
    using ReplanEndToEnd::SpeakOracle;
};

class ReplanRoads : public ReplanGestures, public ::testing::WithParamInterface<SRoad> {};

const SRoad kRoads[] = {
    {"DoubleClickOnAnOrderBar", "XR2", "tssoc206_audit", true,
     [](ReplanGestures& t) {
         t.PlanInErp("XR2", "E00002");
         t.Show(kOrdersByEngineer);
         t.Arm();
         t.DoubleClick(t.FindBar("XR2"));
     },
     "true", kErpActivities},
    {"OrderDetailsOfAnOrderBar", "XR2", "tssoc206_audit", true,
     [](ReplanGestures& t) {
         t.PlanInErp("XR2", "E00002");
         t.Show(kOrdersByEngineer);
         t.SelectBar(t.FindBar("XR2"));
         t.Arm();
         t.Frame().DoAction(kActionOrderDetails);
     },
     "true", kErpAssignmentLines},
    {"GlobalSrpOfAnOrderBar", "XR2", "tssoc206_audit", true,
     [](ReplanGestures& t) {
         t.PlanInErp("XR2", "E00002");
         t.Show(kOrdersByEngineer);
         t.SelectBar(t.FindBar("XR2"));
         t.Arm();
         t.Frame().OnStartGlobalSrp();
     },
     "true", kErpEngineerLines},
    // The same read-backs with the board loaded in the Oracle dialect, which
    // reads the order with its address and configuration joined.
    {"OracleDoubleClickOnAnOrderBar", "XR2", "tssoc206_audit", true,
     [](ReplanGestures& t) {
         t.SpeakOracle();
         t.PlanInErp("XR2", "E00002");
         t.Show(kOrdersByEngineer);
         t.Arm();
         t.DoubleClick(t.FindBar("XR2"));
     },
     "true", kErpActivities},
    {"OracleOrderDetailsOfAnOrderBar", "XR2", "tssoc206_audit", true,
     [](ReplanGestures& t) {
         t.SpeakOracle();
         t.PlanInErp("XR2", "E00002");
         t.Show(kOrdersByEngineer);
         t.SelectBar(t.FindBar("XR2"));
         t.Arm();
         t.Frame().DoAction(kActionOrderDetails);
     },
     "true", kErpAssignmentLines},
    {"OracleGlobalSrpOfAnOrderBar", "XR2", "tssoc206_audit", true,
     [](ReplanGestures& t) {
         t.SpeakOracle();
         t.PlanInErp("XR2", "E00002");
         t.Show(kOrdersByEngineer);
         t.SelectBar(t.FindBar("XR2"));
         t.Arm();
         t.Frame().OnStartGlobalSrp();
     },
     "true", kErpEngineerLines},
    {"DoubleClickOnAnActivityBar", "XR2", "tssoc200_audit", false,
     [](ReplanGestures& t) {
         t.PlanInErp("XR2", "E00002");
         t.Show(kActivitiesByEngineer);
         t.Arm();
         t.DoubleClick(t.BarOfEngineer("XR2", "E00001", 10));
     },
     "true", kErpOrderRow},
    {"UnassignOfAPlannedOrder", "XR2", "tssoc210_audit", true,
     [](ReplanGestures& t) {
         t.Show(kOrdersByEngineer);
         t.SelectBar(t.FindBar("XR2"));
         t.Arm();
         t.Frame().DoAction(kActionUnassign);
     },
     "true", kErpOrderRow | kErpActivities | kErpAssignmentLines, kErpOrderRow | kErpAssignmentLines},
    {"UnassignOfAnActivity", "XR2", "tssoc200_audit", true,
     [](ReplanGestures& t) {
         t.Show(kActivitiesByEngineer);
         t.SelectBar(t.BarOfEngineer("XR2", "E00001", 10));
         t.Arm();
         t.Frame().DoAction(kActionUnassign);
     },
     "true", kErpOrderRow | kErpEngineerLines, kErpOrderRow},
    {"ReleaseOfAnActivityThatReleasesItsOrder", "XT2", "tssoc210_audit", true,
     [](ReplanGestures& t) {
         t.Show(kActivitiesByEngineer);
         t.SelectBar(t.BarOfEngineer("XT2", "E00001"));
         t.ScriptErp("releaseactivity", {{"return", "10"}});
         t.Arm();
         t.Frame().DoAction(kActionRelease);
     },
     "true", kErpAssignmentLines, kErpOrderRow | kErpActivities | kErpAssignmentLines},
    // XT1's line 10 is planned for E00001 (line 1) and E00002 (line 2); the
    // ERP answers that the order's other activities went too, and line 2
    // goes after line 1.
    {.name = "UnassignOfAnActivityWhoseOrderWentWithIt",
     .orno = "XT1",
     .endAt = "tssoc206_audit",
     .lines = false,
     .run =
         [](ReplanGestures& t) {
             t.Show(kActivitiesByEngineer);
             t.SelectBar(t.BarOfEngineer("XT1", "E00001", 10));
             t.ScriptErp("Remove.engineerforactivity", {{"return", "10"}});
             t.Arm();
             t.Frame().DoAction(kActionUnassign);
         },
     .endWhen = "NEW.action = 'D' AND NEW.asln = 2",
     .reads = kErpOrderRow | kErpEngineerLines,
     .heldReads = kErpOrderRow},
    // SO0000011 is a free order in the queue, without assignment lines.
    {.name = "ScheduleNewOrderOnAnEngineerRow",
     .orno = "SO0000011",
     .endAt = "tssoc206_audit",
     .lines = true,
     .run = [](ReplanGestures& t) { t.ScheduleNewOrderOnRow("SO0000011", "E00002"); },
     .reads = kErpOrderRow | kErpOrderLines},
    {.name = "ScheduleNewEngineerOnAQueuedOrder",
     .orno = "SO0000011",
     .endAt = "tssoc206_audit",
     .lines = true,
     .run = [](ReplanGestures& t) { t.ScheduleNewEngineerOnQueueRow(kOrdersByEngineer, "SO0000011", 0, "E00002"); },
     .reads = kErpOrderRow | kErpOrderLines},
    {.name = "OracleScheduleNewEngineerOnAQueuedOrder",
     .orno = "SO0000011",
     .endAt = "tssoc206_audit",
     .lines = true,
     .run =
         [](ReplanGestures& t) {
             t.SpeakOracle();
             t.ScheduleNewEngineerOnQueueRow(kOrdersByEngineer, "SO0000011", 0, "E00002");
         },
     .reads = kErpOrderRow | kErpOrderLines},
    // The other order roads and the activity bar's read-back from a board
    // loaded in the Oracle dialect. Which reads of the ERP's answers a road
    // retries does not hang on the dialect: the other dialect's rows try them.
    {"OracleDoubleClickOnAnActivityBar", "XR2", "tssoc200_audit", false,
     [](ReplanGestures& t) {
         t.SpeakOracle();
         t.PlanInErp("XR2", "E00002");
         t.Show(kActivitiesByEngineer);
         t.Arm();
         t.DoubleClick(t.BarOfEngineer("XR2", "E00001", 10));
     }},
    {"OracleUnassignOfAPlannedOrder", "XR2", "tssoc210_audit", true,
     [](ReplanGestures& t) {
         t.SpeakOracle();
         t.Show(kOrdersByEngineer);
         t.SelectBar(t.FindBar("XR2"));
         t.Arm();
         t.Frame().DoAction(kActionUnassign);
     }},
    {.name = "OracleScheduleNewOrderOnAnEngineerRow",
     .orno = "SO0000011",
     .endAt = "tssoc206_audit",
     .lines = true,
     .run =
         [](ReplanGestures& t) {
             t.SpeakOracle();
             t.ScheduleNewOrderOnRow("SO0000011", "E00002");
         }},
    // The assignment lines insert the new line, the engineer lines then
    // rewrite it.
    {.name = "ScheduleNewEngineerOnAQueuedActivity",
     .orno = "SO0000011",
     .endAt = "tssoc206",
     .lines = true,
     .run =
         [](ReplanGestures& t) { t.ScheduleNewEngineerOnQueueRow(kActivitiesByEngineer, "SO0000011", 10, "E00002"); },
     .endWhen = "TG_OP = 'UPDATE'",
     .reads = kErpOrderRow | kErpOrderLines},
};

} // namespace

// The server ends the session at every write of the part the road writes
// last: the ERP has the change, the database keeps none of the step (not the
// order's row or the parts written before), and the planner is told once.
TEST_P(ReplanRoads, AStepWhoseLastPartCannotBeStoredLeavesTheOrderAsItWas)
{
    const SRoad& road = GetParam();
    const std::string before = Stored(road.orno);
    EndSessionOnWrite(road.endAt, 1000, road.endWhen);
    const SWriteMark mark = MarkWrites();

    road.run(*this);

    EXPECT_EQ(Stored(road.orno), before);
    EXPECT_TRUE(NothingWrittenSince(mark));
    EXPECT_EQ(Told(IDS_ERP_CHANGE_NOT_IN_DATABASE), 1);
}

// The session ends once there: the group runs again on a new session and
// stores the whole step, as the ERP holds it, and nothing is told.
TEST_P(ReplanRoads, AStepWhoseSessionEndsOnceIsStoredWhole)
{
    const SRoad& road = GetParam();
    const std::string before = Stored(road.orno);
    EndSessionOnWrite(road.endAt, 1, road.endWhen);

    road.run(*this);

    EXPECT_GE(Ends(), 2) << "the session ended once, and the part was then written";
    EXPECT_NE(Stored(road.orno), before);
    EXPECT_EQ(DatabaseHolds(road.orno, road.lines), ErpHolds(road.orno, road.lines));
    EXPECT_EQ(Told(IDS_ERP_CHANGE_NOT_IN_DATABASE), 0);
}

INSTANTIATE_TEST_SUITE_P(Roads, ReplanRoads, ::testing::ValuesIn(kRoads),
                         [](const ::testing::TestParamInfo<SRoad>& info) { return std::string(info.param.name); });

// ---- a read of what the ERP then holds fails ----------------------------------------------------

namespace {

struct SReadFault {
    const SRoad* road;
    unsigned read;  // one of EOrderParts
};

const char* ReadCall(unsigned read)
{
    switch (read) {
    case kErpOrderRow: return "Get.Full.Order.Details";
    case kErpActivities: return "Get.All.Activities.Details";
    case kErpAssignmentLines: return "Get.All.Assignments.Details";
    default: return "get.all.engineer.details";
    }
}

std::vector<SReadFault> ReadFaults()
{
    std::vector<SReadFault> faults;
    for (const SRoad& road : kRoads)
        for (unsigned read : {kErpOrderRow, kErpActivities, kErpAssignmentLines, kErpEngineerLines})
            if (road.reads & read) faults.push_back({&road, read});
    return faults;
}

class ReplanReads : public ReplanGestures, public ::testing::WithParamInterface<SReadFault> {
protected:
    void Run(int times)
    {
        m_failRead = ReadCall(GetParam().read);
        m_failTimes = times;
        m_passFirst = (GetParam().road->heldReads & GetParam().read) != 0;
        GetParam().road->run(*this);
    }
};

} // namespace

// The ERP accepted, and one of its answers on what it then holds never
// comes: half of the step (the order free while its lines are planned, or
// the other way round) would be worse than none, so nothing of it is
// written, and the planner is told that the ERP's result could not be read
// (not that the database failed, which it did not).
TEST_P(ReplanReads, AReadTheErpNeverAnswersWritesNothingOfTheStep)
{
    const SRoad& road = *GetParam().road;
    const std::string before = Stored(road.orno);
    const SWriteMark mark = MarkWrites();

    Run(0);

    EXPECT_GE(ErpCalls(m_failRead).size(), 2u) << "asked once more";
    EXPECT_EQ(Stored(road.orno), before);
    EXPECT_TRUE(NothingWrittenSince(mark));
    EXPECT_EQ(Told(IDS_ERP_RESULT_NOT_READ), 1);
    EXPECT_EQ(Told(IDS_ERP_CHANGE_NOT_IN_DATABASE), 0);
}

// The read fails once: it is asked again, and the step is stored whole as
// the ERP holds it, with nothing to tell.
TEST_P(ReplanReads, AReadTheErpAnswersAtTheSecondAskIsStoredWhole)
{
    const SRoad& road = *GetParam().road;
    const std::string before = Stored(road.orno);

    Run(1);

    EXPECT_GE(ErpCalls(m_failRead).size(), 2u) << "asked once more";
    ClearErpScript();
    EXPECT_NE(Stored(road.orno), before);
    EXPECT_EQ(DatabaseHolds(road.orno, road.lines), ErpHolds(road.orno, road.lines));
    EXPECT_EQ(Told(IDS_ERP_RESULT_NOT_READ), 0);
    EXPECT_EQ(Told(IDS_ERP_CHANGE_NOT_IN_DATABASE), 0);
}

INSTANTIATE_TEST_SUITE_P(Reads, ReplanReads, ::testing::ValuesIn(ReadFaults()),
                         [](const ::testing::TestParamInfo<SReadFault>& info) {
                             std::string read = ReadCall(info.param.read);
                             std::erase(read, '.');
                             return std::string(info.param.road->name) + "_" + read;
                         });
