// Schedule New Engineer on a queue row, in the real main window on the demo
// database, with the scheduling-assistant engine stand-in, the real wizard
// program and the ERP stand-in in model mode. The test plans the
// assistant's proposal into the ERP model as the wizard would.
#include "commands/board_strings.h"
#include "data/write_messages.h"
#include "records/board_date.h"
#include "queue/queue_list_ctrl.h"
#include "res/command_ids.h"
#include "support/assistant_e2e.h"

#include <QAction>
#include <QMenu>

namespace {

using testsupport::WizardStep;

QAction* FindItem(QMenu& menu, int id)
{
    for (QAction* action : menu.actions())
        if (!action->menu() && action->data().toInt() == id) return action;
    return nullptr;
}

class QueueJobs : public testsupport::AssistantEndToEnd {
protected:
    // A click on the row, then Schedule New Engineer from its context menu.
    void ScheduleNewEngineer(int row)
    {
        ASSERT_GE(row, 0);
        ClickQueueRow(row);
        QMenu menu;
        Queue().BuildContextMenu(menu);
        QAction* item = FindItem(menu, ID_SCHEDULE_NEW_ENGINEER);
        ASSERT_TRUE(item && item->isEnabled());
        Queue().OnCommand(ID_SCHEDULE_NEW_ENGINEER);
    }
    // The proposal line the wizard leaves for the order (and line).
    static std::string Proposal(const std::string& orno, int acln, const std::string& engineer)
    {
        return orno + ";" + std::to_string(acln) + ";2024/03/05 13:00:00;2024/03/05 14:00:00;" + engineer + "\n";
    }
    // The first queued order, or activity line 10, that is not the first row:
    // rows above it can go while the assistant runs.
    std::string QueuedOrder(int acln = -1)
    {
        for (int row = 1; row < Queue().GetItemCount(); ++row)
            if (acln < 0 || std::atoi(Queue().GetItemText(row, 3).c_str()) == acln)
                return TrimRight(Queue().GetItemText(row, 2));
        return {};
    }
    std::string Sql(const std::string& text, const std::string& orno) { return TrimRight(Scalar(text + "'" + orno + "'")); }

