// The show-as-stored step after a refused road, against Reload All Data: a
// queue row it adds carries every column a reload's row carries.
#include "support/board_e2e.h"

#include "actions/action_strings.h"
#include "actions/show_as_stored.h"
#include "app/frame_session.h"
#include "commands/board_strings.h"
#include "records/convert.h"
#include "records/view_type.h"

#include <QString>

#include <algorithm>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class ShowAsStoredEndToEnd : public testsupport::BoardEndToEnd {
protected:
    // Every column's text of the order's queue row; empty when it has none.
    std::vector<std::string> QueueColumns(const std::string& orno)
    {
        const int row = QueueRow(orno);
        std::vector<std::string> texts;
        if (row < 0) return texts;
        for (int column = 0; column < Queue().GetColumnCount(); ++column)
            texts.push_back(Queue().GetItemText(row, column));
        return texts;
    }
    // The bars of an activity line as the board draws them, sorted: each
    // one's engineer row, times and keys.
    std::vector<std::string> LineBars(const std::string& orno, int acln)
    {
        std::vector<std::string> bars;
        for (int bar : Bars(orno, acln)) {
            CEngineerRecord engineer;
            Board().GetEngineerRow(Board().GetBarRow(bar), &engineer);
            QString text = QString::fromStdString(Trim(engineer.emno)) + " " + Board().GetBarStart(bar) + "-" +
                           Board().GetBarFinish(bar);
            for (const QString& key :
                 {Board().GetBarKey(bar), Board().GetBarKey2(bar), Board().GetBarKey3(bar), Board().GetBarKey4(bar)})
                text += " " + key.trimmed();
            bars.push_back(text.toStdString());
        }
        std::sort(bars.begin(), bars.end());
        return bars;
    }
    // The statements one show-as-stored of the activity sends.
    std::vector<std::string> ShowActivity(const std::string& orno, int acln)
    {
        std::vector<std::string> sent;
        Doc().m_data.SetStatementObserver([&sent](const std::string& sql) { sent.push_back(sql); });
        CFrameSession session(Doc(), Frame());
        stale::ShowActivityAsStored(session, orno, acln);
        Doc().m_data.SetStatementObserver(nullptr);
        return sent;
    }
};

class ShowActivityLines : public ShowAsStoredEndToEnd, public ::testing::WithParamInterface<bool> {};

} // namespace

// Another planner took XR2 off its engineer; this planner, not yet told,
// drags its bar. The road is refused and XR2 goes to the queue as the
// database holds it: its row shows the configuration's description, the
// preferred engineer and the address as a reload's row does.
TEST_F(ShowAsStoredEndToEnd, AnOrderRefusedIntoTheQueueShowsEveryColumnAReloadShows)
{
    ASSERT_TRUE(Exec("UPDATE tssoc200 SET lcad = (SELECT min(cadr) FROM tccom130 WHERE hono <> '') "
                     "WHERE orno = 'XR2'"));
    Show(kOrdersByEngineer);
    ASSERT_GE(FindBar("XR2"), 0);
    ASSERT_TRUE(Exec("UPDATE tssoc200 SET emno = '', osta = 5, pstm = NULL, pftm = NULL WHERE orno = 'XR2'"));
    ASSERT_TRUE(Exec("DELETE FROM tssoc206 WHERE orno = 'XR2'"));
    ASSERT_TRUE(Exec("UPDATE tssoc210 SET asta = 5, pstm = NULL, pftm = NULL WHERE orno = 'XR2'"));

    DragBar(FindBar("XR2"), Board().FindEngineerRow("E00002"), CDateTime(2024, 3, 6, 9, 0, 0));
    ASSERT_FALSE(m_script.MessageIds().empty());
    ASSERT_EQ(m_script.MessageIds().back(), IDS_CHANGED_ELSEWHERE);
    EXPECT_LT(FindBar("XR2"), 0);
    const std::vector<std::string> refused = QueueColumns("XR2");
    ASSERT_FALSE(refused.empty());

    Frame().OnReloadAllData();
    const std::vector<std::string> reloaded = QueueColumns("XR2");
    // The columns the fault left blank are filled in this data.
    ASSERT_FALSE(reloaded.empty());
    EXPECT_EQ(refused, reloaded);
}

// Another planner moved one of XT2's two lines to E00003. Shown as stored,
// the activity's lines come from one read, whatever the number of engineers
// the board shows (no statement asks engineer by engineer), and the board
// draws the bars a reload draws, in either dialect.
TEST_P(ShowActivityLines, OneReadOfTheLinesDrawsTheBarsAReloadDraws)
{
    if (GetParam()) SpeakOracle();
    Show(kActivitiesByEngineer);
    ASSERT_EQ(Bars("XT2", 10).size(), 2u);
    ASSERT_TRUE(Exec("UPDATE tssoc206 SET emno = 'E00003', pstm = '2024-03-07 16:00', pftm = '2024-03-07 17:00' "
                     "WHERE orno = 'XT2' AND acln = 10 AND emno = 'E00002'"));

    // The first one reads the addresses the load did not need.
    ShowActivity("XT2", 10);
    const std::vector<std::string> sent = ShowActivity("XT2", 10);
    const auto count = [&sent](const std::string& part) {
        return std::count_if(sent.begin(), sent.end(),
                             [&](const std::string& sql) { return sql.find(part) != std::string::npos; });
    };
    EXPECT_EQ(count("tssoc206.emno"), 0) << ::testing::PrintToString(sent);
    EXPECT_EQ(count("ORDER BY tssoc206.asln"), 1) << ::testing::PrintToString(sent);
    const std::vector<std::string> shown = LineBars("XT2", 10);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].substr(0, 7), "E00001 ");
    EXPECT_EQ(shown[1].substr(0, 7), "E00003 ");

    // Engineers of other boards' rows in the session's list cost nothing more.
    const std::size_t rows = Doc().m_engineers.GetCount();
    for (int i = 0; i < 40; ++i) {
        CEngineerRecord more;
        more.emno = "X" + std::to_string(i);
        Doc().m_engineers.AddTail(more);
    }
    EXPECT_EQ(ShowActivity("XT2", 10).size(), sent.size());
    while (Doc().m_engineers.GetCount() > rows) Doc().m_engineers.RemoveAt(Doc().m_engineers.GetTailPosition());
    EXPECT_EQ(LineBars("XT2", 10), shown);

    Frame().OnReloadAllData();
    EXPECT_EQ(LineBars("XT2", 10), shown);
}

INSTANTIATE_TEST_SUITE_P(BothDialects, ShowActivityLines, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Oracle" : "SqlServer");
                         });
