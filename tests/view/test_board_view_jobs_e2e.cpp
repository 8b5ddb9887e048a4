// Schedule New Engineer and Schedule New Order from the board, in the real
// main window on the demo database, with the scheduling-assistant engine
// stand-in and the real wizard program, and the ERP stand-in in model mode.
// The test plans the assistant's proposal into the ERP model as the wizard
// would, then checks the board, the lists, the database and its audit rows.
#include "app/qro_thread.h"
#include "data/write_messages.h"
#include "records/board_date.h"
#include "records/status.h"
#include "records/string_table.h"
#include "res/command_ids.h"
#include "res/menu_table.h"
#include "support/assistant_e2e.h"

#include <QAction>
#include <QMenu>

#include <algorithm>

namespace {

using testsupport::WizardStep;

class BoardJobs : public testsupport::AssistantEndToEnd {
protected:
    // Schedule New Engineer on the bar through its context menu.
    void ScheduleNewEngineer(int bar)
    {
        QMenu menu;
        RightClickMenu(bar, menu);
        QAction* item = FindMenuCommandIn(menu, ID_SCHEDULE_NEW_ENGINEER);
        ASSERT_TRUE(item && item->isEnabled());
        View().OnCommand(ID_SCHEDULE_NEW_ENGINEER);
    }
    static QAction* FindMenuCommandIn(QMenu& menu, int id) { return FindMenuCommand(menu, id); }

