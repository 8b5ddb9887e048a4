// The show-as-stored step after a refused road, against Reload All Data: a
// queue row it adds carries every column a reload's row carries.
#include "support/board_e2e.h"

#include "actions/action_strings.h"
#include "commands/board_strings.h"
#include "records/view_type.h"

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
};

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