    const CDateTime m_start{2024, 3, 5, 13, 0, 0}, m_finish{2024, 3, 5, 14, 0, 0};
};

// Orders by Engineer: the order leaves the queue for a bar in the proposed
// engineer's row, the rows above it renumbered while the assistant ran.
TEST_F(QueueJobs, AnOrderMovesFromItsQueueRowToTheEngineersRow)
{
    Show(kOrdersByEngineer);
    const std::string orno = QueuedOrder();
    ASSERT_FALSE(orno.empty());
    const int engineerRow = Board().FindEngineerRow("E00002");
    ASSERT_GE(engineerRow, 0);
    PlanInErp(orno, "", "E00002", m_start, m_finish);
    ASSERT_TRUE(m_engine.Control().Script(WizardStep(0, Proposal(orno, 0, "E00002"), 1500)));
    const size_t audits = AuditRows("tssoc200_audit").size();

    ScheduleNewEngineer(QueueRow(orno));
    ASSERT_TRUE(Frame().JobRuns());
    const std::string first = Queue().GetItemText(0, 2);
    Queue().DeleteItem(0);
    const int rows = Queue().GetItemCount();
    ASSERT_TRUE(WaitForJob());

    EXPECT_EQ(WizardType(), "/SCHTYPE:FBEH");
    EXPECT_EQ(EngineSetting("OrderSubject"), orno + ";");
    EXPECT_EQ(EngineSetting("StartDate").substr(0, 16), FormatDateTime(m_now).substr(0, 16));
    // Only the subject's row went, found by its keys.
    EXPECT_EQ(QueueRow(orno), -1);
    EXPECT_EQ(Queue().GetItemCount(), rows - 1);
    EXPECT_EQ(QueueRow(first), -1);
    for (const COrderRecord& o : Doc().m_queueOrders) EXPECT_NE(TrimRight(o.orno), orno);
    const int bar = FindBar(orno);
    ASSERT_GE(bar, 0);
    EXPECT_EQ(Board().GetBarRow(bar), engineerRow);
    EXPECT_EQ(Board().GetBarStart(bar).toStdString(), FormatBoardDate(m_start));
    // The bar reads back the order as the database holds it, joined fields included.
    COrderRecord shown;
    Board().GetOrderBar(bar, &shown);
    EXPECT_EQ(TrimRight(shown.emno), "E00002");
    EXPECT_EQ(shown.pstm, m_start);
    EXPECT_FALSE(shown.cfgDescription.empty());
    EXPECT_EQ(Sql("SELECT emno FROM tssoc200 WHERE orno = ", orno), "E00002");
    EXPECT_EQ(Sql("SELECT to_char(pstm, 'HH24:MI') FROM tssoc200 WHERE orno = ", orno), "13:00");
    EXPECT_GT(AuditRows("tssoc200_audit").size(), audits);
    EXPECT_EQ(Count(IDS_ENGINEER_NOT_SELECTED), 0);
}

// The dialect the board's data access speaks from its load on.
class QueueActivityJobs : public QueueJobs, public ::testing::WithParamInterface<bool> {};

// Activities by Engineer: the activity line leaves the queue for a bar of
// the engineer's own assignment line, in either dialect; its row keeps its
// own columns.
TEST_P(QueueActivityJobs, AnActivityMovesFromItsQueueRowToTheEngineersRow)
{
    if (GetParam()) SpeakOracle();
    Show(kActivitiesByEngineer);
    const std::string orno = QueuedOrder(10);
    ASSERT_FALSE(orno.empty());
    const std::string ownColumns =
        "SELECT dsca || '|' || crac || '|' || acdu FROM tssoc210 WHERE acln = 10 AND orno = ";
    const std::string columnsBefore = Sql(ownColumns, orno);
    const int engineerRow = Board().FindEngineerRow("E00002");
    ASSERT_GE(engineerRow, 0);
    PlanActivityInErp(orno, 10, "E00002", m_start, m_finish);
    ASSERT_TRUE(m_engine.Control().Script(WizardStep(0, Proposal(orno, 10, "E00002"))));

    ScheduleNewEngineer(QueueRow(orno, 10));
    ASSERT_TRUE(WaitForJob());

    EXPECT_EQ(WizardType(), "/SCHTYPE:FBEA");
    EXPECT_EQ(EngineSetting("OrderSubject"), orno + "-10;");
    EXPECT_EQ(QueueRow(orno, 10), -1);
    for (const CActivityRecord& a : Doc().m_queueActivities) EXPECT_FALSE(TrimRight(a.orno) == orno && a.acln == 10);
    const int bar = FindBar(orno, 10);
    ASSERT_GE(bar, 0);
    EXPECT_EQ(Board().GetBarRow(bar), engineerRow);
    // PostgreSQL's to_date keeps only the day of the Oracle form's times.
    const std::size_t kept = GetParam() ? 10 : 16;
    EXPECT_EQ(Board().GetBarStart(bar).toStdString().substr(0, kept), FormatBoardDate(m_start).substr(0, kept));
    CActivityRecord shown;
    Board().GetActivityBar(bar, &shown);
    EXPECT_EQ(std::to_string(shown.asln),
              Sql("SELECT asln FROM tssoc206 WHERE acln = 10 AND emno = 'E00002' AND orno = ", orno));
    EXPECT_FALSE(shown.dsca.empty());
    EXPECT_EQ(Sql("SELECT to_char(pstm, 'YYYY-MM-DD HH24:MI') FROM tssoc210 WHERE acln = 10 AND orno = ", orno)
                  .substr(0, kept),
              std::string("2024-03-05 13:00").substr(0, kept));
    EXPECT_EQ(Sql(ownColumns, orno), columnsBefore);
}

INSTANTIATE_TEST_SUITE_P(Dialects, QueueActivityJobs, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Oracle" : "SqlServer");
                         });

// What the assistant or the refresh does not bear out leaves the row in the
// queue: a refusal changes nothing; an order the ERP did not give the
// proposed engineer stays as it was; an activity without a valid planned
// start is written again where it stood, and selected.
TEST_F(QueueJobs, WhatIsNotBorneOutStaysInTheQueue)
{
    Show(kOrdersByEngineer);
    std::string orno = QueuedOrder();
    int row = QueueRow(orno);
    const SWriteMark writes = MarkWrites();
    ASSERT_TRUE(m_engine.Control().Script(WizardStep(1, "")));
    ScheduleNewEngineer(row);
    ASSERT_TRUE(WaitForJob());
    EXPECT_TRUE(NothingWrittenSince(writes));
    EXPECT_EQ(QueueRow(orno), row);

    // The ERP still holds the order unassigned.
    ASSERT_TRUE(m_engine.Control().Script(WizardStep(0, Proposal(orno, 0, "E00002"))));
    ScheduleNewEngineer(row);
    ASSERT_TRUE(WaitForJob());
    EXPECT_EQ(QueueRow(orno), row);
    EXPECT_EQ(FindBar(orno), -1);

    Show(kActivitiesByEngineer);
    orno = QueuedOrder(10);
    row = QueueRow(orno, 10);
    // An assignment line, but the activity itself has no planned start: made
    // while the assistant works, as the job's own result. Made before the
    // planner's step, it would be another planner's change, which the step
    // refuses.
    ASSERT_TRUE(m_engine.Control().Script(WizardStep(0, Proposal(orno, 10, "E00002"), 1500)));
    ScheduleNewEngineer(row);
    ASSERT_TRUE(Frame().JobRuns());
    ASSERT_TRUE(Exec("INSERT INTO tssoc206 (orno, asln, acln, emno) VALUES ('" + orno + "', 9, 10, 'E00002')"));
    Queue().List()->clearSelection();
    ASSERT_TRUE(WaitForJob());
    EXPECT_EQ(QueueRow(orno, 10), row);
    EXPECT_EQ(Queue().GetFirstSelectedRow(), row);
    EXPECT_EQ(FindBar(orno, 10), -1);
    EXPECT_EQ(Count(IDS_ENGINEER_NOT_SELECTED), 0);
}

