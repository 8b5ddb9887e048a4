// Get Latest Data against Reload All Data on the demo database with the ERP
// stand-in in model mode: after another planner's move, the incremental
// refresh shows what a full reload shows.
#include "support/board_e2e.h"

#include "records/view_type.h"

#include <QString>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class LatestDataEndToEnd : public testsupport::BoardEndToEnd {
protected:
    // Each bar as its order, its row's engineer and its start; then each
    // order of the queue list.
    static std::vector<std::string> Shown(SSecondBoard& board)
    {
        std::vector<std::string> shown;
        CSchedBoardCtrl& b = board.Board();
        for (int bar = 0; bar < b.GetBarCount(); ++bar)
            shown.push_back(b.GetBarKey(bar).trimmed().toStdString() + " on "
                            + b.GetRowKey(b.GetBarRow(bar)).trimmed().toStdString() + " at "
                            + b.GetBarStart(bar).toStdString());
        std::sort(shown.begin(), shown.end());
        std::vector<std::string> queued;
        for (const COrderRecord& order : board.doc->m_queueOrders)
            queued.push_back("queued " + QString::fromStdString(order.orno).trimmed().toStdString());
        std::sort(queued.begin(), queued.end());
        shown.insert(shown.end(), queued.begin(), queued.end());
        return shown;
    }
    static size_t BarsOf(SSecondBoard& board, const char* orno, const char* emno)
    {
        size_t n = 0;
        for (int bar : board.Board().BarsWithKey1(QString::fromLatin1(orno)))
            n += board.Board().GetRowKey(board.Board().GetBarRow(bar)).trimmed() == QLatin1String(emno);
        return n;
    }
};

} // namespace

// The other planner keeps to Rotterdam, the centre of engineer E00002, and
// so sees none of Amsterdam's orders. This planner moves Amsterdam's XR2 to
// E00002 and then on to E00003 of Utrecht: after each move the other
// planner's Get Latest Data shows XR2 where a reload shows it, on E00002's
// row and then nowhere.
TEST_F(LatestDataEndToEnd, AnOrderOfAnotherCentreFollowsItsEngineerAsAReloadShowsIt)
{
    Show(kOrdersByEngineer);
    std::unique_ptr<SSecondBoard> other = OpenSecondBoard(kOrdersByEngineer);
    ASSERT_TRUE(other);
    other->doc->m_settings.scse = "^RTM";
    other->frame->OnReloadAllData();
    ASSERT_GE(other->Board().FindEngineerRow("E00002"), 0);
    ASSERT_LT(other->Board().FindEngineerRow("E00001"), 0);
    ASSERT_TRUE(other->Board().BarsWithKey1(QStringLiteral("XR2")).empty());

    struct SStep {
        const char* emno;
        CDateTime start;
        size_t onE00002;
    };
    const SStep steps[] = {{"E00002", CDateTime(2024, 3, 5, 14, 0, 0), 1}, {"E00003", CDateTime(2024, 3, 5, 8, 0, 0), 0}};
    for (const SStep& step : steps) {
        SCOPED_TRACE(step.emno);
        DragBar(FindBar("XR2"), Board().FindEngineerRow(step.emno), step.start);
        ASSERT_EQ(QString::fromStdString(Scalar("SELECT emno FROM tssoc200 WHERE orno = 'XR2'")).trimmed().toStdString(),
                  step.emno);

        other->frame->OnGetLatestData();
        EXPECT_EQ(BarsOf(*other, "XR2", "E00002"), step.onE00002);
        const std::vector<std::string> refreshed = Shown(*other);
        other->frame->OnReloadAllData();
        EXPECT_EQ(refreshed, Shown(*other));
    }
    EXPECT_EQ(other->frame->m_bBusy, 0);
}
