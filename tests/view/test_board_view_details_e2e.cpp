// ERP screens from the board on the demo database with the ERP stand-in in
// model mode: what the planner changes in the ERP's screen (made here through
// a second ERP session first) comes back to the database, the document and
// the board when the screen closes; a screen that answered nothing writes
// nothing.
#include "support/board_e2e.h"

#include "records/board_date.h"
#include "records/convert.h"
#include "records/view_type.h"
#include "res/command_ids.h"

#include <QTest>

#include <algorithm>

namespace {

std::string Cut(const std::string& text) { return Trim(text); }

class BoardDetailsEndToEnd : public testsupport::BoardEndToEnd {
protected:
    void SetUp() override
    {
        BoardEndToEnd::SetUp();
        if (HasFatalFailure()) return;
        Show(kOrdersByEngineer);
    }

    // Hands the order to another engineer in the ERP, keeping its times.
    void HandOver(const std::string& orno, const std::string& engineer)
    {
        const COrderRecord order = ErpOrder(orno);
        CEngineerRecord from, to;
        from.emno = order.emno;
        to.emno = engineer;
        std::string details, second;
        OtherErpSession().RescheduleOrder(order, from, to, static_cast<long>(ToCTime(order.pstm)),
                                          static_cast<long>(ToCTime(order.pftm)), 0, &details, &second);
    }
    void Interrupt(const std::string& orno) { OtherErpSession().InterruptOrder(ErpOrder(orno), 15, 1); }

    bool OnBoardList(const std::string& orno)
    {
        for (const COrderRecord& o : Doc().m_boardOrders)
            if (Cut(o.orno) == orno) return true;
        return false;
    }
    int AuditCount(const std::string& orno, const char* action)
    {
        return std::atoi(Scalar("SELECT count(*) FROM tssoc200_audit WHERE orno = '" + orno + "' AND action = '" +
                                action + "'")
                             .c_str());
    }
};

// The read-backs with the board loaded in either dialect (true: Oracle).
class BoardDetailsInDialect : public BoardDetailsEndToEnd, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        // The base's load, in the dialect of the row.
        BoardEndToEnd::SetUp();
        if (HasFatalFailure()) return;
        if (GetParam()) SpeakOracle();
        Show(kOrdersByEngineer);
    }
};

} // namespace

TEST_P(BoardDetailsInDialect, AReleasedOrderInterruptedInTheErpLeavesEveryEngineerRowForTheQueue)
{
    Interrupt("XR1");
    ClearErpCalls();
    const int updatesBefore = AuditCount("XR1", "U");
    const int queueRows = Queue().GetItemCount();

    DoubleClick(FindBar("XR1"));

    const std::vector<std::string> calls = ErpCalls("show.order.details");
    EXPECT_TRUE(std::any_of(calls.begin(), calls.end(), [](const std::string& c) {
        return c.find("\"XR1") != std::string::npos;
    })) << ::testing::PrintToString(ErpCalls());
    EXPECT_EQ(Cut(Scalar("SELECT ityn FROM tssoc200 WHERE orno = 'XR1'")), "1");
    EXPECT_GT(AuditCount("XR1", "U"), updatesBefore);
    EXPECT_EQ(FindBar("XR1"), -1) << "every bar of the order leaves the board";
    EXPECT_FALSE(OnBoardList("XR1"));
    ASSERT_EQ(Queue().GetItemCount(), queueRows + 1);
    EXPECT_EQ(Cut(Queue().GetItemText(queueRows, 2)), "XR1");
    bool queued = false;
    for (const COrderRecord& o : Doc().m_queueOrders) queued = queued || Cut(o.orno) == "XR1";
    EXPECT_TRUE(queued);
    EXPECT_EQ(View().m_nSelectedBar, -1);
}