// An engineer the board does not show: told once, the order has left the
// queue and the database holds the assignment. A row gone while the
// assistant ran: nothing is drawn for it, the database still follows the ERP.
TEST_F(QueueJobs, AnEngineerOffTheBoardIsToldOnceAndAGoneRowIsSkipped)
{
    Show(kOrdersByEngineer);
    ASSERT_TRUE(Exec("INSERT INTO tsmdm140 (emno, dsca) VALUES ('E09999', 'Far away')"));
    std::string orno = QueuedOrder();
    PlanInErp(orno, "", "E09999", m_start, m_finish);
    ASSERT_TRUE(m_engine.Control().Script(WizardStep(0, Proposal(orno, 0, "E09999"))));
    int bars = Board().GetBarCount();
    ScheduleNewEngineer(QueueRow(orno));
    ASSERT_TRUE(WaitForJob());
    EXPECT_EQ(Count(IDS_ENGINEER_NOT_SELECTED), 1);
    EXPECT_EQ(QueueRow(orno), -1);
    EXPECT_EQ(Board().GetBarCount(), bars);
    EXPECT_EQ(Sql("SELECT emno FROM tssoc200 WHERE orno = ", orno), "E09999");

    orno = QueuedOrder();
    PlanInErp(orno, "", "E00002", m_start, m_finish);
    ASSERT_TRUE(m_engine.Control().Script(WizardStep(0, Proposal(orno, 0, "E00002"), 1500)));
    ScheduleNewEngineer(QueueRow(orno));
    Queue().DeleteItem(QueueRow(orno));
    const int rows = Queue().GetItemCount();
    bars = Board().GetBarCount();
    ASSERT_TRUE(WaitForJob());
    EXPECT_EQ(Queue().GetItemCount(), rows);
    EXPECT_EQ(Board().GetBarCount(), bars);
    EXPECT_EQ(Sql("SELECT emno FROM tssoc200 WHERE orno = ", orno), "E00002");
    EXPECT_EQ(Count(IDS_ENGINEER_NOT_SELECTED), 1);
}

// A read the ERP could not answer after the wizard planned the order: the
// planner is told once, and the job ends there; the row stays in the queue
// and no bar is drawn from what the database does not fully hold. Each job
// is a step of its own: the next job that fails alike is told again, though
// no write has succeeded in between.
TEST_F(QueueJobs, AJobWhoseRefreshTheErpCouldNotAnswerStopsAndTellsOnce)
{
    Show(kOrdersByEngineer);
    ASSERT_GT(Queue().GetItemCount(), 2);
    const std::vector<std::string> orders{TrimRight(Queue().GetItemText(1, 2)), TrimRight(Queue().GetItemText(2, 2))};
    const int bars = Board().GetBarCount();
    for (int job = 1; job <= 2; ++job) {
        const std::string& orno = orders[job - 1];
        SCOPED_TRACE(orno);
        PlanInErp(orno, "", "E00002", m_start, m_finish);
        ASSERT_TRUE(m_engine.Control().Script(WizardStep(0, Proposal(orno, 0, "E00002"))));
        ScriptErp("get.all.engineer.details", {{"return", "-1"}}, 0);
        const int row = QueueRow(orno);

        ScheduleNewEngineer(row);
        ASSERT_TRUE(WaitForJob());
        ClearErpScript();

        EXPECT_EQ(Count(IDS_ERP_RESULT_NOT_READ), job);
        EXPECT_EQ(Count(IDS_ERP_CHANGE_NOT_IN_DATABASE), 0);
        EXPECT_EQ(QueueRow(orno), row);
        EXPECT_EQ(Board().GetBarCount(), bars);
        EXPECT_EQ(FindBar(orno), -1);
        EXPECT_EQ(Count(IDS_ENGINEER_NOT_SELECTED), 0);
    }
}

} // namespace