    const CDateTime m_tuesday{2024, 3, 5, 6, 0, 0};
};

TEST_F(BoardJobs, EachJobAsksTheAssistantForItsSubjectFromThePlannersStartTime)
{
    struct Case {
        int viewType;
        bool onBar;  // Schedule New Engineer on XR2's bar, else Schedule New Order on E00001's row
        const char* type;
        const char* orderSubject;
        const char* engineerSubject;
    };
    const Case cases[] = {
        {kOrdersByEngineer, true, "/SCHTYPE:FBEH", "XR2;", "(none)"},
        {kActivitiesByEngineer, true, "/SCHTYPE:FBEA", "XR2-10;", "(none)"},
        {kOrdersByEngineer, false, "/SCHTYPE:FBOH", "(none)", "E00001;"},
        {kActivitiesByEngineer, false, "/SCHTYPE:FBOA", "(none)", "E00001;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type));
        Show(c.viewType);
        m_engine.Control().ClearCalls();
        // The wizard gives nothing: the job ends without touching data or screen.
        ASSERT_TRUE(m_engine.Control().Script(WizardStep(1, "")));
        const SWriteMark writes = MarkWrites();
        const int bars = Board().GetBarCount();
        const int row = Board().FindEngineerRow("E00001");
        const CDateTime clicked = RightClickRow(row, m_tuesday);
        if (c.onBar) {
            ScheduleNewEngineer(FindBar("XR2", c.viewType == kOrdersByEngineer ? -1 : 10));
        } else {
            QMenu menu;
            View().BuildContextMenu(menu, View().m_ptMouseDown);
            QAction* item = FindMenuCommandIn(menu, ID_SCHEDULE_NEW_ORDER);
            ASSERT_TRUE(item && item->isEnabled());
            View().OnCommand(ID_SCHEDULE_NEW_ORDER);
        }
        ASSERT_TRUE(WaitForJob());
        EXPECT_EQ(WizardType(), c.type);
        EXPECT_EQ(EngineSetting("OrderSubject"), c.orderSubject);
        EXPECT_EQ(EngineSetting("EngineerSubject"), c.engineerSubject);
        // A bar's click makes "now" the start; an empty place's click the
        // time under it, a pixel right of the hour the chart starts at.
        EXPECT_EQ(EngineSetting("StartDate").substr(0, 13), FormatDateTime(c.onBar ? m_now : clicked).substr(0, 13));
        EXPECT_TRUE(NothingWrittenSince(writes));
        EXPECT_EQ(Board().GetBarCount(), bars);
    }
}

TEST_F(BoardJobs, TheSameEngineerRedrawsTheBarInPlace)
{
    Show(kOrdersByEngineer);
    const CDateTime start(2024, 3, 5, 15, 0, 0), finish(2024, 3, 5, 17, 0, 0);
    PlanInErp("XR2", "E00001", "E00001", start, finish);
    ASSERT_TRUE(m_engine.Control().Script(WizardStep(0, "XR2;0;2024/03/05 15:00:00;2024/03/05 17:00:00;E00001\n")));
    const int bar = FindBar("XR2"), row = Board().GetBarRow(bar), bars = Board().GetBarCount();
    ScheduleNewEngineer(bar);
    ASSERT_TRUE(WaitForJob());
    const int after = FindBar("XR2");
    ASSERT_GE(after, 0);
    EXPECT_EQ(Board().GetBarCount(), bars);
    EXPECT_EQ(Board().GetBarRow(after), row);
    EXPECT_EQ(Board().GetBarStart(after).toStdString(), FormatBoardDate(start));
    COrderRecord listed;
    Board().GetOrderBar(after, &listed);
    EXPECT_EQ(listed.pstm, start);
    EXPECT_EQ(Scalar("SELECT to_char(pstm, 'HH24:MI') FROM tssoc200 WHERE orno = 'XR2'"), "15:00");
    EXPECT_EQ(Count(59580), 0);
}

// An order the assistant gave another engineer goes to that engineer's row
// with every bar of it, a bar left in a third engineer's row too, and the
// selection goes with it.
TEST_F(BoardJobs, AnOrderOnAnotherEngineerIsShownOnceThereAndStaysSelected)
{
    Show(kOrdersByEngineer);
    const CDateTime start(2024, 3, 5, 15, 0, 0), finish(2024, 3, 5, 17, 0, 0);
    PlanInErp("XR2", "E00001", "E00002", start, finish);
    ASSERT_TRUE(m_engine.Control().Script(WizardStep(0, "XR2;0;2024/03/05 15:00:00;2024/03/05 17:00:00;E00002\n")));
    const int bar = FindBar("XR2");
    COrderRecord shown;
    Board().GetOrderBar(bar, &shown);
    Board().AddOrderBarToRow(Board().FindEngineerRow("E00003"), shown);
    View().OnBarClick(bar);
    ScheduleNewEngineer(bar);
    ASSERT_TRUE(WaitForJob());
    EXPECT_EQ(Bars("XR2").size(), 1u);
    const int moved = BarOfEngineer("XR2", "E00002");
    ASSERT_GE(moved, 0);
    EXPECT_EQ(Board().GetBarStart(moved).toStdString(), FormatBoardDate(start));
    EXPECT_EQ(View().m_nSelectedBar, moved);
}

// An activity the assistant gave another engineer: its bar in that
// engineer's row shows the assignment line, as a reload shows it.
TEST_F(BoardJobs, AnActivityOnAnotherEngineerShowsItsLineAsAReloadDoes)
{
    Show(kActivitiesByEngineer);
    const CDateTime start(2024, 3, 5, 15, 0, 0), finish(2024, 3, 5, 16, 0, 0);
    PlanActivityInErp("XR2", 10, "E00002", start, finish);
    ASSERT_TRUE(m_engine.Control().Script(WizardStep(0, "XR2;10;2024/03/05 15:00:00;2024/03/05 16:00:00;E00002\n")));
    ScheduleNewEngineer(BarOfEngineer("XR2", "E00001", 10));
    ASSERT_TRUE(WaitForJob());
    const auto shown = [&] {
        const int bar = BarOfEngineer("XR2", "E00002", 10);
        if (bar < 0) return std::string("no bar");
        return Board().GetBarStart(bar).toStdString() + "-" + Board().GetBarFinish(bar).toStdString();
    };
    const std::string placed = shown();
    Show(kActivitiesByEngineer);
    EXPECT_EQ(placed, shown());
    EXPECT_EQ(placed, FormatBoardDate(start) + "-" + FormatBoardDate(finish));
    EXPECT_EQ(Scalar("SELECT to_char(pstm, 'HH24:MI') FROM tssoc206 WHERE orno = 'XR2' AND emno = 'E00002'"), "15:00");
}

struct SProposalRow {
    const char* name;
    bool oracle;           // the board loaded and the proposal read back in the Oracle dialect
    const char* engineer;  // proposed; the bar is E00001's
};

class ActivityProposals : public BoardJobs, public ::testing::WithParamInterface<SProposalRow> {};

// Meanwhile the ERP released the activity: the proposal leaves it with the
// ERP's status and times, which its row takes, in either dialect, while its
// other columns stay its own; the bar shows the proposed line.
TEST_P(ActivityProposals, TheActivitysRowIsWhatTheErpHoldsAfterTheProposal)
{
    const SProposalRow& row = GetParam();
    if (row.oracle) SpeakOracle();
    Show(kActivitiesByEngineer);
    CActivityRecord key;
    key.orno = "XR2";
    key.acln = 10;
    CEngineerRecord holder;
    holder.emno = "E00001";
    std::string details, second;
    ASSERT_EQ(OtherErpSession().ReleaseActivity(key, holder, ToCTime(CDateTime(2024, 3, 5, 11, 0, 0)),
                                                ToCTime(CDateTime(2024, 3, 5, 13, 0, 0)), &details, &second),
              "0");
    const CDateTime start(2024, 3, 5, 15, 0, 0), finish(2024, 3, 5, 16, 0, 0);
    PlanActivityInErp("XR2", 10, row.engineer, start, finish);
    ASSERT_TRUE(m_engine.Control().Script(
        WizardStep(0, std::string("XR2;10;2024/03/05 15:00:00;2024/03/05 16:00:00;") + row.engineer + "\n")));

    ScheduleNewEngineer(BarOfEngineer("XR2", "E00001", 10));
    ASSERT_TRUE(WaitForJob());

    CActivityRecord erp = key;
    ASSERT_EQ(OtherErpSession().GetFullActivityDetails(key, &details), "0");
    erp.FromErpString(details);
    ASSERT_EQ(erp.asta, kWorkReleased);
    ASSERT_EQ(FormatDateTime(erp.pstm), "2024/03/05 15:00:00");
    // PostgreSQL's to_date keeps only the day of the Oracle form's times.
    const std::size_t kept = row.oracle ? 10 : 16;
    const auto stored = [&](const char* column) {
        return Scalar(std::string("SELECT to_char(") + column +
                      ", 'YYYY/MM/DD HH24:MI') FROM tssoc210 WHERE orno = 'XR2' AND acln = 10")
            .substr(0, kept);
    };
    EXPECT_EQ(Scalar("SELECT asta || ' ' || dsca FROM tssoc210 WHERE orno = 'XR2' AND acln = 10"),
              std::to_string(erp.asta) + " Overlapping step");
    EXPECT_EQ(stored("pstm"), FormatDateTime(erp.pstm).substr(0, kept));
    EXPECT_EQ(stored("pftm"), FormatDateTime(erp.pftm).substr(0, kept));
    const int bar = BarOfEngineer("XR2", row.engineer, 10);
    ASSERT_GE(bar, 0);
    EXPECT_EQ(Board().GetBarStart(bar).toStdString().substr(0, kept), FormatBoardDate(start).substr(0, kept));
    for (int id : {IDS_ERP_CHANGE_NOT_IN_DATABASE, IDS_ERP_RESULT_NOT_READ, IDS_DATA_NOT_READ}) EXPECT_EQ(Count(id), 0);
}

const SProposalRow kProposalRows[] = {
    {"SameEngineer", false, "E00001"},
    {"OtherEngineer", false, "E00002"},
    {"OracleSameEngineer", true, "E00001"},
    {"OracleOtherEngineer", true, "E00002"},
};
INSTANTIATE_TEST_SUITE_P(Rows, ActivityProposals, ::testing::ValuesIn(kProposalRows),
                         [](const ::testing::TestParamInfo<SProposalRow>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(BoardJobs, AnEngineerOffTheBoardIsToldOnceAndAGoneBarIsSkipped)
{
    Show(kOrdersByEngineer);
    // The assistant picks an engineer the board does not show.
    ASSERT_TRUE(Exec("INSERT INTO tsmdm140 (emno, dsca) VALUES ('E09999', 'Far away')"));
    ASSERT_TRUE(m_engine.Control().Script(WizardStep(0, "XR2;0;2024/03/05 15:00:00;2024/03/05 17:00:00;E09999\n")));
    int bars = Board().GetBarCount();
    ScheduleNewEngineer(FindBar("XR2"));
    ASSERT_TRUE(WaitForJob());
    EXPECT_EQ(Count(59580), 1);
    EXPECT_EQ(Board().GetBarCount(), bars);

    // The planner's bar goes while the assistant runs (a refresh took it):
    // the proposal is written, nothing is drawn for the bar that has gone.
    ASSERT_TRUE(
        m_engine.Control().Script(WizardStep(0, "XR1;0;2024/03/05 16:00:00;2024/03/05 18:00:00;E00002\n", 1500)));
    const int xr1 = FindBar("XR1");
    ASSERT_GE(xr1, 0);
    // The wizard plans its proposal into the ERP, which the database follows.
    PlanInErp("XR1", "E00001", "E00002", CDateTime(2024, 3, 5, 16, 0, 0), CDateTime(2024, 3, 5, 18, 0, 0));
    ScheduleNewEngineer(xr1);
    Board().RemoveBar(FindBar("XR1"));
    bars = Board().GetBarCount();
    ASSERT_TRUE(WaitForJob());
    EXPECT_EQ(FindBar("XR1"), -1);
    EXPECT_EQ(Board().GetBarCount(), bars);
    EXPECT_EQ(Count(59580), 1);
    EXPECT_EQ(TrimRight(Scalar("SELECT emno FROM tssoc200 WHERE orno = 'XR1'")), "E00002");
}

TEST_F(BoardJobs, ASecondJobWhileOneRunsIsRefused)
{
    Show(kOrdersByEngineer);
    ASSERT_TRUE(m_engine.Control().Script(WizardStep(1, "", 1500)));
    ScheduleNewEngineer(FindBar("XR2"));
    ASSERT_TRUE(Frame().JobRuns());
    Frame().OnGlobalScheduleActivities();
    ASSERT_TRUE(WaitForJob());
    std::vector<std::string> texts;
    for (const auto& m : m_script.Messages()) texts.push_back(m.request.text);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), strings::Load(IDS_ASSISTANT_BUSY)), 1);
    EXPECT_NE(WizardType(), "/SCHTYPE:GLOBALA");
}

TEST_F(BoardJobs, ScheduleNewOrderOnARowMovesTheQueueOrderOntoTheBoard)
{
    Show(kOrdersByEngineer);
    ASSERT_FALSE(Doc().m_queueOrders.IsEmpty());
    const COrderRecord queued = *Doc().m_queueOrders.begin();
    const std::string orno = TrimRight(queued.orno);
    const CDateTime start(2024, 3, 5, 13, 0, 0), finish(2024, 3, 5, 14, 0, 0);
    const int row = Board().FindEngineerRow("E00002");
    ASSERT_GE(row, 0);
    // The wizard has the planner accept the proposal: the ERP now holds it.
    PlanInErp(orno, "", "E00002", start, finish);
    ASSERT_TRUE(m_engine.Control().Script(
        WizardStep(0, orno + ";0;2024/03/05 13:00:00;2024/03/05 14:00:00;E00002\n")));
    const size_t orderAudits = AuditRows("tssoc200_audit").size(), lineAudits = AuditRows("tssoc206_audit").size();

    QMenu menu;
    RightClickRowMenu(row, m_tuesday, menu);
    QAction* item = FindMenuCommandIn(menu, ID_SCHEDULE_NEW_ORDER);
    ASSERT_TRUE(item && item->isEnabled());
    View().OnCommand(ID_SCHEDULE_NEW_ORDER);
    ASSERT_TRUE(WaitForJob());

    COrderRecord probe;
    probe.orno = queued.orno;
    EXPECT_FALSE(Doc().m_queueOrders.Find(probe));
    const int bar = FindBar(orno);
    ASSERT_GE(bar, 0);
    EXPECT_EQ(Board().GetBarRow(bar), row);
    EXPECT_EQ(Board().GetBarStart(bar).toStdString(), FormatBoardDate(start));
    // The bar reads back the whole record, joined fields included.
    COrderRecord shown;
    Board().GetOrderBar(bar, &shown);
    EXPECT_EQ(TrimRight(shown.emno), "E00002");
    EXPECT_EQ(shown.pstm, start);
    EXPECT_EQ(shown.ccfg, queued.ccfg);
    EXPECT_FALSE(shown.cfgDescription.empty());
    EXPECT_EQ(TrimRight(Scalar("SELECT emno FROM tssoc200 WHERE orno = '" + orno + "'")), "E00002");
    EXPECT_EQ(Scalar("SELECT to_char(pstm, 'HH24:MI') FROM tssoc200 WHERE orno = '" + orno + "'"), "13:00");
    EXPECT_GT(AuditRows("tssoc200_audit").size(), orderAudits);
    EXPECT_GT(AuditRows("tssoc206_audit").size(), lineAudits);
    EXPECT_EQ(TrimRight(Scalar("SELECT emno FROM tssoc206 WHERE orno = '" + orno + "' ORDER BY asln DESC LIMIT 1")),
              "E00002");
}

} // namespace