TEST_P(BoardDetailsInDialect, TheBarFollowsWhatTheErpScreenChanged)
{
    CSchedBoardCtrl& b = Board();
    const int ownRow = b.FindEngineerRow("E00001");
    const int otherRow = b.FindEngineerRow("E00002");
    ASSERT_GE(ownRow, 0);
    ASSERT_GE(otherRow, 0);

    // Planned (10) and interrupted: it stays where it is.
    Interrupt("XR2");
    DoubleClick(FindBar("XR2"));
    ASSERT_GE(FindBar("XR2"), 0);
    EXPECT_EQ(b.GetBarRow(FindBar("XR2")), ownRow);
    EXPECT_TRUE(OnBoardList("XR2"));
    EXPECT_EQ(Cut(Scalar("SELECT ityn FROM tssoc200 WHERE orno = 'XR2'")), "1");

    // Handed to another engineer: the bar moves to that engineer's row.
    HandOver("XJ1", "E00002");
    DoubleClick(FindBar("XJ1"));
    ASSERT_GE(FindBar("XJ1"), 0);
    EXPECT_EQ(b.GetBarRow(FindBar("XJ1")), otherRow);
    EXPECT_EQ(Cut(Scalar("SELECT emno FROM tssoc200 WHERE orno = 'XJ1'")), "E00002");

    // Handed to an engineer this board has no row for: it leaves the board.
    HandOver("XC1", "E09999");
    DoubleClick(FindBar("XC1"));
    EXPECT_EQ(FindBar("XC1"), -1);
    EXPECT_FALSE(OnBoardList("XC1"));

    // Orders by Configuration keeps an interrupted released order.
    Show(kOrdersByConfiguration);
    Interrupt("XR1");
    const int bar = FindBar("XR1");
    DoubleClick(bar);
    EXPECT_EQ(FindBar("XR1"), bar);
    EXPECT_EQ(Cut(Scalar("SELECT ityn FROM tssoc200 WHERE orno = 'XR1'")), "1");
}

// Today with a move grid: the press of a double-click snaps the bar. When
// the screen closes the bar shows what the ERP answered, and no bar, not even
// the one that took a removed bar's number, gets the snapped-away times back.
TEST_F(BoardDetailsEndToEnd, ADoubleClickInTodayWithAGridLeavesTheBarsAsTheErpAnswered)
{
    Doc().m_nCurTimescale = 0;
    Doc().m_settings.grid = 3;
    // Every bar but the order's, as (keys, row, start, finish).
    auto others = [this](const std::string& orno) {
        std::vector<std::vector<std::string>> bars;
        CSchedBoardCtrl& b = Board();
        for (int bar = 0; bar < b.GetBarCount(); ++bar) {
            if (Cut(b.GetBarKey(bar).toStdString()) == orno) continue;
            bars.push_back({b.GetBarKey(bar).toStdString(), b.GetBarKey2(bar).toStdString(),
                            b.GetBarKey4(bar).toStdString(), std::to_string(b.GetBarRow(bar)),
                            b.GetBarStart(bar).toStdString(), b.GetBarFinish(bar).toStdString()});
        }
        std::sort(bars.begin(), bars.end());
        return bars;
    };

    // Moved to 14:07 in the ERP's screen: the bar and the database follow.
    const COrderRecord held = ErpOrder("XR2");
    CEngineerRecord engineer;
    engineer.emno = held.emno;
    std::string details, second;
    const CDateTime start(2024, 3, 5, 14, 7, 0), finish(2024, 3, 5, 16, 7, 0);
    OtherErpSession().RescheduleOrder(held, engineer, engineer, static_cast<long>(ToCTime(start)),
                                      static_cast<long>(ToCTime(finish)), 0, &details, &second);
    auto before = others("XR2");
    BoardEndToEnd::DoubleClick(FindBar("XR2"));
    ASSERT_GE(FindBar("XR2"), 0);
    EXPECT_EQ(Cut(Scalar("SELECT to_char(pstm, 'HH24:MI') FROM tssoc200 WHERE orno = 'XR2'")), "14:07");
    EXPECT_EQ(Board().GetBarStart(FindBar("XR2")).toStdString(), FormatBoardDate(start));
    EXPECT_EQ(Board().GetBarFinish(FindBar("XR2")).toStdString(), FormatBoardDate(finish));
    EXPECT_EQ(others("XR2"), before);

    // Interrupted after its release: the order leaves, the bars after it
    // move down one place and keep their own times.
    Interrupt("XR1");
    const int bar = FindBar("XR1");
    ASSERT_GE(bar, 0);
    before = others("XR1");
    BoardEndToEnd::DoubleClick(bar);
    EXPECT_EQ(FindBar("XR1"), -1);
    EXPECT_EQ(others("XR1"), before);
    EXPECT_EQ(View().m_nSelectedBar, -1);
}

TEST_F(BoardDetailsEndToEnd, AScreenThatAnswersNothingWritesNothing)
{
    Interrupt("XR1");
    const int bar = FindBar("XR1");
    ASSERT_GE(bar, 0);
    const QString start = Board().GetBarStart(bar);
    const std::map<std::string, std::string> answers[] = {
        {{"out.2", ""}},                      // an empty details text
        {{"out.2", "   "}},                   // blanks only
        {{"status", "-1"}, {"error", "3"}},  // the call failed
    };
    const SWriteMark writes = MarkWrites();
    for (const auto& answer : answers) {
        ScriptErp("show.order.details", answer);
        DoubleClick(FindBar("XR1"));
        EXPECT_TRUE(NothingWrittenSince(writes)) << ::testing::PrintToString(answer);
        EXPECT_EQ(FindBar("XR1"), bar);
        EXPECT_EQ(Board().GetBarStart(bar), start);
        EXPECT_TRUE(OnBoardList("XR1"));
    }
    // The context menu's Details goes the same way.
    ScriptErp("show.order.details", {{"out.2", ""}});
    View().OnBarClick(bar);
    View().OnCommand(ID_ORDER_ACTIVITY_DETAILS);
    EXPECT_TRUE(NothingWrittenSince(writes));
}

TEST_P(BoardDetailsInDialect, AnActivityStatusChangedInTheErpReachesEveryBarOfTheActivity)
{
    Show(kActivitiesByEngineer);
    // Two engineers' lines of one activity: a bar each.
    std::vector<int> bars = Board().BarsWithKey1(QStringLiteral("XT1"));
    ASSERT_EQ(bars.size(), 2u);
    CActivityRecord line;
    Board().GetActivityBar(bars[0], &line);
    CEngineerRecord engineer;
    engineer.emno = line.emno;
    std::string details, second;
    OtherErpSession().ReleaseActivity(line, engineer, static_cast<long>(ToCTime(line.pstm)),
                                      static_cast<long>(ToCTime(line.pftm)), &details, &second);
    Board().StartFlashing(bars[1]);

    View().OnBarClick(bars[0]);
    View().OnCommand(ID_ORDER_ACTIVITY_DETAILS);

    EXPECT_EQ(Cut(Scalar("SELECT asta FROM tssoc210 WHERE orno = 'XT1' AND acln = 10")), "15");
    for (int bar : bars) {
        CActivityRecord listed;
        Board().GetActivityBar(bar, &listed);
        EXPECT_EQ(listed.asta, 15) << "the document's entry of bar " << bar;
    }
    EXPECT_FALSE(Board().IsFlashing(bars[1]));
}

TEST_F(BoardDetailsEndToEnd, ADoubleClickOnARowOpensItsEngineer)
{
    const int row = Board().FindEngineerRow("E00002");
    ASSERT_GE(row, 0);
    View().m_nSelectedRow = Board().FindEngineerRow("E00001");
    ClearErpCalls();
    const SWriteMark writes = MarkWrites();
    View().OnRowDblClick(row);
    const std::vector<std::string> calls = ErpCalls("*");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(testsupport::ErpFunction(calls[0]), "show.engineer.details") << calls[0];
    EXPECT_NE(calls[0].find("E00002"), std::string::npos) << calls[0];
    EXPECT_TRUE(NothingWrittenSince(writes));
}

TEST_F(BoardDetailsEndToEnd, AConfigurationsObjectsViewShowsThatOneConfiguration)
{
    const std::pair<int, int> cases[] = {{kOrdersByConfiguration, kActivitiesByObjects},
                                         {kPlannedActivitiesByConfiguration, kPlannedActivitiesByObjects}};
    for (auto [from, to] : cases) {
        Show(from);
        CConfigurationRecord configuration;
        configuration.ccfg = "CF00001";
        const int row = Board().FindConfigurationRow(configuration);
        ASSERT_GE(row, 0) << from;
        View().m_nSelectedRow = row;
        const SWriteMark writes = MarkWrites();
        View().OnCommand(ID_CONFIGURATION_VIEW_ACTIVITIES_BY_OBJECTS);
        EXPECT_EQ(Frame().m_nViewType, to) << from;
        EXPECT_EQ(Trim(Doc().m_settings.cfse), "CF00001");
        int objects = 0;
        for (int r = 0; r < Board().GetRowCount(); ++r) {
            CObjectRecord object;
            Board().GetObjectRow(r, &object);
            if (Cut(object.crob).empty()) continue;  // the title row
            ++objects;
            EXPECT_EQ(Cut(object.ccfg), "CF00001") << "row " << r;
        }
        EXPECT_GT(objects, 0);
        EXPECT_TRUE(NothingWrittenSince(writes)) << "the settings change in memory only";
    }
}

INSTANTIATE_TEST_SUITE_P(Dialects, BoardDetailsInDialect, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Oracle" : "SqlServer");
                         });
